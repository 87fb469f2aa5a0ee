// CTaskUILogic: the texts that the task window scripts ask for: the detail of a task row, the lines
// of the trace list, the dialog, target and submit texts of a task, the tasks that NPCs offer, task
// counts and whether a task is on the log; and the two actions the scripts trigger (accepting a task,
// talking to an NPC). Every text is rebuilt from the rows at each call and cut to its buffer size;
// texts from rows and from the host are only ever arguments of the constant formats.
#include "Windows/TaskUILogic.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ByteReader.h"
#include "Core/HostModules.h"
#include "IActor.h"
#include "Core/Questor.h"
#include "Core/QuestorDefs.h"
#include "Windows/OfferedTaskText.h"
#include "Windows/ScriptArgs.h"
#include "ScriptNumber.h"
#include "Texts/TargetLines.h"
#include "Tasks/Task.h"
#include "Tasks/TaskMgr.h"
#include "Server/TaskNetworkLogic.h"
#include "Config/TaskResMgr.h"
#include "Texts/TaskRewardText.h"
#include "Texts/TaskTextEngine.h"
#include "TextConstants.h"
#include "TextFormat.h"
#include "Windows/UIEventNames.h"

#include <lua.hpp>

namespace
{
// Text limits: the detail's texts (a 4096-byte buffer), its goal section and done-count line and
// every trace and info text (1280 bytes), a hand-in item name (128 bytes), a number text (31 bytes).
constexpr std::size_t kDetailMax = 4095;
constexpr std::size_t kLineMax = 1279;
constexpr std::size_t kHandInNameMax = 127;
constexpr std::size_t kNumberMax = 30;

constexpr int kLevelAttribute = 103;
constexpr std::int32_t kFirstItemTemplate = 1000000;
constexpr int kMaxNumberText = 10;
// The goal-text variants of a sub text: dialog, submit, description, goal section.
constexpr int kGoalTextDialog = 0;
constexpr int kGoalTextSubmit = 3;
constexpr int kGoalTextDescription = 5;
constexpr int kGoalTextGoals = 6;
// The goal type whose key names a place row (the trace list links its NPC).
constexpr std::uint8_t kGoalTypePlace = 11;
// The detail's prerequisites field is filled for this list only.
constexpr int kPrerequisiteList = 2;
// The accept action of the windows: (3100, 2) with the task-action source 4 and the accept action 0.
constexpr int kTaskActionEvent = 2;
constexpr std::intptr_t kTaskActionSource = 4;
constexpr std::intptr_t kActionAccept = 0;
// The NPC dialog event's first two arguments.
constexpr int kNpcTalkArg1 = 0;
constexpr int kNpcTalkArg2 = 3;
// The classes of offered tasks: 1 kind 1, 2 kind 3, 3 every other kind.
constexpr int kOfferClassMain = 1;
constexpr int kOfferClassSide = 2;
constexpr int kOfferClassOther = 3;
constexpr int kMainKind = 1;
constexpr int kSideKind = 3;
// The text indexes of a text row.
constexpr int kTextName = 0;
constexpr int kTextDialog = 1;
constexpr int kTextSubmit = 5;
constexpr int kTextDescription = 8;
constexpr int kTextGoals = 9;
constexpr int kTextRewardLead = 10;

CTaskMgr* TaskMgr()
{
    return CTaskMgr::GetSingleton();
}

CTask* FindTask(std::int32_t nTaskId)
{
    const CTaskMgr* pTaskMgr = TaskMgr();
    return pTaskMgr != nullptr ? pTaskMgr->FindTask(nTaskId) : nullptr;
}

const STaskConfig* FindConfig(std::int32_t nTaskId)
{
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    return pResMgr != nullptr ? pResMgr->FindTaskConfig(nTaskId) : nullptr;
}

// The text row of a task (the empty text row without one); never null.
const STaskText& TextRow(std::int32_t nTaskId)
{
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    const STaskText* pText = pResMgr != nullptr ? pResMgr->FindTaskText(nTaskId) : nullptr;
    return pText != nullptr ? *pText : *InitEmptyTaskText();
}

// Text i of a text row (empty for a null text).
std::string_view RowText(const STaskText& text, int nIndex)
{
    return nIndex >= 0 && nIndex < STaskText::kTextCount ? TextOf(text.apszTexts[nIndex]) : std::string_view();
}

bool IsPractice(std::int32_t nTaskId)
{
    CQuestor* pQuestor = CQuestor::GetSingleton();
    return pQuestor != nullptr && pQuestor->IsPracticeTask(nTaskId) != 0;
}

// The task's own row while the configuration manager is there (a task of the current start holds
// the row of its id), else null.
const STaskConfig* OwnRow(const CTask* pTask)
{
    return pTask != nullptr && CTaskMgr::CurrentResMgr() != nullptr ? pTask->GetConfig() : nullptr;
}

// The task text engine over a text with the task's row (markup and decorated flags), cut to nMax
// bytes; the text itself without a row or a configuration manager.
std::string TaskText(std::string_view text, const STaskConfig* pRow, bool bMarkup, bool bDecorated, std::size_t nMax)
{
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    return CutText(pResMgr != nullptr && pRow != nullptr ? pResMgr->FormatTaskText(text, *pRow, bMarkup, bDecorated)
                                                         : text,
                   nMax);
}

// A goal-text variant of the task's sub text, or null when there is none.
const char* GoalText(const CTask& task, int nVariant)
{
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    return pResMgr != nullptr ? pResMgr->FormatGoalText(task.GetId(), task.GetSubId(), task.GetSubTextId(), nVariant)
                              : nullptr;
}

// The one-text format printed with a text.
std::string OneText(std::string_view text, std::size_t nMax)
{
    const std::string strText(text);
    return FormatCapped(nMax, PLAIN_TEXT(txt::kTextOnly), strText.c_str());
}

// A link to an NPC: the link format when the link module can link it, else the plain-link format.
std::string NpcLink(const char* pszLinkFormat, const char* pszPlainFormat, std::int32_t nNpcId, std::string_view name,
                    std::size_t nMax)
{
    const bool bLink = g_pLinkModule != nullptr && g_pLinkModule->CanLink(kLinkKindNpc, nNpcId);
    const std::string strName(name);
    return FormatCapped(nMax, bLink ? pszLinkFormat : pszPlainFormat, kLinkKindNpc, static_cast<int>(nNpcId),
                        strName.c_str());
}

// The detail's accept or submit NPC: a link to the place row's NPC link text, or the fallback.
std::string DetailNpc(std::int32_t nNpcId, const char* pszLinkFormat, const char* pszPlainFormat,
                      const char* pszFallback, const char* pszPlaceholder)
{
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    const SPlaceRow* pPlace = pResMgr != nullptr ? pResMgr->FindPlaceRow(nNpcId) : nullptr;
    if (pPlace == nullptr)
        return FormatCapped(kDetailMax, pszFallback, pszPlaceholder);
    return NpcLink(pszLinkFormat, pszPlainFormat, nNpcId, pPlace->NpcLinkText(), kDetailMax);
}

// The name of the task's current sub configuration ("" without one).
std::string SubName(const CTask& task, std::size_t nMax)
{
    const STaskSubConfig* pSub = task.GetSubConfig();
    return pSub != nullptr ? CutText(pSub->Name(), nMax) : std::string();
}

// The remaining time of a timed task, or "" when the row shows none.
std::string RemainingTime(const STaskConfig& row, const CTask& task)
{
    const int nElapsed = task.GetElapsedTime();
    const int nLimit = task.GetTimeLimit();
    if (row.RemainingTimeDisplay() <= 0 || nElapsed <= 0 || nLimit <= 0)
        return std::string();
    if (task.GetState() != TS_ACCEPTED && row.TimeLeftOnlyWhileAccepted() != 0)
        return std::string();
    // A time that ran out shows as none left rather than as negative hours, minutes and seconds.
    const long long nSeconds = nLimit > nElapsed ? (static_cast<long long>(nLimit) - nElapsed) / 1000 : 0;
    const int nHours = static_cast<int>(nSeconds / 3600);
    const int nMinutes = static_cast<int>(nSeconds % 3600 / 60);
    const int nSecs = static_cast<int>(nSeconds % 60);
    if (nHours == 0 && nMinutes == 0 && nSecs == 0)
        return PLAIN_TEXT(txt::kDetailTimeUp);
    return FormatCapped(kDetailMax, PLAIN_TEXT(txt::kDetailTime), nHours, nMinutes, nSecs);
}

// The names of the tasks of a prerequisite list, joined by the name separator, in the
// prerequisites format; "" for an empty list.
std::string PrerequisiteNames(std::string_view list)
{
    if (list.empty())
        return std::string();
    const std::string_view separators = PLAIN_TEXT(txt::kDetailPrerequisiteSeparators);
    std::string strNames;
    bool bFirst = true;
    std::size_t nPos = 0;
    while (nPos <= list.size())
    {
        const std::size_t nEnd = std::min(list.find_first_of(separators, nPos), list.size());
        const std::string_view part = list.substr(nPos, nEnd - nPos);
        nPos = nEnd + 1;
        if (part.empty())
            continue;
        std::int32_t nId = 0;
        std::from_chars(part.data(), part.data() + part.size(), nId);
        if (FindConfig(nId) == nullptr)
            continue;
        if (!bFirst)
            strNames += PLAIN_TEXT(txt::kDetailNameSeparator);
        bFirst = false;
        strNames += RowText(TextRow(nId), kTextName);
        if (strNames.size() >= kDetailMax)
            break;
    }
    return FormatCapped(kDetailMax, PLAIN_TEXT(txt::kDetailPrerequisites), CutText(strNames, kDetailMax).c_str());
}

// True when the row text begins with the mark prefix, compared without regard to ASCII case.
bool IsMarkedRow(const STaskListRow& row)
{
    const std::string_view prefix = PLAIN_TEXT(txt::kDetailMarkPrefix);
    const std::string_view text(row.szText, ::strnlen(row.szText, sizeof(row.szText)));
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
    {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(text[i]) != lower(prefix[i]))
            return false;
    }
    return true;
}

