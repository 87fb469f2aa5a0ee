#include "Activities/RoyalTask.h"

#include <lua.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

#include "ByteReader.h"
#include "ByteWriter.h"
#include "DateTime.h"
#include "Windows/HookRecord.h"
#include "Core/HostModules.h"
#include "IImage.h"
#include "IItem.h"
#include "IntClamp.h"
#include "ITable.h"
#include "IWindow.h"
#include "Core/Questor.h"
#include "Core/QuestorDefs.h"
#include "SWidgetCommand.h"
#include "ScriptNumber.h"
#include "Tasks/Task.h"
#include "Config/TaskConfig.h"
#include "Tasks/TaskMgr.h"
#include "Server/TaskNetworkLogic.h"
#include "Config/TaskResMgr.h"
#include "TextConstants.h"
#include "TextFormat.h"
#include "Windows/UIEventNames.h"
#include "UIHookRecords.h"

namespace
{
// Message 112, sub-type 18: the operations.
constexpr std::uint8_t kSubTypeRoyalCards = 18;
constexpr std::uint8_t kOpCounters = 1;
constexpr std::uint8_t kOpImmediate = 2;
constexpr std::uint8_t kOpRefresh = 3;
// The immediate completion kinds and their daily allowance; the prestige it needs.
constexpr int kKindPrestige = 1;
constexpr int kKindVip = 2;
constexpr int kImmediatePerDay = 1;
constexpr int kPrestigeAttribute = 101;
constexpr int kMinPrestige = 20;
constexpr int kLevelAttribute = 103;

// Task reply head and the full task state's counters (offsets from the reply start).
constexpr std::size_t kHeadType = 3;
constexpr std::size_t kHeadTaskId = 4;
constexpr std::uint8_t kReplyAccepted = 1;
constexpr std::uint8_t kReplyFullState = 6;
constexpr std::size_t kFullStateCounterCount = 1309;
constexpr std::size_t kFullStateCounters = 1310;
constexpr std::size_t kCounterRecSize = 9;
constexpr std::size_t kMaxCounters = 100;
constexpr std::int32_t kRoyalCounterId = 31;

// The reward claim: a hand-in request of task 1234 without chosen rewards or handed-in items.
constexpr std::uint8_t kCmdSubmit = 2;
constexpr std::size_t kSubmitSize = 738;

// Task states of the master task.
constexpr int kTaskLocked = 1;
constexpr int kTaskAvailable = 2;
constexpr int kTaskAccepted = 3;
constexpr int kTaskGoalsComplete = 4;
constexpr int kTaskFinished = 5;

// Update types of the board display.
constexpr int kUpdateDayChange = 0;
constexpr int kUpdateServer = 2;
constexpr int kUpdateGivenUp = 4;

// The reward boxes: the four cards' items, and the items of the running card.
constexpr int kCardItemsContainer = 108;
constexpr int kRewardItemsContainer = 107;
constexpr std::uint8_t kRewardTypeItem = 3;
constexpr int kItemInfoSize = 257;

// The reward text: data table 69, row 3241 holds the level's base experience.
constexpr int kBaseTable = 69;
constexpr std::int32_t kBaseRow = 3241;
constexpr std::size_t kRewardTextSize = 259;
constexpr int kSilverInTenThousands = 10000;

// Tips and boxes.
constexpr int kTipChannel = 0;
constexpr int kTipCode = 53000;
constexpr int kBoxRefresh = 41;
constexpr int kBoxGiveUp = 42;
constexpr int kBoxClaim = 43;
constexpr int kBoxNotice = 0;
constexpr int kBoxStyleAsk = 1;
constexpr int kBoxStyleNotice = 5;
constexpr int kDialogResultOk = 1;
constexpr std::uint32_t kRefreshThrottleSeconds = 30;

// Drawing: the effect anchor item, and the hide command of the activity list.
constexpr int kEffectAnchorItem = 10;
constexpr std::int32_t kCmdShowWindow = 209;
// The refresh effect.
constexpr int kEffectLoop = -1;
constexpr int kEffectScale = 80;
constexpr int kEffectLayer = 1;

struct SRoyalRewardRow
{
    std::int32_t nQuality;
    std::int32_t nExperienceFactor;  // per 10000 of the level's base experience
    std::int32_t nSilver;
    std::int32_t nShards;
};

constexpr std::array<SRoyalRewardRow, 5> s_RoyalRewardTable = {{
    {12, 6750, 60000, 10},
    {11, 2250, 20000, 3},
    {10, 900, 8000, 1},
    {9, 450, 4000, 0},
    {7, 450, 4000, 0},
}};

CTask* FindMasterTask()
{
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    return pTaskMgr != nullptr ? pTaskMgr->FindTask(CRoyalTask::kMasterTaskId) : nullptr;
}

const STaskSubConfig* FindRoyalSubConfig(std::int32_t nSubId)
{
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    return pResMgr != nullptr ? pResMgr->FindSubConfig(nSubId, CRoyalTask::kMasterTaskId) : nullptr;
}

const SLevelRewardRow* FindCardReward(std::int32_t nSubId)
{
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    return pResMgr != nullptr ? pResMgr->FindLevelReward(0, nSubId) : nullptr;
}

bool IsRunningState(int nState)
{
    return nState == RCS_RUNNING || nState == RCS_REWARD_WAITING;
}

// The server's local date now; all zero without the server clock.
SDateTime ServerNow()
{
    SDateTime now;
    SDateTime::GetServerNow(now);
    return now;
}

// The records that are not zero records, each role once with its newest record, newest first.
std::vector<SRoyalCardRecord> NewestOfEachRole(const std::vector<SRoyalCardRecord>& records)
{
    std::vector<SRoyalCardRecord> newest;
    for (const SRoyalCardRecord& record : records)
    {
        if (record == SRoyalCardRecord{})
            continue;
        const auto it = std::find_if(newest.begin(), newest.end(),
                                     [&record](const SRoyalCardRecord& other) { return other.nRoleId == record.nRoleId; });
        if (it == newest.end())
            newest.push_back(record);
        else if (static_cast<std::uint32_t>(record.nSaveTime) > static_cast<std::uint32_t>(it->nSaveTime))
            *it = record;
    }
    std::stable_sort(newest.begin(), newest.end(), [](const SRoyalCardRecord& a, const SRoyalCardRecord& b) {
        return static_cast<std::uint32_t>(a.nSaveTime) > static_cast<std::uint32_t>(b.nSaveTime);
    });
    return newest;
}

// The role of the player in the world; none without a player.
std::optional<std::int64_t> PlayerRoleId()
{
    IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
    if (pPlayer == nullptr)
        return std::nullopt;
    return pPlayer->GetRoleId();
}

// The host has a server clock, but it reads 0: the server has not sent its time yet. (A host without
// a clock goes on with the all-zero date.)
bool ServerTimeNotYetSent()
{
    SDateTime now;
    return g_pServerClock != nullptr && !SDateTime::GetServerNow(now);
}

// A date as one number that orders like the date: year * 10000 + month * 100 + day.
int DateKey(const SDateTime& date)
{
    return date.nYear * 10000 + date.nMonth * 100 + date.nDay;
}

std::uint32_t ServerNowTime()
{
    return static_cast<std::uint32_t>(SDateTime::ToTime(ServerNow()));
}

// Puts a new item of the id into the slot with the count as the item module makes it.
void PutRewardItem(IContainer& container, int nSlot, std::int32_t nItemId, std::int32_t nCount)
{
    IItem* pItem = g_pItemModule != nullptr ? g_pItemModule->CreateItemById(nItemId) : nullptr;
    if (pItem == nullptr)
        return;
    std::array<std::uint8_t, kItemInfoSize> info{};
    pItem->FillInfo(info.data(), kItemInfoSize);
    const CByteReader words(info.data(), info.size());
    pItem->SetInfoWords(words.U32(0), words.U32(4));
    container.Put(nSlot, pItem, nCount);
}

// Draws an image centred on the rectangle.
void DrawCentred(IImage* pImage, std::int64_t nX, std::int64_t nY, std::int64_t nWidth, std::int64_t nHeight)
{
    if (pImage == nullptr)
        return;
    const std::int64_t nImageWidth = pImage->GetWidth();
    const std::int64_t nImageHeight = pImage->GetHeight();
    pImage->Draw(ClampToInt32(nX + nWidth / 2 - nImageWidth / 2), ClampToInt32(nY + nHeight / 2 - nImageHeight / 2), 0);
}

// The script function's one number argument, read without undefined conversions; false when the
// script passed another number of arguments.
bool OneIntArgument(lua_State* L, int& nValue)
{
    if (L == nullptr || lua_gettop(L) != 1)
        return false;
    nValue = ScriptNumberToInt(lua_tonumber(L, 1));
    return true;
}
} // namespace

