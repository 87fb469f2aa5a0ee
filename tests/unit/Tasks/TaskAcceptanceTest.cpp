// The task acceptance check: every rule of the row against the player and the host, as a table of
// cases, and the parts of the world whose absence refuses.
#include <gtest/gtest.h>

#include <functional>

#include "HostModuleNames.h"
#include "ModuleFixture.h"

namespace
{
// Checks when the manager accepts a task, by giving CanAcceptTask rows with one rule at a time and
// a host whose values meet or miss that rule. In the rule table each case has a task of its own,
// and the rows are all added before Build, since tasks exist after it. Host and player are shared,
// so ResetWorld runs before each case's world change. The other tests take host modules away, swap
// the configuration under a running manager and put tasks of kind 9 into different states. A
// result of 1 accepts and 0 refuses.
class TaskAcceptanceTest : public CModuleFixture
{
protected:
    // Counts from kNewYear2013, so 12:00 is that constant plus 43200 seconds. The cases' world
    // functions receive just the host and cannot call this member, which is why they write the
    // same sum out.
    void SetTime(int nHour, int nMinute) { m_Host.Time().SetServerTime(kNewYear2013 + nHour * 3600 + nMinute * 60); }
    // The host as every case starts from.
    void ResetWorld()
    {
        // One host and one player serve all the cases, so whatever a case's world function changes
        // has to be put back here. A new case that touches another value needs a line for it, or
        // its change leaks into the cases after it.
        CHostActor& player = m_Host.Actors().Player();
        player.SetLevel(50);
        player.SetJob(0);
        player.SetBranch(0);
        player.SetConditions(0, 0, 0);
        player.SetAttribute(12, 0);
        // Conditions 6 and 7 are tested through byte 5 of the record and condition 8 through byte
        // 6, so both start at zero.
        player.SetConditionRecordByte(5, 0);
        player.SetConditionRecordByte(6, 0);
        player.SetHasConditionRecord(true);
        m_Host.Net().SetGateFlag(true);
        m_Host.PlayerValues().SetValue(77, 0);
        m_Host.Items().SetItemCount(1000123, 0);
        m_Host.Condition().SetValue(0);
        m_Host.Condition().SetHasObject(true);
        SetTime(12, 0);
    }
};

// One line of the rule table: a row's rule, the change to the host it is judged against, and the
// answer. The two last fields have defaults, so a case names them just when it departs from the
// usual call.
struct SRuleCase
{
    const char* pszName;
    // Runs before Build, while the row is still being put together; the world function runs later,
    // right before the check.
    std::function<void(CTaskConfigBuilder&)> row;
    std::function<void(CReferenceHost&)> world;
    int nExpected;
    // With 0 the level bounds are skipped: the player of level 50 passes a minimum of 51 and a
    // maximum of 49.
    int nLevelCheck = 1;
    // An id counted as done on top of the finished tasks: "5,6" passes with 6 finished and 5 given
    // here. The default -1 adds none of the ids used in the table.
    int nExtraDone = -1;
};

// For cases judged against the values of ResetWorld as they are.
void Nothing(CReferenceHost&) {}
CHostActor& Player(CReferenceHost& host)
{
    return host.Actors().Player();
}
} // namespace

