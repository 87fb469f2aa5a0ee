// The module object's services that the host does not see: the info texts of special tasks with
// configuration formats that try to misuse their arguments, the practice note, the window select
// script function, and what the handlers leave in the network logic and the window logic. Run
// through a started CQuestor without loading the library.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "HostModuleNames.h"
#include "HostTableNames.h"
#include "Core/Questor.h"
#include "ReferenceHost.h"
#include "ReplyBuilder.h"
#include "RowBuilder.h"
#include "Tasks/TaskMgr.h"
#include "Server/TaskNetworkLogic.h"
#include "Windows/TaskUILogic.h"

namespace
{
// The kind data of the cycle record: name id at 17, map id at 21, position in hundredths at 23 and 27.
ByteVector KindData(std::int32_t nNameId, std::uint16_t nMapId, std::int32_t nX, std::int32_t nY)
{
    CRowBuilder data(kTaskCycleKindDataSize);
    data.I32(17, nNameId).I16(21, static_cast<std::int16_t>(nMapId)).I32(23, nX).I32(27, nY);
    return data.Bytes();
}

class QuestorServicesTest : public ::testing::Test
{
protected:
    QuestorServicesTest()
    {
        m_Questor.Init(&m_Host.Kernel(), &m_Host.ModuleManager());
        m_Host.ModuleManager().Register("Questor", &m_Questor);
        m_Host.DataTables().SetMapName(5, "Town");
        m_Host.DataTables().SetName(77, "Bob");
    }
    CTaskConfigBuilder& Row(std::int32_t nTaskId, std::int8_t nKind)
    {
        m_Rows.emplace_back(nTaskId, nKind);
        return m_Rows.back();
    }
    void Start()
    {
        auto pTasks = std::make_shared<CHostTable>(kTaskConfigRowSize);
        for (const CTaskConfigBuilder& row : m_Rows)
            pTasks->AddRow(row.Bytes());
        m_Host.Tables().SetTable(kTableTaskConfig, pTasks);
        m_Questor.OnInit(nullptr);
    }
    int Raise(int nCategory, int nId, std::intptr_t p1 = 0, std::intptr_t p2 = 0, std::intptr_t p3 = 0,
              std::intptr_t p4 = 0)
    {
        SModuleEvent event{0, nCategory, nId, p1, p2, p3, p4, 0};
        return m_Questor.OnEvent(&event);
    }
    int ServerMessage(int nType, const ByteVector& payload)
    {
        return Raise(2700, nType, 0, reinterpret_cast<std::intptr_t>(payload.data()),
                     static_cast<std::intptr_t>(payload.size()));
    }
    // The server accepts the task with the kind data in its cycle record.
    void Accept(std::int32_t nTaskId, std::uint8_t nKind, const ByteVector& kindData)
    {
        STaskReplyHead head;
        head.nTaskId = nTaskId;
        STaskStateFields state;
        state.nTaskId = nTaskId;
        STaskCycleFields cycle;
        cycle.nTaskId = nTaskId;
        cycle.nKind = nKind;
        cycle.kindData = kindData;
        ServerMessage(30, BuildAcceptedReply(head, state, cycle));
    }
    static std::string Text(const char* psz) { return psz != nullptr ? psz : "(null)"; }

    CReferenceHost m_Host;
    std::deque<CTaskConfigBuilder> m_Rows;
    CQuestor m_Questor;
};
} // namespace