// The detail's description: the practice note, the sub-goal description, or the text row's one.
std::string Description(const CTask& task, const STaskText& text)
{
    std::string strText;
    if (IsPractice(task.GetId()))
        strText = OneText(TextOf(CQuestor::GetSingleton()->GetPracticeNote(task.GetId())), kDetailMax);
    else if (task.UsesSubGoals())
    {
        const char* pszGoal = GoalText(task, kGoalTextDescription);
        strText = FormatCapped(kDetailMax, PLAIN_TEXT(txt::kDetailSubGoalText),
                               pszGoal != nullptr ? CutText(TextOf(pszGoal), kDetailMax).c_str()
                                                  : PLAIN_TEXT(txt::kDetailNoSubGoalText));
    }
    else
        strText = OneText(RowText(text, kTextDescription), kDetailMax);
    return TaskText(strText, task.GetConfig(), false, false, kDetailMax);
}

// The detail's list: the special info of practice and kind-28 tasks, else the goal section and the
// target lines (and the done count of kind 2).
std::vector<std::string> DetailLines(const STaskConfig& row, const CTask& task, const STaskText& text)
{
    std::vector<std::string> lines;
    const std::int32_t nTaskId = task.GetId();
    CQuestor* pQuestor = CQuestor::GetSingleton();
    if (IsPractice(nTaskId) || IsRandomEntranceTask(pQuestor, nTaskId))
    {
        lines.push_back(FormatCapped(kLineMax, PLAIN_TEXT(txt::kDetailSpecialInfo),
                                     CutText(TextOf(pQuestor->FormatSpecialTaskInfo(nTaskId)), kLineMax).c_str()));
        return lines;
    }
    std::vector<std::string> targets;
    BuildTargetLines(&row, targets, false);
    const int nKind = row.Kind();
    if (nKind == TK_FAMILY || task.UsesSubGoals())
    {
        const std::string strGoals = CutText(TextOf(GoalText(task, kGoalTextGoals)), kLineMax);
        lines.push_back(OneText(TaskText(strGoals, &row, true, false, kLineMax), kLineMax));
    }
    else if (nKind == TK_BORDER_GROUP)
    {
        const std::string strGoals = TaskText(RowText(text, kTextGoals), &row, true, false, kLineMax);
        lines.push_back(FormatCapped(kLineMax, PLAIN_TEXT(txt::kDetailKind9Goal), CTaskUILogic::TaskIdDigitText(nTaskId),
                                     strGoals.c_str()));
    }
    else
        lines.push_back(OneText(TaskText(RowText(text, kTextGoals), &row, true, false, kLineMax), kLineMax));
    lines.insert(lines.end(), targets.begin(), targets.end());
    if (nKind == TK_FAMILY)
        lines.push_back(FormatCapped(kLineMax, PLAIN_TEXT(txt::kDoneCountLine), task.GetDoneCount()));
    return lines;
}