TEST_F(TaskAcceptanceTest, EveryRuleOfTheRow)
{
    using R = CTaskConfigBuilder;
    using H = CReferenceHost;
    // The position in the table sets the task id, the first case being 100. Task 6 is finished and
    // task 5 is not, so "|5,6" passes and "5,6" does not. An empty any-of list refuses while an
    // empty all-of list passes. Window bounds are hour times 100 plus minute: 800 is 8:00. The
    // value 1LL << 40 has its low 32 bits clear, so it counts as set just when read in full width.
    // A required 200 reads as -56, which a branch of -56 meets and a job of 200 does not.
    const SRuleCase cases[] = {
        {"no rule", [](R&) {}, Nothing, 1},
        {"gate closed", [](R& r) { r.NetworkGate(1); }, [](H& h) { h.Net().SetGateFlag(false); }, 0},
        {"gate open", [](R& r) { r.NetworkGate(1); }, Nothing, 1},
        {"counter limit 0", [](R& r) { r.Counter(3, 0); }, Nothing, 0},
        {"counter room left", [](R& r) { r.Counter(3, 1); }, Nothing, 1},
        {"trigger below", [](R& r) { r.Trigger(77, 3); }, [](H& h) { h.PlayerValues().SetValue(77, 2); }, 0},
        {"trigger reached", [](R& r) { r.Trigger(77, 3); }, [](H& h) { h.PlayerValues().SetValue(77, 3); }, 1},
        {"trigger without minimum", [](R& r) { r.Trigger(77, 0); }, Nothing, 1},
        {"prerequisites empty", [](R& r) { r.Prerequisites(""); }, Nothing, 1},
        {"no-prerequisite marker", [](R& r) { r.Prerequisites("0"); }, Nothing, 1},
        {"any-of without ids", [](R& r) { r.Prerequisites("|"); }, Nothing, 0},
        {"any-of, one done", [](R& r) { r.Prerequisites("|5,6"); }, Nothing, 1},
        {"any-of, none done", [](R& r) { r.Prerequisites("|5,7"); }, Nothing, 0},
        {"all-of, one missing", [](R& r) { r.Prerequisites("5,6"); }, Nothing, 0},
        {"all-of, extra done id", [](R& r) { r.Prerequisites("5,6"); }, Nothing, 1, 1, 5},
        {"all-of without ids", [](R& r) { r.Prerequisites(","); }, Nothing, 1},
        {"all-of, long list, all done", [](R& r) { r.Prerequisites("6,6,6,6,6,6"); }, Nothing, 1},
        {"all-of, long list, last missing", [](R& r) { r.Prerequisites("6,6,6,6,6,5"); }, Nothing, 0},
        {"any-of, long list, last done", [](R& r) { r.Prerequisites("|5,5,5,5,5,6"); }, Nothing, 1},
        {"cond 1 p6, zero", [](R& r) { r.Condition(1, 6); }, Nothing, 0},
        {"cond 1 p6, any non-zero", [](R& r) { r.Condition(1, 6); }, [](H& h) { Player(h).SetConditions(-4, 0, 0); }, 1},
        {"cond 1 p0, anything", [](R& r) { r.Condition(1, 0); }, [](H& h) { Player(h).SetConditions(9, 0, 0); }, 1},
        {"cond 1 p2, equal", [](R& r) { r.Condition(1, 2); }, [](H& h) { Player(h).SetConditions(2, 0, 0); }, 1},
        {"cond 1 p2, other", [](R& r) { r.Condition(1, 2); }, [](H& h) { Player(h).SetConditions(3, 0, 0); }, 0},
        {"cond 2 below", [](R& r) { r.Condition(2, 5); }, [](H& h) { Player(h).SetConditions(0, 4, 0); }, 0},
        {"cond 2 reached", [](R& r) { r.Condition(2, 5); }, [](H& h) { Player(h).SetConditions(0, 5, 0); }, 1},
        {"cond 3 p0", [](R& r) { r.Condition(3, 0); }, Nothing, 1},
        {"cond 3 p1, zero", [](R& r) { r.Condition(3, 1); }, Nothing, 0},
        {"cond 3 p1, positive", [](R& r) { r.Condition(3, 1); }, [](H& h) { Player(h).SetConditions(0, 0, 1); }, 1},
        {"cond 4 zero", [](R& r) { r.Condition(4, 0); }, Nothing, 1},
        {"cond 4 set", [](R& r) { r.Condition(4, 0); }, [](H& h) { Player(h).SetConditions(0, 1, 0); }, 0},
        {"cond 5 value 0", [](R& r) { r.Condition(5, 0); }, Nothing, 0},
        {"cond 5 value set", [](R& r) { r.Condition(5, 0); }, [](H& h) { h.Condition().SetValue(1LL << 40); }, 1},
        {"cond 5 no object", [](R& r) { r.Condition(5, 0); }, [](H& h) { h.Condition().SetHasObject(false); }, 1},
        {"cond 6 below", [](R& r) { r.Condition(6, 3); }, [](H& h) { Player(h).SetConditionRecordByte(5, 2); }, 0},
        {"cond 6 reached", [](R& r) { r.Condition(6, 3); }, [](H& h) { Player(h).SetConditionRecordByte(5, 200); }, 1},
        {"cond 6 no record", [](R& r) { r.Condition(6, 3); }, [](H& h) { Player(h).SetHasConditionRecord(false); }, 1},
        {"cond 7 zero", [](R& r) { r.Condition(7, 0); }, Nothing, 1},
        {"cond 7 set", [](R& r) { r.Condition(7, 0); }, [](H& h) { Player(h).SetConditionRecordByte(5, 1); }, 0},
        {"cond 8 zero", [](R& r) { r.Condition(8, 0); }, Nothing, 0},
        {"cond 8 set", [](R& r) { r.Condition(8, 0); }, [](H& h) { Player(h).SetConditionRecordByte(6, 1); }, 1},
        {"cond 9 zero", [](R& r) { r.Condition(9, 0); }, Nothing, 1},
        {"cond 9 negative", [](R& r) { r.Condition(9, 0); }, [](H& h) { Player(h).SetConditions(0, 0, -1); }, 1},
        {"cond 9 positive", [](R& r) { r.Condition(9, 0); }, [](H& h) { Player(h).SetConditions(0, 0, 1); }, 0},
        {"cond 10 unknown", [](R& r) { r.Condition(10, 0); }, Nothing, 1},
        {"window inside", [](R& r) { r.TimeWindow(800, 2200); }, Nothing, 1},
        {"window before", [](R& r) { r.TimeWindow(800, 2200); }, [](H& h) { h.Time().SetServerTime(kNewYear2013 + 7 * 3600 + 59 * 60); }, 0},
        {"window at start", [](R& r) { r.TimeWindow(800, 2200); }, [](H& h) { h.Time().SetServerTime(kNewYear2013 + 8 * 3600); }, 1},
        {"window at end", [](R& r) { r.TimeWindow(800, 2200); }, [](H& h) { h.Time().SetServerTime(kNewYear2013 + 22 * 3600); }, 1},
        {"window after", [](R& r) { r.TimeWindow(800, 2200); }, [](H& h) { h.Time().SetServerTime(kNewYear2013 + 22 * 3600 + 60); }, 0},
        {"window start only", [](R& r) { r.TimeWindow(800, 0); }, [](H& h) { h.Time().SetServerTime(kNewYear2013 + 23 * 3600); }, 1},
        {"window end only", [](R& r) { r.TimeWindow(0, 2200); }, [](H& h) { h.Time().SetServerTime(kNewYear2013 + 60); }, 1},
        // A start after the end: a window across midnight, both ends inside.
        {"overnight, midday", [](R& r) { r.TimeWindow(2200, 200); }, Nothing, 0},
        {"overnight, before start", [](R& r) { r.TimeWindow(2200, 200); }, [](H& h) { h.Time().SetServerTime(kNewYear2013 + 21 * 3600 + 59 * 60); }, 0},
        {"overnight, at start", [](R& r) { r.TimeWindow(2200, 200); }, [](H& h) { h.Time().SetServerTime(kNewYear2013 + 22 * 3600); }, 1},
        {"overnight, before midnight", [](R& r) { r.TimeWindow(2200, 200); }, [](H& h) { h.Time().SetServerTime(kNewYear2013 + 23 * 3600 + 59 * 60); }, 1},
        {"overnight, after midnight", [](R& r) { r.TimeWindow(2200, 200); }, [](H& h) { h.Time().SetServerTime(kNewYear2013 + 3600); }, 1},
        {"overnight, at end", [](R& r) { r.TimeWindow(2200, 200); }, [](H& h) { h.Time().SetServerTime(kNewYear2013 + 2 * 3600); }, 1},
        {"overnight, after end", [](R& r) { r.TimeWindow(2200, 200); }, [](H& h) { h.Time().SetServerTime(kNewYear2013 + 2 * 3600 + 60); }, 0},
        {"level inside", [](R& r) { r.MinLevel(10).MaxLevel(60); }, Nothing, 1},
        {"level below", [](R& r) { r.MinLevel(51); }, Nothing, 0},
        {"level above", [](R& r) { r.MaxLevel(49); }, Nothing, 0},
        {"level not checked", [](R& r) { r.MinLevel(51).MaxLevel(49); }, Nothing, 1, 0},
        {"level bounds of 0 or below", [](R& r) { r.MinLevel(0).MaxLevel(-1); }, Nothing, 1},
        {"branch equal", [](R& r) { r.RequiredBranch(3); }, [](H& h) { Player(h).SetBranch(3); }, 1},
        {"branch other", [](R& r) { r.RequiredBranch(3); }, [](H& h) { Player(h).SetBranch(2); }, 0},
        {"branch as signed byte", [](R& r) { r.RequiredBranch(200); }, [](H& h) { Player(h).SetBranch(-56); }, 1},
        {"job equal", [](R& r) { r.RequiredJob(4); }, [](H& h) { Player(h).SetJob(4); }, 1},
        {"job other", [](R& r) { r.RequiredJob(4); }, Nothing, 0},
        {"job as signed byte", [](R& r) { r.RequiredJob(200); }, [](H& h) { Player(h).SetJob(200); }, 0},
        {"item short", [](R& r) { r.RequiredItem(1000123, 4); }, [](H& h) { h.Items().SetItemCount(1000123, 3); }, 0},
        {"item enough", [](R& r) { r.RequiredItem(1000123, 4); }, [](H& h) { h.Items().SetItemCount(1000123, 4); }, 1},
        {"item count 0", [](R& r) { r.RequiredItem(1000123, 0); }, Nothing, 1},
        {"attribute below", [](R& r) { r.RequiredAttribute(12, 5); }, [](H& h) { Player(h).SetAttribute(12, 4); }, 0},
        {"attribute reached", [](R& r) { r.RequiredAttribute(12, 5); }, [](H& h) { Player(h).SetAttribute(12, 5); }, 1},
        {"attribute minimum 0", [](R& r) { r.RequiredAttribute(12, 0); }, Nothing, 1},
    };
    // The prerequisite lists name tasks 5 and 6, so they need rows too. Id 7 in "|5,7" has none
    // and counts as not done.
    Row(5);
    Row(6);
    // Starting at 100 keeps the cases' ids apart from the prerequisite ids 5, 6 and 7.
    std::int32_t nId = 100;
    for (const SRuleCase& c : cases)
        c.row(Row(nId++));
    Build();
    // Must follow Build, which makes the task objects. Task 5 stays unfinished for the cases that
    // need a missing prerequisite.
    Task(6).MarkFinished();
    nId = 100;
    for (const SRuleCase& c : cases)
    {
        // The reset comes first, otherwise it would wipe out the case's own change.
        ResetWorld();
        c.world(m_Host);
        EXPECT_EQ(m_pQuestor->CanAcceptTask(nId, c.nLevelCheck, c.nExtraDone), c.nExpected) << c.pszName;
        // Has to advance once per case, in the table's order, to stay in step with the ids given
        // out when the rows were added.
        ++nId;
    }
    // The short form takes the id alone. Row 100 has no rule, so whatever the last case left in
    // the host does not matter.
    EXPECT_EQ(m_pQuestor->CanAcceptTaskNow(100), 1);
}

