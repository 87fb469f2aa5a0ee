/*
 * Scans the recorded lines in order; searches compare raw bytes, so Chinese search text must be
 * GBK.
 */
#include "Transcript.h"

std::vector<std::string> CTranscript::LinesStartingWith(std::string_view prefix) const
{
    std::vector<std::string> result;
    // A line shorter than the prefix never matches; an empty prefix matches every line.
    for (const std::string& s : m_Lines)
        if (s.compare(0, prefix.size(), prefix) == 0)
            result.push_back(s);
    return result;
}

int CTranscript::Find(std::string_view text, std::size_t nFrom) const
{
    // To continue a search, pass the last hit plus one; past the end gives -1.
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
