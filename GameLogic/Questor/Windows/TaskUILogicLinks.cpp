// CTaskUILogic: the links in task texts (a tooltip for task links, the navigation tip for
// navigation links), the navigation line of the trace panel during auto navigation, the nearby-NPC
// hint after an accept or completion reply, and four small script functions of the task windows.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ByteReader.h"
#include "ByteWriter.h"
#include "CharStr.h"
#include "Windows/HookRecord.h"
#include "Core/HostModules.h"
#include "IAutoNaviModule.h"
#include "IWindow.h"
#include "Core/Questor.h"
#include "Core/QuestorDefs.h"
#include "ScriptNumber.h"
#include "SWidgetCommand.h"
#include "Tasks/Task.h"
#include "Config/TaskConfig.h"
#include "Tasks/TaskMgr.h"
#include "Config/TaskResMgr.h"
#include "Texts/TaskTextEngine.h"
#include "Windows/TaskUILogic.h"
#include "TextConstants.h"
#include "TextFormat.h"
#include "Windows/UIEventNames.h"
#include "UIHookRecords.h"

#include <lua.hpp>

namespace
{
constexpr std::size_t kHoverFieldSize = 1280;
constexpr std::size_t kClickFieldSize = 1024;
constexpr std::size_t kTipTextSize = 1280;

// The hover state of a task link whose tooltip opens.
constexpr std::int32_t kLinkStateOpen = 1;

// The route record.
constexpr std::size_t kRouteKind = 0x00;
constexpr std::size_t kRouteX = 0x08;
constexpr std::size_t kRouteY = 0x0C;
constexpr std::size_t kRouteText = 0xA0;
constexpr int kRouteToPlace = 0;
constexpr int kRouteToNpc = 2;
constexpr int kRouteToGoalNpc = 3;

constexpr int kAttributeLevel = 103;
constexpr int kTaskDataTable = 18;
constexpr int kTaskIdKeySize = 4;
constexpr std::uint8_t kGoalTypeNpc = 2;
constexpr int kMapIdModulus = 10000;

constexpr int kActorTypeNpc = 5;
constexpr int kHintDistance = 500;
constexpr int kHintWindowCommand = 303;
constexpr int kNpcHintNearby = 2;

constexpr int kPlayerEffectPoint = 1;

// Task kinds with their own tooltip heads.
constexpr int kKindCounted = 2;
constexpr int kKindPractice = 5;
constexpr int kKindBorderGroup = 9;
constexpr int kKindRandomEntrance = 28;
constexpr int kGoalTextVariantTip = 6;
constexpr int kGoalSectionText = 9;

// The decimal number at the start of a text (leading blanks and a sign allowed), 0 without one;
// values beyond the int range give the nearest end of the range.
int LeadingInt(const char* pszText, const char** ppEnd = nullptr)
{
    char* pEnd = nullptr;
    const long long n = std::strtoll(pszText, &pEnd, 10);
    if (ppEnd != nullptr)
        *ppEnd = pEnd;
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<int>(n);
}

// (text, out, count) reads up to nCount comma-separated integers, the value of a navigation link
// ("x,y,a,b"); the numbers not present stay as they were. The count read. (Parsed by hand, not
// with a scan format, so that an out-of-range number is clamped instead of undefined.)
int ReadLinkNumbers(const char* pszText, int* anOut, int nCount)
{
    const char* p = pszText;
    int nRead = 0;
    while (nRead < nCount)
    {
        const char* pEnd = nullptr;
        const int n = LeadingInt(p, &pEnd);
        if (pEnd == p)
            break;
        anOut[nRead++] = n;
        p = pEnd;
        if (*p != ',')
            break;
        ++p;
    }
    return nRead;
}

// The text with the colour of every colour code ("/C" and two characters) set to 00.
std::string NeutraliseColours(std::string_view text)
{
    std::string out(TextHead(text, kTipTextSize - 1));
    for (std::size_t i = 0; i + 3 < out.size(); ++i)
        if (out[i] == '/' && out[i + 1] == 'C')
        {
            out[i + 2] = '0';
            out[i + 3] = '0';
            i += 3;
        }
    return out;
}

// The goal section of a task's text row, with neutral colours and its placeholders filled.
std::string GoalSectionTip(const CTaskResMgr& resMgr, const STaskText* pText, std::int32_t nTaskId)
{
    const char* pszSection = pText != nullptr ? pText->apszTexts[kGoalSectionText] : nullptr;
    const std::string strSection = NeutraliseColours(TextOf(pszSection));
    return CutText(TextOf(resMgr.FormatTaskText(strSection.c_str(), nTaskId, true, false)));
}

bool PlayerIsBeginner()
{
    IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
    return pPlayer != nullptr && pPlayer->GetAttribute(kAttributeLevel, 0) < 1;
}

// The name of a map from its record, empty without one.
std::string MapName(std::int32_t nMapId)
{
    const SMapRecord* pRecord = g_pDataTables != nullptr ? g_pDataTables->GetMapRecord(nMapId) : nullptr;
    if (pRecord == nullptr)
        return {};
    const CByteReader record(pRecord->bytes, SMapRecord::kSize);
    return std::string(record.Text(SMapRecord::kNameOffset, SMapRecord::kSize - SMapRecord::kNameOffset));
}

// The goal state of a row's goal entry, or null: only the entries in use are kept, so an entry's
// index is not its position among them when an earlier entry is unused.
const STaskGoalState* GoalOfEntry(const CTask& task, int nEntry)
{
    for (int i = 0; i < task.GetGoalCount(); ++i)
    {
        const STaskGoalState* pGoal = task.GetGoal(i);
        if (pGoal != nullptr && pGoal->nConfigIndex == nEntry)
            return pGoal;
    }
    return nullptr;
}

// The tip of a route to an NPC goal: the last goal of the log's tasks that names an NPC of the NPC
// table, printed with the route's target; empty when no task of the log has one.
std::string GoalNpcTip(const std::string& strTarget)
{
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    ITable* pTable = g_pDataTables != nullptr ? g_pDataTables->GetTable(kTaskDataTable) : nullptr;
    if (pTaskMgr == nullptr || pResMgr == nullptr || pTable == nullptr)
        return {};
    const char* pszFormat =
        PlayerIsBeginner() ? PLAIN_TEXT(txt::kNaviTipGoalBeginner) : PLAIN_TEXT(txt::kNaviTipGoal);
    std::string strTip;
    const int nLogCount = pTaskMgr->LogIds().Size();
    for (int nIndex = 0; nIndex < nLogCount; ++nIndex)
    {
        const CTask* pTask = pTaskMgr->GetLogTaskAt(nIndex);
        if (pTask == nullptr)
            continue;
        std::uint8_t key[kTaskIdKeySize] = {};
        CByteWriter(key, sizeof(key)).I32(pTask->GetId());
        const void* pRow = g_pDataTables->FindRow(kTaskDataTable, key, kTaskIdKeySize);
        if (pRow == nullptr)
            continue;
        const STaskConfig row(pRow, pTable->GetRowSize());
        for (int i = 0; i < STaskConfig::kGoalCount; ++i)
        {
            const STaskGoal goal = row.Goal(i);
            if (goal.nType != kGoalTypeNpc || pResMgr->FindNpcRow(goal.nKey) == nullptr)
                continue;
            const STaskGoalState* pState = GoalOfEntry(*pTask, i);
            strTip = FormatCapped(kTextValueMax, pszFormat, strTarget.c_str(),
                             pState != nullptr ? static_cast<int>(pState->nCurrent) : 0,
                             static_cast<int>(goal.nTarget), strTarget.c_str());
        }
    }
    return strTip;
}

// (NPC template id) true when the NPC has a task to offer or to take back: a row of its tasks whose
// task is available or has its goals complete.
bool NpcHasTaskForPlayer(std::int32_t nNpcId)
{
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    if (pResMgr == nullptr || pTaskMgr == nullptr)
        return false;
    std::vector<const STaskConfig*> rows;
    pResMgr->CollectNpcTasks(rows, nNpcId);
    for (const STaskConfig* pRow : rows)
    {
        const CTask* pTask = pRow != nullptr ? pTaskMgr->FindTask(pRow->TaskId()) : nullptr;
        if (pTask != nullptr && (pTask->GetState() == TS_AVAILABLE || pTask->GetState() == TS_GOALS_COMPLETE))
            return true;
    }
    return false;
}
} // namespace

