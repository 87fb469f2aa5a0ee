// Reward descriptions: the reward lines of a task by reward type, the reward items with the choice
// heading, the reward info of the reward boxes, and the items a hand-in carries. Names from the
// host's records are only arguments of the constant line formats.
#include "Texts/TaskRewardText.h"

#include <algorithm>

#include "ByteReader.h"
#include "ByteWriter.h"
#include "Core/HostModules.h"
#include "Core/QuestorTaskFunctions.h"
#include "Tasks/Task.h"
#include "Tasks/TaskMgr.h"
#include "Texts/TaskTextEngine.h"
#include "TextConstants.h"

namespace
{
// The amount text of an entry whose amount is not shown as a number is at most this long.
constexpr std::size_t kNoNumberMax = 35;
// Two reward lines share a line in the joined layout while together (with 2 between) they fit this.
constexpr std::size_t kJoinedLineMax = 44;
constexpr std::size_t kJoinSpacing = 2;
// The item table (restriction byte at 39) and the reward name table (name from byte 2).
constexpr int kItemTable = 9;
constexpr std::size_t kRestrictionOffset = 39;
constexpr int kRewardNameTable = 52;
constexpr std::size_t kRewardNameOffset = 2;
// Items of class 5 and items of this id range are handed in apart (the first list only).
constexpr int kSpecialItemClass = 5;
constexpr std::int32_t kSpecialItemRange = 202;
constexpr std::int32_t kItemRangeDivisor = 100000;
// Template bytes: 66 at 572 marks a special hand-in item, 1 at 576 an item of one piece per slot.
constexpr std::size_t kTemplateSpecialOffset = 572;
constexpr std::uint8_t kSpecialTemplateMark = 66;
constexpr std::size_t kTemplatePieceOffset = 576;
constexpr std::uint8_t kOnePiecePerSlot = 1;

enum ERewardType : int
{
    RT_MONEY = 1,
    RT_ITEM = 3,
    RT_TITLE = 5,
    RT_EXPERIENCE = 7,
    RT_PLAYER_VALUE = 8,
    RT_CONTRIBUTION = 9,
    RT_REPUTATION = 10,
    RT_SKILL_POINTS = 11,
    RT_BOUND_ITEM = 12,
    RT_PRACTICE = 13,
    RT_UNLOCK = 14,
    RT_NAMED = 15,
    RT_HONOUR = 17,
    RT_MERIT = 18,
    RT_ACTIVITY = 19,
};

// The reward lines of a task, in the two lists whose order is fixed (all of A before all of B).
struct SRewardLines
{
    std::vector<std::string> a;
    std::vector<std::string> b;
};

// The row of a data table for a key of nKeySize little-endian bytes, as a bounded reader; an empty
// reader (and false) without the table module or the row.
bool FindDataRow(int nTable, std::int32_t nKey, int nKeySize, CByteReader& row)
{
    if (g_pDataTables == nullptr)
        return false;
    std::uint8_t key[4] = {};
    CByteWriter writer(key, sizeof(key));
    writer.I32(nKey);
    const void* pRow = g_pDataTables->FindRow(nTable, key, nKeySize);
    if (pRow == nullptr)
        return false;
    ITable* pTable = g_pDataTables->GetTable(nTable);
    row = CByteReader(pRow, pTable != nullptr ? pTable->GetRowSize() : 0);
    return true;
}

// The format of the reward types whose line is a format printed with the value text (null for the
// others), and whether the line goes to list B.
const char* ValueLineFormat(const STaskReward& reward, bool& bListB)
{
    bListB = false;
    switch (reward.nType)
    {
    case RT_MONEY:
        return reward.nId == 1 ? PLAIN_TEXT(txt::kRewardMoney) : PLAIN_TEXT(txt::kRewardBoundMoney);
    case RT_EXPERIENCE:
        return PLAIN_TEXT(txt::kRewardExperience);
    case RT_CONTRIBUTION:
        return PLAIN_TEXT(txt::kRewardContribution);
    case RT_REPUTATION:
        bListB = true;
        return PLAIN_TEXT(txt::kRewardReputation);
    case RT_SKILL_POINTS:
        return PLAIN_TEXT(txt::kRewardSkillPoints);
    case RT_PRACTICE:
        return PLAIN_TEXT(txt::kRewardPractice);
    case RT_UNLOCK:
        if (reward.nId == 0)
            return PLAIN_TEXT(txt::kRewardDoubleTime);
        return reward.nId == 1 ? PLAIN_TEXT(txt::kRewardMountTime) : nullptr;
    case RT_HONOUR:
        return PLAIN_TEXT(txt::kRewardHonour);
    case RT_MERIT:
        return PLAIN_TEXT(txt::kRewardMerit);
    case RT_ACTIVITY:
        return PLAIN_TEXT(txt::kRewardActivity);
    default:
        return nullptr;
    }
}

// The name of a host record of nSize bytes from nOffset.
std::string RecordName(const std::uint8_t* pBytes, std::size_t nSize, std::size_t nOffset)
{
    return CutText(CByteReader(pBytes, nSize).Text(nOffset, nSize));
}

// The line of one reward entry, added to list A or B; entries that show no line add nothing.
void AddRewardLine(const STaskReward& reward, SRewardLines& lines)
{
    const std::string strValue =
        reward.nValue == STaskReward::kNotANumber
            ? FormatCapped(kNoNumberMax, PLAIN_TEXT(txt::kPlainNameFormat), PLAIN_TEXT(txt::kRewardNoNumber))
            : std::to_string(reward.nValue);
    bool bListB = false;
    if (const char* pszFormat = ValueLineFormat(reward, bListB))
    {
        (bListB ? lines.b : lines.a).push_back(FormatCapped(kTextValueMax, pszFormat, strValue.c_str()));
        return;
    }
    switch (reward.nType)
    {
    case RT_ITEM:
        if (reward.nValue == STaskReward::kNotANumber)
            lines.a.push_back(PLAIN_TEXT(txt::kRewardFixedItem));
        break;
    case RT_TITLE:
        if (reward.nId >= 1)
            lines.b.push_back(FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kRewardTitle), static_cast<int>(reward.nId)));
        break;
    case RT_PLAYER_VALUE: {
        const SPlayerValueRecord* pRecord =
            reward.nId >= 1 && g_pPlayerValueModule != nullptr ? g_pPlayerValueModule->GetRecord(reward.nId) : nullptr;
        if (pRecord == nullptr)
            break;
        const std::string strName = RecordName(pRecord->bytes, SPlayerValueRecord::kSize, SPlayerValueRecord::kNameOffset);
        lines.b.push_back(FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kRewardPlayerValue), strName.c_str(),
                                       strValue.c_str()));
        break;
    }
    case RT_UNLOCK:
        lines.a.emplace_back();  // an unlock of an id without a format: an empty line
        break;
    case RT_NAMED: {
        CByteReader row;
        if (!FindDataRow(kRewardNameTable, reward.nId, 2, row))
            break;
        if (reward.nId == 0)
        {
            lines.b.emplace_back();
            break;
        }
        const std::string strName = CutText(row.Text(kRewardNameOffset, row.Size()));
        lines.b.push_back(
            FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kRewardNamed), strName.c_str(), strValue.c_str()));
        break;
    }
    default:
        break;
    }
}

