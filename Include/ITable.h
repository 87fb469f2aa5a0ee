#pragma once
// A host table of fixed-size rows. Packed rows are read through the module's byte readers; rows
// that hold pointers (the text rows) are the shared C++ records of TaskTextRecords.h.
#include <cstddef>

class ITable
{
public:
    // (key, key size) the first row whose first key-size bytes equal the key, or null: the same row
    // object (the same address) that GetRow lists, never a copy.
    virtual const void* FindRow(const void* pKey, int nKeySize) = 0;
    // the number of rows.
    virtual int GetRowCount() = 0;
    // (index 0..count-1) the row in table order, or null.
    virtual const void* GetRow(int nIndex) = 0;
    // the size of every row of the table in bytes.
    virtual std::size_t GetRowSize() = 0;

protected:
    ~ITable() = default;
};