TEST_F(TaskAcceptanceTest, MissingPartsOfTheWorldRefuse)
{
    // Row 1 has no rule and shows what the check needs in any case; rows 2 to 5 each lean on one
    // further module.
    Row(1);
    Row(2).Condition(5, 0);
    Row(3).Trigger(77, 1);
    Row(4).RequiredItem(1000123, 1);
    Row(5).TimeWindow(800, 0);
    Build();
    // Accepted while the host is complete, so the refusals of task 1 further down come from the
    // part taken away.
    EXPECT_EQ(m_pQuestor->CanAcceptTask(1, 1, -1), 1);
    EXPECT_EQ(m_pQuestor->CanAcceptTask(99, 1, -1), 0);  // no row
    // The value and the item count now meet rows 3 and 4. Once the modules are gone, their
    // refusals cannot be blamed on a value that is too low.
    m_Host.PlayerValues().SetValue(77, 1);
    m_Host.Items().SetItemCount(1000123, 1);
    EXPECT_EQ(m_pQuestor->CanAcceptTask(3, 1, -1), 1);
    EXPECT_EQ(m_pQuestor->CanAcceptTask(4, 1, -1), 1);

    m_Host.RemoveModule(kHostModuleCondition);  // a missing condition module lets its rule pass
    EXPECT_EQ(m_pQuestor->CanAcceptTask(2, 1, -1), 1);
    // All three can go at once because rows 3, 4 and 5 each depend on a different one.
    g_pPlayerValueModule = nullptr;
    g_pItemModule = nullptr;
    g_pTimeModule = nullptr;
    EXPECT_EQ(m_pQuestor->CanAcceptTask(3, 1, -1), 0);
    EXPECT_EQ(m_pQuestor->CanAcceptTask(4, 1, -1), 0);
    EXPECT_EQ(m_pQuestor->CanAcceptTask(5, 1, -1), 0);
    // Even a row without rules is refused when there is no player to judge.
    m_Host.Actors().SetHasPlayer(false);
    EXPECT_EQ(m_pQuestor->CanAcceptTask(1, 1, -1), 0);
    // The player returns first, so that the next refusal is due to the network module alone. That
    // one is needed even though row 1 sets no gate.
    m_Host.Actors().SetHasPlayer(true);
    g_pNetModule = nullptr;
    EXPECT_EQ(m_pQuestor->CanAcceptTask(1, 1, -1), 0);
    g_pNetModule = &m_Host.Net();
    // The network module is back as well, so what refuses here is the lack of a configuration to
    // find the row in.
    m_pTaskMgr->SetResMgr(nullptr);  // between a stop and the next start
    EXPECT_EQ(m_pQuestor->CanAcceptTask(1, 1, -1), 0);
}

