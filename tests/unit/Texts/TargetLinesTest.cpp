// Target lines by goal type with their done and trace forms, and task titles by kind and state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Texts/TargetLines.h"
#include "TaskTextFixture.h"

namespace
{
class TargetLinesTest : public CTaskTextFixture
{
protected:
    // The detail lines of a task.
    std::vector<std::string> Lines(std::int32_t nTaskId, bool bTraceForm = false)
    {
        std::vector<std::string> lines;
        BuildTargetLines(m_pResMgr->FindTaskConfig(nTaskId), lines, bTraceForm);
        return lines;
    }
    void SetCurrent(std::int32_t nTaskId, int nGoal, int nValue) { Task(nTaskId).GetGoal(nGoal)->nCurrent = nValue; }
};

struct SGoalCase
{
    std::uint8_t nType;
    std::int32_t nKey;
    std::int32_t nKey2;
    const char* pszLine;  // UTF-8; null: the goal gives no line
};

TEST_F(TargetLinesTest, TheTargetOfEachGoalType)
{
    const SGoalCase cases[] = {
        {1, -1, 55, "* [link=2,-1]Gems[/link]  0/2"},           // an item group by its second key
        {4, -1, 56, "* [link=2,-1]未知之类[/link]  0/2"},        // an item group without name
        {1, 999999, 0, "* [link=2,999999]Herbs[/link]  0/2"},   // below the item templates: the goal's name
        {1, 1000000, 0, "* [link=2,1000000]Ore[/link]  0/2"},   // an item template
        {4, 1000001, 0, "* [link=2,1000001](unknown item)[/link]  0/2"},
        {2, 12, 0, "* [link=2,12]Guard[/link]  0/2"},            // an NPC row that can be linked
        {2, 13, 0, "* Elder  0/2"},                              // an NPC row the link module refuses
        {2, 14, 0, "* (unknown NPC)  0/2"},
        {5, 600, 0, "* Wolf den  0/2"},                          // a record with a name
        {5, 601, 0, "* (unknown)  0/2"},                         // a record without name
        {5, 602, 0, nullptr},                                    // no record
        {27, 0, 5, "* (any trial)  0/2"},
        {27, 10, 21, "* (trial 10-21)  0/2"},
        {27, 10, 99, "* (trial 10)  0/2"},
        {27, 20, 12, "* (trial 20-12)  0/2"},
        {27, 20, 0, "* (trial 20)  0/2"},
        {27, 2, 31, "* (trial 2-31)  0/2"},
        {27, 2, 32, nullptr},
        {27, 7, 0, nullptr},
        {13, 1, 2, "* (find the target)  0/2"},
        {28, 1, 2, "* (meet the target)  0/2"},
        {18, 0, 0, "* 护送商队  0/2"},                            // the row's goal text
        {50, 0, 0, "* 护送商队  0/2"},
        {12, 3, 4, nullptr},                                     // a type without line
    };
    std::int32_t nTaskId = 100;
    for (const SGoalCase& c : cases)
        Row(nTaskId++, 1).Goal(0, c.nType, c.nKey, c.nKey2, 2).GoalName(0, "Herbs").GoalText(Gbk("护送商队"));
    NpcRow(12, "Guard");
    NpcRow(13, "Elder");
    m_Host.Links().SetRefused(2, 13, true);
    m_Host.Items().SetGroupName(55, "Gems");
    m_Host.Items().SetItemName(1000000, "Ore");
    m_Host.Records().SetRecord(600, "Wolf den");
    m_Host.Records().SetRecord(601, "");
    BuildAll();
    nTaskId = 100;
    for (const SGoalCase& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.nType) + " key " + std::to_string(c.nKey) + "/" + std::to_string(c.nKey2));
        const std::vector<std::string> lines = Lines(nTaskId++);
        if (c.pszLine == nullptr)
            EXPECT_TRUE(lines.empty());
        else
            EXPECT_EQ(lines, std::vector<std::string>{Gbk(c.pszLine)});
    }
}

TEST_F(TargetLinesTest, DoneAndTraceForms)
{
    Row(1, 1).Goal(0, 1, 1000000, 0, 2).Goal(1, 1, 1000000, 0, 2).Goal(2, 1, 1000000, 0, 2);
    m_Host.Items().SetItemName(1000000, "Ore");
    BuildAll();
    SetCurrent(1, 0, 2);  // done
    SetCurrent(1, 1, 1);
    SetCurrent(1, 2, 3);  // past the target: done needs the exact count
    EXPECT_EQ(Lines(1, false), (std::vector<std::string>{"* [link=2,1000000]Ore[/link]  2/2 (done)",
                                                          "* [link=2,1000000]Ore[/link]  1/2",
                                                          "* [link=2,1000000]Ore[/link]  3/2"}));
    EXPECT_EQ(Lines(1, true), (std::vector<std::string>{"+ [link=2,1000000]Ore[/link]: 2/2",
                                                         "- [link=2,1000000]Ore[/link]: 1/2",
                                                         "- [link=2,1000000]Ore[/link]: 3/2"}));
}

TEST_F(TargetLinesTest, CustomLinesBelongToTheirOwnConfigurationIndex)
{
    // Goal 3 is not in use, so the task's goal list skips it: the custom line of goal 4 must still
    // be that of goal 4, filled by the text engine (markup, not decorated).
    Row(1, 1)
        .Goal(0, 2, 12, 0, 1)
        .Goal(1, 2, 12, 0, 1)
        .Goal(2, 2, 12, 0, 1)
        .Goal(4, 2, 12, 0, 1)
        .CustomGoalLine(3, "never shown")
        .CustomGoalLine(4, "Meet {key5}");
    NpcRow(12, "Guard");
    BuildAll();
    const std::vector<std::string> lines = Lines(1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "* [link=2,12]Guard[/link]  0/1");
    EXPECT_EQ(lines[3], "* Meet [link=2,12]Guard[/link]  0/1");
}