SRoyalStatics& RoyalStatics()
{
    static SRoyalStatics s_Statics;
    return s_Statics;
}

CRoyalTask::CRoyalTask() = default;

CRoyalTask::~CRoyalTask()
{
    KeepRoleBoard();
    if (g_pEffectFactory != nullptr && m_nEffectHandle != -1)
        g_pEffectFactory->Stop(m_nEffectHandle);
    m_nEffectHandle = -1;
    // The pictures are this object's own.
    for (IImage** ppImage : {&m_pHoverImage, &m_pDoneImage, &m_pGiveUpImage})
    {
        if (*ppImage != nullptr)
            (*ppImage)->Release();
        *ppImage = nullptr;
    }
}

void CRoyalTask::RegisterLuaFunctions()
{
    m_pUI = g_pUIModule;
    if (m_pUI == nullptr)
        return;
    const CQuestor* pQuestor = CQuestor::GetSingleton();
    const int nModuleId = pQuestor != nullptr ? const_cast<CQuestor*>(pQuestor)->GetId() : -1;
    struct SFunction
    {
        const char* pszName;
        UIScriptFunction pfn;
    };
    const SFunction functions[] = {
        {PLAIN_TEXT(txt::kFnRefreshTaskCards), &lua_RefreshTaskCards},
        {PLAIN_TEXT(txt::kFnGiveupCurrTask), &lua_GiveupCurrTask},
        {PLAIN_TEXT(txt::kFnGetRoyalTask), &lua_GetRoyalTask},
        {PLAIN_TEXT(txt::kFnGetRoyalTaskDetail), &lua_GetRoyalTaskDetail},
        {PLAIN_TEXT(txt::kFnDoTaskImmediate), &lua_DoTaskImmediate},
        {PLAIN_TEXT(txt::kFnGetTaskReward), &lua_GetTaskReward},
        {PLAIN_TEXT(txt::kFnCheckUnsubmitTask), &lua_CheckUnsubmitTask},
        {PLAIN_TEXT(txt::kFnGetRemainImmTimes), &lua_GetRemainImmTimes},
        {PLAIN_TEXT(txt::kFnOpenRoyalRewardDlg), &lua_OpenRoyalRewardDlg},
    };
    for (const SFunction& function : functions)
        m_pUI->RegisterScriptFunction(function.pszName, function.pfn, nModuleId);
}

