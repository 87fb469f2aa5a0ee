#pragma once
// The reference host's actors: one player actor that a test sets up (level and other attributes,
// job, branch, the task-condition values and record, a model with attach points), the actors in
// view, and the actor manager that hands them out. What the module does to an actor goes into the
// transcript: "actor.play <handle> animation=<id>", "actor.leave_state <handle> state=<n>",
// "actor.colour <handle> channel=<n> colour=0x<argb>", "actor.visible <handle> 1|0",
// "actor.target <handle> target=<handle>", "actor.text <handle> <text>", "actor.follow key=<k>
// <mode>,<flags>" and "effect.remove <file> handle=<n>".
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HostModule.h"
#include "IActor.h"
#include "IActorMgr.h"

// An attach point of a model: the kind the module asked for.
class CHostActorModel;
class CTranscript;

// An attach point of a model: the kind the module asked for, on its model.
class CHostAttachPoint final : public IAttachPoint
{
public:
    explicit CHostAttachPoint(int nKind, CHostActorModel* pModel = nullptr) : m_nKind(nKind), m_pModel(pModel) {}
    int Kind() const { return m_nKind; }
    CHostActorModel* Model() const { return m_pModel; }

private:
    int m_nKind;
    CHostActorModel* m_pModel;
};

class CHostActorModel final : public IActorModel
{
public:
    IAttachPoint* GetAttachPoint(int nKind, int nReserved1, int nReserved2, int nReserved3) override;
    const SActorPosition* GetPosition() override { return &m_Position; }
    bool HasEffect(int nHandle) override { return m_Effects.count(nHandle) != 0; }
    void RemoveEffect(int nHandle) override;
    void SetColour(int nChannel, std::uint32_t dwColour) override;
    // A test can take the attach points away (GetAttachPoint then answers null).
    void SetHasAttachPoints(bool b) { m_bHasAttachPoints = b; }
    void SetPosition(std::int32_t nX, std::int32_t nY) { m_Position = {nX, nY}; }

    // The effect attachment put an effect of that file on the model under the handle.
    void AddEffect(int nHandle, const std::string& strFile) { m_Effects[nHandle] = strFile; }
    const std::map<int, std::string>& Effects() const { return m_Effects; }
    // The last colour set (0 until one is).
    std::uint32_t Colour() const { return m_dwColour; }
    // The handle of the actor whose model this is.
    int ActorHandle() const { return m_nActorHandle; }
    // (transcript or null, the actor's handle) where the model's lines go, and the actor they name.
    void SetReport(CTranscript* pTranscript, int nActorHandle)
    {
        m_pTranscript = pTranscript;
        m_nActorHandle = nActorHandle;
    }

private:
    SActorPosition m_Position;
    std::map<int, std::unique_ptr<CHostAttachPoint>> m_Points;
    bool m_bHasAttachPoints = true;
    std::map<int, std::string> m_Effects;
    std::uint32_t m_dwColour = 0;
    CTranscript* m_pTranscript = nullptr;
    int m_nActorHandle = 0;
};

// The animation controller of a host actor: animation index i has the id 1000 + i unless a test
// sets the ids; the states the actor is in are a set a test fills.
class CHostActorAnimator final : public IActorAnimator
{
public:
    static constexpr int kFirstAnimationId = 1000;

    int GetAnimation(int nIndex) override;
    void Play(int nAnimation, int nReserved, int nTimes) override;
    bool IsInState(int nState) override { return m_States.count(nState) != 0; }
    void LeaveState(int nState) override;

    void SetAnimations(const std::vector<int>& ids) { m_Animations = ids; m_bOwnIds = true; }
    void EnterState(int nState) { m_States.insert(nState); }
    // The animations played, in order.
    const std::vector<int>& Played() const { return m_Played; }
    void ClearPlayed() { m_Played.clear(); }
    void SetReport(CTranscript* pTranscript, int nActorHandle)
    {
        m_pTranscript = pTranscript;
        m_nActorHandle = nActorHandle;
    }

private:
    std::vector<int> m_Animations;
    bool m_bOwnIds = false;
    std::set<int> m_States;
    std::vector<int> m_Played;
    CTranscript* m_pTranscript = nullptr;
    int m_nActorHandle = 0;
};

class CHostActor final : public IActor
{
public:
    static constexpr int kAttributeLevel = 103;

    IActorModel* GetModel() override { return m_bHasModel ? &m_Model : nullptr; }
    int GetAttribute(int nAttributeId, int nReserved) override;
    int GetJob() override { return m_nJob; }
    int GetBranch() override { return m_nBranch; }
    int GetTaskConditionA() override { return m_nConditionA; }
    int GetTaskConditionB() override { return m_nConditionB; }
    int GetTaskConditionC() override { return m_nConditionC; }
    const STaskConditionRecord* GetTaskConditionRecord(STaskConditionRecord* pOut) override;
    int GetHandle() override { return m_nHandle; }
    const char* GetName() override { return m_bHasName ? m_strName.c_str() : nullptr; }
    int GetType() override { return m_nType; }
    int GetTemplateId() override { return m_nTemplateId; }
    IActorAnimator* GetAnimator() override { return m_bHasAnimator ? &m_Animator : nullptr; }
    std::int64_t GetUniqueId() override { return m_nUniqueId; }
    SActorPosition GetPosition() override { return *m_Model.GetPosition(); }
    void SetTargetActor(IActor* pTarget) override;
    void SetVisible(bool bVisible) override;
    int GetBlockFlag() override { return m_nBlockFlag; }
    std::int64_t GetRoleId() override { return m_nRoleId; }
    int GetMatchCode() override { return m_nMatchCode; }
    void SetRoleId(std::int64_t n) { m_nRoleId = n; }
    void SetMatchCode(int n) { m_nMatchCode = n; }

