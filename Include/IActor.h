#pragma once
// A host actor (the player, an NPC, a monster) and the model that carries its effects.
#include <cstdint>

// The place on an actor's model that an effect is attached to; the host's own object.
class IAttachPoint
{
protected:
    ~IAttachPoint() = default;
};

// A map position of an actor's model.
struct SActorPosition
{
    std::int32_t nX = 0;
    std::int32_t nY = 0;
};

class IActorModel
{
public:
    // (point kind, 0, 0, 0) the attach point of that kind on the model, or null.
    virtual IAttachPoint* GetAttachPoint(int nKind, int nReserved1, int nReserved2, int nReserved3) = 0;
    // the model's position on the map, or null.
    virtual const SActorPosition* GetPosition() = 0;

protected:
    ~IActorModel() = default;
};

// The small record behind the acceptance condition types 6 to 8: the module reads byte 5
// (unsigned) and byte 6.
struct STaskConditionRecord
{
    std::uint8_t bytes[8] = {};
};

class IActor
{
public:
    // the actor's model, or null.
    virtual IActorModel* GetModel() = 0;
    // (attribute id, 0) the attribute's value; attribute 103 is the level.
    virtual int GetAttribute(int nAttributeId, int nReserved) = 0;
    // the player's job, matched against a task's required job.
    virtual int GetJob() = 0;
    // the player's branch, matched against a task's required branch.
    virtual int GetBranch() = 0;
    // the player value behind acceptance condition type 1.
    virtual int GetTaskConditionA() = 0;
    // the player value behind acceptance condition types 2 and 4.
    virtual int GetTaskConditionB() = 0;
    // the player value behind acceptance condition types 3 and 9.
    virtual int GetTaskConditionC() = 0;
    // (out record) fills the record behind condition types 6 to 8 and returns it, or null.
    virtual const STaskConditionRecord* GetTaskConditionRecord(STaskConditionRecord* pOut) = 0;
    // the actor's handle among the host's actors.
    virtual int GetHandle() = 0;

protected:
    ~IActor() = default;
};
