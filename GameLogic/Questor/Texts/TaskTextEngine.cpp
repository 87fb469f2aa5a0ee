// The task text engine: task texts with placeholders for the goal targets, places, counts and target
// lists of a task, its accept and submit NPCs and the player's name, and the goal texts of sub text
// rows. Names come out plain, as links or decorated; every value is printed from a constant format
// with the names as arguments, and all placeholders are replaced in one pass over the original text,
// so nothing inserted is ever read as a placeholder or a format.
#include "Texts/TaskTextEngine.h"

#include <algorithm>
#include <bitset>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "Core/HostModules.h"
#include "Tasks/IdList.h"
#include "Tasks/Task.h"
#include "Tasks/TaskMgr.h"
#include "Config/TaskResMgr.h"
#include "Texts/ResultText.h"
#include "TextConstants.h"

namespace
{
constexpr int kPlaceholderCount = 33;
constexpr int kGoalPlaceholders = 30;  // five roles for each of the six goals
constexpr int kRolesPerGoal = 5;
constexpr int kAcceptNpcIndex = 30;
constexpr int kSubmitNpcIndex = 31;
constexpr int kPlayerIndex = 32;
constexpr int kGoalTextTokenCount = 8;
// A target list is read up to this many characters.
constexpr std::size_t kTargetListMaxChars = 1023;
// Item template ids start here; smaller keys of item goals name a target by the goal's own name.
constexpr std::int32_t kFirstItemTemplate = 1000000;
// The key of an item goal that names an item group by its second key.
constexpr std::int32_t kItemGroupKey = -1;

enum EGoalType : int
{
    GT_ITEM = 1,
    GT_NPC = 2,
    GT_MONSTER = 4,
    GT_NPC_RECORD = 5,
    GT_TALK = 11,
};

// The goal type as the texts read it (signed).
int GoalType(const STaskGoal& goal)
{
    return static_cast<std::int8_t>(goal.nType);
}

// The 33 placeholder tokens in index order.
const char* const* TextTokens()
{
    static const char* const s_apszTokens[kPlaceholderCount] = {
        PLAIN_TEXT(txt::kTokenTarget1), PLAIN_TEXT(txt::kTokenPlace1), PLAIN_TEXT(txt::kTokenCount1),
        PLAIN_TEXT(txt::kTokenKey1),    PLAIN_TEXT(txt::kTokenList1),  PLAIN_TEXT(txt::kTokenTarget2),
        PLAIN_TEXT(txt::kTokenPlace2),  PLAIN_TEXT(txt::kTokenCount2), PLAIN_TEXT(txt::kTokenKey2),
        PLAIN_TEXT(txt::kTokenList2),   PLAIN_TEXT(txt::kTokenTarget3), PLAIN_TEXT(txt::kTokenPlace3),
        PLAIN_TEXT(txt::kTokenCount3),  PLAIN_TEXT(txt::kTokenKey3),   PLAIN_TEXT(txt::kTokenList3),
        PLAIN_TEXT(txt::kTokenTarget4), PLAIN_TEXT(txt::kTokenPlace4), PLAIN_TEXT(txt::kTokenCount4),
        PLAIN_TEXT(txt::kTokenKey4),    PLAIN_TEXT(txt::kTokenList4),  PLAIN_TEXT(txt::kTokenTarget5),
        PLAIN_TEXT(txt::kTokenPlace5),  PLAIN_TEXT(txt::kTokenCount5), PLAIN_TEXT(txt::kTokenKey5),
        PLAIN_TEXT(txt::kTokenList5),   PLAIN_TEXT(txt::kTokenTarget6), PLAIN_TEXT(txt::kTokenPlace6),
        PLAIN_TEXT(txt::kTokenCount6),  PLAIN_TEXT(txt::kTokenKey6),   PLAIN_TEXT(txt::kTokenList6),
        PLAIN_TEXT(txt::kTokenAcceptNpc), PLAIN_TEXT(txt::kTokenSubmitNpc), PLAIN_TEXT(txt::kTokenPlayer),
    };
    return s_apszTokens;
}

// The 8 goal-text tokens in value order, fetched on first use.
const char* const* GoalTextTokens()
{
    static const char* const s_apszTokens[kGoalTextTokenCount] = {
        PLAIN_TEXT(txt::kGoalTokenSubmitNpc), PLAIN_TEXT(txt::kGoalTokenAcceptNpc), PLAIN_TEXT(txt::kGoalTokenTitle),
        PLAIN_TEXT(txt::kGoalTokenTarget),    PLAIN_TEXT(txt::kGoalTokenCount),     PLAIN_TEXT(txt::kGoalTokenList),
        PLAIN_TEXT(txt::kGoalTokenKey),       PLAIN_TEXT(txt::kGoalTokenPlace),
    };
    return s_apszTokens;
}

std::string HostName(const char* pszName)
{
    return CutText(TextOf(pszName));
}

std::string ItemName(std::int32_t nTemplateId)
{
    return g_pItemModule != nullptr ? HostName(g_pItemModule->GetItemName(nTemplateId)) : std::string();
}

std::string ItemGroupName(std::int32_t nGroupId)
{
    return g_pItemModule != nullptr ? HostName(g_pItemModule->GetItemNameByKey(nGroupId)) : std::string();
}

std::string DataName(std::int32_t nId)
{
    return g_pDataTables != nullptr ? HostName(g_pDataTables->GetName(nId)) : std::string();
}

std::string FormatName(const char* pszFormat, const std::string& strName)
{
    return FormatCapped(kTextValueMax, pszFormat, strName.c_str());
}

// How a name shows without markup (bare, or in the plain name format) and decorated (the target or
// the place format).
enum class EPlain
{
    Bare,
    Format,
};
enum class EDecor
{
    Target,
    Place,
};

// The form of a name that the two flags ask for.
std::string NameForm(const std::string& strName, int nLinkKind, std::int32_t nId, bool bMarkup, bool bDecorated,
                     EPlain plain, EDecor decor)
{
    if (!bMarkup)
        return plain == EPlain::Bare ? strName : FormatName(PLAIN_TEXT(txt::kPlainNameFormat), strName);
    if (!bDecorated)
        return FormatLink(nLinkKind, nId, strName);
    return FormatName(decor == EDecor::Target ? PLAIN_TEXT(txt::kDecoratedTargetFormat)
                                              : PLAIN_TEXT(txt::kDecoratedPlaceFormat),
                      strName);
}

// The names of the NPC rows of a target id list joined by the joiner; the none text when no piece
// names an NPC row. The name of each row is formed by fnName(row, piece).
template <class TNameFn>
std::string TargetListValue(const CTaskResMgr& resMgr, std::string_view list, TNameFn fnName)
{
    std::vector<std::int32_t> ids;
    SplitIdList(list, PLAIN_TEXT(txt::kTargetListSeparators), ids, kTargetListMaxChars);
    std::string strValue;
    bool bAny = false;
    for (const std::int32_t nId : ids)
    {
        const SNpcRow* pNpc = resMgr.FindNpcRow(nId);
        if (pNpc == nullptr)
            continue;
        if (bAny)
            strValue += PLAIN_TEXT(txt::kTargetListJoiner);
        strValue += fnName(*pNpc, nId);
        bAny = true;
    }
    return bAny ? CutText(strValue) : std::string(PLAIN_TEXT(txt::kTextNone));
}

// A: the target that the goal's second key names.
std::string TargetBySecondKey(const CTaskResMgr& resMgr, const STaskGoal& goal, bool bMarkup, bool bDecorated)
{
    const std::int32_t nId = goal.nKey2;
    if (nId == 0)
        return PLAIN_TEXT(txt::kTextNoTarget);
    switch (GoalType(goal))
    {
    case GT_ITEM:
    case GT_MONSTER:
        return NameForm(ItemName(nId), kLinkKindTarget, nId, bMarkup, bDecorated, EPlain::Bare, EDecor::Target);
    case GT_NPC:
    case GT_NPC_RECORD:
        if (const SNpcRow* pNpc = resMgr.FindNpcRow(nId))
            return NameForm(CutText(pNpc->Name()), kLinkKindTarget, nId, bMarkup, bDecorated, EPlain::Format,
                            EDecor::Target);
        if (GoalType(goal) != GT_NPC_RECORD)
            return PLAIN_TEXT(txt::kTextNoNpcOfKey2);
        if (g_pDataTables != nullptr && g_pDataTables->GetNpcRecord(nId) != nullptr)
            return NameForm(DataName(nId), kLinkKindNpc, nId, bMarkup, bDecorated, EPlain::Format, EDecor::Place);
        return PLAIN_TEXT(txt::kTextNoPlace);
    default:
        return {};
    }
}

// B: the place of a goal.
std::string GoalPlaceValue(const CTaskResMgr& resMgr, std::int32_t nId, bool bMarkup, bool bDecorated)
{
    if (resMgr.FindPlaceRow(nId) == nullptr || g_pLinkModule == nullptr || g_pDataTables == nullptr)
        return {};
    return NameForm(DataName(nId), kLinkKindNpc, nId, bMarkup, bDecorated, EPlain::Format, EDecor::Place);
}

// D: the target that the goal's key names.
std::string TargetByKey(const CTaskResMgr& resMgr, const STaskGoal& goal, bool bMarkup, bool bDecorated)
{
    const std::int32_t nKey = goal.nKey;
    switch (GoalType(goal))
    {
    case GT_ITEM:
        return NameForm(ItemName(nKey), kLinkKindTarget, nKey, bMarkup, bDecorated, EPlain::Bare, EDecor::Target);
    case GT_MONSTER:
        return NameForm(ItemName(nKey), kLinkKindTarget, nKey, bMarkup, bDecorated, EPlain::Bare, EDecor::Place);
    case GT_NPC:
        if (const SNpcRow* pNpc = resMgr.FindNpcRow(nKey))
            return NameForm(CutText(pNpc->Name()), kLinkKindTarget, nKey, bMarkup, bDecorated, EPlain::Format,
                            EDecor::Place);
        return PLAIN_TEXT(txt::kTextNoNpcOfKey);
    default:
        // Any other goal names a place: always its link, whatever the flags ask for.
        return resMgr.FindPlaceRow(nKey) != nullptr ? FormatLink(kLinkKindNpc, nKey, DataName(nKey)) : std::string();
    }
}

// F: the accept or submit NPC of the row.
std::string TaskNpcValue(const CTaskResMgr& resMgr, std::int32_t nNpcId, const char* pszDefault, bool bMarkup,
                         bool bDecorated)
{
    if (resMgr.FindPlaceRow(nNpcId) == nullptr)
        return pszDefault;
    return NameForm(DataName(nNpcId), kLinkKindNpc, nNpcId, bMarkup, bDecorated, EPlain::Format, EDecor::Place);
}

std::string PlayerName()
{
    IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
    return pPlayer != nullptr ? HostName(pPlayer->GetName()) : std::string(PLAIN_TEXT(txt::kTextDefaultPlayer));
}

// The goal texts' link: the link format when the link module can link the target, else the bare
// name (used for the task's NPCs).
std::string LinkOrBareName(int nLinkKind, std::int32_t nId, const std::string& strName)
{
    if (g_pLinkModule != nullptr && g_pLinkModule->CanLink(nLinkKind, nId))
        return FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kLinkFormat), nLinkKind, nId, strName.c_str());
    return strName;
}

