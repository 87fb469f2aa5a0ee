// NPC dialog pages: text sections, the task options of an NPC, the page chain of an offered task,
// the goal and reward parts of a page, and the reshaped sectioned texts.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Texts/NpcDialogPages.h"
#include "TaskTextFixture.h"

namespace
{
// An entry as one line: parent, id, caption, page text, action and its parameter, option type,
// mark, filled flag and task id.
std::string Describe(const STaskDialogEntry& e)
{
    // GbkToUtf8 turns the stored GBK texts into UTF-8, so that they compare equal to the literals
    // of this file. The short letters before the numbers (a, t, m, f, #) name the field in a
    // failure message.
    return std::to_string(e.nParentId) + " " + std::to_string(e.nOptionId) + " [" + GbkToUtf8(e.szCaption) + "] [" +
           GbkToUtf8(e.szPageText) + "] a" + std::to_string(e.nAction) + "/" + std::to_string(e.nActionParam) + " t" +
           std::to_string(e.nOptionType) + " m" + std::to_string(e.nMark) + " f" + std::to_string(e.nFilled) + " #" +
           std::to_string(e.nTaskId);
}

// Tests pass nFrom = 1 to leave out the main page at index 0 and compare only the options behind
// it. The loop trusts nCount, so it is not used on the records with a bad count.
std::vector<std::string> Entries(const STaskDialog& dialog, int nFrom = 0)
{
    std::vector<std::string> out;
    for (int i = nFrom; i < dialog.nCount; ++i)
        out.push_back(Describe(dialog.aEntries[i]));
    return out;
}

// A record as the completion follow-up makes it: all zero, one main page entry.
std::unique_ptr<STaskDialog> OfferDialog()
{
    auto pDialog = std::make_unique<STaskDialog>();
    std::memset(static_cast<void*>(pDialog.get()), 0, sizeof(STaskDialog));
    // The main page keeps option id 0 from the zeroed record, which is why options directly on it
    // are listed with parent 0. Its own parent is -1, so it is nobody's option.
    pDialog->nCount = 1;
    pDialog->aEntries[0].nParentId = -1;
    return pDialog;
}

TEST(TextSectionsTest, SectionsAreNumberedWithoutGapsAndCountedToTheLastTitle)
{
    // Tags count from 1, the arrays of STaskTextSections from 0: body 3 is aszBody[2]. Section 3
    // has a body but no title and section 4 does not exist, so the text covers both kinds of gap.
    const char* pszText = "[1D]one[/1D][1A] T1 [/1A][2D]two[/2D][2A]T2[/2A][3D]three[/3D][5D]five[/5D]";
    EXPECT_STREQ(ExtractTextSection(2, pszText, SF_BODY), "two");
    // The spaces around a title survive extraction. Trimming happens only later, when a title
    // becomes an option caption.
    EXPECT_STREQ(ExtractTextSection(1, pszText, SF_TITLE), " T1 ");
    EXPECT_EQ(ExtractTextSection(3, pszText, SF_TITLE), nullptr);
    EXPECT_EQ(ExtractTextSection(0, pszText, SF_BODY), nullptr);
    EXPECT_EQ(ExtractTextSection(1, pszText, 2), nullptr);
    EXPECT_EQ(ExtractTextSection(1, nullptr, SF_BODY), nullptr);
    // A closing tag before the opening tag: the section runs to the end of the text.
    EXPECT_STREQ(ExtractTextSection(1, "[/1D]x[1D]tail", SF_BODY), "tail");

    auto pSections = std::make_unique<STaskTextSections>();
    SplitTextSections(pszText, *pSections);
    EXPECT_EQ(pSections->nCount, 2);  // section 3 has no title; section 4 is missing, so 5 is never read
    EXPECT_STREQ(pSections->aszBody[2], "three");
    EXPECT_STREQ(pSections->aszBody[4], "");
    // The same record is used again, so the count has to fall from 2 to 0. A body is stored even
    // when no title makes it count.
    SplitTextSections("[1D]only a body[/1D]", *pSections);
    EXPECT_EQ(pSections->nCount, 0);
    EXPECT_STREQ(pSections->aszBody[0], "only a body");
}

TEST(TextSectionsTest, LongSectionsAreCutToTheirFields)
{
    // One text meets three limits: 1279 bytes for a single extracted section, 1023 for a body
    // field and 63 for a title field. Both parts are longer than their limits.
    const std::string strText = "[1D]" + std::string(3000, 'b') + "[/1D][1A]" + std::string(100, 't') + "[/1A]";
    EXPECT_EQ(std::strlen(ExtractTextSection(1, strText.c_str(), SF_BODY)), 1279u);
    auto pSections = std::make_unique<STaskTextSections>();
    SplitTextSections(strText.c_str(), *pSections);
    EXPECT_EQ(std::strlen(pSections->aszBody[0]), 1023u);
    EXPECT_EQ(std::strlen(pSections->aszTitle[0]), 63u);
}

TEST(TextSectionsTest, ChineseSectionsAreCutBetweenCharacters)
{
    // Each limit (1279, 1023, 63 bytes) falls inside a two-byte character.
    const std::string strText =
        Gbk("[1D]" + Repeated("林", 700) + "[/1D][1A]" + Repeated("风", 40) + "[/1A]");
    // All three limits are odd and each character takes two bytes, so a plain byte cut would leave
    // half a character. Whole characters give 639 * 2 = 1278, 511 * 2 = 1022 and 31 * 2 = 62
    // bytes, one below each limit.
    EXPECT_EQ(std::string(ExtractTextSection(1, strText.c_str(), SF_BODY)), Gbk(Repeated("林", 639)));
    auto pSections = std::make_unique<STaskTextSections>();
    SplitTextSections(strText.c_str(), *pSections);
    EXPECT_EQ(std::string(pSections->aszBody[0]), Gbk(Repeated("林", 511)));
    EXPECT_EQ(std::string(pSections->aszTitle[0]), Gbk(Repeated("风", 31)));
}

TEST(LinkTextTest, LinkListDropsTheFirstSectionAndRenumbers)
{
    // The list holds what follows the first section, so a text with a single section gives an
    // empty list, the same result as an empty or null text.
    EXPECT_EQ(BuildLinkList("[1D]a[/1D][1A]A[/1A]"), "");
    EXPECT_EQ(BuildLinkList(""), "");
    EXPECT_EQ(BuildLinkList(nullptr), "");
    EXPECT_EQ(BuildLinkList("[1D]a[/1D][1A]A[/1A][2D]b[/2D][2A]B[/2A][3D]c[/3D][3A]C[/3A]"),
              "[1D]b[/1D][1A]B[/1A][2D]c[/2D][2A]C[/2A]");
}

TEST(LinkTextTest, LinkTextRenumbersEachSectionAfterThePrefix)
{
    // Every section number goes up by one, in the opening and closing tags of both body and title,
    // which leaves number 1 free for the prefix.
    EXPECT_EQ(BuildLinkText("P", "[1D]a[/1D][1A]A[/1A]"), "P[2D]a[/2D][2A]A[/2A]");
    // Each section keeps its own body and title.
    EXPECT_EQ(BuildLinkText("P", "[1D]a[/1D][1A]A[/1A][2D]b[/2D][2A]B[/2A]"), "P[2D]a[/2D][2A]A[/2A][3D]b[/3D][3A]B[/3A]");
    // A null prefix hands the text back as it is, even without sections. With a prefix only
    // sections are taken over, so "no sections" leaves just "P", and a null text drops the prefix
    // as well.
    EXPECT_EQ(BuildLinkText(nullptr, "text"), "text");
    EXPECT_EQ(BuildLinkText("P", nullptr), "");
    EXPECT_EQ(BuildLinkText("P", "no sections"), "P");
}

class NpcDialogTest : public CTaskTextFixture
{
protected:
    static constexpr std::int32_t kNpc = 50;
};

TEST_F(NpcDialogTest, OptionsOfAnNpcWithMixedTasks)
{
    Row(1, 1).AcceptNpc(kNpc).RepeatMark(1).Repeatable(1);  // available, repeatable
    Row(2, 3).SubmitNpc(kNpc);                               // ready to hand in
    Row(3, 4).AcceptNpc(kNpc);                               // available, of a kind the dialog leaves out
    Row(4, 1).AcceptNpc(kNpc).SubmitNpc(51);                 // ready, but handed in elsewhere
    Row(5, 2).AcceptNpc(kNpc).Counter(3, 3);                 // family task (sub goals), available
    Row(6, 32).SubmitNpc(kNpc).Repeatable(1);                // ready, repeatable
    Row(7, 5).AcceptNpc(kNpc);                               // practice task
    Row(8, 6).AcceptNpc(kNpc);                               // daily task, available
    Row(9, 6).SubmitNpc(kNpc).Counter(3, 4);                 // daily task, ready
    // Same kind as row 6, but available and not repeatable. The two get different captions, and
    // neither shows its task name.
    Row(10, 32).AcceptNpc(kNpc);
    Row(11, 1).AcceptNpc(kNpc);                              // accepted: not offered
    for (int i = 1; i <= 11; ++i)
        Texts(i, {{0, "Task" + std::to_string(i)}});
    // Rows and texts go in before BuildAll, states and cycles are set on the task objects after
    // it.
    BuildAll();
    for (int nId : {1, 3, 5, 7, 8, 10})
        Task(nId).SetState(TS_AVAILABLE);
    for (int nId : {2, 4, 6, 9})
        Task(nId).SetState(TS_GOALS_COMPLETE);
    Task(11).SetState(TS_ACCEPTED);
    // The cycle shows up as the 2 of "(2/5)" in the practice caption.
    Task(7).SetCycle(2);

    auto pDialog = OfferDialog();
    m_pResMgr->m_nNextOptionId = 7;  // the builder starts its own numbering
    m_pResMgr->BuildNpcDialog(pDialog.get(), kNpc);
    // Eight of the eleven tasks appear: 3, 4 and 11 are left out. Inside each group the order is
    // that of the task ids. Ready tasks carry a4/2 with type 3, available sub-goal kinds a4/4 and
    // other available tasks a4/0, both with type 1. The limit in a caption is the second Counter
    // argument, as in 0/3 for task 5 and 0/4 for task 9. Rows 6 and 10 set no counter and show
    // 0/10.
    EXPECT_EQ(Entries(*pDialog, 1),
              (std::vector<std::string>{
                  // the sub-goal kinds first (ready before available), then ready, then available
                  "0 2000 [Family task(+) (0/10)] [] a4/2 t3 m7 f2 #6",
                  "0 2001 [Family task(!) (0/3)] [] a4/4 t1 m2 f2 #5",
                  "0 2002 [领地日常任务(!) (0/10)] [] a4/4 t1 m2 f2 #10",
                  "0 2003 [[Side] Task2(?)] [] a4/2 t3 m4 f2 #2",
                  "0 2004 [[Daily] Task9(?) (0/4)] [] a4/2 t3 m4 f2 #9",
                  "0 2005 [[Main] [Repeat] Task1(!)] [] a4/0 t1 m6 f2 #1",
                  "0 2006 [Practice(!) (2/5)] [] a4/0 t1 m2 f2 #7",
                  "0 2007 [[Daily] Task8(!)] [] a4/0 t1 m2 f2 #8",
              }));
    ASSERT_NE(pDialog->aEntries[1].pConfig, nullptr);
    // The entry holds the address of the manager's own row, not a copy, so it must not be used
    // after that row is gone.
    EXPECT_EQ(pDialog->aEntries[1].pConfig, m_pResMgr->FindTaskConfig(6)->Row());
    EXPECT_EQ(m_pResMgr->m_nNextOptionId, 2008);
    // The result is an index into aEntries, not a position among the options: 2003 is the fourth
    // option and the main page takes index 0.
    EXPECT_EQ(FindDialogEntry(pDialog.get(), 2003), 4);
    EXPECT_EQ(FindDialogEntry(pDialog.get(), 4242), -1);
}

TEST_F(NpcDialogTest, ALongChineseNameIsCutBetweenCharactersInTheCaption)
{
    Row(1, 1).AcceptNpc(kNpc);
    // The leading 'x' makes the part before the characters 8 bytes long. Without it 7 + 508 * 2
    // would be exactly 1023 and the cut would not fall inside a character. The "(!)" mark that
    // ends a short caption is lost here.
    Texts(1, {{0, Gbk("x" + Repeated("林", 600))}});
    BuildAll();
    Task(1).SetState(TS_AVAILABLE);
    auto pDialog = OfferDialog();
    m_pResMgr->BuildNpcDialog(pDialog.get(), kNpc);
    ASSERT_EQ(pDialog->nCount, 2);
    // "[Main] x" and 507 characters fill 1022 of the caption's 1023 bytes.
    EXPECT_EQ(std::string(pDialog->aEntries[1].szCaption), Gbk("[Main] x" + Repeated("林", 507)));
}

TEST_F(NpcDialogTest, RecordsWithABadCountOrNoRoomGetNoEntries)
{
    Row(1, 1).AcceptNpc(kNpc);
    Row(2, 1).AcceptNpc(kNpc);
    BuildAll();
    Task(1).SetState(TS_AVAILABLE);
    Task(2).SetState(TS_AVAILABLE);
    auto pDialog = OfferDialog();
    // For each of these counts the builder must leave nCount as it found it, whether the count is
    // out of range or the record is just full.
    for (int nCount : {-1, 129, STaskDialog::kMaxEntries})
    {
        pDialog->nCount = nCount;
        m_pResMgr->BuildNpcDialog(pDialog.get(), kNpc);
        EXPECT_EQ(pDialog->nCount, nCount);
    }
    pDialog->nCount = STaskDialog::kMaxEntries - 1;  // room for one of the two options
    m_pResMgr->BuildNpcDialog(pDialog.get(), kNpc);
    EXPECT_EQ(pDialog->nCount, STaskDialog::kMaxEntries);
    // The one option that fits takes the last index and still gets id 2000, as numbering does not
    // depend on how many entries were there before. The skipped entries are zeroed and have id 0.
    EXPECT_EQ(FindDialogEntry(pDialog.get(), 2000), STaskDialog::kMaxEntries - 1);
    m_pResMgr->BuildNpcDialog(nullptr, kNpc);
}

class DialogPagesTest : public CTaskTextFixture
{
protected:
    void SetUp() override
    {
        // The goal names NPC 12, but text 9 asks for the accepting NPC, so the goal text below
        // shows "Mira" and not "Guard".
        Row(1, 1).Goal(0, 2, 12, 0, 1).AcceptNpc(401);
        Row(2, 1);  // no goals
        NpcRow(12, "Guard");
        Place(401, "Mira");
        Texts(1, {{0, Gbk("送信")}, {9, "Bring it to {acceptnpc}."}});
        Texts(2, {{0, "Plain"}});
        BuildAll();
    }
    bool AddPages(STaskDialog& dialog, const char* pszText, bool bFirstEntry)
    {
        // In these tests the result is true where the call made a page beyond the main one, and
        // false where the main page got at most its text and the last title.
        return m_pResMgr->AddDialogPages(m_pResMgr->FindTaskConfig(1), &dialog, pszText, 2, bFirstEntry);
    }
    static constexpr const char* kThreeSections =
        "[1D]b1[/1D][1A]t1[/1A][2D]b2[/2D][2A] t2\n[/2A][3D]b3[/3D][3A]t3[/3A]";
};

TEST_F(DialogPagesTest, ThreeTitledSectionsOnTheMainPage)
{
    auto pDialog = OfferDialog();
    EXPECT_TRUE(AddPages(*pDialog, kThreeSections, false));
    // Title n opens body n + 1: t1 on the main page leads to b2, and t2, a child of 2000, leads to
    // b3. An option that opens a page carries its own id as the action parameter. The last title
    // has no body to open, so it stays unfilled with parameter 0.
    EXPECT_EQ(Entries(*pDialog),
              (std::vector<std::string>{
                  "-1 0 [] [b1] a0/0 t0 m0 f2 #0",               // the main page gets body 1
                  "0 2000 [> t1] [b2] a0/2000 t1 m2 f2 #0",
                  "2000 2001 [> t2] [b3] a0/2001 t1 m2 f2 #0",   // the title is trimmed
                  "2000 2002 [  Leave] [] a1/0 t1 m2 f2 #0",     // beside every option not on the main page
                  "2001 2003 [/C03t3/C00] [] a0/0 t1 m2 f0 #0",  // the last title: the caller's task action
                  "2001 2004 [  Leave] [] a1/0 t1 m2 f2 #0",
              }));
}

TEST_F(DialogPagesTest, AFirstEntryOpensBodyOneFromTheMainPage)
{
    auto pDialog = OfferDialog();
    // The extra option is captioned with the task's name, and body 1 moves to its page. The last
    // title is then no longer on the main page and gets a Leave option beside it.
    EXPECT_TRUE(AddPages(*pDialog, "[1D]b1[/1D][1A]t1[/1A]", true));
    EXPECT_EQ(Entries(*pDialog, 1), (std::vector<std::string>{
                                        "0 2000 [> 送信] [b1] a0/2000 t1 m2 f2 #0",
                                        "2000 2001 [/C03t1/C00] [] a0/0 t1 m2 f0 #0",
                                        "2000 2002 [  Leave] [] a1/0 t1 m2 f2 #0",
                                    }));
    // A main page that holds a text it was not filled with also gets a first entry.
    auto pOther = OfferDialog();
    // nFilled is still 0 here, which tells this text from one that AddDialogPages wrote itself.
    // The text must stay, so body 1 needs a page of its own.
    std::strcpy(pOther->aEntries[0].szPageText, "host text");
    EXPECT_TRUE(AddPages(*pOther, "[1D]b1[/1D][1A]t1[/1A]", false));
    EXPECT_EQ(pOther->nCount, 4);
    EXPECT_STREQ(pOther->aEntries[0].szPageText, "host text");
}

TEST_F(DialogPagesTest, ALongChinesePageTextEndsOnAWholeCharacter)
{
    auto pDialog = OfferDialog();
    // 600 characters are 1200 bytes; the page keeps 511 of them, 1022 bytes.
    const std::string strText = Gbk("[1D]" + Repeated("林", 600) + "[/1D][1A]t1[/1A][2D]b2[/2D][2A]t2[/2A]");
    EXPECT_TRUE(AddPages(*pDialog, strText.c_str(), false));
    EXPECT_EQ(std::string(pDialog->aEntries[0].szPageText), Gbk(Repeated("林", 511)));
}

TEST_F(DialogPagesTest, OneSectionOnTheMainPageHasNoClosingOption)
{
    auto pDialog = OfferDialog();
    EXPECT_FALSE(AddPages(*pDialog, "[1D]b1[/1D][1A]t1[/1A]", false));
    EXPECT_EQ(Entries(*pDialog, 1), std::vector<std::string>{"0 2000 [/C03t1/C00] [] a0/0 t1 m2 f0 #0"});
}

TEST_F(DialogPagesTest, TextsWithoutSectionsOrTitles)
{
    auto pDialog = OfferDialog();
    EXPECT_FALSE(AddPages(*pDialog, "no tags at all", false));
    EXPECT_EQ(pDialog->nCount, 1);
    // The first section has no title, so the second body is not reachable and makes no entry. The
    // call before wrote no page text, so this one can still fill the main page.
    EXPECT_FALSE(AddPages(*pDialog, "[1D]body only[/1D][2D]second[/2D]", false));  // count 0: the page text only
    EXPECT_EQ(pDialog->nCount, 1);
    EXPECT_STREQ(pDialog->aEntries[0].szPageText, "body only");
}

TEST_F(DialogPagesTest, AnEmptyRecordStartsWithTheMainEntry)
{
    auto pDialog = OfferDialog();
    pDialog->nCount = 0;
    EXPECT_FALSE(AddPages(*pDialog, "[1D]b1[/1D][1A]t1[/1A]", false));
    EXPECT_EQ(Entries(*pDialog), (std::vector<std::string>{"-1 0 [] [b1] a0/0 t0 m0 f2 #0",
                                                           "0 2000 [/C03t1/C00] [] a0/0 t1 m2 f0 #0"}));
    // The same three sections give true on a good record. With a count of 200 the call returns
    // false and adds nothing.
    pDialog->nCount = 200;
    EXPECT_FALSE(AddPages(*pDialog, kThreeSections, false));
    EXPECT_EQ(pDialog->nCount, 200);
}

TEST_F(DialogPagesTest, TheOptionCounterNeverStartsAtTheMainPageId)
{
    // A configuration manager that never built an NPC dialog numbers an offer from 2000.
    CTaskResMgr fresh;
    // Id 0 belongs to the main page. An option numbered 0 would be its own parent and could not be
    // told from that page.
    EXPECT_EQ(fresh.m_nNextOptionId, 2000);
}

TEST_F(DialogPagesTest, GoalTextGoesToGroupZeroWhenTheTaskHasTargetLines)
{
    auto pDialog = OfferDialog();
    STaskDialogEntry& page = pDialog->aEntries[0];
    std::strcpy(page.aszGroupText[0], "Head ");
    AddDialogGoalText(m_pResMgr->FindTaskConfig(1), m_pResMgr.get(), &page);
    // The goal text is added behind what the group already holds, with its own "Goals:" heading.
    EXPECT_STREQ(page.aszGroupText[0], "Head Goals:\nBring it to /C03Mira/C00.");
    AddDialogGoalText(m_pResMgr->FindTaskConfig(2), m_pResMgr.get(), &pDialog->aEntries[1]);
    EXPECT_STREQ(pDialog->aEntries[1].aszGroupText[0], "");
    // The group text never runs past its field.
    std::memset(page.aszGroupText[0], 'x', STaskDialogEntry::kGroupTextSize - 1);
    AddDialogGoalText(m_pResMgr->FindTaskConfig(1), m_pResMgr.get(), &page);
    EXPECT_EQ(std::strlen(page.aszGroupText[0]), STaskDialogEntry::kGroupTextSize - 1u);
}

class DialogRewardTest : public CTaskTextFixture
{
};

TEST_F(DialogRewardTest, RewardLinesSlotsAndHeadings)
{
    CTaskConfigBuilder& row = Row(1, 1).ChoiceCount(-1);  // int16, sign-extended
    // The arguments are index, type, item id, count and choice flag. Type 1 gives the money line,
    // type 7 the experience line and type 3 an item slot, in group 1 if the flag is set. Types 9
    // and 10 add no line, and an item with id 0 takes no slot, so group 0 counts only item 900.
    row.Reward(0, 1, 1, 100, 0).Reward(1, 3, 900, 2, 0).Reward(2, 7, 0, 50, 0).Reward(3, 3, 901, 1, 1);
    row.Reward(4, 9, 0, 0, 0).Reward(5, 10, 0, 5, 0).Reward(6, 3, 0, 1, 0).Reward(7, 3, 902, 1, 1);
    CTaskConfigBuilder& many = Row(2, 1);
    for (int i = 0; i < 10; ++i)
        many.Reward(i, 3, 700 + i, 1, 0);  // ten fixed items: eight slots
    BuildAll();
    auto pDialog = OfferDialog();
    STaskDialogEntry& page = pDialog->aEntries[0];
    page.aSlots[0][5].nItemId = 55;  // an old slot beyond the count is cleared
    AddDialogRewardText(m_pResMgr->FindTaskConfig(1), &page);
    EXPECT_STREQ(page.aszGroupText[0], "\nMoney 100\nExperience 50\n\nYou receive:");
    EXPECT_STREQ(page.aszGroupText[1], "Choose -1 of these:");
    EXPECT_EQ(page.anGroupCount[0], 1);
    EXPECT_EQ(page.anGroupCount[1], 2);
    EXPECT_EQ(page.aSlots[0][0].nItemId, 900);
    EXPECT_EQ(page.aSlots[0][0].nCount, 2);
    EXPECT_EQ(page.aSlots[1][0].nItemId, 901);
    EXPECT_EQ(page.aSlots[1][1].nItemId, 902);
    EXPECT_EQ(page.aSlots[1][1].nChoice, 0);
    EXPECT_EQ(page.aSlots[0][5].nItemId, 0);
    EXPECT_EQ(page.anGroupPick[0], 0);
    EXPECT_EQ(page.anGroupPick[1], -1);

    STaskDialogEntry& other = pDialog->aEntries[1];
    AddDialogRewardText(m_pResMgr->FindTaskConfig(2), &other);
    // Without money or experience the heading stands alone, with no line breaks before it.
    EXPECT_STREQ(other.aszGroupText[0], "You receive:");
    EXPECT_EQ(other.anGroupCount[0], 8);
    // Items 700 to 707 fill the eight slots; 708 and 709 are dropped and not counted.
    EXPECT_EQ(other.aSlots[0][7].nItemId, 707);
    EXPECT_EQ(other.anGroupCount[1], 0);
    EXPECT_STREQ(other.aszGroupText[1], "");
}
} // namespace
