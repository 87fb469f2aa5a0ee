#pragma once
// CResultText: the kept result of a text operation, valid until the next call of it. A text is built
// into the spare of two strings and then swapped in, so the text being read may be the previous
// result, and both strings keep their capacity from call to call.
#include <cstddef>
#include <string>

class CResultText
{
public:
    // Builds the result by fnBuild(empty string to append to); returns it terminated.
    template <class TBuildFn>
    const char* Build(TBuildFn fnBuild)
    {
        m_strSpare.clear();
        fnBuild(m_strSpare);
        m_strResult.swap(m_strSpare);
        return m_strResult.c_str();
    }
    // The length of the result last built.
    std::size_t Length() const;

private:
    std::string m_strResult;
    std::string m_strSpare;
};
