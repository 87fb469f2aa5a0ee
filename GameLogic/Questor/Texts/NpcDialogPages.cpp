// NPC dialog pages: the task options of an NPC, the page chain of an offered task, the goal and
// reward parts of a page, and the reshaping of sectioned texts. Every copy into a field of the
// dialog record is bounded by the field, the record never holds more than its entries, and texts
// from the tables are only arguments of the constant caption formats.
#include "Texts/NpcDialogPages.h"

#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "Tasks/Task.h"
#include "Tasks/TaskMgr.h"
#include "Config/TaskResMgr.h"
#include "Texts/TargetLines.h"
#include "Texts/TaskTextEngine.h"
#include "TextConstants.h"

namespace
{
constexpr std::size_t kSectionBufferSize = 1280;
constexpr std::size_t kTagMax = 127;
constexpr std::size_t kMarkerMax = 63;
// The text of the task's text row read for the goal text of a page (the goal section).
constexpr int kGoalSectionText = 9;
constexpr int kNameText = 0;
// The page kind of an offered task, the only kind the module builds.
constexpr int kOfferPages = 2;
// Reward types that give a reward line on a dialog page, and the item rewards.
constexpr int kRewardMoney = 1;
constexpr int kRewardExperience = 7;
constexpr int kRewardContribution = 9;
constexpr int kRewardItem = 3;
constexpr int kFixedGroup = 0;
constexpr int kChoiceGroup = 1;
constexpr int kUnusedGroup = 3;
constexpr int kMainPageParent = -1;
constexpr int kDailyKind = 6;
constexpr int kMainKind = 1;

// The number of entries of a record in use, or -1 when the record is missing or its count lies
// outside 0..kMaxEntries (such a record gets no entries).
int EntryCount(const STaskDialog* pDialog)
{
    if (pDialog == nullptr || pDialog->nCount < 0 || pDialog->nCount > STaskDialog::kMaxEntries)
        return -1;
    return pDialog->nCount;
}

// The next entry of the record, or null when the record is full.
STaskDialogEntry* AppendEntry(STaskDialog& dialog)
{
    if (dialog.nCount >= STaskDialog::kMaxEntries)
        return nullptr;
    return &dialog.aEntries[dialog.nCount++];
}

std::string TaskName(const CTaskResMgr& resMgr, std::int32_t nTaskId)
{
    return CutText(TextOf(resMgr.FindTaskText(nTaskId)->apszTexts[kNameText]));
}

std::string FormatTag(const char* pszFormat, int nSection, int nForm)
{
    const char* pszSuffix = nForm == SF_BODY ? PLAIN_TEXT(txt::kSectionBody) : PLAIN_TEXT(txt::kSectionTitle);
    return FormatCapped(kTagMax, pszFormat, nSection, pszSuffix);
}

// The titled or untitled entry of a section, numbered nSection.
std::string SectionEntry(int nSection, const char* pszBody, const char* pszTitle)
{
    if (pszTitle[0] != '\0')
        return FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kSectionTitledEntry), nSection, pszBody, nSection, nSection,
                            pszTitle, nSection);
    return FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kSectionUntitledEntry), nSection, pszBody, nSection);
}

constexpr std::size_t kSectionMarkerCount = 4;

// The four section markers printed with a number.
std::array<std::string, kSectionMarkerCount> SectionMarkers(int nSection)
{
    return {FormatCapped(kMarkerMax, PLAIN_TEXT(txt::kSectionMarkBodyOpen), nSection),
            FormatCapped(kMarkerMax, PLAIN_TEXT(txt::kSectionMarkBodyClose), nSection),
            FormatCapped(kMarkerMax, PLAIN_TEXT(txt::kSectionMarkTitleOpen), nSection),
            FormatCapped(kMarkerMax, PLAIN_TEXT(txt::kSectionMarkTitleClose), nSection)};
}

std::string OptionCaption(const char* pszPrefix, const std::string& strText)
{
    return FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kOptionCaption), pszPrefix, strText.c_str());
}

std::string CountedCaption(const char* pszTitle, const char* pszMark, int nNumber, int nMax)
{
    return FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kCaptionCounted), pszTitle, pszMark, nNumber, nMax);
}