// Builds a table on the script state through the script engine's field setters.
class CScriptTable
{
public:
    CScriptTable(lua_State* L, IScriptEngine& engine) : m_L(L), m_Engine(engine) { lua_createtable(L, 0, 0); }
    void Number(const char* pszKey, double dValue) { m_Engine.SetNumberField(m_L, pszKey, dValue, -1); }
    void Text(const char* pszKey, const std::string& strValue) { m_Engine.SetStringField(m_L, pszKey, strValue.c_str(), -1); }
    void Bool(const char* pszKey, bool bValue) { m_Engine.SetBoolField(m_L, pszKey, bValue, -1); }
    // A nested list under the key, filled from index 0.
    void List(const char* pszKey, const std::vector<std::string>& items)
    {
        lua_pushstring(m_L, pszKey);
        lua_createtable(m_L, 0, 0);
        for (std::size_t i = 0; i < items.size(); ++i)
            m_Engine.SetArrayString(m_L, static_cast<int>(i), items[i].c_str(), -1);
        lua_settable(m_L, -3);
    }

private:
    lua_State* m_L;
    IScriptEngine& m_Engine;
};

// The name part of a task's trace title by its kind.
// The name part of a task's trace title, into a buffer of a line.
void TraceName(const STaskConfig& row, const CTask& task, char (&szName)[kLineMax + 1])
{
    szName[0] = '\0';
    const int nCycle = task.GetCycle();
    switch (row.Kind())
    {
    case TK_FAMILY:
    case TK_PRACTICE: {
        const char* pszFormat = row.Kind() == TK_FAMILY ? PLAIN_TEXT(txt::kTraceFamilyCycle)
                                                        : PLAIN_TEXT(txt::kTitlePracticeName);
        // Cycles 0 to 10 have a number text; any other cycle leaves the name empty, as in the title.
        if (nCycle >= 0 && nCycle <= kMaxNumberText)
            FormatText(szName, sizeof(szName), pszFormat, CTaskUILogic::FormatChineseNumber(nCycle));
        break;
    }
    case TK_CYCLE_BONUS:
        FormatText(szName, sizeof(szName), PLAIN_TEXT(txt::kTraceTerritoryCycle),
                   CTaskUILogic::FormatChineseNumber(nCycle));
        break;
    case TK_SUB_NAMED:
        if (const STaskSubConfig* pSub = task.GetSubConfig())
            CopyText(szName, sizeof(szName), pSub->Name());
        break;
    default:
        CopyText(szName, sizeof(szName), TextOf(task.GetName()));
        break;
    }
}