// ---- The board ---------------------------------------------------------------------------------

void CRoyalTask::EmptyCards()
{
    for (SRoyalCard& card : m_Cards)
        card = SRoyalCard{};
}

void CRoyalTask::RefreshUI(int nUpdateType)
{
    CTask* pTask = FindMasterTask();
    std::int32_t nSub = pTask != nullptr ? pTask->GetSubId() : 0;
    const int nTaskState = pTask != nullptr ? pTask->GetState() : 0;

    // Without a running master task the board keeps its current card only when the server or the
    // restore asks for the display.
    if (pTask == nullptr || nSub <= 0)
    {
        if (nUpdateType == kUpdateServer)
        {
            for (int i = 0; i < kRoyalCardCount && m_nCurrentCard == -1; ++i)
            {
                if (IsRunningState(m_Cards[i].nState))
                    m_nCurrentCard = i;
            }
            if (m_nCurrentCard >= 0 && m_nCurrentCard < kRoyalCardCount)
                nSub = m_Cards[m_nCurrentCard].nSubId;
        }
        else
        {
            nSub = 0;
            m_nCurrentCard = -1;
        }
    }
    if (pTask != nullptr && (nTaskState == kTaskLocked || nTaskState == kTaskAvailable) && m_nCurrentCard == -1)
        nSub = 0;

    IContainerManager* pContainers = g_pItemModule != nullptr ? g_pItemModule->GetContainerManager() : nullptr;
    IContainer* pCardItems = pContainers != nullptr ? pContainers->FindContainer(kCardItemsContainer, 0) : nullptr;
    if (pCardItems == nullptr)
        return;
    pCardItems->Clear();
    pCardItems->SetSize(kRoyalCardCount);

    for (int i = 0; i < kRoyalCardCount; ++i)
    {
        SRoyalCard& card = m_Cards[i];
        if (pTask != nullptr && i == m_nCurrentCard)
        {
            card.nSubId = nSub;
            switch (nTaskState)
            {
            case kTaskAccepted:
                card.nState = RCS_RUNNING;
                break;
            case kTaskGoalsComplete:
                card.nState = RCS_REWARD_WAITING;
                break;
            case kTaskFinished:
                card.nState = RCS_FINISHED;
                m_nCurrentCard = -1;
                nSub = 0;
                break;
            case kTaskLocked:
            case kTaskAvailable:
                // The master task is back: given up after an abandon reply, finished otherwise.
                if (nUpdateType == kUpdateGivenUp || nUpdateType == kUpdateServer)
                {
                    card.nState = nUpdateType == kUpdateGivenUp ? RCS_GIVEN_UP : RCS_FINISHED;
                    m_nCurrentCard = -1;
                    nSub = 0;
                }
                break;
            default:
                card.nState = RCS_EMPTY;
                break;
            }
        }
        if (card.nState == RCS_EMPTY || card.nSubId < 1)
            continue;
        const SLevelRewardRow* pReward = FindCardReward(card.nSubId);
        for (int e = 0; pReward != nullptr && e < SLevelRewardRow::kEntryCount; ++e)
        {
            const STaskReward entry = pReward->Entry(e);
            if (entry.nType == kRewardTypeItem && entry.nValue != 0)
                PutRewardItem(*pCardItems, i, entry.nId, entry.nValue);
        }
    }

    if (nUpdateType == kUpdateGivenUp || nSub == -1)
        nSub = 0;

    char szReward[kRewardTextSize] = {};
    const SLevelRewardRow* pReward = nSub > 0 ? FindCardReward(nSub) : nullptr;
    if (pReward != nullptr)
    {
        IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
        ITable* pBaseTable = g_pDataTables != nullptr ? g_pDataTables->GetTable(kBaseTable) : nullptr;
        const void* pBaseRow = pBaseTable != nullptr ? pBaseTable->FindRow(&kBaseRow, sizeof(kBaseRow)) : nullptr;
        if (pPlayer != nullptr && pBaseRow != nullptr)
        {
            // The row holds its key, then the base experience of each level from level 0.
            const CByteReader row(pBaseRow, pBaseTable->GetRowSize());
            const int nLevel = pPlayer->GetAttribute(kLevelAttribute, 0);
            const std::int64_t nBase =
                nLevel >= 0 ? row.I32(4 * (static_cast<std::size_t>(nLevel) + 1)) : 0;
            const STaskSubConfig* pSub = FindRoyalSubConfig(nSub);
            for (const SRoyalRewardRow& reward : s_RoyalRewardTable)
            {
                if (pSub == nullptr || reward.nQuality != pSub->Quality())
                    continue;
                const int nExperience = ClampToInt32(nBase * reward.nExperienceFactor / 10000);
                const bool bBigSilver = reward.nSilver > kSilverInTenThousands;
                const int nSilver = bBigSilver ? reward.nSilver / kSilverInTenThousands : reward.nSilver;
                if (reward.nShards == 0)
                    FormatText(szReward, sizeof(szReward),
                               bBigSilver ? PLAIN_TEXT(txt::kRoyalRewardBig) : PLAIN_TEXT(txt::kRoyalRewardSmall),
                               nExperience, nSilver);
                else
                    FormatText(szReward, sizeof(szReward),
                               bBigSilver ? PLAIN_TEXT(txt::kRoyalRewardBigShards)
                                          : PLAIN_TEXT(txt::kRoyalRewardSmallShards),
                               nExperience, nSilver, reward.nShards);
            }
        }

        IContainer* pRewardItems = pContainers->FindContainer(kRewardItemsContainer, 0);
        if (pRewardItems != nullptr)
        {
            int nItems = 0;
            for (int e = 0; e < SLevelRewardRow::kEntryCount; ++e)
            {
                const STaskReward entry = pReward->Entry(e);
                nItems += entry.nType == kRewardTypeItem && entry.nValue != 0 ? 1 : 0;
            }
            pRewardItems->Clear();
            pRewardItems->SetSize(nItems);
            int nSlot = 0;
            for (int e = 0; e < SLevelRewardRow::kEntryCount; ++e)
            {
                const STaskReward entry = pReward->Entry(e);
                if (entry.nType == kRewardTypeItem && entry.nValue != 0)
                    PutRewardItem(*pRewardItems, nSlot++, entry.nId, entry.nValue);
            }
        }
    }

    if (m_pUI != nullptr)
        m_pUI->FireUIEvent(UIE_UPDATE_ROYAL_TASK, PLAIN_TEXT(txt::kRoyalUpdateFormat), m_nDoneToday, GetDailyLimit(),
                           static_cast<int>(nSub), szReward);
}

