/*
 * Turns a list message from the server into one call of a Lua window function. Init fetches the
 * modules and the configuration table and has to run before messages are useful, since entries are
 * matched to table rows. A message then replaces the stored list, the index lists are rebuilt from
 * it, and the script call and the highlight check both read those index lists. Scripts drive the
 * other direction through registered static functions, which find the singleton and send a
 * two-byte request. The script call itself runs under Lua's protected mode with the stack restored
 * afterwards.
 */
#include "Activities/ValActTab.h"

#include <algorithm>
#include <string>

#include <lua.hpp>

#include "ByteWriter.h"
#include "Core/HostModules.h"
#include "Core/Questor.h"
#include "Core/QuestorDefs.h"
#include "SWidgetCommand.h"
#include "TextConstants.h"
#include "Activities/ValueList.h"
#include "Activities/ValueTable.h"

namespace
{
// The configuration row: order byte, int16 id, then the caption up to its zero or the row's end.
constexpr std::size_t kRowOrder = 0;
// The id starts at an odd offset, so it is read through the byte reader rather than through a cast
// pointer.
constexpr std::size_t kRowId = 1;
constexpr std::size_t kRowCaption = 3;

// The reply body: the operation byte, then the list.
constexpr std::size_t kBodyList = 1;

// The window script's path from the table of globals: the root, two tables, the function.
constexpr std::size_t kScriptPathSteps = 3;

// lua_cpcall passes a single pointer and discards the function's return values, so both the inputs
// and the result travel in this structure.
struct SScriptCall
{
    const char* pszRoot;
    const char* apszPath[kScriptPathSteps];
    const CValueList* pArgs;
    int nResult;
};

// Runs in protected mode, so that a path step that cannot be indexed, or an error of the script
// itself, ends the call instead of the process. Only trivially destructible locals live here: a
// script error leaves this frame by a long jump.
int ProtectedScriptCall(lua_State* L)
{
    // lua_cpcall puts its pointer on the new stack as light userdata at index 1.
    auto* pCall = static_cast<SScriptCall*>(lua_touserdata(L, 1));
    // Failure is set first, so every early return and every script error leaves -1 behind.
    pCall->nResult = -1;
    lua_getfield(L, LUA_GLOBALSINDEX, pCall->pszRoot);
    for (std::size_t i = 0; i < kScriptPathSteps; ++i)
    {
        // The key is replaced by the value found, then the parent table below it is removed. One
        // path value therefore remains on top after each step.
        lua_pushstring(L, pCall->apszPath[i]);
        lua_gettable(L, -2);
        lua_remove(L, -2);
        const bool bLast = i + 1 == kScriptPathSteps;
        // The steps before the last must give tables and the last a function; anything else stops
        // here with the result still -1.
        if (lua_type(L, -1) != (bLast ? LUA_TFUNCTION : LUA_TTABLE))
            return 0;
    }
    const std::size_t nCount = pCall->pArgs->Size();
    // The count is compared before it is narrowed to int, and room is reserved before pushing
    // because lua_pushinteger and its kin do not grow the stack.
    if (nCount > static_cast<std::size_t>(LUAI_MAXCSTACK) || !lua_checkstack(L, static_cast<int>(nCount)))
        return 0;
    int nPushed = 0;
    for (std::size_t i = 0; i < nCount; ++i)
    {
        // Only values really pushed are counted. lua_call finds the function below that many
        // arguments, so a wrong count would make it call the wrong slot.
        if (const CValue* pValue = pCall->pArgs->At(i))
        {
            pValue->PushToLua(L);
            ++nPushed;
        }
    }
    // A script error jumps out of this call, so the success result below is set only after a
    // normal return.
    lua_call(L, nPushed, 0);
    pCall->nResult = 0;
    return 0;
}
} // namespace

