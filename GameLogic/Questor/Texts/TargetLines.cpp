// Target lines and task titles. Each line is printed from constant formats with the target's name
// and the counts as arguments; a name taken from a row or from the host is never read as a format.
#include "Texts/TargetLines.h"

#include <cstdio>
#include <optional>

#include "ByteReader.h"
#include "Core/HostModules.h"
#include "Tasks/Task.h"
#include "Tasks/TaskMgr.h"
#include "Config/TaskResMgr.h"
#include "Texts/TaskTextEngine.h"
#include "TextConstants.h"
#include "TextFormat.h"

namespace
{
// A line holds at most this many characters (a 512-byte buffer).
constexpr std::size_t kLineMax = 511;
// The name printed into this buffer is cut to 511 characters first, which leaves 769 bytes for the
// rest of the title format.
constexpr std::size_t kTitleSize = 1280;
// Splits the keys of item and monster goals: 999999 and below take the name kept in the goal
// state, 1000000 and above ask the item module.
constexpr std::int32_t kFirstItemTemplate = 1000000;
// In nKey this value means that nKey2 holds the key of an item group instead.
constexpr std::int32_t kItemGroupKey = -1;
constexpr int kMaxCycleNumber = 10;

// TargetByType picks the source of a goal's name by these values; a type that is not listed gives
// no target, so its goal shows a line only through a custom text.
enum EGoalType : int
{
    GT_ITEM = 1,
    GT_NPC = 2,
    GT_MONSTER = 4,
    GT_RECORD = 5,
    GT_FIND = 13,
    GT_TEXT = 18,
    GT_FIXED = 27,
    GT_MEET = 28,
    GT_TEXT2 = 50,
};

// A goal's target as a line shows it: the name (cut to a line, in the row, the host's text, a text
// constant or the text engine's result, which outlive the line's assembly), and whether it is shown
// as a link.
struct STargetName
{
    std::string_view name;
    // When set, AssembleLine wraps the name in the link format together with the goal's nKey;
    // otherwise the name is printed as it stands.
    bool bLink = false;
};

CTask* FindTask(std::int32_t nTaskId)
{
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    return pTaskMgr != nullptr ? pTaskMgr->FindTask(nTaskId) : nullptr;
}

// A host text, or the fallback when it is null or empty.
std::string_view NameOr(const char* pszName, const char* pszFallback)
{
    const std::string_view name = TextOf(pszName);
    return TextHead(name.empty() ? TextOf(pszFallback) : name, kLineMax);
}

// The fixed target of a type-27 goal by its key and second key; none for the pairs without one.
const char* FixedTargetText(std::int32_t nKey, std::int32_t nKey2)
{
    // Keys 10 and 20 have a text for every second key, while key 2 has one only for 30 and 31. So
    // (10, 99) still gives a line, but (2, 99) gives null and the goal is left out.
    switch (nKey)
    {
    case 0:
        return PLAIN_TEXT(txt::kTarget27Key0);
    case 10:
        switch (nKey2)
        {
        case 20: return PLAIN_TEXT(txt::kTarget27Key10A);
        case 21: return PLAIN_TEXT(txt::kTarget27Key10B);
        case 22: return PLAIN_TEXT(txt::kTarget27Key10C);
        default: return PLAIN_TEXT(txt::kTarget27Key10Other);
        }
    case 20:
        switch (nKey2)
        {
        case 10: return PLAIN_TEXT(txt::kTarget27Key20A);
        case 11: return PLAIN_TEXT(txt::kTarget27Key20B);
        case 12: return PLAIN_TEXT(txt::kTarget27Key20C);
        default: return PLAIN_TEXT(txt::kTarget27Key20Other);
        }
    case 2:
        switch (nKey2)
        {
        case 30: return PLAIN_TEXT(txt::kTarget27Key2A);
        case 31: return PLAIN_TEXT(txt::kTarget27Key2B);
        default: return nullptr;
        }
    default:
        return nullptr;
    }
}

// The target of a goal by its type; none for a goal that gives no line.
std::optional<STargetName> TargetByType(const CTaskResMgr* pResMgr, const STaskConfig& row, const STaskGoalState& state)
{
    const STaskGoal& goal = state.goal;
    switch (static_cast<std::int8_t>(goal.nType))
    {
    case GT_ITEM:
    case GT_MONSTER:
        if (goal.nKey == kItemGroupKey)
        {
            const char* pszName = g_pItemModule != nullptr ? g_pItemModule->GetItemNameByKey(goal.nKey2) : nullptr;
            return STargetName{NameOr(pszName, PLAIN_TEXT(txt::kTargetUnknownGroup)), true};
        }
        if (goal.nKey < kFirstItemTemplate)
            return STargetName{TextHead(TextOf(state.szName), kLineMax), true};
        return STargetName{NameOr(g_pItemModule != nullptr ? g_pItemModule->GetItemName(goal.nKey) : nullptr,
                                  PLAIN_TEXT(txt::kTargetUnknownItem)),
                           true};
    case GT_NPC:
        if (const SNpcRow* pNpc = pResMgr != nullptr ? pResMgr->FindNpcRow(goal.nKey) : nullptr)
            return STargetName{TextHead(pNpc->Name(), kLineMax),
                               g_pLinkModule != nullptr && g_pLinkModule->CanLink(kLinkKindTarget, goal.nKey)};
        return STargetName{PLAIN_TEXT(txt::kTargetUnknownNpc), false};
    case GT_RECORD: {
        const SHostRecord* pRecord = g_pRecordModule != nullptr ? g_pRecordModule->GetRecord(goal.nKey) : nullptr;
        if (pRecord == nullptr)
            return std::nullopt;
        const CByteReader record(pRecord->bytes, SHostRecord::kSize);
        const std::string_view name = record.Text(SHostRecord::kNameOffset, SHostRecord::kSize);
        return STargetName{name.empty() ? TextOf(PLAIN_TEXT(txt::kTargetUnknownRecord)) : TextHead(name, kLineMax),
                           false};
    }
    case GT_FIXED:
        if (const char* pszText = FixedTargetText(goal.nKey, goal.nKey2))
            return STargetName{pszText, false};
        return std::nullopt;
    case GT_FIND:
        return STargetName{PLAIN_TEXT(txt::kTargetType13), false};
    case GT_MEET:
        return STargetName{PLAIN_TEXT(txt::kTargetType28), false};
    case GT_TEXT:
    case GT_TEXT2:
        return STargetName{TextHead(row.GoalText(), kLineMax), false};
    default:
        return std::nullopt;
    }
}

// The configuration indexes of the goals in use, in order (a task's goal list skips the goals not
// in use); returns how many.
constexpr int kMaxConfigGoals = 6;
static_assert(STaskConfig::kGoalCount <= kMaxConfigGoals && STaskSubConfig::kGoalCount <= kMaxConfigGoals);
using GoalIndexes = int[kMaxConfigGoals];

template <class TConfig>
int GoalConfigIndexes(const TConfig& config, GoalIndexes& anIndexes)
{
    int nCount = 0;
    for (int i = 0; i < TConfig::kGoalCount; ++i)
        if (config.Goal(i).InUse())
            anIndexes[nCount++] = i;
    return nCount;
}

// A text buffer of one line, terminated.
using LineBuffer = char[kLineMax + 1];

// A custom goal line through the task text engine (markup, not decorated); the terminated copy of
// the row's text goes into the buffer, which holds the line when there is no engine.
std::string_view CustomLine(const CTaskResMgr* pResMgr, std::string_view text, std::int32_t nTaskId, LineBuffer& szText)
{
    CopyText(szText, sizeof(szText), text);
    const char* pszLine = pResMgr != nullptr ? pResMgr->FormatTaskText(szText, nTaskId, true, false) : szText;
    return TextHead(TextOf(pszLine), kLineMax);
}

// The line of a goal into the buffer; returns its length.
std::size_t AssembleLine(const STargetName& target, const STaskGoalState& state, bool bTraceForm, LineBuffer& szLine)
{
    const bool bDone = state.nCurrent == state.goal.nTarget;
    const char* pszLead = !bTraceForm ? PLAIN_TEXT(txt::kTargetLead)
                          : bDone     ? PLAIN_TEXT(txt::kTargetLeadDone)
                                      : PLAIN_TEXT(txt::kTargetLeadOpen);
    LineBuffer szName;
    CopyText(szName, sizeof(szName), target.name);
    LineBuffer szTarget;
    if (target.bLink)
        FormatText(szTarget, sizeof(szTarget), PLAIN_TEXT(txt::kTargetLinkFormat), kLinkKindTarget, state.goal.nKey,
                   szName);
    const char* pszSeparator = bTraceForm ? PLAIN_TEXT(txt::kTargetSeparatorTrace) : PLAIN_TEXT(txt::kTargetSeparator);
    const char* pszSuffix = bDone && !bTraceForm ? PLAIN_TEXT(txt::kTargetDoneSuffix) : "";
    return FormatText(szLine, sizeof(szLine), PLAIN_TEXT(txt::kTargetLineFormat), pszLead,
                      target.bLink ? szTarget : szName, pszSeparator, static_cast<int>(state.nCurrent),
                      static_cast<int>(state.goal.nTarget), pszSuffix);
}

const char* CycleNumberText(int nCycle)
{
    static const char* const s_apszNumbers[kMaxCycleNumber + 1] = {
        PLAIN_TEXT(txt::kCycleNumber0), PLAIN_TEXT(txt::kCycleNumber1), PLAIN_TEXT(txt::kCycleNumber2),
        PLAIN_TEXT(txt::kCycleNumber3), PLAIN_TEXT(txt::kCycleNumber4), PLAIN_TEXT(txt::kCycleNumber5),
        PLAIN_TEXT(txt::kCycleNumber6), PLAIN_TEXT(txt::kCycleNumber7), PLAIN_TEXT(txt::kCycleNumber8),
        PLAIN_TEXT(txt::kCycleNumber9), PLAIN_TEXT(txt::kCycleNumber10),
    };
    // The table has 11 entries, for 0 to 10; any other cycle gives null, which FormatTaskTitle
    // turns into an empty name.
    return nCycle >= 0 && nCycle <= kMaxCycleNumber ? s_apszNumbers[nCycle] : nullptr;
}
} // namespace