void CRoyalTask::OnEnterWorld()
{
    // A role is decided only while there is a player: without one the board shown and its role stay,
    // and the entering is the player's once there is one.
    const std::optional<std::int64_t> nRoleId = PlayerRoleId();
    m_bEnteringWaitsForPlayer = !nRoleId.has_value();
    if (nRoleId.has_value())
        EnterAsRole(*nRoleId);
}

void CRoyalTask::CompleteWaitingEntering()
{
    if (!m_bEnteringWaitsForPlayer)
        return;
    if (const std::optional<std::int64_t> nRoleId = PlayerRoleId())
    {
        m_bEnteringWaitsForPlayer = false;
        EnterAsRole(*nRoleId);
    }
}

void CRoyalTask::EnterAsRole(std::int64_t nRoleId)
{
    // The same role again (a reconnect): the board shown, or the restore still waiting, is its own.
    if ((m_bRoleBoard || m_bRestorePending) && nRoleId == m_nRoleId)
        return;

    // Another role: the board of the role leaving goes into the file first, and the board starts
    // empty for the new role.
    KeepRoleBoard();
    m_nRoleId = nRoleId;
    m_bRoleBoard = false;
    EmptyCards();
    m_nCurrentCard = -1;

    // Before the server has sent its time nobody can tell whether the saved board is today's: the
    // restore waits for the clock's first real reading (the day check).
    if (ServerTimeNotYetSent())
    {
        m_bRestorePending = true;
        return;
    }
    RestoreBoard();
}

bool CRoyalTask::ShowsAnotherRolesBoard() const
{
    return (m_bRoleBoard || m_bRestorePending) && PlayerRoleId() != std::optional<std::int64_t>(m_nRoleId);
}

void CRoyalTask::KeepRoleBoard()
{
    if (!m_bRoleBoard)
        return;
    // The file is read again so that records another client wrote since are carried over.
    LoadCards(m_Records);
    SaveCards();
}

void CRoyalTask::RestoreBoard()
{
    m_bRestorePending = false;
    m_bRoleBoard = true;
    // The file's records first, then those kept from an earlier entering (a save that failed).
    std::vector<SRoyalCardRecord> records;
    LoadCards(records);
    records.insert(records.end(), m_Records.begin(), m_Records.end());

    // A saved board counts for today when it was saved on today's month and day (of any year).
    bool bStale = true;
    const SDateTime now = ServerNow();
    const auto it = std::find_if(records.begin(), records.end(),
                                 [this](const SRoyalCardRecord& record) { return record.nRoleId == m_nRoleId; });
    if (it != records.end())
    {
        for (int i = 0; i < kRoyalCardCount; ++i)
            m_Cards[i] = it->cards[static_cast<std::size_t>(i)];
        SDateTime saved;
        SDateTime::FromTime(it->nSaveTime, saved);
        if (saved.nYear != 0 && now.nYear != 0 && saved.nMonth == now.nMonth && saved.nDay == now.nDay)
            bStale = false;
    }
    m_Records = NewestOfEachRole(records);

    // Only one card can follow the master task: the first running one; later ones are emptied.
    bool bEmpty = true;
    for (int i = 0; i < kRoyalCardCount; ++i)
    {
        if (IsRunningState(m_Cards[i].nState))
        {
            if (m_nCurrentCard == -1)
                m_nCurrentCard = i;
            else
                m_Cards[i] = SRoyalCard{};
        }
        bEmpty = bEmpty && m_Cards[i].nState == RCS_EMPTY;
    }

    if ((bStale || bEmpty) && g_pNetModule != nullptr)
    {
        SendCardRequest(kOpRefresh, 0);
        m_bPlayRefreshEffect = false;
    }
    // The board shown is the board of this day: the day check counts its next day from here.
    if (now.nYear != 0)
    {
        m_nBoardDate = DateKey(now);
        m_bBoardDateSet = true;
    }
    RefreshUI(kUpdateServer);
}