SValActList SValActList::Read(const CByteReader& reader)
{
    SValActList list;
    list.nCount = reader.U8(0);
    for (int i = 0; i < kRoom; ++i)
    {
        // Entry 2 starts at 1 + 5 * 2 = 11: its id is at 11, its value at 13 and its flag at 15.
        // All 50 places are read whatever the count says; EntryCount() limits their use later.
        const std::size_t nAt = 1 + kEntrySize * static_cast<std::size_t>(i);
        SValActEntry& entry = list.entries[static_cast<std::size_t>(i)];
        entry.nConfigId = reader.I16(nAt);
        entry.nValue = reader.U16(nAt + 2);
        entry.nFlag = reader.U8(nAt + 4);
    }
    // The 50 entries end at offset 250, so the list flag is the last byte, at 251.
    list.nListFlag = reader.U8(kWireSize - 1);
    return list;
}

int CallOnUpdateValActTab(lua_State* L, const CValueList& args)
{
    if (L == nullptr)
        return -1;
    // The height is kept so that whatever the protected call leaves, an error message included, is
    // removed before returning.
    const int nTop = lua_gettop(L);
    SScriptCall call{PLAIN_TEXT(txt::kValActScriptRoot),
                     {PLAIN_TEXT(txt::kValActScriptChildren), PLAIN_TEXT(txt::kValActScriptGameUI),
                      PLAIN_TEXT(txt::kValActScriptFunction)},
                     &args,
                     -1};
    if (lua_cpcall(L, &ProtectedScriptCall, &call) != 0)
        call.nResult = -1;  // the error message is dropped with the rest below
    lua_settop(L, nTop);
    return call.nResult;
}

CValActTab::CValActTab()
{
    Reset();
}

bool& CValActTab::Highlighted()
{
    // The flag belongs to the process, not to the object, so Reset does not clear it and a later
    // login does not repeat the check.
    static bool s_bValActHighlighted = false;
    return s_bValActHighlighted;
}

void CValActTab::Reset()
{
    // The module pointers are kept, but the table is dropped: until Init finds it again, no entry
    // has a row and both index lists come out empty.
    m_List = SValActList();
    m_pConfigTable = nullptr;
    m_FlaggedIndexes.clear();
    m_UnflaggedIndexes.clear();
}

void CValActTab::Init()
{
    m_pUIModule = g_pUIModule;
    m_pNetModule = g_pNetModule;
    m_pTableModule = g_pTableModule;
    m_pActorMgr = g_pActorMgr;
    if (m_pTableModule != nullptr)
        m_pConfigTable = m_pTableModule->GetTable(PLAIN_TEXT(txt::kTableValAct));
    // The functions are registered under the module object's id, so that the stop drops them.
    CQuestor* pQuestor = CQuestor::GetSingleton();
    if (m_pUIModule == nullptr || pQuestor == nullptr)
        return;
    const int nModuleId = pQuestor->GetId();
    m_pUIModule->RegisterScriptFunction(PLAIN_TEXT(txt::kFnValActRequestList), &LuaRequestList, nModuleId);
    m_pUIModule->RegisterScriptFunction(PLAIN_TEXT(txt::kFnValActGetPlayerLevel), &LuaGetPlayerLevel, nModuleId);
    m_pUIModule->RegisterScriptFunction(PLAIN_TEXT(txt::kFnValActSendRequest2), &LuaSendRequest2, nModuleId);
}

void CValActTab::OnServerMessage(const std::uint8_t* pBody, std::size_t nSize)
{
    const CByteReader body(pBody, nSize);
    // An empty body reads its operation as 0, which is not a list, so the stored list survives it.
    if (body.U8(0) != kOpList)
        return;
    // A short body reads as zeros past its end.
    m_List = SValActList::Read(body.Sub(kBodyList, SValActList::kWireSize));
    // Sorting must come first: the two calls after it work from the index lists, which would
    // otherwise still describe the previous message.
    SortEntries();
    UpdateUI();
    HighlightOnce();
}

void CValActTab::RequestList()
{
    SendRequest(kOpList);
}

void CValActTab::SendRequest2()
{
    SendRequest(kOpRequest2);
}

