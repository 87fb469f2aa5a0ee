#pragma once
// CRoyalTask: the daily royal cards. A board of four cards in the task windows (widget 1850), each
// a run of the master task 1234: clicking an empty card accepts the master task, whose sub id the
// card then shows while it follows the task through running, reward waiting, finished or given up.
// The player may refresh the board, give up, claim the reward or complete the running card at once
// (by prestige or VIP, once a day each). The board of each role is kept for the day in the card
// file; the server talks to the cards through message 112, sub-type 18.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Activities/RoyalCardFile.h"
#include "kernel/CSingleton.h"

class IImage;
class IUIModule;
struct lua_State;

enum ERoyalCardState
{
    RCS_EMPTY = 0,
    RCS_RUNNING = 1,
    RCS_REWARD_WAITING = 2,
    RCS_FINISHED = 3,
    RCS_GIVEN_UP = 4,
};

class CRoyalTask : public CSingleton<CRoyalTask>
{
public:
    static constexpr std::int32_t kMasterTaskId = 1234;
    static constexpr int kCardWidget = 1850;

    CRoyalTask();
    ~CRoyalTask();
    CRoyalTask(const CRoyalTask&) = delete;
    CRoyalTask& operator=(const CRoyalTask&) = delete;

    // Registers the nine script functions of the royal cards (keeps the UI host).
    void RegisterLuaFunctions();
    // The player entered the world: a role's first entering with this object shows the role's board,
    // restored from the card file when it is today's (once the server's time is known) and asked of
    // the server otherwise; the same role entering again keeps the board shown. An entering without
    // a player changes nothing until the player is there: it is then that player's.
    void OnEnterWorld();
    // (a task reply starting with its 8-byte head, and its length in bytes)
    void OnTaskEvent(const std::uint8_t* pReply, std::size_t nSize);
    // (body of a message 112 reply of sub-type 18, and its length in bytes)
    void OnServerReply(const std::uint8_t* pBody, std::size_t nSize);
    // Every update: a server date later than the last one seen empties the board and asks for a
    // new one; the first reading of the server's time completes a restore that waited for it, and a
    // player who appeared completes an entering that waited for one.
    void CheckDayChange();
    void HideActivityListDlg();
    // Widget hooks handed on by the window logic (owner-draw, item-click and dialog-result records).
    void OnDrawCard(void* pRecord);
    // 1 when the click was on the card widget, else 0.
    int OnCardClick(void* pRecord);
    // 0.
    int OnMsgBoxOk(void* pRecord);

    // (update type: the reply type of a task reply, 2 after a server reply or the restore, 0 after a
    // day change) follows the master task on the board, fills the reward boxes and tells the window.
    void RefreshUI(int nUpdateType);
    // (play the refresh effect on the reply) asks the server for a new board.
    void RequestRefresh(bool bPlayEffect);
    // (1 prestige, 2 VIP) completes the running card at once.
    void RequestImmediate(int nKind);
    // (0 the reward of the running card, else an immediate completion of that kind)
    void ClaimReward(int nKind);
    // (true loads the card pictures, false releases them and stops the card effect)
    void LoadCardImages(bool bLoad);
    // Saves the board of the current role into the card file (nothing before the server's time).
    void SaveCards();
    // (list) appends the card file's records; false when the file is missing or not a card file.
    bool LoadCards(std::vector<SRoyalCardRecord>& records);
    // (list) writes the card file with the list's records.
    bool WriteCardFile(const std::vector<SRoyalCardRecord>& records);
    // The card state that the master task's state stands for (0 without the task).
    int GetMasterTaskState() const;
    // The description of the master task's current run, or null.
    const char* GetMasterTaskText() const;
    // The number of royal tasks a day (0 without the master task's row).
    int GetDailyLimit() const;