void CRoyalTask::CheckDayChange()
{
    CompleteWaitingEntering();
    // A clock without the server's time yet records no day and decides none.
    SDateTime now;
    if (!SDateTime::GetServerNow(now))
        return;
    if (m_bRestorePending)
        RestoreBoard();
    const int nDate = DateKey(now);
    if (!m_bBoardDateSet)
    {
        m_nBoardDate = nDate;
        m_bBoardDateSet = true;
        return;
    }
    // A clock corrected back across midnight is no new day, and passing midnight again is none.
    if (nDate <= m_nBoardDate)
        return;
    m_nBoardDate = nDate;
    EmptyCards();
    RequestRefresh(false);
    m_nPrestigeUsed = 0;
    m_nVipUsed = 0;
    m_nDoneToday = 0;
    RefreshUI(kUpdateDayChange);
}

void CRoyalTask::OnServerReply(const std::uint8_t* pBody, std::size_t nSize)
{
    CompleteWaitingEntering();
    const CByteReader body(pBody, pBody != nullptr ? nSize : 0);
    // The day's counters are the player's; the board stays its own role's until the player's role
    // enters the world.
    if (body.U8(0) == kOpCounters)
    {
        m_nPrestigeUsed = body.U8(1);
        m_nVipUsed = body.U8(2);
    }
    if (ShowsAnotherRolesBoard())
        return;
    switch (body.U8(0))
    {
    case kOpRefresh:
        EmptyCards();
        m_nCurrentCard = -1;
        if (m_bPlayRefreshEffect)
        {
            IEffect* pEffect = g_pEffectFactory != nullptr
                                   ? g_pEffectFactory->Create(PLAIN_TEXT(txt::kRoyalRefreshEffect), 0, kEffectLoop, 0.0f,
                                                              0, kEffectScale)
                                   : nullptr;
            if (pEffect != nullptr)
            {
                if (auto* pFunc = dynamic_cast<IEffectFunc*>(pEffect))
                    pFunc->Invoke();
                if (m_nEffectHandle != -1)
                    g_pEffectFactory->Stop(m_nEffectHandle);
                m_nEffectHandle = g_pEffectFactory->Play(pEffect, 0, 0, kEffectLayer);
            }
            if (m_pUI != nullptr)
                m_pUI->FireUIEvent(UIE_PLAY_ROYAL_CARD_EFFECT, PLAIN_TEXT(txt::kRoyalCardEffectFormat), -1);
            m_bPlayRefreshEffect = false;
        }
        break;
    default:
        break;
    }
    RefreshUI(kUpdateServer);
}

void CRoyalTask::OnTaskEvent(const std::uint8_t* pReply, std::size_t nSize)
{
    if (pReply == nullptr)
        return;
    CompleteWaitingEntering();
    const CByteReader reply(pReply, nSize);
    const std::uint8_t nType = reply.U8(kHeadType);
    bool bRedraw = false;
    if (reply.I32(kHeadTaskId) == kMasterTaskId)
    {
        bRedraw = true;
        if (nType == kReplyAccepted)
            ++m_nDoneToday;
    }
    if (nType == kReplyFullState)
    {
        // The full state is the whole of the player's counters: without a record of the card
        // counter none is done today (a count left from another role or session does not stay).
        const int nDoneBefore = m_nDoneToday;
        m_nDoneToday = 0;
        const std::size_t nCounters = std::min<std::size_t>(reply.U8(kFullStateCounterCount), kMaxCounters);
        for (std::size_t i = 0; i < nCounters; ++i)
        {
            const CByteReader counter = reply.Sub(kFullStateCounters + kCounterRecSize * i, kCounterRecSize);
            if (counter.I32(1) == kRoyalCounterId)
            {
                m_nDoneToday = counter.I32(5);
                bRedraw = true;
                break;
            }
        }
        bRedraw = bRedraw || m_nDoneToday != nDoneBefore;
    }
    // The day's count is the player's. The board is left to its own role: the state of the next
    // role, sent before that role enters the world, would follow its master task on the cards of
    // the role before and be saved as that role's record.
    if (!bRedraw || ShowsAnotherRolesBoard())
        return;
    RefreshUI(nType);
    SaveCards();
}

// ---- Requests ----------------------------------------------------------------------------------

bool CRoyalTask::SendCardRequest(std::uint8_t nOperation, int nKind)
{
    unsigned char* pBuffer = g_pNetModule != nullptr ? g_pNetModule->GetSendBuffer() : nullptr;
    if (pBuffer == nullptr)
        return false;
    CByteWriter writer(pBuffer, kNetSendBufferMinSize);
    writer.Zeros(kNetSendBufferMinSize);
    writer.Seek(0);
    writer.U8(kSubTypeRoyalCards);
    writer.U8(nOperation);
    if (nOperation == kOpImmediate)
        writer.U8(static_cast<std::uint8_t>(nKind));
    g_pNetModule->Send(SM_ACTIVITY_FRAME, kNetSendFlags, 0, 0);
    return true;
}

void CRoyalTask::RequestRefresh(bool bPlayEffect)
{
    if (g_pNetModule == nullptr)
        return;
    SendCardRequest(kOpRefresh, 0);
    m_bPlayRefreshEffect = bPlayEffect;
}

void CRoyalTask::RequestImmediate(int nKind)
{
    if (nKind == kKindPrestige)
        ++m_nPrestigeUsed;
    else if (nKind == kKindVip)
        ++m_nVipUsed;
    if (g_pNetModule != nullptr)
        SendCardRequest(kOpImmediate, nKind);
}