// The caption of an accept or hand-in option by the row's kind.
std::string TaskOptionCaption(const STaskConfig& row, const CTask& task, const std::string& strName, bool bAccept)
{
    const char* pszAvailable = PLAIN_TEXT(txt::kMarkAvailable);
    const char* pszHandIn = PLAIN_TEXT(txt::kMarkHandIn);
    const int nDone = task.GetDoneCount();
    const int nMax = task.GetMaxDoneCount();
    switch (row.Kind())
    {
    case TK_FAMILY:
        return CountedCaption(PLAIN_TEXT(txt::kCaptionFamily), bAccept ? pszAvailable : PLAIN_TEXT(txt::kMarkFamilyHandIn),
                              nDone, nMax);
    case TK_CYCLE_BONUS:
        return bAccept ? CountedCaption(PLAIN_TEXT(txt::kCaptionTerritory), pszAvailable, nDone, nMax)
                       : CountedCaption(PLAIN_TEXT(txt::kCaptionFamily), PLAIN_TEXT(txt::kMarkFamilyHandIn), nDone, nMax);
    case TK_PRACTICE:
        return bAccept ? CountedCaption(PLAIN_TEXT(txt::kCaptionPracticeAccept), pszAvailable, task.GetCycle(),
                                        task.GetMaxCycles())
                       : CountedCaption(PLAIN_TEXT(txt::kCaptionPracticeHandIn), pszHandIn, task.GetCycle(),
                                        task.GetMaxCycles());
    case kDailyKind:
        return bAccept ? FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kCaptionDailyAccept),
                                      PLAIN_TEXT(txt::kCaptionDailyPrefix), strName.c_str(), pszAvailable)
                       : FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kCaptionDailyHandIn),
                                      PLAIN_TEXT(txt::kCaptionDailyPrefix), strName.c_str(), pszHandIn, nDone, nMax);
    default: {
        const char* pszKind = row.Kind() == kMainKind ? PLAIN_TEXT(txt::kCaptionMainKind) : PLAIN_TEXT(txt::kCaptionOtherKind);
        const char* pszRepeat = row.RepeatMark() != 0 ? PLAIN_TEXT(txt::kCaptionRepeat) : "";
        return FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kCaptionGeneral), pszKind, pszRepeat, strName.c_str(),
                            bAccept ? pszAvailable : pszHandIn);
    }
    }
}

// Appends an accept or hand-in option of a task; nothing when the record is full.
void AddTaskOption(STaskDialog& dialog, std::int32_t& nNextOptionId, const STaskConfig& row, const CTask& task,
                   const std::string& strName, bool bAccept)
{
    STaskDialogEntry* pEntry = AppendEntry(dialog);
    if (pEntry == nullptr)
        return;
    pEntry->nParentId = 0;
    pEntry->nOptionId = nNextOptionId++;
    CopyText(pEntry->szCaption, sizeof(pEntry->szCaption), TaskOptionCaption(row, task, strName, bAccept));
    pEntry->nFilled = STaskDialogEntry::kFilled;
    pEntry->nAction = STaskDialogEntry::ACTION_TASK;
    pEntry->nTaskId = row.TaskId();
    pEntry->pConfig = row.Row();
    if (bAccept)
    {
        pEntry->nOptionType = STaskDialogEntry::OPTION_ACCEPT;
        pEntry->nActionParam = task.UsesSubGoals() ? STaskDialogEntry::TASK_ACCEPT_SUB_GOALS : STaskDialogEntry::TASK_ACCEPT;
        pEntry->nMark = task.IsRepeatable() ? STaskDialogEntry::MARK_ACCEPT_REPEATABLE : STaskDialogEntry::MARK_ACCEPT;
    }
    else
    {
        pEntry->nOptionType = STaskDialogEntry::OPTION_HAND_IN;
        pEntry->nActionParam = STaskDialogEntry::TASK_HAND_IN;
        pEntry->nMark = IsTaskRepeatable(&row) ? STaskDialogEntry::MARK_HAND_IN_REPEATABLE : STaskDialogEntry::MARK_HAND_IN;
    }
}

// Appends a page entry of an offered task under a parent, with the next option id.
STaskDialogEntry* AppendPageEntry(STaskDialog& dialog, std::int32_t& nNextOptionId, std::int32_t nParentId)
{
    STaskDialogEntry* pEntry = AppendEntry(dialog);
    if (pEntry == nullptr)
        return nullptr;
    pEntry->nParentId = nParentId;
    pEntry->nOptionId = nNextOptionId++;
    pEntry->nOptionType = STaskDialogEntry::OPTION_ACCEPT;
    pEntry->nMark = STaskDialogEntry::MARK_ACCEPT;
    return pEntry;
}

