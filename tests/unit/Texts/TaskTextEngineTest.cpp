// The task text engine: ReplaceAll, the 33 placeholders of a task text by goal and role in their
// three name forms, and the goal texts of sub text rows by variant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Texts/TaskTextEngine.h"
#include "TaskTextFixture.h"

namespace
{
TEST(ReplaceAllTest, ReplacesEveryOccurrenceOnceAndDecidesByContent)
{
    EXPECT_STREQ(ReplaceAll("a{x}b{x}", "{x}", "-"), "a-b-");
    // A replacement that contains its token is inserted once per occurrence and not expanded again.
    EXPECT_STREQ(ReplaceAll("a{x}b{x}", "{x}", "{x}{x}"), "a{x}{x}b{x}{x}");
    // An empty or null replacement removes the token.
    EXPECT_STREQ(ReplaceAll("a{x}b", "{x}", ""), "ab");
    EXPECT_STREQ(ReplaceAll("a{x}b", "{x}", nullptr), "ab");
    // An empty or null token leaves the text alone (the same text comes back).
    const char* pszText = "a{x}b";
    EXPECT_EQ(ReplaceAll(pszText, "", "-"), pszText);
    EXPECT_EQ(ReplaceAll(pszText, nullptr, "-"), pszText);
    EXPECT_STREQ(ReplaceAll(nullptr, "{x}", "-"), "");
    // A replacement may be a format-looking text: it is copied, never interpreted.
    EXPECT_STREQ(ReplaceAll("[{x}]", "{x}", "%s%n%d"), "[%s%n%d]");
}

TEST(ReplaceTokensTest, ReplacesAllTokensInOnePassOverTheOriginal)
{
    const char* const apszTokens[] = {"{a}", "{b}", ""};
    const std::string aValues[] = {"{b}", "B", "never"};
    // The value inserted for {a} contains {b} but is not scanned again; the empty token is skipped.
    EXPECT_EQ(ReplaceTokens("{a}/{b}/{c}", apszTokens, aValues, 3), "{b}/B/{c}");
}

// The one-pass rule written the plain way: at every byte (the second byte of a two-byte character
// too) the tokens are tried in index order, the first that matches is replaced, else the byte is
// copied.
std::string ReplaceByEveryByte(const std::string& strText, const std::vector<std::string>& tokens,
                               const std::vector<std::string>& values)
{
    std::string strOut;
    std::size_t nPos = 0;
    while (nPos < strText.size())
    {
        std::size_t i = 0;
        while (i < tokens.size() && (tokens[i].empty() || strText.compare(nPos, tokens[i].size(), tokens[i]) != 0))
            ++i;
        if (i < tokens.size())
        {
            strOut += values[i];
            nPos += tokens[i].size();
        }
        else
            strOut += strText[nPos++];
    }
    return strOut;
}

// Texts where a pass that jumps between token starts could lose or shift a byte (GBK bytes in \x
// escapes: 0xC1 0xD6 is one character, 0x81 0x7B a lead byte whose second byte is the bracket).
const char* const kEdgeTexts[] = {
    "",
    "no tokens at all",
    "{a}",
    "{a}{b}{ab}",
    "{a}tail",
    "head{b}",
    "{a{a}}",
    "{",
    "text ends on a bracket {",
    "{a",
    "{ab",
    "<<x>>",
    "<x><<x>",
    "\xC1\xD6{a}\xC1\xD6",
    "\x81{a}",
    "\x81{ab}\x81",
    "\xC1\xD6<x>\x81<",
    "{b}{a}<x>{ab}{c}",
};

TEST(ReplaceTokensTest, MatchesTheEveryByteRuleOnEdgeTexts)
{
    // Two tokens share their start with a longer one; one starts with another byte; one is empty.
    const std::vector<std::string> tokens = {"{ab}", "{a}", "<x>", "", "{b}"};
    const std::vector<std::string> values = {"AB", "{b}", "", "never", "B\xC1\xD6"};
    std::vector<const char*> apszTokens;
    for (const std::string& strToken : tokens)
        apszTokens.push_back(strToken.c_str());
    for (const char* pszText : kEdgeTexts)
    {
        SCOPED_TRACE(pszText);
        EXPECT_EQ(ReplaceTokens(pszText, apszTokens.data(), values.data(), tokens.size()),
                  ReplaceByEveryByte(pszText, tokens, values));
    }
}

TEST(AppendFieldTest, AppendsTheWholeCharactersThatStillFit)
{
    char szField[8] = "ab";
    AppendField(szField, sizeof(szField), Gbk("林风林"));
    EXPECT_EQ(std::string(szField), "ab" + Gbk("林风"));
    AppendField(szField, sizeof(szField), "!");  // the byte left still takes a one-byte character
    EXPECT_EQ(std::string(szField), "ab" + Gbk("林风") + "!");
}

class TaskTextEngineTest : public CTaskTextFixture
{
protected:
    // Task 1 with six goals, one per case of the placeholder values:
    //  goal 1: item 1000123 (key) with second key 5001, place 301, target list "11,12"
    //  goal 2: NPC goal, key NPC 12, second key NPC 11, list "99,12" (99 is no NPC)
    //  goal 3: type 5 whose second key 777 has no NPC row but a data table record
    //  goal 4: type 5 whose second key 778 has neither
    //  goal 5: an item goal with second key 0 (no target)
    //  goal 6: another type whose key is a place id
    void SetUp() override
    {
        Row(1, 1)
            .Goal(0, 1, 1000123, 5001, 3)
            .GoalPlace(0, 301)
            .TargetList(0, "11,12")
            .Goal(1, 2, 12, 11, 1)
            .TargetList(1, "99;12")
            .Goal(2, 5, 0, 777, 2)
            .Goal(3, 5, 0, 778, 2)
            .Goal(4, 1, 1000124, 0, 7)
            .Goal(5, 12, 301, 9, 1)
            .AcceptNpc(401)
            .SubmitNpc(402);
        NpcRow(11, Gbk("长老"));
        NpcRow(12, "Guard");
        Place(301, Gbk("石桥"));
        Place(401, "Mira");
        m_Host.Items().SetItemName(5001, Gbk("狼皮"));
        m_Host.Items().SetItemName(1000123, "Iron ore");
        m_Host.DataTables().SetNpcRecord(777, "Shrine");
        m_Host.DataTables().SetName(777, "Shrine");
        BuildAll();
    }