// Values 1 and 2 of a goal text: the task's submit or accept NPC.
std::string GoalTextNpc(const CTaskResMgr& resMgr, std::int32_t nNpcId)
{
    if (resMgr.FindPlaceRow(nNpcId) == nullptr)
        return PLAIN_TEXT(txt::kGoalTextNoNpc);
    return LinkOrBareName(kLinkKindNpc, nNpcId, DataName(nNpcId));
}

// The name of an item goal of a sub configuration: the item group of the second key (key -1), the
// goal's own name (keys below the item templates), else the item template of the key.
std::string SubGoalItemName(const STaskSubConfig& sub, const STaskGoal& goal)
{
    if (goal.nKey == kItemGroupKey)
        return ItemGroupName(goal.nKey2);
    if (goal.nKey < kFirstItemTemplate)
        return CutText(sub.GoalName(0));
    return ItemName(goal.nKey);
}

// The link of a place row, or empty without one.
std::string PlaceLink(const CTaskResMgr& resMgr, std::int32_t nId)
{
    const SPlaceRow* pPlace = resMgr.FindPlaceRow(nId);
    return pPlace != nullptr ? FormatLink(kLinkKindNpc, pPlace->Id(), CutText(pPlace->PlaceName())) : std::string();
}

// Values 4 and 7 of a goal text: the first goal's target named by its second key or by its key.
std::string GoalTextTarget(const CTaskResMgr& resMgr, const STaskSubConfig& sub, const STaskGoal& goal,
                           bool bBySecondKey)
{
    const std::int32_t nId = bBySecondKey ? goal.nKey2 : goal.nKey;
    if (bBySecondKey && nId == 0)
        return PLAIN_TEXT(txt::kTextNoTarget);
    switch (GoalType(goal))
    {
    case GT_ITEM:
    case GT_MONSTER:
        return FormatLink(kLinkKindTarget, nId, SubGoalItemName(sub, goal));
    case GT_NPC:
        if (const SNpcRow* pNpc = resMgr.FindNpcRow(nId))
            return FormatLink(kLinkKindTarget, nId, CutText(pNpc->Name()));
        return bBySecondKey ? PLAIN_TEXT(txt::kTextNoNpcOfKey2) : PLAIN_TEXT(txt::kTextNoNpcOfKey);
    case GT_TALK:
        return bBySecondKey ? std::string() : PlaceLink(resMgr, nId);
    default:
        return {};
    }
}