// Makes an entry an option that opens its own page with the text.
void SetOpensPage(STaskDialogEntry& entry, const std::string& strCaption, std::string_view page)
{
    CopyText(entry.szCaption, sizeof(entry.szCaption), strCaption);
    CopyText(entry.szPageText, sizeof(entry.szPageText), page);
    entry.nFilled = STaskDialogEntry::kFilled;
    entry.nAction = STaskDialogEntry::ACTION_OPEN_PAGE;
    entry.nActionParam = entry.nOptionId;
}

// The reward line format of a reward type on a dialog page, or null for a type without a line.
const char* DialogRewardFormat(int nType)
{
    switch (nType)
    {
    case kRewardMoney:
        return PLAIN_TEXT(txt::kDialogRewardMoney);
    case kRewardExperience:
        return PLAIN_TEXT(txt::kDialogRewardExperience);
    case kRewardContribution:
        return PLAIN_TEXT(txt::kDialogRewardContribution);
    default:
        return nullptr;
    }
}
} // namespace

const char* ExtractTextSection(int nSection, const char* pszText, int nForm)
{
    static char s_szSection[kSectionBufferSize];
    if (pszText == nullptr || nSection < 1 || (nForm != SF_BODY && nForm != SF_TITLE))
        return nullptr;
    const std::string strOpen = FormatTag(PLAIN_TEXT(txt::kSectionOpenTag), nSection, nForm);
    const std::string strClose = FormatTag(PLAIN_TEXT(txt::kSectionCloseTag), nSection, nForm);
    const std::string_view text(pszText);
    const std::size_t nOpen = text.find(strOpen);
    const std::size_t nClose = text.find(strClose);
    if (nOpen == std::string_view::npos || nClose == std::string_view::npos)
        return nullptr;
    const std::size_t nStart = nOpen + strOpen.size();
    const std::size_t nEnd = nClose >= nStart ? nClose : text.size();
    std::memset(s_szSection, 0, sizeof(s_szSection));
    CopyText(s_szSection, sizeof(s_szSection), text.substr(nStart, nEnd - nStart));
    return s_szSection;
}

void SplitTextSections(const char* pszText, STaskTextSections& sections)
{
    sections = STaskTextSections();
    if (pszText == nullptr)
        return;
    for (int n = 1; n <= STaskTextSections::kMaxSections; ++n)
    {
        const char* pszBody = ExtractTextSection(n, pszText, SF_BODY);
        if (pszBody == nullptr)
            break;
        CopyText(sections.aszBody[n - 1], STaskTextSections::kBodySize, pszBody);
        if (const char* pszTitle = ExtractTextSection(n, pszText, SF_TITLE))
        {
            CopyText(sections.aszTitle[n - 1], STaskTextSections::kTitleSize, pszTitle);
            sections.nCount = n;
        }
    }
}

void CTaskResMgr::BuildNpcDialog(STaskDialog* pDialog, std::int32_t nNpcId)
{
    m_nNextOptionId = kFirstOptionId;
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    if (EntryCount(pDialog) < 0 || pTaskMgr == nullptr)
        return;
    std::vector<const STaskConfig*> rows;
    CollectNpcTasks(rows, nNpcId);
    for (const STaskConfig* pRow : rows)
    {
        const CTask* pTask = pRow != nullptr ? pTaskMgr->FindTask(pRow->TaskId()) : nullptr;
        if (pTask == nullptr)
            continue;
        const int nState = pTask->GetState();
        const bool bAccept = nState == TS_AVAILABLE && pRow->AcceptNpc() == nNpcId && !IsSpecialKindValue(pRow->Kind());
        const bool bHandIn = nState == TS_GOALS_COMPLETE && pRow->SubmitNpc() == nNpcId;
        if (bAccept || bHandIn)
            AddTaskOption(*pDialog, m_nNextOptionId, *pRow, *pTask, TaskName(*this, pRow->TaskId()), bAccept);
    }
}

