// The NPC dialog and the task texts as the host meets them through the loaded library: the options
// that IQuestor::FillNpcDialog puts into the host's record, and the placeholders of the accept
// speech and the target tips filled by the text engine.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TaskDialogRecords.h"
#include "TaskWorld.h"

namespace
{
class NpcDialogHostTest : public CTaskWorldTest
{
protected:
    NpcDialogHostTest()
    {
        auto pPlaces = std::make_shared<CHostTable>(kPlaceRowSize);
        pPlaces->AddRow(BuildPlaceRow(kNpcId, "Mira", "Mira"));
        m_Host.Tables().SetTable(kTablePlace, pPlaces);
        m_Host.DataTables().SetName(kNpcId, Utf8ToGbk("米拉"));
    }

    // The entries in use as (option id, caption in UTF-8, action parameter, option type, mark).
    static std::vector<std::string> Options(const STaskDialog& dialog)
    {
        std::vector<std::string> out;
        for (int i = 0; i < dialog.nCount; ++i)
        {
            const STaskDialogEntry& e = dialog.aEntries[i];
            out.push_back(std::to_string(e.nOptionId) + " " + GbkToUtf8(e.szCaption) + " " +
                          std::to_string(e.nActionParam) + "/" + std::to_string(e.nOptionType) + "/" +
                          std::to_string(e.nMark) + " #" + std::to_string(e.nTaskId));
        }
        return out;
    }
};
} // namespace

TEST_F(NpcDialogHostTest, FillNpcDialogAddsTheAcceptAndHandInOptionsOfTheNpc)
{
    Row(1).AcceptNpc(kNpcId);
    Row(2).AcceptNpc(kNpcId).SubmitNpc(kNpcId).Repeatable(1);
    Row(3).AcceptNpc(kNpcId);
    Row(4, 4).AcceptNpc(kNpcId);  // a kind the dialog does not offer
    Text(1, "采药");
    Text(2, "送信");
    Text(3, "巡逻");
    Start();
    Sync();
    Accept(2, {}, 2);  // ready to hand in
    Accept(3);         // accepted: no option
    auto pDialog = std::make_unique<STaskDialog>();
    pDialog->nCount = 0;
    Q().FillNpcDialog(pDialog.get(), kNpcId);
    EXPECT_EQ(Options(*pDialog), (std::vector<std::string>{"2000 [Main] 送信(?) 2/3/7 #2",
                                                           "2001 [Main] 采药(!) 0/1/2 #1"}));
    // Each dialog numbers its options afresh.
    pDialog->nCount = 0;
    Q().FillNpcDialog(pDialog.get(), kNpcId);
    EXPECT_EQ(pDialog->aEntries[0].nOptionId, 2000);
    // A record whose count lies outside its entries is left alone.
    pDialog->nCount = 500;
    Q().FillNpcDialog(pDialog.get(), kNpcId);
    EXPECT_EQ(pDialog->nCount, 500);
}

TEST_F(NpcDialogHostTest, AcceptSpeechAndTargetTipsFillTheirPlaceholders)
{
    Row(1).AcceptNpc(kNpcId).Goal(0, 11, 300, 0, 1);
    Text(1, "甲", "去找{acceptnpc}", "{player}，去吧");
    Start();
    Sync();
    Accept(1);
    EXPECT_EQ(Record({"chat."}), std::vector<std::string>{"chat.npc_say npc=777 channel=4 " + Utf8ToGbk("玩家，去吧")});
    STargetTip tip{};
    ASSERT_EQ(Q().GetTargetTips(&tip, 1, 300), 1);
    EXPECT_EQ(GbkToUtf8(tip.szText), "去找/C03米拉/C00");
}