// The text of a goal-text variant (0..6) of a sub text block; null outside the variants.
const char* GoalTextVariant(const STaskText& block, int nVariant)
{
    // Variants 0..6 are the block's texts 2, 4, 5, 6, 8, 9 and 10 (counted from 1).
    static constexpr int kTextOfVariant[] = {1, 3, 4, 5, 7, 8, 9};
    if (nVariant < 0 || nVariant >= static_cast<int>(std::size(kTextOfVariant)))
        return nullptr;
    const char* pszText = block.apszTexts[kTextOfVariant[nVariant]];
    return pszText != nullptr ? pszText : "";
}

// Whether a non-empty token opens the text; the first two bytes decide most misses.
inline bool StartsWithToken(std::string_view text, std::string_view token)
{
    if (token.empty() || token.size() > text.size() || token[0] != text[0])
        return false;
    return token.size() == 1 || (token[1] == text[1] && std::memcmp(token.data() + 2, text.data() + 2, token.size() - 2) == 0);
}

// Appends to out the text with every token replaced by fnValue(token index), in one pass over the
// text: only at a byte that starts some token are the tokens compared, in index order (the lowest
// index that matches there wins, as replacing them one after another in index order would), and
// the runs between tokens are appended whole. Every byte may start a token, the second byte of a
// two-byte character too. Null or empty tokens are skipped; nothing inserted is read again.
template <class TValueFn>
void ReplaceTokensInto(std::string& out, std::string_view text, const char* const* apszTokens, std::size_t nCount,
                       TValueFn&& fnValue)
{
    constexpr std::size_t kInlineTokens = 40;
    std::string_view aInline[kInlineTokens];
    std::vector<std::string_view> spill;
    std::string_view* pTokens = aInline;
    if (nCount > kInlineTokens)
    {
        spill.resize(nCount);
        pTokens = spill.data();
    }
    std::bitset<256> starts;
    unsigned char cAnyStart = 0;
    for (std::size_t i = 0; i < nCount; ++i)
    {
        pTokens[i] = TextOf(apszTokens[i]);
        if (pTokens[i].empty())
            continue;
        cAnyStart = static_cast<unsigned char>(pTokens[i].front());
        starts.set(cAnyStart);
    }
    // With one start byte (the usual case: every token opens with the same bracket) memchr finds
    // the next candidate.
    const bool bOneStart = starts.count() == 1;
    const char* const pBegin = text.data();
    const std::size_t nSize = text.size();
    auto fnNextStart = [&](std::size_t nFrom) -> std::size_t {
        if (bOneStart)
        {
            const void* pHit = nFrom < nSize ? std::memchr(pBegin + nFrom, cAnyStart, nSize - nFrom) : nullptr;
            return pHit != nullptr ? static_cast<std::size_t>(static_cast<const char*>(pHit) - pBegin) : nSize;
        }
        while (nFrom < nSize && !starts.test(static_cast<unsigned char>(pBegin[nFrom])))
            ++nFrom;
        return nFrom;
    };

    out.reserve(out.size() + nSize);
    std::size_t nRun = 0;
    std::size_t nPos = starts.none() ? nSize : fnNextStart(0);
    while (nPos < nSize)
    {
        const std::string_view rest = text.substr(nPos);
        std::size_t nMatch = nCount;
        for (std::size_t i = 0; i < nCount; ++i)
            if (StartsWithToken(rest, pTokens[i]))
            {
                nMatch = i;
                break;
            }
        if (nMatch == nCount)
        {
            nPos = fnNextStart(nPos + 1);
            continue;
        }
        out.append(text, nRun, nPos - nRun);
        out.append(std::string_view(fnValue(nMatch)));
        nPos += pTokens[nMatch].size();
        nRun = nPos;
        nPos = fnNextStart(nPos);
    }
    out.append(text, nRun, std::string_view::npos);
}
} // namespace