    std::string Format(const std::string& strText, bool bMarkup, bool bDecorated)
    {
        return std::string(TextOf(m_pResMgr->FormatTaskText(strText.c_str(), 1, bMarkup, bDecorated)));
    }
};

TEST_F(TaskTextEngineTest, BuildsOnlyTheValuesOfItsTokensAndMatchesTheEveryByteRule)
{
    const std::vector<std::string> tokens = {"{target1}", "{place1}", "{count1}", "{key1}", "{list1}", "{player}",
                                             "{acceptnpc}", "{submitnpc}"};
    std::vector<std::string> values;
    for (const std::string& strToken : tokens)
        values.push_back(Format(strToken, true, false));
    const std::string strGbk = Gbk("林风");
    const std::string texts[] = {
        "{count1}{count1}",
        "{player}" + strGbk + "{key1}",
        strGbk + "{coun{count1}}" + strGbk,
        "\x81{player}\x81{",
        "{target1}{place1}{list1}{acceptnpc}{submitnpc}",
        "{count",
        "{count1",
        "{{player}}",
    };
    for (const std::string& strText : texts)
    {
        SCOPED_TRACE(strText);
        EXPECT_EQ(Format(strText, true, false), ReplaceByEveryByte(strText, tokens, values));
    }
}

struct SPlaceholderCase
{
    const char* pszToken;
    const char* pszPlain;      // UTF-8
    const char* pszLink;
    const char* pszDecorated;
};

TEST_F(TaskTextEngineTest, PlaceholderValuesByGoalRoleAndForm)
{
    const SPlaceholderCase cases[] = {
        // goal 1: target by second key (an item, bare when plain), place, count, target by key, list
        {"{target1}", "狼皮", "[link=2,5001]狼皮[/link]", "/C02狼皮/C00"},
        {"{place1}", "/C03石桥/C00", "[link=1,301]石桥[/link]", "/C06石桥/C00"},
        {"{count1}", "3", "3", "3"},
        {"{key1}", "Iron ore", "[link=2,1000123]Iron ore[/link]", "/C02Iron ore/C00"},
        {"{list1}", "/C03长老/C00、/C03Guard/C00", "[link=2,11]长老[/link]、[link=2,12]Guard[/link]",
         "/C06长老/C00、/C06Guard/C00"},
        // goal 2: NPC goal; its key target decorates as a place; a list piece without NPC row is skipped
        {"{target2}", "/C03长老/C00", "[link=2,11]长老[/link]", "/C02长老/C00"},
        {"{key2}", "/C03Guard/C00", "[link=2,12]Guard[/link]", "/C06Guard/C00"},
        {"{list2}", "/C03Guard/C00", "[link=2,12]Guard[/link]", "/C06Guard/C00"},
        {"{place2}", "", "", ""},
        // goal 3: type 5 falls back to the data table's NPC record (link kind 1, place decoration)
        {"{target3}", "/C03Shrine/C00", "[link=1,777]Shrine[/link]", "/C06Shrine/C00"},
        {"{list3}", "(none)", "(none)", "(none)"},
        // goal 4: type 5 without NPC row and record
        {"{target4}", "(unknown place)", "(unknown place)", "(unknown place)"},
        // goal 5: second key 0
        {"{target5}", "(no target)", "(no target)", "(no target)"},
        {"{count5}", "7", "7", "7"},
        // goal 6: another type: its key names a place, always as a link; no target by second key
        {"{key6}", "[link=1,301]石桥[/link]", "[link=1,301]石桥[/link]", "[link=1,301]石桥[/link]"},
        {"{target6}", "", "", ""},
        // the accept NPC (with place row), the submit NPC (without: its default), the player
        {"{acceptnpc}", "/C03Mira/C00", "[link=1,401]Mira[/link]", "/C06Mira/C00"},
        {"{submitnpc}", "(submit NPC)", "(submit NPC)", "(submit NPC)"},
        {"{player}", "林风", "林风", "林风"},
    };
    for (const SPlaceholderCase& c : cases)
    {
        SCOPED_TRACE(c.pszToken);
        EXPECT_EQ(Format(c.pszToken, false, false), Gbk(c.pszPlain));
        EXPECT_EQ(Format(c.pszToken, false, true), Gbk(c.pszPlain));
        EXPECT_EQ(Format(c.pszToken, true, false), Gbk(c.pszLink));
        EXPECT_EQ(Format(c.pszToken, true, true), Gbk(c.pszDecorated));
    }
}

TEST_F(TaskTextEngineTest, ARefusedLinkTakesThePlainLinkFormatWithTheSameArguments)
{
    m_Host.Links().SetRefused(2, 5001, true);
    EXPECT_EQ(Format("{target1} {key1}", true, false),
              Gbk("[name=2,5001]狼皮[/name] [link=2,1000123]Iron ore[/link]"));
}

TEST_F(TaskTextEngineTest, TextsWithoutTokensOrWithoutRowComeBackUnchanged)
{
    const std::string strText = Gbk("前往石桥 {unknown}");
    EXPECT_EQ(Format(strText, true, false), strText);
    const char* pszText = "{player} at {place1}";
    EXPECT_EQ(m_pResMgr->FormatTaskText(pszText, 999, true, false), pszText);  // no such task row
    EXPECT_EQ(m_pResMgr->FormatTaskText(nullptr, 1, true, false), nullptr);
}

TEST_F(TaskTextEngineTest, TheFormattedTextMayBeFormattedAgain)
{
    const char* pszFirst = m_pResMgr->FormatTaskText("{count1}+{count5}", 1, false, false);
    EXPECT_STREQ(m_pResMgr->FormatTaskText(pszFirst, 1, false, false), "3+7");
}

TEST_F(TaskTextEngineTest, InsertedNamesAreNeverReadAsTokensOrFormats)
{
    // A player named like a token, and an item named like a format.
    m_Host.Actors().Player().SetName("{target1}");
    m_Host.Items().SetItemName(5001, "%s%n%x");
    EXPECT_EQ(Format("{player}|{target1}", true, false), "{target1}|[link=2,5001]%s%n%x[/link]");
}

TEST_F(TaskTextEngineTest, WithoutPlayerOrNamesTheDefaultsAndEmptyNamesShow)
{
    m_Host.Actors().SetHasPlayer(false);
    EXPECT_EQ(Format("{player}", false, false), "(player)");
    m_Host.Actors().SetHasPlayer(true);
    m_Host.Actors().Player().ClearName();
    EXPECT_EQ(Format("<{player}>", false, false), "<>");
    g_pItemModule = nullptr;
    EXPECT_EQ(Format("<{target1}>", true, false), "<[link=2,5001][/link]>");
}

TEST_F(TaskTextEngineTest, PlaceholderValueOfAnIndexOutsideTheTableIsTheDefault)
{
    std::string strValue = "old";
    m_pResMgr->GetPlaceholderValue(33, strValue, m_pResMgr->FindTaskConfig(1), false, false);
    EXPECT_EQ(strValue, "(?)");
    m_pResMgr->GetPlaceholderValue(2, strValue, nullptr, false, false);
    EXPECT_EQ(strValue, "");
}

TEST_F(TaskTextEngineTest, AValueIsCutTo1279Characters)
{
    m_Host.Items().SetItemName(1000123, std::string(3000, 'x'));
    EXPECT_EQ(Format("{key1}", false, false).size(), 1279u);
    EXPECT_EQ(Format("{key1}", true, false).size(), 1279u);
}

TEST_F(TaskTextEngineTest, AChineseNameAtTheLimitEndsOnAWholeCharacter)
{
    // 640 characters are 1280 bytes: the value keeps 639 of them, and the "!" and the colour code
    // after the token stay as they are written.
    m_Host.Actors().Player().SetName(Gbk(Repeated("林", 640)));
    EXPECT_EQ(Format("{player}!/C16x", false, false), Gbk(Repeated("林", 639) + "!/C16x"));
    // In the plain name format the name is cut once more, behind the format's colour code.
    m_Host.DataTables().SetName(401, Gbk(Repeated("林", 640)));
    EXPECT_EQ(Format("{acceptnpc}!", false, false), Gbk("/C03" + Repeated("林", 637) + "!"));
}

class GoalTextTest : public CTaskTextFixture
{
protected:
    void SetUp() override
    {
        Row(2, 2).AcceptNpc(401).SubmitNpc(402);
        SubRow(7, 2).Title(Gbk("采药")).PlaceId(301).Goal(0, 1, 500, 42, 5).GoalName(0, "Herbs").TargetList(0, "11");
        SubRow(8, 2).Goal(0, 1, 1000500, 43, 1);                // an item template by key
        SubRow(9, 2).Goal(0, 4, -1, 42, 1).TargetList(0, "5");  // an item group; no NPC in the list
        SubRow(10, 2).Goal(0, 2, 77, 0, 1);                     // an NPC goal without rows, second key 0
        Row(3, 2).AcceptNpc(403);                               // NPCs without place rows
        SubRow(11, 3).Goal(0, 11, 301, 1, 1);                   // a talk goal whose key is a place
        m_Host.Items().SetItemName(1000500, "Ore");
        m_Host.Items().SetGroupName(42, "Gems");
        NpcRow(11, "Elder");
        Place(301, "Bridge", Gbk("石桥"));
        Place(401, "Mira");
        Place(402, "Tobin");
        std::initializer_list<std::pair<int, std::string>> texts = {
            {1, "v0"}, {3, "v1"}, {4, "v2"}, {5, "v3"}, {7, "v4"}, {8, "v5"}, {9, "v6"}, {0, "name"}, {2, "tip"}};
        SubTexts(70, texts);
        SubTexts(71, {{8, "{sub.submitnpc}|{sub.acceptnpc}|{sub.title}|{sub.target}|{sub.count}|{sub.list}|"
                          "{sub.key}|{sub.place}|{player}"}});
        BuildAll();
    }
};

TEST_F(GoalTextTest, VariantsPickTheirTextOfTheBlock)
{
    const char* const apszExpected[] = {"v0", "v1", "v2", "v3", "v4", "v5", "v6"};
    for (int nVariant = 0; nVariant < 7; ++nVariant)
        EXPECT_STREQ(m_pResMgr->FormatGoalText(2, 7, 70, nVariant), apszExpected[nVariant]) << nVariant;
    // A variant outside the table gives the default text.
    EXPECT_STREQ(m_pResMgr->FormatGoalText(2, 7, 70, 7), "(no goal text)");
    EXPECT_STREQ(m_pResMgr->FormatGoalText(2, 7, 70, -1), "(no goal text)");
}

TEST_F(GoalTextTest, FillsTheEightGoalPlaceholdersFromTheSubConfiguration)
{
    m_Host.Links().SetRefused(1, 402, true);  // the submit NPC shows its bare name
    EXPECT_EQ(TextOf(m_pResMgr->FormatGoalText(2, 7, 71, 5)),
              Gbk("Tobin|[link=1,401]Mira[/link]|采药|[link=2,42]Herbs[/link]|5|[link=2,11]Elder[/link]|"
                  "[link=2,500]Herbs[/link]|[link=1,301]石桥[/link]|{player}"));
}

TEST_F(GoalTextTest, MissingRowsGiveTheDefaults)
{
    // No sub configuration: the default even though the task exists; no sub text row likewise.
    EXPECT_STREQ(m_pResMgr->FormatGoalText(2, 12, 71, 5), "(no goal text)");
    EXPECT_STREQ(m_pResMgr->FormatGoalText(2, 7, 99, 5), "(no goal text)");
}

TEST_F(GoalTextTest, DefaultsOfNpcsTitleAndTargetsWithoutRows)
{
    EXPECT_STREQ(m_pResMgr->FormatGoalText(2, 8, 71, 5),
                 "[link=1,402]Tobin[/link]|[link=1,401]Mira[/link]|(untitled)|[link=2,43]Ore[/link]|1|(none)|[link=2,1000500]Ore[/link]||{player}");
    EXPECT_STREQ(m_pResMgr->FormatGoalText(2, 9, 71, 5),
                 "[link=1,402]Tobin[/link]|[link=1,401]Mira[/link]|(untitled)|[link=2,42]Gems[/link]|1|(none)|[link=2,-1]Gems[/link]||{player}");
    EXPECT_STREQ(m_pResMgr->FormatGoalText(2, 10, 71, 5),
                 "[link=1,402]Tobin[/link]|[link=1,401]Mira[/link]|(untitled)|(no target)|1|(none)|(unknown NPC)||{player}");
    EXPECT_EQ(TextOf(m_pResMgr->FormatGoalText(3, 11, 71, 5)),
              Gbk("(no NPC)|(no NPC)|(untitled)||1|(none)|[link=1,301]石桥[/link]||{player}"));
}
} // namespace