// The lines of one task of the trace list (its title first).
void AddTraceTask(const STaskConfig& row, const CTask& task, std::vector<std::string>& lines)
{
    const int nState = task.GetState();
    char szName[kLineMax + 1];
    TraceName(row, task, szName);
    lines.push_back(FormatCapped(kLineMax,
                                 nState == TS_GOALS_COMPLETE ? PLAIN_TEXT(txt::kTraceTitleReady) : PLAIN_TEXT(txt::kTraceTitle),
                                 static_cast<int>(task.GetId()), szName));
    if (nState == TS_GOALS_COMPLETE)
    {
        const std::int32_t nNpcId = row.SubmitNpc();
        const SNpcRecord* pRecord = nNpcId > 0 && g_pDataTables != nullptr ? g_pDataTables->GetNpcRecord(nNpcId) : nullptr;
        if (pRecord != nullptr)
        {
            const CByteReader record(pRecord->bytes, SNpcRecord::kSize);
            lines.push_back(NpcLink(PLAIN_TEXT(txt::kTraceNpcLink), PLAIN_TEXT(txt::kTraceNpcPlainLink), nNpcId,
                                    record.Text(SNpcRecord::kNameOffset, SNpcRecord::kSize), kLineMax));
        }
        return;
    }
    AppendTraceTargetLines(row, PLAIN_TEXT(txt::kTraceLinePrefix), kLineMax, lines);
    if (!task.UsesSubGoals())
        return;
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    const STaskSubConfig* pSub = pResMgr != nullptr ? pResMgr->FindSubConfig(task.GetSubId(), task.GetId()) : nullptr;
    if (pSub == nullptr)
        return;
    const STaskGoal goal = pSub->Goal(0);
    const SPlaceRow* pPlace = goal.nType == kGoalTypePlace ? pResMgr->FindPlaceRow(goal.nKey) : nullptr;
    if (pPlace != nullptr)
        lines.push_back(NpcLink(PLAIN_TEXT(txt::kTraceNpcLink), PLAIN_TEXT(txt::kTraceNpcPlainLink), pPlace->Id(),
                                pPlace->PlaceName(), kLineMax));
}

// The reward texts and items of the dialog and submit tables (plain lines).
struct SInfoRewards
{
    std::string strRewardText;
    std::string strChoiceText;
    std::vector<STaskRewardItem> items;
};

SInfoRewards InfoRewards(std::int32_t nTaskId)
{
    SInfoRewards rewards;
    BuildTaskRewardText(rewards.strRewardText, rewards.strChoiceText, CTaskMgr::CurrentResMgr(), nTaskId, rewards.items, RL_LINES);
    rewards.strRewardText = CutText(rewards.strRewardText, kLineMax);
    rewards.strChoiceText = CutText(rewards.strChoiceText, kLineMax);
    return rewards;
}

void SetRewardFields(CScriptTable& table, const SInfoRewards& rewards)
{
    table.Text(PLAIN_TEXT(txt::kKeyRewardText), rewards.strRewardText);
    table.Text(PLAIN_TEXT(txt::kKeyChoiceText), rewards.strChoiceText);
    table.Number(PLAIN_TEXT(txt::kKeyRewardCount), static_cast<double>(rewards.items.size()));
}