// The output lines: A then B; in the joined layout a line joins the last output line (with the
// neutral text between) while both fit the joined width.
std::vector<std::string> OutputLines(const SRewardLines& lines, int nLayout)
{
    std::vector<std::string> out;
    for (const std::vector<std::string>* pList : {&lines.a, &lines.b})
    {
        for (const std::string& strLine : *pList)
        {
            if (nLayout == RL_JOINED && !out.empty() &&
                out.back().size() + strLine.size() + kJoinSpacing <= kJoinedLineMax)
            {
                out.back() += PLAIN_TEXT(txt::kNeutralText);
                out.back() += strLine;
            }
            else
            {
                out.push_back(strLine);
            }
        }
    }
    return out;
}

// True when the player may take a choosable item: no item row, or the row's restriction passes.
bool MayTakeChoice(const STaskRewardItem& item)
{
    CByteReader row;
    if (!FindDataRow(kItemTable, item.nItemId, 4, row))
        return true;
    return g_pItemModule != nullptr && g_pItemModule->CheckItemRestriction(row.U8(kRestrictionOffset));
}
} // namespace

void BuildTaskRewardText(std::string& strRewardText, std::string& strChoiceText, const CTaskResMgr* pResMgr,
                         std::int32_t nTaskId, std::vector<STaskRewardItem>& items, int nLayout)
{
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    if (pResMgr == nullptr || pResMgr->FindTaskConfig(nTaskId) == nullptr || pTaskMgr == nullptr)
        return;
    const CTask* pTask = pTaskMgr->FindTask(nTaskId);
    if (pTask == nullptr)
        return;
    const STaskConfig* pRow = pResMgr->FindTaskConfig(nTaskId);
    std::vector<STaskReward> rewards;
    pTask->GetRewards(rewards);

    SRewardLines lines;
    for (const STaskReward& reward : rewards)
        if (reward.nValue >= 1 || reward.nValue == STaskReward::kNotANumber)
            AddRewardLine(reward, lines);
    for (const std::string& strLine : OutputLines(lines, nLayout))
    {
        if (nLayout == RL_JOINED)
            strRewardText += PLAIN_TEXT(txt::kRewardLinePrefix);
        strRewardText += strLine;
        strRewardText += PLAIN_TEXT(txt::kLineEnd);
    }

    for (const STaskReward& reward : rewards)
    {
        if (items.size() >= static_cast<std::size_t>(kMaxRewardItems))
            break;
        if ((reward.nType == RT_ITEM || reward.nType == RT_BOUND_ITEM) && reward.nId != 0 && reward.nValue >= 1)
            items.push_back({reward.nId, reward.nValue, reward.nChoice != 0 ? 1 : 0});
    }
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const STaskRewardItem& item) { return item.nChoosable == 1 && !MayTakeChoice(item); }),
                items.end());
    const auto nChoosable = std::count_if(items.begin(), items.end(),
                                          [](const STaskRewardItem& item) { return item.nChoosable == 1; });

    if (nChoosable >= 2 && pRow->ChoiceCount() >= 1)
        strChoiceText = FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kRewardChoiceHeading), pRow->ChoiceCount());
    else if (!items.empty())
        strChoiceText = PLAIN_TEXT(txt::kRewardItems);
    else
        strChoiceText.clear();
}