TEST_F(TaskAcceptanceTest, ReadsTheRowOfTheCurrentTablesNotTheOneTheTaskWasBuiltFrom)
{
    Row(5);
    // Two rules that the later tables change: the level bound rises from 10 to 60 and the
    // prerequisite goes away.
    Row(6).MinLevel(10).Prerequisites("5");
    Build();
    // Sets the player to level 50, which lies between the old bound of 10 and the new one of 60.
    ResetWorld();
    Task(5).MarkFinished();
    EXPECT_EQ(m_pQuestor->CanAcceptTaskNow(6), 1);
    // The task's own check (which keeps what it found of its row and prerequisites) agrees.
    EXPECT_TRUE(Task(6).CanAccept());
    // Takes back the one finish marked above. The refusal that follows shows that what task 6
    // keeps about its prerequisites still follows the state of task 5.
    Task(5).ClearFinishedOnce();
    EXPECT_FALSE(Task(6).CanAccept());
    // A later start-up over other tables: the configuration is loaded again and the tasks are built
    // again from it (task 5 is new: not finished).
    auto pTasks = std::make_shared<CHostTable>(kTaskConfigRowSize);
    pTasks->AddRow(CTaskConfigBuilder(5, 1).Bytes());
    pTasks->AddRow(CTaskConfigBuilder(6, 1).MinLevel(60).Bytes());
    m_Host.Tables().SetTable(kTableTaskConfig, pTasks);
    auto pResMgr = std::make_unique<CTaskResMgr>();
    pResMgr->Load();
    // The manager gets the new configuration before the next statement releases the old one, so it
    // is not left pointing at a destroyed object.
    m_pTaskMgr->SetResMgr(pResMgr.get());
    m_pResMgr = std::move(pResMgr);
    EXPECT_EQ(m_pQuestor->CanAcceptTaskNow(6), 0);  // no task before the tasks are built
    // Builds the tasks again from the new rows; until then task 6 is refused for want of a task.
    m_pTaskMgr->Init();
    EXPECT_EQ(m_pQuestor->CanAcceptTaskNow(6), 0);  // the new row's level bound
    EXPECT_FALSE(Task(6).CanAccept());
    // Task 5 is unfinished now, so passing at level 60 also proves that the old prerequisite on it
    // is gone.
    m_Host.Actors().Player().SetLevel(60);
    EXPECT_EQ(m_pQuestor->CanAcceptTaskNow(6), 1);  // and the new row's empty prerequisite list
    EXPECT_TRUE(Task(6).CanAccept());
}