std::string FormatCapped(std::size_t nMax, const char* pszFormat, ...)
{
    if (pszFormat == nullptr)
        return {};
    // Printed into one kept buffer, so the result allocates only what it holds (nothing for a short
    // text); no argument can point into the buffer.
    static std::string s_strScratch;
    if (s_strScratch.size() < nMax + 1)
        s_strScratch.resize(nMax + 1);
    va_list args;
    va_start(args, pszFormat);
    const std::size_t n = FormatTextV(s_strScratch.data(), nMax + 1, pszFormat, args);
    va_end(args);
    return std::string(s_strScratch.data(), n);
}

void AppendField(char* pszField, std::size_t nSize, std::string_view text)
{
    if (pszField == nullptr || nSize == 0)
        return;
    const std::size_t nLength = strnlen(pszField, nSize - 1);
    CopyText(pszField + nLength, nSize - nLength, text);
}

std::string FormatLink(int nLinkKind, int nId, const std::string& strName)
{
    const bool bLink = g_pLinkModule != nullptr && g_pLinkModule->CanLink(nLinkKind, nId);
    return FormatCapped(kTextValueMax, bLink ? PLAIN_TEXT(txt::kLinkFormat) : PLAIN_TEXT(txt::kPlainLinkFormat),
                        nLinkKind, nId, strName.c_str());
}

