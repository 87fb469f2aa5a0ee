/*
 * Serves rows and records from memory, answering null for what is not there. A packed table finds
 * rows through lazily built indexes: one on the leading four bytes that AddRow keeps current, and
 * one for each other key size that AddRow discards. Both lead to the first row added with a key.
 * The two modules map a name or an index to a table, and the data table module also builds
 * fixed-size byte records from the texts it is given.
 */
#include "HostTables.h"

#include <algorithm>

#include "HostRecordText.h"

namespace
{
// The first four bytes of a key or row as one number (only compared, so byte order does not matter).
std::uint32_t Key4(const void* p)
{
    std::uint32_t n = 0;
    std::memcpy(&n, p, sizeof(n));
    return n;
}
} // namespace

const void* CHostTable::FindRow(const void* pKey, int nKeySize)
{
    // The key must fit inside a row, since the indexes read that many bytes from the start of each
    // row.
    if (pKey == nullptr || nKeySize <= 0 || static_cast<std::size_t>(nKeySize) > m_nRowSize)
        return nullptr;
    if (nKeySize == 4)
    {
        if (!m_bKeyIndexBuilt)
            BuildKeyIndex();
        const auto it = m_KeyIndex.find(Key4(pKey));
        return it != m_KeyIndex.end() ? it->second : nullptr;
    }
    auto& index = m_Index[nKeySize];
    // An empty index beside existing rows means it was never built for this key size or AddRow
    // cleared it. Since emplace ignores a key already present, the lowest row index wins.
    if (index.empty() && !m_Rows.empty())
    {
        for (std::size_t i = 0; i < m_Rows.size(); ++i)
            index.emplace(std::string(reinterpret_cast<const char*>(m_Rows[i].get()), static_cast<std::size_t>(nKeySize)), i);
    }
    const auto it = index.find(std::string(static_cast<const char*>(pKey), static_cast<std::size_t>(nKeySize)));
    return it != index.end() ? m_Rows[it->second].get() : nullptr;
}

const void* CHostTable::GetRow(int nIndex)
{
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_Rows.size())
        return nullptr;
    return m_Rows[static_cast<std::size_t>(nIndex)].get();
}

int CHostTable::AddRow(const std::vector<std::uint8_t>& bytes)
{
    // The buffer is zeroed first, so short input is padded: with a row size of 8, 5 bytes leave
    // three zeros at the end, and 10 bytes lose the last two.
    auto pRow = std::make_unique<std::uint8_t[]>(m_nRowSize);
    std::fill_n(pRow.get(), m_nRowSize, std::uint8_t{0});
    std::copy_n(bytes.begin(), std::min(bytes.size(), m_nRowSize), pRow.get());
    // This must run before the move below, which empties pRow. Without a built index nothing is
    // added, as BuildKeyIndex later reads the rows itself.
    if (m_bKeyIndexBuilt)
        m_KeyIndex.emplace(Key4(pRow.get()), pRow.get());
    m_Rows.push_back(std::move(pRow));
    m_Index.clear();
    return static_cast<int>(m_Rows.size() - 1);
}

void CHostTable::Clear()
{
    m_Rows.clear();
    m_KeyIndex.clear();
    m_bKeyIndexBuilt = false;
    m_Index.clear();
}

void CHostTable::BuildKeyIndex()
{
    m_KeyIndex.clear();
    // Rows under four bytes cannot give a key, so the flag stays false and Key4 never reads past a
    // row.
    m_bKeyIndexBuilt = m_nRowSize >= 4;
    if (!m_bKeyIndexBuilt)
        return;
    m_KeyIndex.reserve(m_Rows.size());
    for (const auto& pRow : m_Rows)
        m_KeyIndex.emplace(Key4(pRow.get()), pRow.get());
}

ITable* CHostTableModule::GetTable(const char* pszName)
{
    if (pszName == nullptr)
        return nullptr;
    // The name is noted before the lookup, so requests for unknown tables are listed too.
    m_Requests.emplace_back(pszName);
    const auto it = m_Tables.find(pszName);
    return it != m_Tables.end() ? it->second.get() : nullptr;
}

ITable* CHostDataTableModule::GetTable(int nIndex)
{
    const auto it = m_Tables.find(nIndex);
    return it != m_Tables.end() ? it->second.get() : nullptr;
}

const void* CHostDataTableModule::FindRow(int nIndex, const void* pKey, int nKeySize)
{
    ITable* pTable = GetTable(nIndex);
    return pTable != nullptr ? pTable->FindRow(pKey, nKeySize) : nullptr;
}

namespace
{
// Copies a text into a record's bytes from an offset, cut so that the record ends with a zero.
void PutRecordText(std::uint8_t* pBytes, std::size_t nSize, std::size_t nOffset, const std::string& strText)
{
    std::fill_n(pBytes, nSize, std::uint8_t{0});
    if (nOffset >= nSize)
        return;
    // One byte is held back for the final zero: with size 8 and offset 2, at most 5 bytes are
    // copied, to positions 2 to 6.
    std::copy_n(strText.begin(), std::min(strText.size(), nSize - nOffset - 1), pBytes + nOffset);
}
} // namespace

const SMapRecord* CHostDataTableModule::GetMapRecord(int nMapId)
{
    const auto it = m_Maps.find(nMapId);
    return it != m_Maps.end() ? &it->second : nullptr;
}

const char* CHostDataTableModule::GetName(int nId)
{
    const auto it = m_Names.find(nId);
    return it != m_Names.end() ? it->second.c_str() : nullptr;
}

const SMessageRecord* CHostDataTableModule::GetMessageRecord(int nMessageId, int)
{
    const auto it = m_Messages.find(nMessageId);
    return it != m_Messages.end() ? &it->second : nullptr;
}

const SNpcRecord* CHostDataTableModule::GetNpcRecord(int nNpcId)
{
    const auto it = m_NpcRecords.find(nNpcId);
    return it != m_NpcRecords.end() ? &it->second : nullptr;
}

void CHostDataTableModule::SetNpcRecord(int nNpcId, const std::string& strName)
{
    PutRecordName(m_NpcRecords[nNpcId], strName);
}

void CHostDataTableModule::SetMapName(int nMapId, const std::string& strName)
{
    SMapRecord& record = m_Maps[nMapId];
    PutRecordText(record.bytes, SMapRecord::kSize, SMapRecord::kNameOffset, strName);
}

void CHostDataTableModule::SetMessage(int nMessageId, const std::string& strText)
{
    SMessageRecord& record = m_Messages[nMessageId];
    PutRecordText(record.bytes, SMessageRecord::kSize, 0, strText);
}
