/*
 * Searches the recorded lines and converts text between GBK and UTF-8. Both directions share one
 * iconv loop and differ in how they mark bytes that fail. Utf8Text() converts each line
 * separately, so a character cut off at a line's end cannot swallow the line feed.
 */
#include "Transcript.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>

namespace
{
std::string Convert(std::string_view in, const char* pszTo, const char* pszFrom, bool bHexOnError)
{
    iconv_t cd = iconv_open(pszTo, pszFrom);
    // Without a converter for the pair, the input comes back unchanged.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(in);
    std::string out;
    std::string buf(4 * in.size() + 16, '\0');
    char* pIn = const_cast<char*>(in.data());
    std::size_t nIn = in.size();
    while (nIn > 0)
    {
        char* pOut = buf.data();
        std::size_t nOut = buf.size();
        const std::size_t r = iconv(cd, &pIn, &nIn, &pOut, &nOut);
        out.append(buf.data(), static_cast<std::size_t>(pOut - buf.data()));
        // E2BIG only means the buffer is full: its content is already in out, and the loop goes on
        // with the remaining input.
        if (r == static_cast<std::size_t>(-1) && nIn > 0 && errno != E2BIG)
        {
            if (bHexOnError)
            {
                char sz[8];
                std::snprintf(sz, sizeof(sz), "\\x%02X", static_cast<unsigned char>(*pIn));
                out += sz;
            }
            else
            {
                out += '?';
            }
            // Skips one byte, not a whole character: a three-byte UTF-8 character that iconv
            // rejects yields three '?'.
            ++pIn;
            --nIn;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}
} // namespace

std::string GbkToUtf8(std::string_view gbk)
{
    return Convert(gbk, "UTF-8", "GBK", true);
}

std::string Utf8ToGbk(std::string_view utf8)
{
    return Convert(utf8, "GBK", "UTF-8", false);
}

std::vector<std::string> CTranscript::LinesStartingWith(std::string_view prefix) const
{
    std::vector<std::string> result;
    // A line shorter than the prefix compares unequal.
    for (const std::string& s : m_Lines)
        if (s.compare(0, prefix.size(), prefix) == 0)
            result.push_back(s);
    return result;
}

int CTranscript::Find(std::string_view text, std::size_t nFrom) const
{
    for (std::size_t i = nFrom; i < m_Lines.size(); ++i)
        if (m_Lines[i].find(text) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

std::string CTranscript::Utf8Text() const
{
    std::string out;
    for (const std::string& s : m_Lines)
    {
        out += GbkToUtf8(s);
        out += '\n';
    }
    return out;
}