TEST_F(TaskAcceptanceTest, NoKind9TaskWhileOneOfThemIsOnTheLogAndNoDisabledTask)
{
    Row(1, 9);
    Row(2, 9);
    Build();
    EXPECT_EQ(m_pQuestor->CanAcceptTaskNow(1), 0);  // border tasks start disabled
    // Both are enabled, so that from here on a refusal comes from the log and not from the
    // disabled state.
    Task(1).SetEnabled(true);
    Task(2).SetEnabled(true);
    EXPECT_EQ(m_pQuestor->CanAcceptTaskNow(1), 1);
    // These three states count as being on the log, including a failed task that has not left it.
    for (int nState : {TS_ACCEPTED, TS_GOALS_COMPLETE, TS_FAILED})
    {
        Task(1).SetState(nState);
        EXPECT_EQ(m_pQuestor->CanAcceptTaskNow(1), 0) << nState;  // itself included
        // Task 2 has not changed and is refused because of task 1's state.
        EXPECT_EQ(m_pQuestor->CanAcceptTaskNow(2), 0) << nState;
    }
    // A finished task no longer holds the place, so the other one can be accepted again.
    Task(1).SetState(TS_FINISHED);
    EXPECT_EQ(m_pQuestor->CanAcceptTaskNow(2), 1);
}