std::string ReplaceTokens(std::string_view text, const char* const* apszTokens, const std::string* aValues,
                          std::size_t nCount)
{
    std::string strOut;
    ReplaceTokensInto(strOut, text, apszTokens, nCount, [aValues](std::size_t i) -> const std::string& {
        return aValues[i];
    });
    return strOut;
}

void AppendReplacedTokens(std::string& out, std::string_view text, const char* const* apszTokens,
                          const std::string_view* aValues, std::size_t nCount)
{
    ReplaceTokensInto(out, text, apszTokens, nCount, [aValues](std::size_t i) { return aValues[i]; });
}

const char* ReplaceAll(const char* pszText, const char* pszToken, const char* pszReplacement)
{
    if (pszText == nullptr)
        return "";
    if (pszToken == nullptr || *pszToken == '\0')
        return pszText;
    static CResultText s_result;
    const std::string_view value = TextOf(pszReplacement);
    return s_result.Build([&](std::string& strOut) {
        ReplaceTokensInto(strOut, pszText, &pszToken, 1, [value](std::size_t) { return value; });
    });
}

void CTaskResMgr::GetPlaceholderValue(int nIndex, std::string& out, const STaskConfig* pRow, bool bMarkup,
                                      bool bDecorated) const
{
    out.clear();
    if (pRow == nullptr)
        return;
    if (nIndex < 0 || nIndex >= kPlaceholderCount)
    {
        out = PLAIN_TEXT(txt::kTextDefaultPlaceholder);
        return;
    }
    if (nIndex < kGoalPlaceholders)
    {
        const int nGoal = nIndex / kRolesPerGoal;
        const STaskGoal goal = pRow->Goal(nGoal);
        switch (nIndex % kRolesPerGoal)
        {
        case 0:
            out = TargetBySecondKey(*this, goal, bMarkup, bDecorated);
            break;
        case 1:
            out = GoalPlaceValue(*this, pRow->GoalPlace(nGoal), bMarkup, bDecorated);
            break;
        case 2:
            out = std::to_string(goal.nTarget);
            break;
        case 3:
            out = TargetByKey(*this, goal, bMarkup, bDecorated);
            break;
        default:
            out = TargetListValue(*this, pRow->TargetList(nGoal), [&](const SNpcRow& npc, std::int32_t nPiece) {
                return NameForm(CutText(npc.Name()), kLinkKindTarget, nPiece, bMarkup, bDecorated, EPlain::Format,
                                EDecor::Place);
            });
            break;
        }
        return;
    }
    switch (nIndex)
    {
    case kAcceptNpcIndex:
        out = TaskNpcValue(*this, pRow->AcceptNpc(), PLAIN_TEXT(txt::kTextDefaultAcceptNpc), bMarkup, bDecorated);
        break;
    case kSubmitNpcIndex:
        out = TaskNpcValue(*this, pRow->SubmitNpc(), PLAIN_TEXT(txt::kTextDefaultSubmitNpc), bMarkup, bDecorated);
        break;
    case kPlayerIndex:
        out = PlayerName();
        break;
    }
}