// (row, trace form, line sink) hands each goal's line to the sink, in goal order; false when the task
// gives no lines (no object, or a sub-goal task not on the log). The line is in a buffer of the
// call, valid while the sink runs.
template <class TSink>
bool ForEachTargetLine(const STaskConfig* pRow, bool bTraceForm, TSink&& sink)
{
    const CTask* pTask = pRow != nullptr ? FindTask(pRow->TaskId()) : nullptr;
    if (pTask == nullptr)
        return false;
    const bool bSubGoals = pTask->UsesSubGoals();
    if (bSubGoals && !pTask->IsOnLog())
        return false;
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    const STaskSubConfig* pSub = pTask->GetSubConfig();
    const std::span<const STaskGoalState> goals = bSubGoals ? pTask->GetSubGoals() : pTask->GetConfigGoals();
    // A goal's custom line is that of its own configuration index, also when an earlier configured
    // goal was not in use and the goal list skips it.
    GoalIndexes anIndexes = {};
    const int nIndexes = bSubGoals ? (pSub != nullptr ? GoalConfigIndexes(*pSub, anIndexes) : 0)
                                   : GoalConfigIndexes(*pRow, anIndexes);
    LineBuffer szCustom;
    LineBuffer szLine;
    for (std::size_t i = 0; i < goals.size(); ++i)
    {
        const STaskGoalState& state = goals[i];
        const int nConfigIndex = i < static_cast<std::size_t>(nIndexes) ? anIndexes[i] : -1;
        std::optional<STargetName> target;
        if (bSubGoals)
        {
            if (pSub == nullptr)
                continue;
            const std::string_view custom = pSub->CustomGoalLine(nConfigIndex);
            if (!custom.empty())
                target = STargetName{CustomLine(pResMgr, custom, pSub->TaskId(), szCustom), false};
        }
        else
        {
            const std::string_view custom = pRow->CustomGoalLine(nConfigIndex);
            if (!custom.empty())
                target = STargetName{CustomLine(pResMgr, custom, pRow->TaskId(), szCustom), false};
        }
        if (!target)
            target = TargetByType(pResMgr, *pRow, state);
        if (!target || state.goal.nTarget == 0)
            continue;
        const std::size_t nLength = AssembleLine(*target, state, bTraceForm, szLine);
        sink(std::string_view(szLine, nLength));
    }
    return true;
}