// The name of a hand-in item: a goal item by the first goal in use on that key, a template item by
// the item module's name.
std::string HandInName(const CTask& task, std::int32_t nItemId)
{
    if (nItemId >= kFirstItemTemplate)
    {
        const char* pszName = g_pItemModule != nullptr ? g_pItemModule->GetItemName(nItemId) : nullptr;
        return OneText(CutText(TextOf(pszName), kHandInNameMax), kHandInNameMax);
    }
    const std::span<const STaskGoalState> goals = task.UsesSubGoals() ? task.GetSubGoals() : task.GetConfigGoals();
    for (const STaskGoalState& goal : goals)
    {
        if (goal.goal.nKey != nItemId)
            continue;
        const std::string_view name(goal.szName, ::strnlen(goal.szName, sizeof(goal.szName)));
        return FormatCapped(kHandInNameMax, PLAIN_TEXT(txt::kSubmitGoalItem), std::string(name).c_str());
    }
    return std::string();
}

// Whether an offered task of that kind belongs to the class the window asks for.
bool IsOfferClassKind(int nClass, int nKind)
{
    switch (nClass)
    {
    case kOfferClassMain:
        return nKind == kMainKind;
    case kOfferClassSide:
        return nKind == kSideKind;
    case kOfferClassOther:
        return nKind != kMainKind && nKind != kSideKind;
    default:
        return false;
    }
}

// The engine of the trace and info functions: the module's script engine.
IScriptEngine* ModuleEngine()
{
    return g_pScriptEngine;
}

int PushNil(lua_State* L)
{
    lua_pushnil(L);
    return 1;
}
} // namespace

const char* CTaskUILogic::TaskIdDigitText(std::int32_t nTaskId)
{
    // The remainder of a negative id is made non-negative: the host takes digits 0 to 9 only.
    const int nDigit = ((nTaskId % 10) + 10) % 10;
    const char* pszDigit = g_pNetModule != nullptr ? g_pNetModule->GetDigitText(nDigit) : nullptr;
    return pszDigit != nullptr ? pszDigit : "";
}

const char* CTaskUILogic::FormatChineseNumber(std::int32_t n)
{
    static const char* const s_apszNumbers[kMaxNumberText + 1] = {
        PLAIN_TEXT(txt::kCycleNumber0), PLAIN_TEXT(txt::kCycleNumber1), PLAIN_TEXT(txt::kCycleNumber2),
        PLAIN_TEXT(txt::kCycleNumber3), PLAIN_TEXT(txt::kCycleNumber4), PLAIN_TEXT(txt::kCycleNumber5),
        PLAIN_TEXT(txt::kCycleNumber6), PLAIN_TEXT(txt::kCycleNumber7), PLAIN_TEXT(txt::kCycleNumber8),
        PLAIN_TEXT(txt::kCycleNumber9), PLAIN_TEXT(txt::kCycleNumber10),
    };
    static char s_szNumber[kNumberMax + 1];
    if (n >= 0 && n <= kMaxNumberText)
        return s_apszNumbers[n];
    const int nTens = n / 10;
    const int nOnes = n % 10;
    if (n < 0 || nTens > kMaxNumberText)
    {
        // Outside 0 to 109 there is no number text for the tens: the decimal form stands instead.
        FormatText(s_szNumber, sizeof(s_szNumber), "%d", static_cast<int>(n));
        return s_szNumber;
    }
    char szTens[kNumberMax + 1];
    FormatText(szTens, sizeof(szTens), PLAIN_TEXT(txt::kNumberTens), nTens > 1 ? s_apszNumbers[nTens] : "");
    if (nOnes > 0)
        FormatText(s_szNumber, sizeof(s_szNumber), PLAIN_TEXT(txt::kNumberOnes), szTens, s_apszNumbers[nOnes]);
    else
        FormatText(s_szNumber, sizeof(s_szNumber), "%s", szTens);
    return s_szNumber;
}