void CTaskUILogic::ParseLinkTag(const char* pszTag, char* pszKey, std::size_t nKeySize, char* pszValue,
                                std::size_t nValueSize)
{
    if (pszKey != nullptr && nKeySize > 0)
        std::memset(pszKey, 0, nKeySize);
    if (pszValue != nullptr && nValueSize > 0)
        std::memset(pszValue, 0, nValueSize);
    if (pszTag == nullptr)
        return;
    std::string_view tag(pszTag);
    tag.remove_prefix(tag.size() < 2 ? tag.size() : 2);
    const std::size_t nEquals = tag.find('=');
    const std::string_view key = tag.substr(0, nEquals);
    std::string_view value;
    if (nEquals != std::string_view::npos)
    {
        value = tag.substr(nEquals + 1);
        value = value.substr(0, value.find('>'));
    }
    CopyText(pszKey, nKeySize, key);
    CopyText(pszValue, nValueSize, value);
}

int CTaskUILogic::OnLinkHover(void* pRecord, void*)
{
    const CHookRecord record(pRecord, ui_link::kSize);
    const std::int32_t nState = record.I32(ui_link::kState);
    CTaskUILogic* pLogic = GetSingleton();
    if (nState != 0 && pLogic != nullptr && !record.IsNull())
    {
        const std::string strTag(record.Text(ui_link::kText, ui_link::kTextSize));
        char szKey[kHoverFieldSize];
        char szValue[kHoverFieldSize];
        ParseLinkTag(strTag.c_str(), szKey, sizeof(szKey), szValue, sizeof(szValue));
        pLogic->ShowTaskLinkTip(szKey, szValue, nState);
    }
    if (g_pUIModule != nullptr)
        g_pUIModule->FireUIEvent(UIE_CHECK_CLOSE_PP_TIPS, PLAIN_TEXT(txt::kLinkEventFormat),
                                 PLAIN_TEXT(txt::kLinkTipCloseArg));
    return 0;
}

