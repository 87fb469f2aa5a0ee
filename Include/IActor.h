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
    // (effect handle) true while the effect attached under that handle is on the model.
    virtual bool HasEffect(int nHandle) = 0;
    // (effect handle) takes the effect attached under that handle off the model and frees it.
    virtual void RemoveEffect(int nHandle) = 0;
    // (colour channel, ARGB colour) tints the model; channel 1 with an alpha below 255 fades it.
    virtual void SetColour(int nChannel, std::uint32_t dwColour) = 0;

protected:
    ~IActorModel() = default;
};

// The animation controller of an actor.
class IActorAnimator
{
public:
    // (index from 0) the id of the actor's animation at that index, or -1 when it has none there.
    virtual int GetAnimation(int nIndex) = 0;
    // (animation id, 0, 1) plays the animation once.
    virtual void Play(int nAnimation, int nReserved, int nTimes) = 0;
    // (state id) true while the actor is in that state (state 18: following a team leader).
    virtual bool IsInState(int nState) = 0;
    // (state id) the actor leaves that state.
    virtual void LeaveState(int nState) = 0;

protected:
    ~IActorAnimator() = default;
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
    // the actor's name (GBK), or null.
    virtual const char* GetName() = 0;
    // the actor's type: 5 an NPC, 2 a client-only actor, and the host's other types.
    virtual int GetType() = 0;
    // the actor template the actor was made from.
    virtual int GetTemplateId() = 0;
    // the actor's animation controller, or null.
    virtual IActorAnimator* GetAnimator() = 0;
    // the actor's 64-bit id among all actors of the world.
    virtual std::int64_t GetUniqueId() = 0;
    // the actor's position on its map.
    virtual SActorPosition GetPosition() = 0;
    // (actor) the actor turns towards the other actor.
    virtual void SetTargetActor(IActor* pTarget) = 0;
    // (shown) shows or hides the actor.
    virtual void SetVisible(bool bVisible) = 0;
    // 0 while the actor can be walked to and talked with, non-zero while it is blocked.
    virtual int GetBlockFlag() = 0;
    // the player's role id (the character's id on the server).
    virtual std::int64_t GetRoleId() = 0;
    // the code of the server session the actor belongs to; the player's equals the network module's
    // while the player is logged in on it.
    virtual int GetMatchCode() = 0;

protected:
    ~IActor() = default;
};