int CTaskUILogic::LuaGetTaskDetail(lua_State* L)
{
    const int nList = ScriptIntArg(L, 1);
    const int nRowId = ScriptIntArg(L, 2);
    CTaskUILogic* pLogic = GetSingleton();
    const STaskListRow* pRow = pLogic != nullptr ? pLogic->FindRow(nList, nRowId) : nullptr;
    if (pRow == nullptr || pRow->nKind != TASK_LIST_ROW_TASK)
        return PushNil(L);
    const CTask* pTask = FindTask(pRow->nTaskId);
    const STaskConfig* pConfig = OwnRow(pTask);
    IScriptEngine* pEngine = g_pUIModule != nullptr ? g_pUIModule->GetScriptHost() : nullptr;
    if (pConfig == nullptr || pEngine == nullptr)
        return PushNil(L);

    const STaskConfig& row = *pConfig;
    const CTask& task = *pTask;
    const std::int32_t nTaskId = pRow->nTaskId;
    const STaskText& text = TextRow(nTaskId);
    const int nKind = row.Kind();
    const bool bMarked = IsMarkedRow(*pRow);

    CScriptTable table(L, *pEngine);
    table.Number(PLAIN_TEXT(txt::kKeyDetailKind), nKind);
    const std::string strName = nKind == TK_SUB_NAMED ? SubName(task, kDetailMax) : CutText(RowText(text, kTextName), kDetailMax);
    table.Text(PLAIN_TEXT(txt::kKeyDetailName), FormatCapped(kDetailMax, PLAIN_TEXT(txt::kDetailName), strName.c_str()));
    table.Text(PLAIN_TEXT(txt::kKeyDetailAcceptNpc),
               DetailNpc(row.AcceptNpc(), PLAIN_TEXT(txt::kDetailAcceptLink), PLAIN_TEXT(txt::kDetailAcceptPlainLink),
                         PLAIN_TEXT(txt::kDetailAcceptFallback), PLAIN_TEXT(txt::kDetailAcceptPlaceholder)));
    table.Text(PLAIN_TEXT(txt::kKeyDetailSubmitNpc),
               DetailNpc(row.SubmitNpc(), PLAIN_TEXT(txt::kDetailSubmitLink), PLAIN_TEXT(txt::kDetailSubmitPlainLink),
                         PLAIN_TEXT(txt::kDetailSubmitFallback), PLAIN_TEXT(txt::kDetailSubmitPlaceholder)));
    table.Bool(PLAIN_TEXT(txt::kKeyDetailTerritory), nKind == TK_CYCLE_BONUS && task.GetState() == TS_ACCEPTED);
    table.Number(PLAIN_TEXT(txt::kKeyDetailTaskId), nTaskId);
    table.Text(PLAIN_TEXT(txt::kKeyDetailCycle),
               task.HasCycles() && nKind != TK_CYCLE6
                   ? FormatCapped(kDetailMax, PLAIN_TEXT(txt::kDetailCycle), task.GetCycle(), task.GetMaxCycles())
                   : std::string());
    table.Text(PLAIN_TEXT(txt::kKeyDetailTime), RemainingTime(row, task));
    table.Text(PLAIN_TEXT(txt::kKeyDetailPrerequisites),
               nList == kPrerequisiteList ? PrerequisiteNames(row.Prerequisites()) : std::string());
    table.Text(PLAIN_TEXT(txt::kKeyDetailDescription), Description(task, text));

    STaskRewardInfo rewards;
    BuildTaskRewardInfo(&row, rewards);
    const std::string strLead = CutText(RowText(text, kTextRewardLead), kDetailMax);
    const std::string strRewardText = CutText(rewards.strRewardText, kDetailMax);
    table.Text(PLAIN_TEXT(txt::kKeyDetailReward),
               FormatCapped(kDetailMax, PLAIN_TEXT(txt::kDetailReward), strLead.c_str(),
                            strLead.empty() ? "" : PLAIN_TEXT(txt::kDetailRewardSeparator), strRewardText.c_str()));
    table.Number(PLAIN_TEXT(txt::kKeyDetailFixedCount), rewards.nFixedCount);
    table.Text(PLAIN_TEXT(txt::kKeyChoiceText), CutText(rewards.strChoiceText, kDetailMax));
    table.Number(PLAIN_TEXT(txt::kKeyDetailChoiceCount), rewards.nChoiceCount);
    table.Number(PLAIN_TEXT(txt::kKeyDetailMarked), bMarked ? 1 : 0);
    const std::vector<std::string> lines = DetailLines(row, task, text);
    table.List(PLAIN_TEXT(txt::kKeyList), lines);
    table.Number(PLAIN_TEXT(txt::kKeyDetailLineCount), static_cast<double>(lines.size()));
    return 1;
}

int CTaskUILogic::LuaGetTaskCount(lua_State* L)
{
    const CTaskMgr* pTaskMgr = TaskMgr();
    CQuestor* pQuestor = CQuestor::GetSingleton();
    int nCount = 0;
    switch (ScriptIntArg(L, 1))
    {
    case 0:
        nCount = pQuestor != nullptr ? pQuestor->GetLogTaskCount() : 0;
        break;
    case 1:
        nCount = pTaskMgr != nullptr ? pTaskMgr->FinishedIds().Size() : 0;
        break;
    case 2:
        nCount = pTaskMgr != nullptr ? pTaskMgr->OfferIds().Size() : 0;
        break;
    default:
        // No count for other values: 0, so the script never receives its own argument back.
        break;
    }
    lua_pushnumber(L, nCount);
    return 1;
}