void CTaskUILogic::ShowTaskLinkTip(const char* pszKey, const char* pszValue, std::int32_t nLinkState)
{
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    if (pResMgr == nullptr || pszKey == nullptr || pszValue == nullptr ||
        std::strcmp(pszKey, PLAIN_TEXT(txt::kTaskLinkKey)) != 0 || nLinkState != kLinkStateOpen || pszValue[0] == '\0')
        return;
    const std::int32_t nTaskId = LeadingInt(pszValue);
    const STaskText* pText = pResMgr->FindTaskText(nTaskId);
    std::string strHead = PLAIN_TEXT(txt::kTaskLinkTipDefault);

    const STaskConfig* pRow = pResMgr->FindTaskConfig(nTaskId);
    CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    const CTask* pTask = pRow != nullptr && pTaskMgr != nullptr ? pTaskMgr->FindTask(pRow->TaskId()) : nullptr;
    if (pTask == nullptr)
        return;

    const int nKind = pRow->Kind();
    if (nKind == kKindPractice || nKind == kKindRandomEntrance)
    {
        CQuestor* pQuestor = CQuestor::GetSingleton();
        const char* pszInfo = pQuestor != nullptr ? pQuestor->FormatSpecialTaskInfo(nTaskId) : nullptr;
        if (pszInfo != nullptr && pszInfo[0] != '\0')
            strHead = CutText(pszInfo);
    }
    else if (nKind == kKindBorderGroup)
    {
        const std::string strGoals = GoalSectionTip(*pResMgr, pText, nTaskId);
        strHead = FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kTaskLinkTipKind9Format), TaskIdDigitText(nTaskId),
                               strGoals.c_str());
    }
    else
    {
        const char* pszGoal = pTask->UsesSubGoals() ? pResMgr->FormatGoalText(nTaskId, pTask->GetSubId(),
                                                                              pTask->GetSubTextId(), kGoalTextVariantTip)
                                                    : nullptr;
        strHead = pszGoal != nullptr && pszGoal[0] != '\0' ? CutText(pszGoal) : GoalSectionTip(*pResMgr, pText, nTaskId);
    }

    std::string strTip;
    if (nKind == kKindCounted)
    {
        const CTask* pCounted = pTaskMgr->FindTask(nTaskId);
        if (pCounted == nullptr)
            return;
        strTip = FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kTaskLinkTipDoneFormat), pCounted->GetDoneCount());
    }
    strTip += TextOf(ReplaceAll(strHead.c_str(), PLAIN_TEXT(txt::kTaskLinkTipLineToken),
                                PLAIN_TEXT(txt::kTaskLinkTipLineBreak)));
    strTip = CutText(strTip);

    char szEscaped[kTipTextSize];
    EscapeText(szEscaped, sizeof(szEscaped), strTip.c_str());
    if (g_pUIModule != nullptr)
        g_pUIModule->FireUIEvent(UIE_OPEN_TASK_TRACE_TIP, PLAIN_TEXT(txt::kTaskLinkTipEventFormat),
                                 static_cast<int>(nTaskId), szEscaped);
}