bool CTaskResMgr::AddDialogPages(const STaskConfig* pRow, STaskDialog* pDialog, const char* pszText, int nPageKind,
                                 bool bFirstEntry)
{
    if (pRow == nullptr || nPageKind != kOfferPages || EntryCount(pDialog) < 0)
        return false;
    STaskDialog& dialog = *pDialog;
    // The sections (about 10 KB) live on the heap.
    auto pSections = std::make_unique<STaskTextSections>();
    STaskTextSections& sections = *pSections;
    SplitTextSections(pszText, sections);
    if (sections.nCount == 0 && sections.aszBody[0][0] == '\0')
        return false;
    if (dialog.nCount == 0)
    {
        // An empty record starts with its main page entry.
        dialog.nCount = 1;
        dialog.aEntries[0].nParentId = kMainPageParent;
        dialog.aEntries[0].nOptionId = 0;
    }

    const std::string strName = TaskName(*this, pRow->TaskId());
    std::int32_t nPrev = 0;
    STaskDialogEntry& main = dialog.aEntries[0];
    bool bNeedFirstEntry = bFirstEntry;
    if (!bFirstEntry)
    {
        if (main.szPageText[0] == '\0')
        {
            CopyText(main.szPageText, sizeof(main.szPageText), sections.aszBody[0]);
            main.nFilled = STaskDialogEntry::kFilled;
        }
        else if (main.nFilled == 0)
        {
            bNeedFirstEntry = true;
        }
    }
    if (bNeedFirstEntry)
    {
        STaskDialogEntry* pFirst = AppendPageEntry(dialog, m_nNextOptionId, 0);
        if (pFirst == nullptr)
            return false;
        SetOpensPage(*pFirst, OptionCaption(PLAIN_TEXT(txt::kOptionPrefix), strName), sections.aszBody[0]);
        nPrev = pFirst->nOptionId;
        bFirstEntry = true;
    }

    bool bClosingLast = false;
    for (int k = 1; k <= sections.nCount; ++k)
    {
        STaskDialogEntry* pEntry = AppendPageEntry(dialog, m_nNextOptionId, nPrev);
        if (pEntry == nullptr)
            break;
        nPrev = pEntry->nOptionId;
        char szTitle[STaskTextSections::kTitleSize];
        CopyText(szTitle, sizeof(szTitle), sections.aszTitle[k - 1]);
        TrimWhitespace(szTitle);
        bClosingLast = false;
        if (k < sections.nCount)
        {
            SetOpensPage(*pEntry, OptionCaption(PLAIN_TEXT(txt::kOptionPrefix), szTitle), sections.aszBody[k]);
        }
        else
        {
            // The last title becomes the option the caller turns into the task action; its action
            // fields keep what the entry had.
            CopyText(pEntry->szCaption, sizeof(pEntry->szCaption),
                      FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kPlainNameFormat), szTitle));
            pEntry->szPageText[0] = '\0';
        }
        const std::int32_t nParentId = pEntry->nParentId;
        if (nParentId != 0 && (sections.nCount > 1 || bFirstEntry) && dialog.nCount >= 2)
        {
            STaskDialogEntry* pClose = AppendPageEntry(dialog, m_nNextOptionId, nParentId);
            if (pClose == nullptr)
                break;
            CopyText(pClose->szCaption, sizeof(pClose->szCaption),
                      OptionCaption(PLAIN_TEXT(txt::kNeutralText), PLAIN_TEXT(txt::kOptionLeave)));
            pClose->szPageText[0] = '\0';
            pClose->nFilled = STaskDialogEntry::kFilled;
            pClose->nAction = STaskDialogEntry::ACTION_CLOSE;
            pClose->nActionParam = 0;
            bClosingLast = true;
        }
    }
    // True exactly when a closing option follows the last page entry (the caller then finds that
    // entry at nCount - 2), also when the record ran out of entries on the way.
    return bClosingLast;
}

int FindDialogEntry(const STaskDialog* pDialog, std::int32_t nOptionId)
{
    const int nCount = EntryCount(pDialog);
    for (int i = 0; i < nCount; ++i)
        if (pDialog->aEntries[i].nOptionId == nOptionId)
            return i;
    return -1;
}

void AddDialogGoalText(const STaskConfig* pRow, const CTaskResMgr* pResMgr, STaskDialogEntry* pEntry)
{
    if (pRow == nullptr || pResMgr == nullptr || pEntry == nullptr)
        return;
    std::vector<std::string> lines;
    if (BuildTargetLines(pRow, lines, false) < 1)
        return;
    const char* pszSection = pResMgr->FindTaskText(pRow->TaskId())->apszTexts[kGoalSectionText];
    std::string strText = PLAIN_TEXT(txt::kDialogGoalHeading);
    strText += TextOf(pResMgr->FormatTaskText(pszSection != nullptr ? pszSection : "", pRow->TaskId(), false, false));
    AppendField(pEntry->aszGroupText[kFixedGroup], STaskDialogEntry::kGroupTextSize, strText);
}

