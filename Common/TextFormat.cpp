#include "TextFormat.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

void CopyText(char* pszDest, std::size_t nSize, std::string_view text)
{
    if (pszDest == nullptr || nSize == 0)
        return;
    const std::size_t n = TextCutLength(text, nSize - 1);
    if (n != 0)
        std::memcpy(pszDest, text.data(), n);
    pszDest[n] = '\0';
}

std::size_t FormatTextV(char* pszDest, std::size_t nSize, const char* pszFormat, std::va_list args)
{
    if (pszDest == nullptr || nSize == 0)
        return 0;
    const int n = pszFormat != nullptr ? std::vsnprintf(pszDest, nSize, pszFormat, args) : 0;
    if (n <= 0)
    {
        pszDest[0] = '\0';
        return 0;
    }
    if (static_cast<std::size_t>(n) < nSize)
        return static_cast<std::size_t>(n);
    // The text went on past the buffer: with the terminator's place standing for the byte that
    // followed, a lead byte in the last place counts as a character that does not fit.
    const std::size_t nCut = TextCutLength(std::string_view(pszDest, nSize), nSize - 1);
    pszDest[nCut] = '\0';
    return nCut;
}

std::size_t FormatText(char* pszDest, std::size_t nSize, const char* pszFormat, ...)
{
    std::va_list args;
    va_start(args, pszFormat);
    const std::size_t n = FormatTextV(pszDest, nSize, pszFormat, args);
    va_end(args);
    return n;
}

namespace
{
// Collects the output of FormatArgs up to one byte past what the buffer holds (enough to know
// where the last whole character ends), then copies the cut text into the buffer.
class CTextSink
{
public:
    explicit CTextSink(std::size_t nSize) : m_nKeep(nSize) { m_strText.reserve(nSize); }
    void Put(std::string_view text)
    {
        const std::size_t nRoom = m_nKeep - m_strText.size();
        m_strText.append(text.substr(0, nRoom));
    }
    std::size_t Finish(char* pszDest)
    {
        const std::size_t n = TextCutLength(m_strText, m_nKeep - 1);
        if (n != 0)
            std::memcpy(pszDest, m_strText.data(), n);
        pszDest[n] = '\0';
        return n;
    }

private:
    std::size_t m_nKeep;
    std::string m_strText;
};
} // namespace

std::size_t FormatArgs(char* pszDest, std::size_t nSize, std::string_view format, std::initializer_list<SFormatArg> args)
{
    if (pszDest == nullptr || nSize == 0)
        return 0;
    CTextSink sink(nSize);
    const SFormatArg* pNext = args.begin();
    std::size_t i = 0;
    while (i < format.size())
    {
        const std::size_t nPercent = format.find('%', i);
        if (nPercent == std::string_view::npos)
        {
            sink.Put(format.substr(i));
            break;
        }
        sink.Put(format.substr(i, nPercent - i));
        const char cConversion = nPercent + 1 < format.size() ? format[nPercent + 1] : '\0';
        const bool bArgLeft = pNext != args.end();
        if (cConversion == '%')
        {
            sink.Put("%");
        }
        else if (cConversion == 's' && bArgLeft && pNext->bText)
        {
            sink.Put(pNext->pszText);
            ++pNext;
        }
        else if (cConversion == 'd' && bArgLeft && !pNext->bText)
        {
            char szNumber[24];
            const auto result = std::to_chars(szNumber, szNumber + sizeof(szNumber), pNext->nValue);
            sink.Put(std::string_view(szNumber, static_cast<std::size_t>(result.ptr - szNumber)));
            ++pNext;
        }
        else
        {
            // Not a conversion this argument list fits: the '%' stands for itself, and the
            // characters after it are copied as ordinary text.
            sink.Put("%");
            i = nPercent + 1;
            continue;
        }
        i = nPercent + 2;
    }
    return sink.Finish(pszDest);
}