int CTaskUILogic::OnLinkClick(void* pRecord, void*)
{
    CTaskUILogic* pLogic = GetSingleton();
    if (g_pUIModule == nullptr || pRecord == nullptr || pLogic == nullptr)
        return 0;
    const CHookRecord record(pRecord, ui_link::kSize);
    const std::string strTag(record.Text(ui_link::kText, ui_link::kTextSize));
    char szKey[kClickFieldSize];
    char szValue[kClickFieldSize];
    ParseLinkTag(strTag.c_str(), szKey, sizeof(szKey), szValue, sizeof(szValue));
    if (szKey[0] == '\0' || szValue[0] == '\0' || std::strcmp(szKey, PLAIN_TEXT(txt::kNaviLinkKey)) != 0)
        return 0;
    // A navigation link to a place ("-1,-1,...") shows the navigation tip; any other is the host's.
    int anNumbers[4] = {};
    ReadLinkNumbers(szValue, anNumbers, 4);
    if (anNumbers[0] != -1 || anNumbers[1] != -1)
        return 0;
    g_pUIModule->FireUIEvent(UIE_SHOW_CURSOR_TIPS, PLAIN_TEXT(txt::kLinkEventFormat), pLogic->m_szNaviTip);
    return 1;
}

void CTaskUILogic::UpdateNaviLine(const void* pRoute, std::int32_t nMapId)
{
    if (pRoute == nullptr)
        return;
    const CByteReader route(pRoute, SNaviRoute::kSize);
    const bool bBeginner = PlayerIsBeginner();
    CopyText(m_szNaviHeader, sizeof(m_szNaviHeader),
             FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kNaviHeaderFormat),
                     bBeginner ? PLAIN_TEXT(txt::kNaviHeaderBeginner) : PLAIN_TEXT(txt::kNaviHeaderNormal)));
    std::memset(m_szNaviTip, 0, sizeof(m_szNaviTip));

    const std::string strTarget(route.Text(kRouteText, SNaviRoute::kSize - kRouteText));
    const int nX = route.I32(kRouteX) / 100;
    const int nY = route.I32(kRouteY) / 100;
    const std::int32_t nKind = route.I32(kRouteKind);
    if (nKind == kRouteToPlace || nKind == kRouteToNpc)
    {
        if (nMapId == 0)
            nMapId = g_pActorMgr != nullptr ? g_pActorMgr->GetCurrentMapId() % kMapIdModulus : 0;
        const std::string strMap = MapName(nMapId);
        const std::string strTip =
            nKind == kRouteToPlace
                ? FormatCapped(kTextValueMax, PLAIN_TEXT(txt::kNaviTipPlace), strMap.c_str(), nX, nY)
                : FormatCapped(kTextValueMax, bBeginner ? PLAIN_TEXT(txt::kNaviTipNpcBeginner) : PLAIN_TEXT(txt::kNaviTipNpc),
                          strTarget.c_str(), strMap.c_str(), nX, nY, strTarget.c_str());
        CopyText(m_szNaviTip, sizeof(m_szNaviTip), strTip);
    }
    else if (nKind == kRouteToGoalNpc)
    {
        CopyText(m_szNaviTip, sizeof(m_szNaviTip), GoalNpcTip(strTarget));
    }
    if (m_bNaviLineShown)
        FireEmptyUIEvent(UIE_UPDATE_TASK_TRACE_CONTI_NEXT_LIST);
}