TEST_F(QuestorServicesTest, TheKind28InfoFormatTakesOnlyTheConversionsOfItsArguments)
{
    const std::string strLongName(2000, 'n');
    m_Host.DataTables().SetName(78, strLongName);
    struct SCase
    {
        const char* pszFormat;
        std::int32_t nNameId;
        std::string strExpected;
    };
    const SCase cases[] = {
        {"%s(%d,%d) %s/%s", 77, "Town(12,-5) Bob/Bob"},  // hundredths, divided toward zero
        {"%n%x%p%08X", 77, "%n%x%p%08X"},                 // nothing writes or reads through an argument
        {"%s%s%s", 77, "Town%s%s"},                       // a text conversion where an int comes
        {"%d%s", 77, "%dTown"},
        {"%s%d%d%s%s%s%s%d", 77, "Town12-5BobBob%s%s%d"},  // more conversions than arguments
        {"100%% %", 77, "100% %"},
        {"%s%d%d%s%s", 78, "Town12-5" + strLongName.substr(0, 1279 - 8)},  // cut to 1279 characters
    };
    std::int32_t nTaskId = 100;
    for (const SCase& c : cases)
        Row(nTaskId++, 28).InfoFormat(c.pszFormat);
    Start();
    nTaskId = 100;
    for (const SCase& c : cases)
    {
        Accept(nTaskId, 28, KindData(c.nNameId, 5, 1234, -567));
        EXPECT_EQ(Text(m_Questor.FormatSpecialTaskInfo(nTaskId)), c.strExpected) << c.pszFormat;
        ++nTaskId;
    }
}

TEST_F(QuestorServicesTest, SpecialTaskInfoNeedsTheKindTheMapAndTheName)
{
    Row(1, 28).InfoFormat("%s");
    Row(2, 28).InfoFormat("%s");
    Row(3, 28).InfoFormat("%s");
    Row(4, 1).InfoFormat("%s");
    Row(5, 5);
    Start();
    Accept(1, 28, KindData(77, 6, 0, 0));  // no map 6
    Accept(2, 28, KindData(79, 5, 0, 0));  // no name 79
    Accept(4, 28, KindData(77, 5, 0, 0));
    EXPECT_EQ(m_Questor.FormatSpecialTaskInfo(1), nullptr);
    EXPECT_EQ(m_Questor.FormatSpecialTaskInfo(2), nullptr);
    EXPECT_EQ(Text(m_Questor.FormatSpecialTaskInfo(3)), "(null)");  // its kind data is zero: map 0
    EXPECT_EQ(m_Questor.FormatSpecialTaskInfo(4), nullptr);         // not kind 28
    EXPECT_EQ(m_Questor.FormatSpecialTaskInfo(404), nullptr);
    // The practice task's info uses the module's own format; its note is for practice tasks only.
    Accept(5, 5, KindData(77, 5, 1234, -567));
    EXPECT_EQ(Text(m_Questor.FormatSpecialTaskInfo(5)), Utf8ToGbk("前往Town(12,-5)寻找Bob，Bob正在等你"));
    EXPECT_EQ(Text(m_Questor.GetPracticeNote(5)), Utf8ToGbk("修行任务需要三人以上的队伍"));
    EXPECT_EQ(m_Questor.GetPracticeNote(1), nullptr);
    EXPECT_TRUE(IsRandomEntranceTask(&m_Questor, 1));
    EXPECT_FALSE(IsRandomEntranceTask(&m_Questor, 5));
    EXPECT_FALSE(IsRandomEntranceTask(&m_Questor, 404));
    EXPECT_FALSE(IsRandomEntranceTask(nullptr, 1));
    EXPECT_EQ(CountOfferedTasks(), m_Questor.GetTaskMgr()->OfferIds().Size());
}

