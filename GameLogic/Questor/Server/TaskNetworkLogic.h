#pragma once
// CTaskNetworkLogic: the module's side of the server's task conversation, one per process. It writes
// the task requests (message type 30, and messages 15 and 43), checks a hand-in on the client side
// before it is sent, and receives every task reply: a refused reply becomes a numbered tip, an
// accepted one goes to the handler of its reply type, which applies the server's word to the task and
// tells the player, the window scripts and the rest of the module. It also keeps the guide markers
// over the special NPCs of the first task chapter.
//
// Every reply is read only within its length (bytes past it read as zero) and every count in it is
// clamped to the room of its record before it indexes anything.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ByteReader.h"

class INetModule;
class IMarker;
class CTask;
class STaskConfig;

class CTaskNetworkLogic
{
public:
    CTaskNetworkLogic() = default;
    virtual ~CTaskNetworkLogic() = default;
    CTaskNetworkLogic(const CTaskNetworkLogic&) = delete;
    CTaskNetworkLogic& operator=(const CTaskNetworkLogic&) = delete;

    // The network module every request goes through; without it nothing is sent.
    void SetNetModule(INetModule* pNetModule) { m_pNetModule = pNetModule; }

    // Requests. Each writes its record from byte 0 of the send buffer and sends it at once.
    void SendAcceptTask(std::int32_t nTaskId);
    void SendNpcTalk(std::int32_t nNpcId);
    // (task id, item ids of the chosen rewards) the hand-in after its client-side checks; true when
    // it was sent. A failed check shows its tip (wrong job, bag full, wrong item, too few items).
    bool SendSubmitTask(std::int32_t nTaskId, const std::vector<std::int32_t>& chosenItemIds);
    // (task id) the hand-in with the task id alone: no NPC, no chosen rewards, no items.
    void SendAutoSubmit(std::int32_t nTaskId);
    void SendAbandonTask(std::int32_t nTaskId);
    void SendFullStateRequest();
    void SendActivityInfoRequest();
    // (task id, target count of a guidance goal) command 9: a beginner guide step is done.
    void SendGuidanceGoal(std::int32_t nTaskId, std::int32_t nTargetCount);

    // (payload, length) one task reply of message type 30.
    void OnTaskMessage(const void* pPayload, std::size_t nLength);
    // (payload, length) message 16: an actor came into view; places the guide markers.
    void OnNpcAppear(const void* pPayload, std::size_t nLength);
    // Shows or hides the guide markers of NPC A and NPC B by the state of task 10.
    void UpdateNpcMarkers();
    // (task id) tells the NPC dialog module about the talk goals of the task's row.
    void NotifyDialogGoals(std::int32_t nTaskId);
    // (actor handle) the actor left the view: the markers of that NPC went with it.
    void ForgetNpc(std::int32_t nHandle);
    // The end of the session: every marker this logic placed is taken off its NPC while the actor it
    // was placed over is still that NPC in view (the markers of an NPC that left went with it and
    // are only forgotten).
    void TakeBackMarkers();

    // The guide markers shown over NPC A and NPC B (null while not shown) and the handles of the two
    // NPCs' latest appearance (-1 while none is in view).
    IMarker* m_pMarkA1 = nullptr;
    IMarker* m_pMarkB1 = nullptr;
    IMarker* m_pMarkA2 = nullptr;
    IMarker* m_pMarkB2 = nullptr;
    std::int32_t m_hNpcB = -1;
    std::int32_t m_hNpcA = -1;

private:
    // The marker pair placed over an NPC of template 49300001 when it came into view (a marker that
    // could not be attached is null); kept only so that the end of the session can take it back.
    struct SViewMarkers
    {
        std::int32_t hNpc = -1;
        IMarker* pFirst = nullptr;
        IMarker* pSecond = nullptr;
    };

    // The reply handlers, by reply type; each gets the whole reply.
    void OnAcceptReply(const CByteReader& reply);
    void OnCompleteReply(const CByteReader& reply);
    void OnProgressReply(const CByteReader& reply);
    void OnAbandonReply(const CByteReader& reply);
    void OnTaskListReply(const CByteReader& reply);
    void OnCycleReply(const CByteReader& reply);
    void OnActorTipReply(const CByteReader& reply);
    void OnPracticeStateReply(const CByteReader& reply);
    // The numbered tip of a refused reply.
    void ShowRefusedTip(std::int32_t nResult, std::int32_t nTaskId);

    // Message 43: a practice task failed inside a practice map.
    void SendPracticeFailure();
    // (message type, writer of the record) writes one request from byte 0 of the send buffer and
    // sends it; true when it was sent (nothing is without the network module).
    template <class TWrite>
    bool SendRequest(int nMsgType, TWrite write);

    INetModule* m_pNetModule = nullptr;
    std::vector<SViewMarkers> m_ViewMarkers;
    // The actor handles that the pair of NPC A and that of NPC B were placed over (-1 before any;
    // read only while a marker of the pair is set).
    std::int32_t m_hPlacedA = -1;
    std::int32_t m_hPlacedB = -1;
    // A full task state was applied in this start (the network logic lives for one start). The
    // first one finds the tasks as the start built them plus what the server said since, and keeps
    // what it does not name; a later one replaces the player's task state whole.
    bool m_bFullStateApplied = false;
};