void CTaskUILogic::ShowNaviLine(bool bShown)
{
    m_bNaviLineShown = bShown;
    if (!bShown)
    {
        std::memset(m_szNaviHeader, 0, sizeof(m_szNaviHeader));
        std::memset(m_szNaviTip, 0, sizeof(m_szNaviTip));
    }
    FireEmptyUIEvent(UIE_UPDATE_TASK_TRACE_CONTI_NEXT_LIST);
}

void CTaskUILogic::CheckTargetNpcHint()
{
    if (g_pActorMgr == nullptr || g_pNpcDialogModule == nullptr)
        return;
    IActor* pNpc = g_pActorMgr->GetActor(g_pNpcDialogModule->GetCurrentNpcId());
    IActor* pPlayer = g_pActorMgr->GetPlayer();
    if (pNpc == nullptr || pPlayer == nullptr || pNpc->GetType() != kActorTypeNpc || pNpc->GetBlockFlag() != 0)
        return;
    const std::int32_t nTemplateId = pNpc->GetTemplateId();
    if (!NpcHasTaskForPlayer(nTemplateId))
        return;
    // The distance in double precision: the squares of far-apart positions do not fit an int.
    const SActorPosition npcAt = pNpc->GetPosition();
    const SActorPosition playerAt = pPlayer->GetPosition();
    const double dDx = static_cast<double>(npcAt.nX) - static_cast<double>(playerAt.nX);
    const double dDy = static_cast<double>(npcAt.nY) - static_cast<double>(playerAt.nY);
    if (static_cast<long long>(std::sqrt(dDx * dDx + dDy * dDy)) > kHintDistance)
        return;
    if (IWindow* pWindow = g_pUIModule != nullptr ? g_pUIModule->FindWindow(PLAIN_TEXT(txt::kNpcHintWindow)) : nullptr)
    {
        SWidgetCommand command;
        command.nCmd = kHintWindowCommand;
        command.nParam = 0;
        command.dValue = 1.0;
        pWindow->Command(&command);
    }
    if (CQuestor* pQuestor = CQuestor::GetSingleton())
        pQuestor->PostEvent(EC_NPC, kNpcHintNearby, nTemplateId, 0, 0, 0, 0);
}

int CTaskUILogic::LuaPlayPlayerEffect(lua_State*)
{
    IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
    if (pPlayer == nullptr || g_pEffectFactory == nullptr)
        return 0;
    IEffect* pEffect = g_pEffectFactory->Create(PLAIN_TEXT(txt::kPlayerEffectFile), 0, -1, 0.0f, 0, 100);
    if (pEffect == nullptr)
        return 0;
    IActorModel* pModel = pPlayer->GetModel();
    IAttachPoint* pPoint = pModel != nullptr ? pModel->GetAttachPoint(kPlayerEffectPoint, 0, 0, 0) : nullptr;
    // The attachment takes the effect over; an effect that was not attached is ours to free.
    if (g_pEffectAttach == nullptr || pPoint == nullptr || g_pEffectAttach->Attach(pEffect, pPoint) == -1)
        pEffect->Release();
    return 0;
}

int CTaskUILogic::LuaSetAutoOpenTrace(lua_State* L)
{
    CTaskUILogic* pLogic = GetSingleton();
    if (L == nullptr || pLogic == nullptr)
        return 0;
    // Only the number 0 turns the option off; anything else (0.5 too, or no number) turns it on.
    pLogic->m_bAutoOpenTrace = !(lua_isnumber(L, 1) != 0 && lua_tonumber(L, 1) == 0.0);
    return 0;
}

int CTaskUILogic::LuaCheckGuidance(lua_State* L)
{
    CQuestor* pQuestor = CQuestor::GetSingleton();
    if (L == nullptr || pQuestor == nullptr)
        return 0;
    pQuestor->CheckBagForGuidance(ScriptNumberToInt(lua_tonumber(L, 1)));
    return 0;
}

int CTaskUILogic::LuaItemCommand(lua_State* L)
{
    if (L == nullptr || g_pItemModule == nullptr)
        return 0;
    g_pItemModule->ItemCommand(1, ScriptNumberToInt(lua_tonumber(L, 1)), 0);
    return 0;
}