void CValActTab::SendRequest(std::uint8_t nOperation)
{
    if (m_pNetModule == nullptr)
        return;
    unsigned char* pBuffer = m_pNetModule->GetSendBuffer();
    if (pBuffer == nullptr)
        return;
    // The whole minimum size is zeroed and the writer is moved back to the start, so no bytes of
    // an earlier message remain behind the two written here.
    CByteWriter writer(pBuffer, kNetSendBufferMinSize);
    writer.Zeros(kNetSendBufferMinSize);
    writer.Seek(0);
    writer.U8(kSubType);
    writer.U8(nOperation);
    m_pNetModule->Send(SM_ACTIVITY_FRAME, kNetSendFlags, 0, 0);
}

CByteReader CValActTab::FindConfigRow(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_List.EntryCount() || m_pConfigTable == nullptr)
        return {};
    const std::int16_t nConfigId = m_List.entries[static_cast<std::size_t>(nIndex)].nConfigId;
    const int nRows = m_pConfigTable->GetRowCount();
    const std::size_t nRowSize = m_pConfigTable->GetRowSize();
    // A linear search in which the first row with the id wins. The returned reader points into the
    // table's own memory, so it must not outlive the table.
    for (int i = 0; i < nRows; ++i)
    {
        const CByteReader row(m_pConfigTable->GetRow(i), nRowSize);
        if (row.Data() != nullptr && row.I16(kRowId) == nConfigId)
            return row;
    }
    return {};
}

bool CValActTab::CompareEntries(int nIndexA, int nIndexB) const
{
    const CByteReader rowA = FindConfigRow(nIndexA);
    const CByteReader rowB = FindConfigRow(nIndexB);
    // A missing row compares as equal to everything, which is no consistent order for a sort.
    // SortEntries therefore leaves such entries out before it sorts.
    if (rowA.Data() == nullptr || rowB.Data() == nullptr)
        return false;
    return rowA.U8(kRowOrder) < rowB.U8(kRowOrder);
}

void CValActTab::SortEntries()
{
    m_FlaggedIndexes.clear();
    m_UnflaggedIndexes.clear();
    for (int i = 0; i < m_List.EntryCount(); ++i)
    {
        if (FindConfigRow(i).Data() == nullptr)
            continue;  // an entry without a row is not shown
        if (m_List.entries[static_cast<std::size_t>(i)].nFlag != 0)
            m_FlaggedIndexes.push_back(i);
        else
            m_UnflaggedIndexes.push_back(i);
    }
    // Stable: entries of equal order keep the order of the message.
    const auto compare = [this](std::int32_t a, std::int32_t b) { return CompareEntries(a, b); };
    std::stable_sort(m_FlaggedIndexes.begin(), m_FlaggedIndexes.end(), compare);
    std::stable_sort(m_UnflaggedIndexes.begin(), m_UnflaggedIndexes.end(), compare);
}