void AddDialogRewardText(const STaskConfig* pRow, STaskDialogEntry* pEntry)
{
    if (pRow == nullptr || pEntry == nullptr)
        return;
    char* pszGroup0 = pEntry->aszGroupText[kFixedGroup];
    std::string strLines;
    for (int i = 0; i < STaskConfig::kRewardCount; ++i)
    {
        const STaskReward reward = pRow->Reward(i);
        const char* pszFormat = DialogRewardFormat(reward.nType);
        if (reward.nValue >= 1 && pszFormat != nullptr)
            strLines += FormatCapped(kTextValueMax, pszFormat, static_cast<int>(reward.nValue));
    }
    if (!strLines.empty())
    {
        AppendField(pszGroup0, STaskDialogEntry::kGroupTextSize, PLAIN_TEXT(txt::kLineEnd));
        AppendField(pszGroup0, STaskDialogEntry::kGroupTextSize, strLines);
    }

    // The slots of the two groups the module fills start empty, so no reader meets an old slot.
    for (int nGroup : {kFixedGroup, kChoiceGroup})
        for (STaskDialogSlot& slot : pEntry->aSlots[nGroup])
            slot = STaskDialogSlot();
    int anSlots[2] = {0, 0};
    int nTaken = 0;
    for (int i = 0; i < STaskConfig::kRewardCount && nTaken < STaskDialogEntry::kSlotsPerGroup; ++i)
    {
        const STaskReward reward = pRow->Reward(i);
        if (reward.nType != kRewardItem || reward.nId == 0 || reward.nValue < 1)
            continue;
        const int nGroup = reward.nChoice != 0 ? kChoiceGroup : kFixedGroup;
        STaskDialogSlot& slot = pEntry->aSlots[nGroup][anSlots[nGroup]++];
        slot.nItemId = reward.nId;
        slot.nCount = reward.nValue;
        ++nTaken;
    }
    pEntry->anGroupCount[kFixedGroup] = anSlots[kFixedGroup];
    pEntry->anGroupCount[kChoiceGroup] = anSlots[kChoiceGroup];
    pEntry->anGroupCount[kUnusedGroup] = 0;
    pEntry->anGroupPick[kFixedGroup] = 0;
    pEntry->anGroupPick[kChoiceGroup] = pRow->ChoiceCount();

    if (anSlots[kFixedGroup] > 0)
    {
        if (pszGroup0[0] != '\0')
            AppendField(pszGroup0, STaskDialogEntry::kGroupTextSize, PLAIN_TEXT(txt::kDialogFixedItemsAfterText));
        else
            CopyText(pszGroup0, STaskDialogEntry::kGroupTextSize, PLAIN_TEXT(txt::kDialogFixedItems));
    }
    if (anSlots[kChoiceGroup] > 0)
        CopyText(pEntry->aszGroupText[kChoiceGroup], STaskDialogEntry::kGroupTextSize,
                  FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kDialogChoiceHeading), pRow->ChoiceCount()));
}

std::string BuildLinkList(const char* pszText)
{
    if (pszText == nullptr || pszText[0] == '\0')
        return {};
    auto pSections = std::make_unique<STaskTextSections>();
    SplitTextSections(pszText, *pSections);
    std::string strResult;
    // Section k + 1 becomes section k.
    for (int k = 1; k < pSections->nCount; ++k)
        strResult += SectionEntry(k, pSections->aszBody[k], pSections->aszTitle[k]);
    return strResult;
}

std::string BuildLinkText(const char* pszPrefix, const char* pszText)
{
    if (pszText == nullptr)
        return {};
    if (pszPrefix == nullptr)
        return pszText;
    auto pSections = std::make_unique<STaskTextSections>();
    SplitTextSections(pszText, *pSections);
    std::string strResult = pszPrefix;
    for (int i = 1; i <= pSections->nCount; ++i)
    {
        // Section i with its own body and title, printed with its number and then renumbered as
        // i + 1 (its four markers replaced in one pass), since the prefix holds section 1. No
        // renumbered marker holds or completes another marker of section i, so this is what
        // replacing the markers one after another gives.
        const std::string strEntry = SectionEntry(i, pSections->aszBody[i - 1], pSections->aszTitle[i - 1]);
        const std::array<std::string, kSectionMarkerCount> from = SectionMarkers(i);
        const std::array<std::string, kSectionMarkerCount> to = SectionMarkers(i + 1);
        const char* apszFrom[kSectionMarkerCount];
        std::string_view aTo[kSectionMarkerCount];
        for (std::size_t m = 0; m < kSectionMarkerCount; ++m)
        {
            apszFrom[m] = from[m].c_str();
            aTo[m] = to[m];
        }
        AppendReplacedTokens(strResult, strEntry, apszFrom, aTo, kSectionMarkerCount);
    }
    return strResult;
}