    // Read by tests and by the window scripts' queries.
    // (card index, clamped to 0..3)
    const SRoyalCard& Card(int i) const { return m_Cards[CardIndex(i)]; }
    SRoyalCard& Card(int i) { return m_Cards[CardIndex(i)]; }
    int CurrentCard() const { return m_nCurrentCard; }
    int PrestigeUsed() const { return m_nPrestigeUsed; }
    int VipUsed() const { return m_nVipUsed; }
    int DoneToday() const { return m_nDoneToday; }
    void SetDoneToday(int n) { m_nDoneToday = n; }
    std::int64_t RoleId() const { return m_nRoleId; }
    int EffectHandle() const { return m_nEffectHandle; }
    const std::vector<SRoyalCardRecord>& Records() const { return m_Records; }

private:
    static std::size_t CardIndex(int i)
    {
        return static_cast<std::size_t>(i < 0 ? 0 : (i >= kRoyalCardCount ? kRoyalCardCount - 1 : i));
    }

    // The script functions.
    static int lua_RefreshTaskCards(lua_State* L);
    static int lua_GiveupCurrTask(lua_State* L);
    static int lua_GetRoyalTask(lua_State* L);
    static int lua_GetRoyalTaskDetail(lua_State* L);
    static int lua_DoTaskImmediate(lua_State* L);
    static int lua_GetTaskReward(lua_State* L);
    static int lua_CheckUnsubmitTask(lua_State* L);
    static int lua_GetRemainImmTimes(lua_State* L);
    static int lua_OpenRoyalRewardDlg(lua_State* L);

    // Sends a message 112 request of sub-type 18 (operation, and the kind of operation 2).
    static bool SendCardRequest(std::uint8_t nOperation, int nKind);
    // (box 41, 42, 43 or 0 for the notice) shows one of the royal cards' message boxes.
    void ShowBox(int nBox) const;
    // (text constant) a tip on the royal cards' channel.
    static void ShowTip(const char* pszText);
    void EmptyCards();
    // The entering of the world as the role: another role's board is kept and this role's shown.
    void EnterAsRole(std::int64_t nRoleId);
    // An entering that came without a player becomes the player's entering once there is one.
    void CompleteWaitingEntering();
    // Takes the role's board from the card file when it is today's, else asks for a new one, and
    // shows it.
    void RestoreBoard();
    // Saves the board shown for its role, with the records the file holds now carried over.
    void KeepRoleBoard();
    // True when the board (shown or waiting for its restore) is not the player's: another role's, or
    // there is no player to tell. What the server says of the player then is not for this board.
    bool ShowsAnotherRolesBoard() const;

    IUIModule* m_pUI = nullptr;
    std::vector<SRoyalCardRecord> m_Records;
    SRoyalCard m_Cards[kRoyalCardCount] = {};
    IImage* m_pHoverImage = nullptr;
    IImage* m_pGiveUpImage = nullptr;
    IImage* m_pDoneImage = nullptr;
    int m_nCurrentCard = -1;
    int m_nPrestigeUsed = 0;
    int m_nVipUsed = 0;
    int m_nDoneToday = 0;
    std::int64_t m_nRoleId = 0;
    int m_nEffectHandle = -1;
    bool m_bPlayRefreshEffect = false;
    // The board is m_nRoleId's own: restored or asked for at the role's entering of the world.
    bool m_bRoleBoard = false;
    // The world was entered before the server's time was known: the restore waits for it.
    bool m_bRestorePending = false;
    // The world was entered without a player: the role of that entering waits for the player.
    bool m_bEnteringWaitsForPlayer = false;
    // The server date (year * 10000 + month * 100 + day) that the board shown belongs to, once the
    // day check or the restore has taken one. A module started later counts from its own reading.
    int m_nBoardDate = 0;
    bool m_bBoardDateSet = false;
};

// The royal cards' process-wide statics: the time of the last refresh that passed the throttle.
struct SRoyalStatics
{
    std::uint32_t nLastRefreshTime = 0;
};
SRoyalStatics& RoyalStatics();
