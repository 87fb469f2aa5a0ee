#pragma once
// CValActTab: the activity value tab. It asks the server for the list of valued entries (message
// 112, sub-type 9), keeps the last list received, splits its entries by their flag into two index
// lists ordered by the order byte of their configuration rows, and hands everything to the window
// scripts through "OnUpdateValActTab". The first list of the process may highlight two windows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ByteReader.h"
#include "kernel/CSingleton.h"

class IActorMgr;
class INetModule;
class ITable;
class ITableModule;
class IUIModule;
class CValueList;
struct lua_State;

// One entry of the value list: a configuration row id, a value of three decimal digits, a flag.
struct SValActEntry
{
    std::int16_t nConfigId = 0;
    std::uint16_t nValue = 0;
    std::uint8_t nFlag = 0;  // non-zero: the flagged list
};

// The value list as the server sends it (252 bytes: count, 50 entries of 5 bytes, list flag).
struct SValActList
{
    static constexpr std::size_t kWireSize = 252;
    static constexpr std::size_t kEntrySize = 5;
    static constexpr int kRoom = 50;

    std::uint8_t nCount = 0;  // as received; only the first min(count, 50) entries are used
    std::array<SValActEntry, kRoom> entries{};
    std::uint8_t nListFlag = 0;

    int EntryCount() const { return nCount < kRoom ? nCount : kRoom; }
    // Reads the record from the reader's start; bytes past its end read as zero.
    static SValActList Read(const CByteReader& reader);
};

// (Lua state, argument list) calls UI.children.gameui.OnUpdateValActTab with the list's values:
// 0 after the call, -1 when the function cannot be reached or the call raised an error. The stack
// is left as it was.
int CallOnUpdateValActTab(lua_State* L, const CValueList& args);

class CValActTab : public CSingleton<CValActTab>
{
public:
    // The message 112 sub-type and the request operations.
    static constexpr std::uint8_t kSubType = 9;
    static constexpr std::uint8_t kOpList = 1;
    static constexpr std::uint8_t kOpRequest2 = 2;
    // An unflagged entry of at least this value highlights the windows.
    static constexpr int kHighValue = 300;
    // The window command of the highlight.
    static constexpr int kHighlightCommand = 45;

    CValActTab();
    ~CValActTab() = default;
    CValActTab(const CValActTab&) = delete;
    CValActTab& operator=(const CValActTab&) = delete;

    // Forgets the list, the table and both index lists.
    void Reset();
    // Copies the module pointers, finds its table and registers its script functions.
    void Init();
    // (body of a message 112 reply of sub-type 9 with result 0, and its length in bytes): a list
    // (operation 1) replaces the last one and reaches the scripts; other operations are ignored.
    void OnServerMessage(const std::uint8_t* pBody, std::size_t nSize);

    // The two requests: operation 1 asks for the list, operation 2 is the scripts' second request.
    void RequestList();
    void SendRequest2();

    // (entry index 0..count-1) the entry's configuration row read in place, or an empty reader
    // (null data) when the index, the table or the row is missing.
    CByteReader FindConfigRow(int nIndex) const;
    // Rebuilds both index lists from the list, each ordered by the rows' order bytes.
    void SortEntries();
    // (entry index a, entry index b) true when both have rows and a's order byte is the smaller.
    bool CompareEntries(int nIndexA, int nIndexB) const;
    // Builds the entry table and the arguments, and calls the window script.
    void UpdateUI();
    // Highlights the two windows for the first list of the process when it has a high value.
    void HighlightOnce();
    // true when an unflagged entry has a value of kHighValue or more.
    bool HasHighValue() const;

    const SValActList& List() const { return m_List; }
    const std::vector<std::int32_t>& FlaggedIndexes() const { return m_FlaggedIndexes; }
    const std::vector<std::int32_t>& UnflaggedIndexes() const { return m_UnflaggedIndexes; }
    const ITable* ConfigTable() const { return m_pConfigTable; }

    // Script functions.
    static int LuaRequestList(lua_State* L);
    // the player's level as a number (1 without the actor manager or the player).
    static int LuaGetPlayerLevel(lua_State* L);
    static int LuaSendRequest2(lua_State* L);

    // Whether the highlight check has run in this process.
    static bool& Highlighted();

private:
    void SendRequest(std::uint8_t nOperation);

    SValActList m_List;
    ITable* m_pConfigTable = nullptr;
    std::vector<std::int32_t> m_FlaggedIndexes;
    std::vector<std::int32_t> m_UnflaggedIndexes;
    IUIModule* m_pUIModule = nullptr;
    INetModule* m_pNetModule = nullptr;
    ITableModule* m_pTableModule = nullptr;
    IActorMgr* m_pActorMgr = nullptr;
};
