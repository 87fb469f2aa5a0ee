#pragma once
// The reference host's actors: one player actor that a test sets up (level and other attributes,
// job, branch, the task-condition values and record, a model with attach points), and the actor
// manager that hands it out.
#include <cstdint>
#include <map>
#include <memory>

#include "HostModule.h"
#include "IActor.h"
#include "IActorMgr.h"

// An attach point of a model: the kind the module asked for.
class CHostAttachPoint final : public IAttachPoint
{
public:
    explicit CHostAttachPoint(int nKind) : m_nKind(nKind) {}
    int Kind() const { return m_nKind; }

private:
    int m_nKind;
};

class CHostActorModel final : public IActorModel
{
public:
    IAttachPoint* GetAttachPoint(int nKind, int nReserved1, int nReserved2, int nReserved3) override;
    const SActorPosition* GetPosition() override { return &m_Position; }
    // A test can take the attach points away (GetAttachPoint then answers null).
    void SetHasAttachPoints(bool b) { m_bHasAttachPoints = b; }
    void SetPosition(std::int32_t nX, std::int32_t nY) { m_Position = {nX, nY}; }

private:
    SActorPosition m_Position;
    std::map<int, std::unique_ptr<CHostAttachPoint>> m_Points;
    bool m_bHasAttachPoints = true;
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

    void SetHandle(int n) { m_nHandle = n; }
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
};

class CHostActorMgr final : public THostModule<IActorMgr>
{
public:
    IActor* GetPlayer() override { return m_bHasPlayer ? &m_Player : nullptr; }
    int GetCurrentMapId() override { return m_nMapId; }

    CHostActor& Player() { return m_Player; }
    // Before the player enters the world there is no player actor.
    void SetHasPlayer(bool b) { m_bHasPlayer = b; }
    void SetCurrentMapId(int n) { m_nMapId = n; }

private:
    CHostActor m_Player;
    bool m_bHasPlayer = true;
    int m_nMapId = 0;
};