void CRoyalTask::ClaimReward(int nKind)
{
    if (nKind != 0)
    {
        RequestImmediate(nKind);
        return;
    }
    unsigned char* pBuffer = g_pNetModule != nullptr ? g_pNetModule->GetSendBuffer() : nullptr;
    if (pBuffer == nullptr)
        return;
    // Task id 1234, NPC id 0, no chosen reward and no handed-in item: every other byte is 0.
    CByteWriter writer(pBuffer, kSubmitSize);
    writer.Zeros(kSubmitSize);
    writer.Seek(0);
    writer.U8(kCmdSubmit);
    writer.I32(kMasterTaskId);
    writer.I32(0);
    g_pNetModule->Send(SM_TASK, kNetSendFlags, 0, 0);
}

// ---- Boxes, tips and the window hooks ------------------------------------------------------------

void CRoyalTask::ShowBox(int nBox) const
{
    if (m_pUI == nullptr)
        return;
    const char* pszText = nullptr;
    switch (nBox)
    {
    case kBoxRefresh:
        pszText = PLAIN_TEXT(txt::kRoyalBoxRefresh);
        break;
    case kBoxGiveUp:
        pszText = PLAIN_TEXT(txt::kRoyalBoxGiveUp);
        break;
    case kBoxClaim:
        pszText = PLAIN_TEXT(txt::kRoyalBoxClaim);
        break;
    default:
        pszText = PLAIN_TEXT(txt::kRoyalBoxNotDone);
        break;
    }
    const int nStyle = nBox == kBoxNotice ? kBoxStyleNotice : kBoxStyleAsk;
    m_pUI->MessageBox(pszText, PLAIN_TEXT(txt::kRoyalBoxCaption), nStyle, nBox, nBox, 0, 0, 0,
                      PLAIN_TEXT(txt::kRoyalBoxCheckText));
}

void CRoyalTask::ShowTip(const char* pszText)
{
    if (g_pTipModule != nullptr)
        g_pTipModule->ShowTipFormat(kTipChannel, kTipCode, PLAIN_TEXT(txt::kFormatText), pszText);
}

int CRoyalTask::OnCardClick(void* pRecord)
{
    const CHookRecord record(pRecord, ui_item_click::kSize);
    if (record.IsNull() || record.I32(ui_item_click::kWidgetId) != kCardWidget)
        return 0;
    // The card clicked is on the player's own board.
    CompleteWaitingEntering();
    const int nMaster = GetMasterTaskState();
    if (nMaster == RCS_RUNNING)
    {
        ShowBox(kBoxNotice);
        return 1;
    }
    if (nMaster == RCS_REWARD_WAITING)
    {
        ShowBox(kBoxClaim);
        return 1;
    }
    const int nCard = record.I32(ui_item_click::kItemIndex);
    if (nCard < 0 || nCard >= kRoyalCardCount || m_Cards[nCard].nState != RCS_EMPTY)
        return 1;
    if (m_nDoneToday >= GetDailyLimit())
    {
        ShowTip(PLAIN_TEXT(txt::kRoyalTipDailyLimit));
        return 1;
    }
    if (CTaskNetworkLogic* pNetLogic = CQuestor::CurrentNetLogic())
    {
        pNetLogic->SendAcceptTask(kMasterTaskId);
        m_nCurrentCard = nCard;
    }
    if (m_pUI != nullptr)
        m_pUI->FireUIEvent(UIE_PLAY_ROYAL_CARD_EFFECT, PLAIN_TEXT(txt::kRoyalCardEffectFormat), nCard);
    return 1;
}

int CRoyalTask::OnMsgBoxOk(void* pRecord)
{
    const CHookRecord record(pRecord, ui_dialog_result::kSize);
    if (record.IsNull() || record.I32(ui_dialog_result::kKind) != kDialogResultOk ||
        record.I32(ui_dialog_result::kAccepted) != 1)
        return 0;
    switch (record.I32(ui_dialog_result::kValue))
    {
    case kBoxRefresh:
    {
        SRoyalStatics& statics = RoyalStatics();
        const std::uint32_t nNow = ServerNowTime();
        if (statics.nLastRefreshTime != 0 && nNow - statics.nLastRefreshTime < kRefreshThrottleSeconds)
        {
            ShowTip(PLAIN_TEXT(txt::kRoyalTipTooOften));
            break;
        }
        statics.nLastRefreshTime = nNow;
        if (m_nDoneToday >= GetDailyLimit())
            ShowTip(PLAIN_TEXT(txt::kRoyalTipDailyLimit));
        else
            RequestRefresh(true);
        break;
    }
    case kBoxGiveUp:
        if (CTaskNetworkLogic* pNetLogic = CQuestor::CurrentNetLogic())
            pNetLogic->SendAbandonTask(kMasterTaskId);
        break;
    case kBoxClaim:
        ClaimReward(0);
        break;
    default:
        break;
    }
    return 0;
}