TEST_F(TargetLinesTest, SubGoalTasksNeedTheTaskLogAndTheirSubConfiguration)
{
    Row(2, 2);
    SubRow(7, 2).Goal(1, 1, 1000000, 0, 4).Goal(3, 2, 12, 0, 1).CustomGoalLine(3, "See {player}");
    NpcRow(12, "Guard");
    m_Host.Items().SetItemName(1000000, "Ore");
    BuildAll();
    std::vector<std::string> lines = {"kept"};
    EXPECT_EQ(BuildTargetLines(m_pResMgr->FindTaskConfig(2), lines, false), 0);  // not on the log
    AcceptSub(2, 7, 70);
    EXPECT_EQ(BuildTargetLines(m_pResMgr->FindTaskConfig(2), lines, false), 3);  // lines before count too
    EXPECT_EQ(lines, (std::vector<std::string>{"kept", "* [link=2,1000000]Ore[/link]  0/4", Gbk("* See 林风  0/1")}));
    EXPECT_EQ(BuildTargetLines(nullptr, lines, false), 0);
}

TEST_F(TargetLinesTest, NamesFromOutsideAreNeverFormats)
{
    Row(1, 1).Goal(0, 1, 999999, 0, 1).GoalName(0, "%s%n%d");
    BuildAll();
    EXPECT_EQ(Lines(1), std::vector<std::string>{"* [link=2,999999]%s%n%d[/link]  0/1"});
}

TEST_F(TargetLinesTest, ALineIsCutTo511Characters)
{
    Row(1, 1).Goal(0, 1, 1000000, 0, 1);
    m_Host.Items().SetItemName(1000000, std::string(2000, 'x'));
    BuildAll();
    const std::vector<std::string> lines = Lines(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 511u);
}

TEST_F(TargetLinesTest, AChineseNameAtTheLineLimitEndsOnAWholeCharacter)
{
    // The name, the link around it and the line are each cut at 511 bytes: the line keeps 246 of
    // the 300 characters, the link's end and the counts are lost.
    Row(1, 1).Goal(0, 1, 1000000, 0, 1);
    m_Host.Items().SetItemName(1000000, Gbk(Repeated("林", 300)));
    BuildAll();
    EXPECT_EQ(Lines(1), std::vector<std::string>{Gbk("* [link=2,1000000]" + Repeated("林", 246))});
}

class TaskTitleTest : public CTaskTextFixture
{
protected:
    std::string Title(std::int32_t nTaskId)
    {
        const char* pszTitle = FormatTaskTitle(m_pResMgr->FindTaskConfig(nTaskId));
        return pszTitle != nullptr ? Utf8Of(pszTitle) : "(null)";
    }
    static std::string Utf8Of(const char* pszGbk) { return GbkToUtf8(pszGbk); }
};

TEST_F(TaskTitleTest, TitlesByKindStateAndLevel)
{
    Row(1, 1);
    Row(2, 1).ListLevel(12);
    Row(3, 5);            // practice task: the cycle's number
    Row(4, 31);           // kind 31 shows its literal name, text row or not
    Row(5, 1);            // no text row
    Row(6, 31).ListLevel(3);
    Texts(1, {{0, Gbk("寻找药草")}});
    Texts(2, {{0, "%s%d"}});  // a name that looks like a format stays a name
    Texts(3, {{0, "unused"}});
    BuildAll();
    Task(1).SetState(TS_AVAILABLE);
    Task(2).SetState(TS_GOALS_COMPLETE);
    Task(3).SetCycle(3);
    Task(6).SetState(TS_FAILED);
    EXPECT_EQ(Title(1), "寻找药草");
    EXPECT_EQ(Title(2), "[12] %s%d (ready)");
    EXPECT_EQ(Title(3), "第三轮");
    EXPECT_EQ(Title(4), "皇榜任务");
    EXPECT_EQ(Title(5), "Task 5");
    EXPECT_EQ(Title(6), "[3] 皇榜任务 (failed)");
    Task(1).SetState(TS_FAILED);
    EXPECT_EQ(Title(1), "寻找药草 (failed)");
    Task(3).SetCycle(11);  // no number text: an empty name inside the title format
    EXPECT_EQ(Title(3), "");
    Task(3).SetCycle(10);
    EXPECT_EQ(Title(3), "第十轮");
}

TEST_F(TaskTitleTest, ALongChineseNameIsCutBetweenCharacters)
{
    // The name is cut to 511 bytes before it goes into the title format.
    Row(1, 1).ListLevel(12);
    Texts(1, {{0, Gbk(Repeated("林", 300))}});
    BuildAll();
    Task(1).SetState(TS_GOALS_COMPLETE);
    EXPECT_EQ(Title(1), "[12] " + Repeated("林", 255) + " (ready)");
}

TEST_F(TaskTitleTest, APracticeRowWithoutTaskObjectHasNoTitle)
{
    Texts(999, {{0, "x"}});
    BuildAll();
    CTaskConfigBuilder builder(999, 5);
    const STaskConfig row(builder.Bytes().data(), builder.Bytes().size());
    EXPECT_EQ(FormatTaskTitle(&row), nullptr);
    EXPECT_EQ(FormatTaskTitle(nullptr), nullptr);
}
} // namespace
