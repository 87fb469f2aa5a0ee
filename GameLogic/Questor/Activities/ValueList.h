#pragma once
// CValueList: the ordered argument list of a call into the window scripts. It owns deep copies of
// the values added to it.
#include <cstddef>
#include <memory>
#include <vector>

#include "Activities/Value.h"

class CValueList
{
public:
    CValueList() = default;
    CValueList(const CValueList&) = delete;
    CValueList& operator=(const CValueList&) = delete;
    ~CValueList() { Clear(); }

    // Appends a deep copy; a null value or one whose type is not 0 to 3 is ignored.
    void Add(const CValue* pValue)
    {
        if (std::unique_ptr<CValue> pCopy = CloneValue(pValue))
            m_Values.push_back(std::move(pCopy));
    }
    // Deletes every value and empties the list.
    void Clear() { m_Values.clear(); }

    std::size_t Size() const { return m_Values.size(); }
    // the value at that place, or null past the end.
    const CValue* At(std::size_t nIndex) const { return nIndex < m_Values.size() ? m_Values[nIndex].get() : nullptr; }

private:
    std::vector<std::unique_ptr<CValue>> m_Values;
};