int CTaskUILogic::LuaGetAcceptableTasks(lua_State* L)
{
    const int nClass = ScriptIntArg(L, 1);
    const CTaskMgr* pTaskMgr = TaskMgr();
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    // Without the window logic the entries are read for this call alone.
    CTaskUILogic* pLogic = GetSingleton();
    COfferedEntryCache callEntries;
    COfferedEntryCache& entries = pLogic != nullptr ? pLogic->m_OfferedEntries : callEntries;
    COfferedTaskText text;
    const int nOffered = CountOfferedTasks();
    for (int i = 0; i < nOffered && pTaskMgr != nullptr; ++i)
    {
        const std::int32_t nTaskId = pTaskMgr->OfferIds().At(i);
        const COfferedEntryCache::STaskEntry* pEntry = entries.Find(nTaskId);
        if (pEntry == nullptr)
        {
            const CTask* pTask = pTaskMgr->FindTask(nTaskId);
            // The task's own row; a task of the current start holds the row of its id.
            const STaskConfig* pRow = pTask == nullptr ? FindConfig(-1)
                                      : pResMgr != nullptr ? pTask->GetConfig()
                                                           : nullptr;
            if (pRow == nullptr)
                continue;
            pEntry = &entries.Keep(pResMgr, nTaskId, pTask != nullptr ? pTask->GetId() : -1, *pRow);
        }
        if (IsOfferClassKind(nClass, pEntry->nKind))
            text.Add(entries.NpcPart(*pEntry), entries.Name(*pEntry));
    }
    lua_pushstring(L, text.Text());
    lua_pushnumber(L, text.Count());
    return 2;
}

int CTaskUILogic::LuaGetTraceLines(lua_State* L)
{
    IScriptEngine* pEngine = ModuleEngine();
    if (pEngine == nullptr)
    {
        lua_pushnumber(L, 0);
        return 1;
    }
    std::vector<std::string> lines;
    const CTaskUILogic* pLogic = GetSingleton();
    if (pLogic != nullptr && pLogic->m_bNaviLineShown)
        lines.push_back(CutText(
            std::string_view(pLogic->m_szNaviHeader, ::strnlen(pLogic->m_szNaviHeader, sizeof(pLogic->m_szNaviHeader))),
            kLineMax));
    else
    {
        IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
        const bool bNewcomer = pPlayer != nullptr && pPlayer->GetAttribute(kLevelAttribute, 0) < 1;
        lines.push_back(bNewcomer ? PLAIN_TEXT(txt::kTraceFirstLineNewcomer) : PLAIN_TEXT(txt::kTraceFirstLine));
    }
    const CTaskMgr* pTaskMgr = TaskMgr();
    if (pTaskMgr != nullptr)
    {
        for (std::int32_t nTaskId : pTaskMgr->LogIds())
        {
            const CTask* pTask = pTaskMgr->FindTask(nTaskId);
            const STaskConfig* pRow = FindConfig(nTaskId);
            if (pTask != nullptr && pRow != nullptr)
                AddTraceTask(*pRow, *pTask, lines);
        }
    }
    lua_pushnumber(L, static_cast<double>(lines.size()));
    lua_createtable(L, 0, 0);
    for (std::size_t i = 0; i < lines.size(); ++i)
        pEngine->SetArrayString(L, static_cast<int>(i), lines[i].c_str(), -1);
    return 2;
}

int CTaskUILogic::LuaGetDialogInfo(lua_State* L)
{
    const std::int32_t nTaskId = ScriptIntArg(L, 1);
    const CTask* pTask = FindTask(nTaskId);
    const STaskConfig* pRow = OwnRow(pTask);
    IScriptEngine* pEngine = ModuleEngine();
    if (pRow == nullptr || pEngine == nullptr)
        return PushNil(L);
    const STaskText& text = TextRow(nTaskId);
    const std::string_view dialog = RowText(text, kTextDialog);
    const std::string strSource = CutText(dialog.empty() ? TextOf(PLAIN_TEXT(txt::kDialogNoText)) : dialog, kLineMax);
    const SInfoRewards rewards = InfoRewards(nTaskId);

    std::string strText;
    if (pRow->Kind() == TK_BORDER_GROUP)
        strText = TaskText(
            FormatCapped(kLineMax, PLAIN_TEXT(txt::kDialogKind9), TaskIdDigitText(nTaskId), strSource.c_str()), pRow,
            true, true, kLineMax);
    else if (IsPractice(nTaskId))
        strText = FormatCapped(kLineMax, PLAIN_TEXT(txt::kDoneCountLine), pTask->GetDoneCount());
    else if (pTask->UsesSubGoals())
    {
        const std::string_view goal = TextOf(GoalText(*pTask, kGoalTextDialog));
        strText = TaskText(OneText(goal.empty() ? strSource : CutText(goal, kLineMax), kLineMax), pRow, true, true,
                           kLineMax);
    }
    else
        strText = TaskText(OneText(strSource, kLineMax), pRow, true, true, kLineMax);

    CScriptTable table(L, *pEngine);
    table.Text(PLAIN_TEXT(txt::kKeyText), strText);
    SetRewardFields(table, rewards);
    table.Number(PLAIN_TEXT(txt::kKeyDialogSubGoals), pTask->UsesSubGoals() ? 1 : 0);
    return 1;
}