void BuildTaskRewardInfo(const STaskConfig* pRow, STaskRewardInfo& info)
{
    info = STaskRewardInfo();
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    if (pRow == nullptr || pTaskMgr == nullptr || pTaskMgr->FindTask(pRow->TaskId()) == nullptr)
        return;
    std::string strScratch;
    std::vector<STaskRewardItem> items;
    BuildTaskRewardText(info.strRewardText, strScratch, pTaskMgr->GetResMgr(), pRow->TaskId(), items, RL_JOINED);
    for (const STaskRewardItem& item : items)
    {
        // The item list holds at most kMaxRewardItems entries, so each array has room for all.
        if (item.nChoosable == 1)
        {
            info.anChoiceIds[info.nChoiceCount] = item.nItemId;
            info.anChoiceCounts[info.nChoiceCount] = item.nCount;
            ++info.nChoiceCount;
        }
        else
        {
            info.anFixedIds[info.nFixedCount] = item.nItemId;
            info.anFixedCounts[info.nFixedCount] = item.nCount;
            ++info.nFixedCount;
        }
    }
    if (info.nFixedCount >= 1)
    {
        const bool bHadLines = !info.strRewardText.empty();
        if (bHadLines)
            info.strRewardText += PLAIN_TEXT(txt::kLineEnd);
        info.strRewardText += bHadLines ? PLAIN_TEXT(txt::kRewardFixedItemsMore) : PLAIN_TEXT(txt::kRewardFixedItemsOnly);
        info.strRewardText = CutText(info.strRewardText);
    }
    if (info.nChoiceCount >= 1)
        info.strChoiceText = FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kRewardInfoChoiceHeading), pRow->ChoiceCount());
}

int CTaskResMgr::CollectSubmitItems(std::int32_t nTaskId, std::vector<SHandInItem>& first,
                                    std::vector<SHandInItem>& second) const
{
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    const CTask* pTask = pTaskMgr != nullptr ? pTaskMgr->FindTask(nTaskId) : nullptr;
    if (FindTaskConfig(nTaskId) == nullptr || pTask == nullptr)
        return 0;
    const std::size_t nFirstBefore = first.size();
    // Each list holds at most what a hand-in carries, whatever the configured target counts.
    auto append = [](std::vector<SHandInItem>& list, const SHandInItem& item) {
        if (list.size() < kMaxHandInItems)
            list.push_back(item);
    };
    const std::span<const STaskGoalState> goals = pTask->UsesSubGoals() ? pTask->GetSubGoals() : pTask->GetConfigGoals();
    for (const STaskGoalState& state : goals)
    {
        const STaskGoal& goal = state.goal;
        if (!IsHandInItemGoal(&goal))
            continue;
        const SItemTemplate* pTemplate = g_pItemModule != nullptr ? g_pItemModule->GetItemTemplate(goal.nKey) : nullptr;
        const CByteReader tmpl(pTemplate != nullptr ? pTemplate->bytes : nullptr, SItemTemplate::kSize);
        const bool bSpecial = (pTemplate != nullptr && tmpl.U8(kTemplateSpecialOffset) == kSpecialTemplateMark) ||
                              goal.nKey / kItemRangeDivisor == kSpecialItemRange;
        const bool bClass5 = g_pItemModule != nullptr && g_pItemModule->GetItemClass(goal.nKey) == kSpecialItemClass;
        const std::int32_t nKind = bClass5 || bSpecial ? SHandInItem::kSpecial : SHandInItem::kBothLists;
        const bool bPerPiece =
            pTemplate != nullptr && goal.nTarget >= 2 && tmpl.U8(kTemplatePieceOffset) == kOnePiecePerSlot;
        const std::int32_t nEntries = bPerPiece ? goal.nTarget : 1;
        const SHandInItem item{goal.nKey, bPerPiece ? 1 : goal.nTarget, nKind};
        const bool bBoth = nKind == SHandInItem::kBothLists;
        for (std::int32_t i = 0; i < nEntries; ++i)
        {
            if (first.size() >= kMaxHandInItems && (!bBoth || second.size() >= kMaxHandInItems))
                break;
            append(first, item);
            if (bBoth)
                append(second, item);
        }
    }
    return static_cast<int>(first.size() - nFirstBefore);
}

STaskRewardItem CTaskResMgr::FindRewardItem(std::int32_t nTaskId, std::int32_t nItemId) const
{
    std::string strRewardText;
    std::string strChoiceText;
    std::vector<STaskRewardItem> items;
    BuildTaskRewardText(strRewardText, strChoiceText, this, nTaskId, items, RL_LINES);
    for (const STaskRewardItem& item : items)
        if (item.nItemId == nItemId)
            return item;
    return {};
}