void CValActTab::UpdateUI()
{
    if (m_pUIModule == nullptr)
        return;
    IScriptEngine* pScriptHost = m_pUIModule->GetScriptHost();
    lua_State* L = pScriptHost != nullptr ? pScriptHost->GetLuaState() : nullptr;
    if (L == nullptr)
        return;

    // The flagged entries take the keys 1 to nA, the unflagged ones follow without a gap.
    CValueTable entries;
    // With two flagged and three unflagged entries, the keys are 1 to 2 and then 3 to 5. The
    // counter is not restarted between the lists, and the script can find the border from the
    // flagged count.
    int nKey = 1;
    for (const std::vector<std::int32_t>* pIndexes : {&m_FlaggedIndexes, &m_UnflaggedIndexes})
    {
        for (const std::int32_t nIndex : *pIndexes)
        {
            const SValActEntry& entry = m_List.entries[static_cast<std::size_t>(nIndex)];
            const CByteReader row = FindConfigRow(nIndex);
            const std::size_t nRowSize = row.Size();
            // A row shorter than the caption's offset gets length 0; the plain unsigned
            // subtraction would wrap to a huge length.
            const std::string strCaption(row.Text(kRowCaption, nRowSize > kRowCaption ? nRowSize - kRowCaption : 0));
            CValueTable item;
            item.AddInt(PLAIN_TEXT(txt::kValActKeyFlag), entry.nFlag);
            item.AddInt(PLAIN_TEXT(txt::kValActKeyId), entry.nConfigId);
            // The value is split into digits: 347 gives 3, 4 and 7. The first part is not cut to
            // one digit, so 1234 gives 12, 3 and 4.
            item.AddInt(PLAIN_TEXT(txt::kValActKeyHundreds), entry.nValue / 100);
            item.AddInt(PLAIN_TEXT(txt::kValActKeyTens), entry.nValue % 100 / 10);
            item.AddInt(PLAIN_TEXT(txt::kValActKeyUnits), entry.nValue % 10);
            item.AddString(PLAIN_TEXT(txt::kValActKeyText), strCaption.c_str());
            entries.AddValue(nKey++, &item);
        }
    }

    // The total counts the entries that have a row, so it matches the table's keys and can be
    // lower than the count received.
    const CValueInt total(static_cast<std::int32_t>(m_FlaggedIndexes.size() + m_UnflaggedIndexes.size()));
    const CValueInt flagged(static_cast<std::int32_t>(m_FlaggedIndexes.size()));
    // Only the exact value 1 is passed on as 1; a received 2 becomes 0.
    const CValueInt listFlag(m_List.nListFlag == 1 ? 1 : 0);
    CValueList args;
    // The script receives the arguments in this order. Add takes a deep copy, so the entry table
    // has to be complete before it is added.
    args.Add(&total);
    args.Add(&flagged);
    args.Add(&listFlag);
    args.Add(&entries);
    CallOnUpdateValActTab(L, args);
}

bool CValActTab::HasHighValue() const
{
    // Entries without a configuration row are in neither index list, so their values do not count
    // here. A value of exactly 300 does.
    return std::any_of(m_UnflaggedIndexes.begin(), m_UnflaggedIndexes.end(), [this](std::int32_t nIndex) {
        return m_List.entries[static_cast<std::size_t>(nIndex)].nValue >= kHighValue;
    });
}

void CValActTab::HighlightOnce()
{
    bool& bHighlighted = Highlighted();
    if (bHighlighted)
        return;
    // Only the first list of the process is looked at, whatever it holds.
    bHighlighted = true;
    // The process flag is already set at this point, so a low list, an absent module or a window
    // not found is not tried again with a later list.
    if (!HasHighValue() || m_pUIModule == nullptr)
        return;
    IWindow* pWindowA = m_pUIModule->FindWindow(PLAIN_TEXT(txt::kValActHighlightA));
    IWindow* pWindowB = m_pUIModule->FindWindow(PLAIN_TEXT(txt::kValActHighlightB));
    // Both windows are needed: if one is missing, the other is not highlighted either.
    if (pWindowA == nullptr || pWindowB == nullptr)
        return;
    for (IWindow* pWindow : {pWindowA, pWindowB})
    {
        SWidgetCommand command;
        command.nCmd = kHighlightCommand;
        command.nParam = 0;
        command.dValue = 1.0;
        pWindow->Command(&command);
    }
}

int CValActTab::LuaRequestList(lua_State*)
{
    // Without the singleton the request is silently dropped. The 0 returned is the number of
    // results given to Lua.
    if (CValActTab* pTab = GetSingleton())
        pTab->RequestList();
    return 0;
}

int CValActTab::LuaSendRequest2(lua_State*)
{
    if (CValActTab* pTab = GetSingleton())
        pTab->SendRequest2();
    return 0;
}

int CValActTab::LuaGetPlayerLevel(lua_State* L)
{
    const CValActTab* pTab = GetSingleton();
    // Each step passes null along, so a script that asks before the player exists gets level 1
    // instead of an error.
    IActorMgr* pActorMgr = pTab != nullptr ? pTab->m_pActorMgr : nullptr;
    IActor* pPlayer = pActorMgr != nullptr ? pActorMgr->GetPlayer() : nullptr;
    lua_pushnumber(L, pPlayer != nullptr ? pPlayer->GetAttribute(103, 0) : 1);
    return 1;
}