void CRoyalTask::OnDrawCard(void* pRecord)
{
    const CHookRecord record(pRecord, ui_draw_item::kSize);
    if (record.IsNull() || record.I32(ui_draw_item::kWidgetId) != kCardWidget)
        return;
    const std::int64_t nX = record.I32(ui_draw_item::kX);
    const std::int64_t nY = record.I32(ui_draw_item::kY);
    const std::int64_t nWidth = record.I32(ui_draw_item::kWidth);
    const std::int64_t nHeight = record.I32(ui_draw_item::kHeight);
    const int nItem = record.I32(ui_draw_item::kItemIndex);

    if (nItem == kEffectAnchorItem)
    {
        if (g_pEffectFactory != nullptr && m_nEffectHandle != -1)
            g_pEffectFactory->Move(m_nEffectHandle, ClampToInt32(nX + nWidth / 2), ClampToInt32(nY + nHeight / 2));
        return;
    }
    if (nItem < 0 || nItem >= kRoyalCardCount)
        return;
    switch (m_Cards[nItem].nState)
    {
    case RCS_EMPTY:
    {
        IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
        if (pPlayer == nullptr || g_pNetModule == nullptr || m_pHoverImage == nullptr || g_pCursorModule == nullptr ||
            pPlayer->GetMatchCode() != g_pNetModule->GetMatchCode())
            break;
        int nCursorX = 0;
        int nCursorY = 0;
        if (!g_pCursorModule->GetCursorPos(&nCursorX, &nCursorY))
            break;
        if (nX <= nCursorX && nCursorX <= nX + nWidth && nY <= nCursorY && nCursorY <= nY + nHeight)
            m_pHoverImage->Draw(ClampToInt32(nX - 1), ClampToInt32(nY), 0);
        break;
    }
    case RCS_FINISHED:
        DrawCentred(m_pDoneImage, nX, nY, nWidth, nHeight);
        break;
    case RCS_GIVEN_UP:
        DrawCentred(m_pGiveUpImage, nX, nY, nWidth, nHeight);
        break;
    default:
        break;
    }
}

void CRoyalTask::LoadCardImages(bool bLoad)
{
    IImage** const apImages[] = {&m_pHoverImage, &m_pDoneImage, &m_pGiveUpImage};
    if (bLoad)
    {
        if (g_pResourceModule == nullptr)
            return;
        const char* const apszPaths[] = {PLAIN_TEXT(txt::kRoyalImageHover), PLAIN_TEXT(txt::kRoyalImageDone),
                                         PLAIN_TEXT(txt::kRoyalImageGiveUp)};
        // A picture already loaded is kept, so that opening the window twice loads nothing twice.
        for (std::size_t i = 0; i < std::size(apImages); ++i)
        {
            if (*apImages[i] == nullptr)
                *apImages[i] = CreateIImageByPath(g_pResourceModule, apszPaths[i], 0, 0, 0);
        }
        return;
    }
    for (IImage** ppImage : apImages)
    {
        if (*ppImage != nullptr)
            (*ppImage)->Release();
        *ppImage = nullptr;
    }
    if (g_pEffectFactory != nullptr)
    {
        if (m_nEffectHandle != -1)
            g_pEffectFactory->Stop(m_nEffectHandle);
        m_nEffectHandle = -1;
    }
}

void CRoyalTask::HideActivityListDlg()
{
    IWindow* pWindow = m_pUI != nullptr ? m_pUI->FindWindow(PLAIN_TEXT(txt::kActivityListWindow)) : nullptr;
    if (pWindow == nullptr)
        return;
    SWidgetCommand command;
    command.nCmd = kCmdShowWindow;
    command.nParam = 0;
    command.dValue = 0.0;
    command.strText.clear();
    pWindow->Command(&command);
}

// ---- The card file -------------------------------------------------------------------------------

bool CRoyalTask::LoadCards(std::vector<SRoyalCardRecord>& records)
{
    return royal_file::ReadCardFile(g_pFileModule, PLAIN_TEXT(txt::kRoyalCardFile), records);
}

bool CRoyalTask::WriteCardFile(const std::vector<SRoyalCardRecord>& records)
{
    return royal_file::WriteCardFile(g_pFileModule, PLAIN_TEXT(txt::kRoyalCardFile), records);
}

void CRoyalTask::SaveCards()
{
    // Only a board shown for its role is saved, so an empty board never goes over the role's record
    // before it was restored; and a record stamped before the server's time could pass for any
    // day's board.
    if (!m_bRoleBoard || ServerTimeNotYetSent())
        return;
    std::erase_if(m_Records, [this](const SRoyalCardRecord& record) { return record.nRoleId == m_nRoleId; });
    SRoyalCardRecord own;
    own.nSaveTime = static_cast<std::int32_t>(ServerNowTime());
    own.nRoleId = m_nRoleId;
    for (int i = 0; i < kRoyalCardCount; ++i)
        own.cards[static_cast<std::size_t>(i)] = m_Cards[i];

    // The role's record first, then the other roles' boards, newest first and each role once (the
    // list may hold a role twice: the file is read at an entering and again before a save at the
    // end or at a change of role), then zero records up to ten.
    const std::vector<SRoyalCardRecord> others = NewestOfEachRole(m_Records);
    std::vector<SRoyalCardRecord> file;
    file.reserve(royal_file::kMaxRecords);
    file.push_back(own);
    for (std::size_t i = 0; i < others.size() && file.size() < royal_file::kMaxRecords; ++i)
        file.push_back(others[i]);
    file.resize(royal_file::kMaxRecords);
    WriteCardFile(file);
}

// ---- Master task queries -------------------------------------------------------------------------

int CRoyalTask::GetMasterTaskState() const
{
    const CTask* pTask = FindMasterTask();
    switch (pTask != nullptr ? pTask->GetState() : 0)
    {
    case kTaskAccepted:
        return RCS_RUNNING;
    case kTaskGoalsComplete:
        return RCS_REWARD_WAITING;
    case kTaskFinished:
        return RCS_FINISHED;
    case kTaskAvailable:
        return RCS_GIVEN_UP;
    default:
        return RCS_EMPTY;
    }
}

const char* CRoyalTask::GetMasterTaskText() const
{
    const CTask* pTask = FindMasterTask();
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    const std::int32_t nSubTextId = pTask != nullptr ? pTask->GetSubTextId() : 0;
    // The sub text row's text block: its second text, the run's description.
    const STaskSubTextRow* pRow = pResMgr != nullptr ? pResMgr->FindSubTextRow(nSubTextId) : nullptr;
    return pRow != nullptr ? pRow->text.apszTexts[1] : nullptr;
}

