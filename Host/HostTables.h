#pragma once
// The reference host's tables: configuration tables by name (ITableModule) and game data tables
// by index (IDataTableModule). Packed rows are byte rows of one size per table; text rows are the
// shared C++ records (STaskText, STaskSubTextRow) with texts the table owns.
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "HostModule.h"
#include "IDataTableModule.h"
#include "ITable.h"
#include "ITableModule.h"
#include "TaskTextRecords.h"

// A table of packed rows, all of one size. FindRow compares the first key-size bytes.
class CHostTable final : public ITable
{
public:
    explicit CHostTable(std::size_t nRowSize) : m_nRowSize(nRowSize) {}

    const void* FindRow(const void* pKey, int nKeySize) override;
    int GetRowCount() override { return static_cast<int>(m_Rows.size()); }
    const void* GetRow(int nIndex) override;
    std::size_t GetRowSize() override { return m_nRowSize; }

    // Appends a row (cut or zero-padded to the row size); returns its index.
    int AddRow(const std::vector<std::uint8_t>& bytes);
    void Clear();
    // Indexes the rows by their leading int32 now, as a host does when it loads a table; otherwise
    // the first lookup by a 4-byte key builds the index. Rows added later enter it as they come.
    void BuildKeyIndex();

private:
    std::size_t m_nRowSize;
    // Each row in its own allocation, so a row's address never moves when rows are added.
    std::vector<std::unique_ptr<std::uint8_t[]>> m_Rows;
    // The leading int32 (the key of every table the module looks up by id) -> its first row.
    std::unordered_map<std::uint32_t, const std::uint8_t*> m_KeyIndex;
    bool m_bKeyIndexBuilt = false;
    // Key bytes -> first row, for the other key sizes; built on first use, rebuilt after a change.
    std::map<int, std::unordered_map<std::string, std::size_t>> m_Index;
};

// A table of C++ record rows whose key is their leading int32 (task id, sub text id).
template <class TRecord>
class CHostRecordTable final : public ITable
{
public:
    const void* FindRow(const void* pKey, int nKeySize) override
    {
        if (pKey == nullptr || nKeySize != 4)
            return nullptr;
        std::int32_t nKey = 0;
        std::memcpy(&nKey, pKey, sizeof(nKey));
        const auto it = m_Index.find(nKey);
        return it != m_Index.end() ? &m_Rows[it->second] : nullptr;
    }
    int GetRowCount() override { return static_cast<int>(m_Rows.size()); }
    const void* GetRow(int nIndex) override
    {
        return nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_Rows.size() ? &m_Rows[static_cast<std::size_t>(nIndex)]
                                                                                 : nullptr;
    }
    std::size_t GetRowSize() override { return sizeof(TRecord); }

    // Appends a record; the texts it points at must outlive the table (use Own()).
    void AddRow(const TRecord& record, std::int32_t nKey)
    {
        m_Index.emplace(nKey, m_Rows.size());
        m_Rows.push_back(record);
    }
    // Keeps a text alive for the table's life and returns its stable address.
    const char* Own(const std::string& strText)
    {
        m_Texts.push_back(strText);
        return m_Texts.back().c_str();
    }

private:
    std::deque<TRecord> m_Rows;
    std::deque<std::string> m_Texts;
    std::unordered_map<std::int32_t, std::size_t> m_Index;  // first row of a key
};

using CHostTextTable = CHostRecordTable<STaskText>;
using CHostSubTextTable = CHostRecordTable<STaskSubTextRow>;

class CHostTableModule final : public THostModule<ITableModule>
{
public:
    ITable* GetTable(const char* pszName) override;
    // Installs a table under a name (replacing one of the same name).
    void SetTable(const std::string& strName, std::shared_ptr<ITable> pTable) { m_Tables[strName] = std::move(pTable); }
    void RemoveTable(const std::string& strName) { m_Tables.erase(strName); }
    // Names asked for, in order.
    const std::vector<std::string>& Requests() const { return m_Requests; }
    void ClearRequests() { m_Requests.clear(); }

private:
    std::map<std::string, std::shared_ptr<ITable>> m_Tables;
    std::vector<std::string> m_Requests;
};

class CHostDataTableModule final : public THostModule<IDataTableModule>
{
public:
    // The module's own name beside the names by id.
    using THostModule<IDataTableModule>::GetName;
    using THostModule<IDataTableModule>::SetName;

    ITable* GetTable(int nIndex) override;
    const void* FindRow(int nIndex, const void* pKey, int nKeySize) override;
    const SMapRecord* GetMapRecord(int nMapId) override;
    const char* GetName(int nId) override;
    const SMessageRecord* GetMessageRecord(int nMessageId, int nReserved) override;
    const SNpcRecord* GetNpcRecord(int nNpcId) override;
    void SetTable(int nIndex, std::shared_ptr<ITable> pTable) { m_Tables[nIndex] = std::move(pTable); }
    // A map record with its name (GBK bytes, cut to the record).
    void SetMapName(int nMapId, const std::string& strName);
    // The name of a map, NPC or place id (GBK bytes).
    void SetName(int nId, const std::string& strName) { m_Names[nId] = strName; }
    // A message record with its text (GBK bytes, cut to the record).
    void SetMessage(int nMessageId, const std::string& strText);
    // An NPC record with its name (GBK bytes, cut to the record).
    void SetNpcRecord(int nNpcId, const std::string& strName);

private:
    std::map<int, std::shared_ptr<ITable>> m_Tables;
    std::map<int, SMapRecord> m_Maps;
    std::map<int, std::string> m_Names;
    std::map<int, SMessageRecord> m_Messages;
    std::map<int, SNpcRecord> m_NpcRecords;
};