    void SetHandle(int n)
    {
        m_nHandle = n;
        AttachTranscript(m_pTranscript);
    }
    // Where the actor's lines go (null: nowhere).
    void AttachTranscript(CTranscript* pTranscript);
    void SetType(int n) { m_nType = n; }
    void SetTemplateId(int n) { m_nTemplateId = n; }
    // A blocked actor (non-zero) cannot be walked to; actors start unblocked.
    void SetBlockFlag(int n) { m_nBlockFlag = n; }
    void SetUniqueId(std::int64_t n) { m_nUniqueId = n; }
    void SetHasAnimator(bool b) { m_bHasAnimator = b; }
    // The position of the actor and of its model.
    void SetPosition(std::int32_t nX, std::int32_t nY) { m_Model.SetPosition(nX, nY); }
    CHostActorAnimator& Animator() { return m_Animator; }
    // Shown by SetVisible (an actor starts shown).
    bool IsVisible() const { return m_bVisible; }
    int TargetHandle() const { return m_nTargetHandle; }
    // The name in GBK bytes; without one GetName answers null.
    void SetName(const std::string& strName)
    {
        m_strName = strName;
        m_bHasName = true;
    }
    void ClearName() { m_bHasName = false; }
    void SetLevel(int n) { m_Attributes[kAttributeLevel] = n; }
    void SetAttribute(int nId, int nValue) { m_Attributes[nId] = nValue; }
    void SetJob(int n) { m_nJob = n; }
    void SetBranch(int n) { m_nBranch = n; }
    void SetConditions(int nA, int nB, int nC)
    {
        m_nConditionA = nA;
        m_nConditionB = nB;
        m_nConditionC = nC;
    }
    // Byte i of the condition record.
    void SetConditionRecordByte(int i, std::uint8_t v);
    // Without a record GetTaskConditionRecord answers null.
    void SetHasConditionRecord(bool b) { m_bHasRecord = b; }
    void SetHasModel(bool b) { m_bHasModel = b; }
    CHostActorModel& Model() { return m_Model; }

private:
    std::map<int, int> m_Attributes;
    int m_nJob = 0;
    int m_nBranch = 0;
    int m_nConditionA = 0;
    int m_nConditionB = 0;
    int m_nConditionC = 0;
    STaskConditionRecord m_Record;
    bool m_bHasRecord = true;
    bool m_bHasModel = true;
    CHostActorModel m_Model;
    int m_nHandle = 1;
    std::string m_strName;
    bool m_bHasName = false;
    int m_nType = 0;
    int m_nTemplateId = 0;
    int m_nBlockFlag = 0;
    std::int64_t m_nUniqueId = 0;
    std::int64_t m_nRoleId = 0;
    int m_nMatchCode = 0;
    CHostActorAnimator m_Animator;
    bool m_bHasAnimator = true;
    bool m_bVisible = true;
    int m_nTargetHandle = 0;
    CTranscript* m_pTranscript = nullptr;
};

class CHostActorMgr final : public THostModule<IActorMgr>
{
public:
    // Local handles start here, above the handles a test gives its actors.
    static constexpr int kFirstLocalHandle = 90001;

    explicit CHostActorMgr(CTranscript& transcript);
    IActor* GetPlayer() override { return m_bHasPlayer ? &m_Player : nullptr; }
    int GetCurrentMapId() override { return m_nMapId; }
    IActor* FindActor(int nIdLow, int nIdHigh) override;
    IActor* GetActor(int nHandle) override;
    // The actors in view in the order of their handles, the player not among them.
    int GetActorCount(int nKind, int nRange, int nFlags) override;
    IActor* GetActorAt(int nIndex) override;
    void FollowActor(int nActorKey, int nMode, int nFlags) override;
    int NewLocalActorHandle() override { return m_nNextLocalHandle++; }
    void SetActorText(IActor* pActor, const char* pszText) override;

    // The module manager that owns the actor module (the host's actor system).
    void SetOwningManager(IModuleManager* pManager) { m_pManager = pManager; }
    bool HasActor(int nHandle) const { return m_Actors.count(nHandle) != 0; }

    CHostActor& Player() { return m_Player; }
    // Before the player enters the world there is no player actor.
    void SetHasPlayer(bool b) { m_bHasPlayer = b; }
    void SetCurrentMapId(int n) { m_nMapId = n; }
    // An actor in view (other than the player) with that handle and 64-bit id, created on first use.
    CHostActor& AddActor(int nHandle, std::int64_t nActorId = 0);
    // The actor leaves the view; what was attached over it goes with it (SetOnActorGone).
    void RemoveActor(int nHandle);
    // The host clears its world: every actor in view leaves it.
    void ClearActors();
    // (callback) told the handle of every actor that leaves the view.
    void SetOnActorGone(std::function<void(int)> onGone) { m_OnActorGone = std::move(onGone); }
    // Forgets the animations that the player and the actors in view played.
    void ClearRecords();

private:
    struct SActorInView
    {
        std::int64_t nId = 0;
        std::unique_ptr<CHostActor> pActor;
    };

    CTranscript& m_Transcript;
    CHostActor m_Player;
    std::map<int, SActorInView> m_Actors;
    // The actors of m_Actors in handle order, rebuilt after a change.
    std::vector<CHostActor*> m_Order;
    bool m_bOrderStale = false;
    int m_nNextLocalHandle = kFirstLocalHandle;
    bool m_bHasPlayer = true;
    int m_nMapId = 0;
    std::function<void(int)> m_OnActorGone;
};