const char* CTaskResMgr::FormatTaskText(const char* pszText, std::int32_t nTaskId, bool bMarkup, bool bDecorated) const
{
    const STaskConfig* pRow = FindTaskConfig(nTaskId);
    if (pszText == nullptr || pRow == nullptr)
        return pszText;
    return FormatTaskText(std::string_view(pszText), *pRow, bMarkup, bDecorated).data();
}

std::string_view CTaskResMgr::FormatTaskText(std::string_view text, const STaskConfig& row, bool bMarkup,
                                             bool bDecorated) const
{
    // A value is built only when the text holds its token, once however often it occurs; the
    // values keep their strings from call to call.
    static std::string s_aValues[kPlaceholderCount];
    std::uint64_t nBuilt = 0;
    static CResultText s_result;
    const char* pszResult = s_result.Build([&](std::string& strOut) {
        ReplaceTokensInto(strOut, text, TextTokens(), kPlaceholderCount, [&](std::size_t i) -> const std::string& {
            if ((nBuilt >> i & 1U) == 0)
            {
                GetPlaceholderValue(static_cast<int>(i), s_aValues[i], &row, bMarkup, bDecorated);
                nBuilt |= std::uint64_t{1} << i;
            }
            return s_aValues[i];
        });
    });
    return std::string_view(pszResult, s_result.Length());
}

const char* CTaskResMgr::FormatGoalText(std::int32_t nTaskId, std::int32_t nSubId, std::int32_t nSubTextId,
                                        int nVariant) const
{
    const char* const* apszTokens = GoalTextTokens();
    const STaskSubTextRow* pBlock = FindSubTextRow(nSubTextId);
    const STaskSubConfig* pSub = FindSubConfig(nSubId, nTaskId);
    const char* pszText = pBlock != nullptr ? GoalTextVariant(pBlock->text, nVariant) : nullptr;
    if (pSub == nullptr || pszText == nullptr)
        return PLAIN_TEXT(txt::kGoalTextMissing);

    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    const CTask* pTask = pTaskMgr != nullptr ? pTaskMgr->FindTask(nTaskId) : nullptr;
    const STaskConfig* pRow = pTask != nullptr ? pTask->GetConfig() : nullptr;
    if (pRow == nullptr)
        return "";

    const STaskGoal goal = pSub->Goal(0);
    // Each of the eight values in token order, built only when the text holds its token.
    auto fnBuild = [&](std::size_t i) -> std::string {
        switch (i)
        {
        case 0:
            return GoalTextNpc(*this, pRow->SubmitNpc());
        case 1:
            return GoalTextNpc(*this, pRow->AcceptNpc());
        case 2:
        {
            const std::string_view title = pSub->Title();
            return title.empty() ? std::string(PLAIN_TEXT(txt::kGoalTextNoTitle)) : CutText(title);
        }
        case 3:
            return GoalTextTarget(*this, *pSub, goal, true);
        case 4:
            return std::to_string(goal.nTarget);
        case 5:
            return TargetListValue(*this, pSub->TargetList(0), [](const SNpcRow& npc, std::int32_t) {
                return FormatLink(kLinkKindTarget, npc.NpcId(), CutText(npc.Name()));
            });
        case 6:
            return GoalTextTarget(*this, *pSub, goal, false);
        default:
            return PlaceLink(*this, pSub->PlaceId());
        }
    };
    std::string aValues[kGoalTextTokenCount];
    std::uint32_t nBuilt = 0;
    static CResultText s_result;
    return s_result.Build([&](std::string& strOut) {
        ReplaceTokensInto(strOut, pszText, apszTokens, kGoalTextTokenCount, [&](std::size_t i) -> const std::string& {
            if ((nBuilt >> i & 1U) == 0)
            {
                aValues[i] = fnBuild(i);
                nBuilt |= 1U << i;
            }
            return aValues[i];
        });
    });
}