int CRoyalTask::GetDailyLimit() const
{
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    const STaskConfig* pRow =
        pResMgr != nullptr && pResMgr->TaskTable() != nullptr ? pResMgr->FindTaskConfig(kMasterTaskId) : nullptr;
    return pRow != nullptr ? pRow->CounterLimit() : 0;
}

// ---- Script functions ----------------------------------------------------------------------------

int CRoyalTask::lua_RefreshTaskCards(lua_State*)
{
    if (const CRoyalTask* pThis = GetSingleton())
        pThis->ShowBox(kBoxRefresh);
    return 0;
}

int CRoyalTask::lua_GiveupCurrTask(lua_State*)
{
    if (const CRoyalTask* pThis = GetSingleton())
        pThis->ShowBox(kBoxGiveUp);
    return 0;
}

int CRoyalTask::lua_GetRoyalTask(lua_State* L)
{
    const CRoyalTask* pThis = GetSingleton();
    int nIndex = 0;
    if (pThis == nullptr || !OneIntArgument(L, nIndex))
        return 0;
    SRoyalCard card;
    if (nIndex >= 0 && nIndex < kRoyalCardCount)
        card = pThis->m_Cards[nIndex];
    const STaskSubConfig* pSub = FindRoyalSubConfig(card.nSubId);
    const int nQuality = card.nSubId > 0 && card.nState != RCS_EMPTY && pSub != nullptr ? pSub->Quality() : -1;
    // The name is copied as the window shows it: at most 259 characters.
    constexpr std::size_t kNameRoom = 259;
    const std::string_view name = pSub != nullptr ? TextHead(pSub->Name(), kNameRoom) : std::string_view{};
    lua_pushinteger(L, card.nSubId);
    lua_pushinteger(L, card.nState);
    lua_pushinteger(L, nQuality);
    lua_pushlstring(L, name.data() != nullptr ? name.data() : "", name.size());
    return 4;
}

int CRoyalTask::lua_GetRoyalTaskDetail(lua_State* L)
{
    const CRoyalTask* pThis = GetSingleton();
    int nUnused = 0;
    if (pThis == nullptr || !OneIntArgument(L, nUnused))
        return 0;
    const char* pszText = pThis->GetMasterTaskText();
    lua_pushstring(L, pszText != nullptr ? pszText : "");
    lua_pushinteger(L, pThis->GetMasterTaskState());
    return 2;
}

int CRoyalTask::lua_DoTaskImmediate(lua_State* L)
{
    const CRoyalTask* pThis = GetSingleton();
    int nKind = 0;
    if (pThis == nullptr || !OneIntArgument(L, nKind))
        return 0;
    if (nKind == kKindPrestige)
    {
        if (pThis->m_nPrestigeUsed >= kImmediatePerDay)
        {
            ShowTip(PLAIN_TEXT(txt::kRoyalTipPrestigeUsed));
            return 0;
        }
        // Without a player there is no prestige to spend.
        IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
        if (pPlayer == nullptr || pPlayer->GetAttribute(kPrestigeAttribute, 0) < kMinPrestige)
        {
            ShowTip(PLAIN_TEXT(txt::kRoyalTipPrestigeLow));
            return 0;
        }
    }
    else if (nKind == kKindVip && pThis->m_nVipUsed >= kImmediatePerDay)
    {
        ShowTip(PLAIN_TEXT(txt::kRoyalTipVipUsed));
        return 0;
    }
    if (pThis->m_pUI != nullptr)
        pThis->m_pUI->FireUIEvent(UIE_SHOW_ROYAL_MSG_BOX, PLAIN_TEXT(txt::kRoyalMsgBoxFormat), 1, nKind);
    return 0;
}

int CRoyalTask::lua_GetTaskReward(lua_State* L)
{
    CRoyalTask* pThis = GetSingleton();
    int nKind = 0;
    if (pThis != nullptr && OneIntArgument(L, nKind))
        pThis->ClaimReward(nKind);
    return 0;
}

int CRoyalTask::lua_CheckUnsubmitTask(lua_State*)
{
    const CRoyalTask* pThis = GetSingleton();
    if (pThis != nullptr && pThis->m_pUI != nullptr && pThis->GetMasterTaskState() == RCS_REWARD_WAITING)
        pThis->m_pUI->FireUIEvent(UIE_SHOW_ROYAL_MSG_BOX, PLAIN_TEXT(txt::kRoyalMsgBoxFormat), 1, 0);
    return 0;
}

int CRoyalTask::lua_GetRemainImmTimes(lua_State* L)
{
    const CRoyalTask* pThis = GetSingleton();
    if (pThis == nullptr || L == nullptr)
        return 0;
    // Counters come from the server as bytes, so the differences stay in range.
    lua_pushinteger(L, std::max(kImmediatePerDay - pThis->m_nPrestigeUsed, 0));
    lua_pushinteger(L, std::max(kImmediatePerDay - pThis->m_nVipUsed, 0));
    return 2;
}

int CRoyalTask::lua_OpenRoyalRewardDlg(lua_State* L)
{
    CRoyalTask* pThis = GetSingleton();
    int nFlag = 0;
    if (pThis != nullptr && OneIntArgument(L, nFlag))
        pThis->LoadCardImages(nFlag != 0);
    return 0;
}