TEST_F(QuestorServicesTest, TheWindowSelectTakesTheWindowOfTheScriptNumberPlusOne)
{
    Start();
    m_Host.UI().SetOnlyKnownWindows(true);
    const double dInf = std::numeric_limits<double>::infinity();
    struct SCase
    {
        double dArgument;
        const char* pszWindow;
    };
    const SCase cases[] = {
        {2.0, "TaskAwardItem3"},
        {2.7, "TaskAwardItem3"},  // 3.7 truncated
        {-1.0, "TaskAwardItem0"},
        {std::nan(""), "TaskAwardItem0"},
        {dInf, "TaskAwardItem2147483647"},
        {-dInf, "TaskAwardItem-2147483648"},
        {1e300, "TaskAwardItem2147483647"},
    };
    for (const SCase& c : cases)
    {
        CHostWindow* pWindow = m_Host.UI().AddWindow(c.pszWindow);
        m_Questor.GetUILogic()->m_nChosenRewardItem = 0;
        EXPECT_TRUE(m_Host.UI().CallScriptFunction("lua_SelectTaskWindow", {c.dArgument}).empty()) << c.pszWindow;
        EXPECT_EQ(m_Questor.GetUILogic()->m_nChosenRewardItem, static_cast<std::int32_t>(pWindow->GetHandle()))
            << c.pszWindow;
    }
    // A window with handle 0, or none, leaves the choice.
    m_Host.UI().AddWindow("TaskAwardItem9")->SetHandle(0);
    m_Questor.GetUILogic()->m_nChosenRewardItem = 5;
    m_Host.UI().CallScriptFunction("lua_SelectTaskWindow", {8.0});
    m_Host.UI().CallScriptFunction("lua_SelectTaskWindow", {41.0});
    EXPECT_EQ(m_Questor.GetUILogic()->m_nChosenRewardItem, 5);
}

TEST_F(QuestorServicesTest, AnActorThatLeftTakesItsGuideMarkersWithIt)
{
    Start();
    SNpcAppearFields npc;
    npc.nHandle = 55;
    npc.nTemplateId = 49000101;
    ServerMessage(16, BuildNpcAppearMsg(npc));
    CTaskNetworkLogic* pNetLogic = m_Questor.GetNetLogic();
    ASSERT_NE(pNetLogic, nullptr);
    ASSERT_EQ(pNetLogic->m_hNpcA, 55);
    const std::int32_t nOther = 56;
    EXPECT_EQ(Raise(2600, 1156, 0, reinterpret_cast<std::intptr_t>(&nOther)), 0);
    EXPECT_EQ(pNetLogic->m_hNpcA, 55);
    EXPECT_EQ(Raise(2600, 1156, 0, 0), 0);  // no handle
    const std::int32_t nGone = 55;
    EXPECT_EQ(Raise(2600, 1156, 0, reinterpret_cast<std::intptr_t>(&nGone)), 0);
    EXPECT_EQ(pNetLogic->m_hNpcA, -1);
    EXPECT_EQ(pNetLogic->m_pMarkA1, nullptr);
    EXPECT_EQ(pNetLogic->m_pMarkA2, nullptr);
}

TEST_F(QuestorServicesTest, AutoNavigationSwitchesTheNavigationLineOfTheWindowLogic)
{
    Start();
    m_Host.InstallAutoNaviModule();
    SNaviRoute route;
    route.bytes[0] = 2;
    m_Host.AutoNavi().SetRoute(route);
    CTaskUILogic* pUILogic = m_Questor.GetUILogic();
    ASSERT_NE(pUILogic, nullptr);
    EXPECT_EQ(Raise(4000, 15, 1001, 2, 3, 4), 0);
    EXPECT_TRUE(pUILogic->m_bNaviLineShown);
    pUILogic->m_szNaviTip[0] = 'x';
    pUILogic->m_szNaviHeader[CTaskUILogic::kNaviTextSize - 1] = 'y';
    EXPECT_EQ(Raise(4000, 14, 0, 0, 2, 0), 0);
    EXPECT_FALSE(pUILogic->m_bNaviLineShown);
    EXPECT_EQ(pUILogic->m_szNaviTip[0], '\0');
    EXPECT_EQ(pUILogic->m_szNaviHeader[CTaskUILogic::kNaviTextSize - 1], '\0');
    // Without the module the line stays as it was.
    m_Host.RemoveModule(kHostModuleAutoNavi);
    EXPECT_EQ(Raise(4000, 15, 1001, 2, 3, 4), 1);
    EXPECT_FALSE(pUILogic->m_bNaviLineShown);
}
