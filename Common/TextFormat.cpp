#include "TextFormat.h"

#include <charconv>
#include <cstring>

void CopyText(char* pszDest, std::size_t nSize, std::string_view text)
{
    if (pszDest == nullptr || nSize == 0)
        return;
    const std::size_t n = text.size() < nSize - 1 ? text.size() : nSize - 1;
    if (n != 0)
        std::memcpy(pszDest, text.data(), n);
    pszDest[n] = '\0';
}

namespace
{
// Appends to a fixed buffer, dropping what does not fit before the terminator.
class CTextSink
{
public:
    CTextSink(char* pszDest, std::size_t nSize) : m_pszDest(pszDest), m_nRoom(nSize - 1) {}
    void Put(std::string_view text)
    {
        const std::size_t n = text.size() < m_nRoom - m_nLength ? text.size() : m_nRoom - m_nLength;
        if (n != 0)
            std::memcpy(m_pszDest + m_nLength, text.data(), n);
        m_nLength += n;
    }
    std::size_t Finish()
    {
        m_pszDest[m_nLength] = '\0';
        return m_nLength;
    }

private:
    char* m_pszDest;
    std::size_t m_nRoom;
    std::size_t m_nLength = 0;
};
} // namespace

std::size_t FormatArgs(char* pszDest, std::size_t nSize, std::string_view format, std::initializer_list<SFormatArg> args)
{
    if (pszDest == nullptr || nSize == 0)
        return 0;
    CTextSink sink(pszDest, nSize);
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
    return sink.Finish();
}