int BuildTargetLines(const STaskConfig* pRow, std::vector<std::string>& lines, bool bTraceForm)
{
    if (!ForEachTargetLine(pRow, bTraceForm, [&lines](std::string_view line) { lines.emplace_back(line); }))
        return 0;
    return static_cast<int>(lines.size());
}

void AppendTraceTargetLines(const STaskConfig& row, std::string_view prefix, std::size_t nMax,
                            std::vector<std::string>& lines)
{
    ForEachTargetLine(&row, true, [&](std::string_view line) {
        std::string& strLine = lines.emplace_back();
        strLine.reserve(prefix.size() + line.size());
        strLine.append(prefix).append(line);
        strLine.resize(TextCutLength(strLine, nMax));
    });
}

const char* FormatTaskTitle(const STaskConfig* pRow)
{
    static char s_szTaskTitle[kTitleSize];
    if (pRow == nullptr)
        return nullptr;
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    const STaskText* pText = pResMgr != nullptr ? pResMgr->FindTaskText(pRow->TaskId()) : InitEmptyTaskText();
    const int nKind = pRow->Kind();
    // The id comparison tells whether the text record belongs to this task. TK_SUB_NAMED is exempt
    // because its name is a constant; a practice task is not, and gets the missing-text title
    // before its task object is looked at.
    if (pText->nTaskId != pRow->TaskId() && nKind != TK_SUB_NAMED)
    {
        FormatText(s_szTaskTitle, sizeof(s_szTaskTitle), PLAIN_TEXT(txt::kTitleMissingText),
                   static_cast<int>(pRow->TaskId()));
        return s_szTaskTitle;
    }
    const CTask* pTask = FindTask(pRow->TaskId());
    std::string strName;
    if (nKind == TK_PRACTICE)
    {
        if (pTask == nullptr)
            return nullptr;
        // A cycle outside 0 to 10 leaves the name empty, and the title is still printed around it.
        if (const char* pszNumber = CycleNumberText(pTask->GetCycle()))
            strName = FormatCapped(kLineMax, PLAIN_TEXT(txt::kTitlePracticeName), pszNumber);
    }
    else if (nKind == TK_SUB_NAMED)
        strName = PLAIN_TEXT(txt::kTitleRoyalName);
    else
        strName = CutText(TextOf(pText->apszTexts[0]), kLineMax);

    // -1 stands for a task without an object, which gets the plain title formats.
    const int nState = pTask != nullptr ? pTask->GetState() : -1;
    const int nLevel = pRow->ListLevel();
    // The two formats take different arguments, level and name or the name alone, so each state
    // has to set both as a pair.
    const char* pszLevelFormat = PLAIN_TEXT(txt::kTitleLevel);
    const char* pszFormat = PLAIN_TEXT(txt::kTitle);
    if (nState == TS_GOALS_COMPLETE)
    {
        pszLevelFormat = PLAIN_TEXT(txt::kTitleReadyLevel);
        pszFormat = PLAIN_TEXT(txt::kTitleReady);
    }
    else if (nState == TS_FAILED)
    {
        pszLevelFormat = PLAIN_TEXT(txt::kTitleFailedLevel);
        pszFormat = PLAIN_TEXT(txt::kTitleFailed);
    }
    // Level 0 means that no level is shown, so the format without a number is used.
    if (nLevel != 0)
        FormatText(s_szTaskTitle, sizeof(s_szTaskTitle), pszLevelFormat, nLevel, strName.c_str());
    else
        FormatText(s_szTaskTitle, sizeof(s_szTaskTitle), pszFormat, strName.c_str());
    return s_szTaskTitle;
}