int CTaskUILogic::LuaGetTargetInfo(lua_State* L)
{
    const std::int32_t nTaskId = ScriptIntArg(L, 1);
    const CTask* pTask = FindTask(nTaskId);
    IScriptEngine* pEngine = ModuleEngine();
    if (pTask == nullptr || pEngine == nullptr)
        return PushNil(L);
    // A sub-goal task whose sub text row is missing has no text record: it shows the fallback.
    const STaskText* pText = pTask->GetTextRecord();
    const std::string_view description = pText != nullptr ? RowText(*pText, kTextDescription) : std::string_view();
    const std::string strSource =
        CutText(description.empty() ? TextOf(PLAIN_TEXT(txt::kTargetNoText)) : description, kLineMax);
    CScriptTable table(L, *pEngine);
    table.Text(PLAIN_TEXT(txt::kKeyText), TaskText(OneText(strSource, kLineMax), OwnRow(pTask), true, false, kLineMax));
    return 1;
}

int CTaskUILogic::LuaGetSubmitInfo(lua_State* L)
{
    const std::int32_t nTaskId = ScriptIntArg(L, 1);
    const CTask* pTask = FindTask(nTaskId);
    const STaskConfig* pRow = OwnRow(pTask);
    IScriptEngine* pEngine = ModuleEngine();
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    if (pRow == nullptr || pEngine == nullptr || pResMgr == nullptr)
        return PushNil(L);
    const STaskText& text = TextRow(nTaskId);
    const std::string_view submit = RowText(text, kTextSubmit);
    const std::string strSource = CutText(submit.empty() ? TextOf(PLAIN_TEXT(txt::kSubmitNoText)) : submit, kLineMax);
    const SInfoRewards rewards = InfoRewards(nTaskId);

    std::string strText;
    if (pTask->UsesSubGoals() && pResMgr->FindSubTextRow(pTask->GetSubTextId()) != nullptr)
        strText = TaskText(OneText(CutText(TextOf(GoalText(*pTask, kGoalTextSubmit)), kLineMax), kLineMax), pRow,
                           true, true, kLineMax);
    else
        strText = TaskText(OneText(strSource, kLineMax), pRow, true, true, kLineMax);

    std::vector<SHandInItem> first;
    std::vector<SHandInItem> second;
    pResMgr->CollectSubmitItems(nTaskId, first, second);

    CScriptTable table(L, *pEngine);
    table.Text(PLAIN_TEXT(txt::kKeyText), strText);
    SetRewardFields(table, rewards);
    table.Number(PLAIN_TEXT(txt::kKeySubmitHandInCount), static_cast<double>(second.size()));
    if (!second.empty())
    {
        std::vector<std::string> names;
        names.reserve(second.size());
        for (const SHandInItem& item : second)
            names.push_back(HandInName(*pTask, item.nItemId));
        table.List(PLAIN_TEXT(txt::kKeyList), names);
    }
    return 1;
}

int CTaskUILogic::LuaAcceptTask(lua_State* L)
{
    const std::int32_t nTaskId = ScriptIntArg(L, 1);
    CQuestor* pQuestor = CQuestor::GetSingleton();
    if (pQuestor == nullptr)
        return 0;
    // The host's row goes with the action; the module's handler takes it as a flag and reads the
    // task's own row.
    const STaskConfig* pRow = FindConfig(nTaskId);
    pQuestor->PostToOwnerShort(EC_TASK_ACTION, kTaskActionEvent, kTaskActionSource, kActionAccept, nTaskId,
                               reinterpret_cast<std::intptr_t>(pRow != nullptr ? pRow->Row() : nullptr));
    return 0;
}

int CTaskUILogic::LuaRequestNpcTalk(lua_State* L)
{
    if (lua_gettop(L) != 1)
        return 0;
    const std::int32_t nNpcId = ScriptIntArg(L, 1);
    CTaskNetworkLogic* pNetLogic = CQuestor::CurrentNetLogic();
    if (pNetLogic != nullptr)
        pNetLogic->SendNpcTalk(nNpcId);
    if (g_pUIModule != nullptr)
        g_pUIModule->FireUIEvent(UIE_OPEN_NPC_DLG, PLAIN_TEXT(txt::kNpcTalkEventArgs), kNpcTalkArg1, kNpcTalkArg2,
                                 static_cast<int>(nNpcId));
    return 0;
}

int CTaskUILogic::LuaIsTaskOnLog(lua_State* L)
{
    const CTask* pTask = FindTask(ScriptIntArg(L, 1));
    lua_pushnumber(L, pTask != nullptr && pTask->IsOnLog() ? 1 : 0);
    return 1;
}
