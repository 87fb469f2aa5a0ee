#pragma once
// The host's effects: create, play, stop and move.
#include <cstdint>

#include "kernel/IModule.h"

// A visual effect the host created.
class IEffect
{
public:
    // frees an effect that was not handed to the attachment module.
    virtual void Release() = 0;

protected:
    ~IEffect() = default;
};

// The callback part of an effect that has one; reached from IEffect by a run-time cast.
class IEffectFunc
{
public:
    // runs the effect's callback once (before the effect is played).
    virtual void Invoke() = 0;

protected:
    ~IEffectFunc() = default;
};

// A marker effect placed over an actor (the guide markers over NPCs).
class IMarker
{
public:
    // (x, y) the marker's pixel offset from its actor.
    virtual void SetOffset(int nX, int nY) = 0;
    // takes the marker away and frees it; the pointer is invalid afterwards.
    virtual void Remove() = 0;

protected:
    ~IMarker() = default;
};

class IEffectFactory : public IModule
{
public:
    // (effect file name, 0, loop value, start time, 0, scale in percent) a new effect, or null.
    virtual IEffect* Create(const char* pszFileName, int nReserved1, int nLoop, float fStartTime, int nReserved2,
                            int nScale) = 0;
    // (marker effect name, an 8-byte record (zero), 1, 0, ARGB colour) a new marker, or null.
    virtual IMarker* CreateMarker(const char* pszName, const void* pRecord, int nMode, int nReserved,
                                  std::uint32_t dwColour) = 0;
    // (effect, 0, 0, 1) plays a created effect on the screen; the factory takes it over; a handle, or -1.
    virtual int Play(IEffect* pEffect, int nReserved1, int nReserved2, int nLayer) = 0;
    // (handle) stops a playing effect and frees it; an unknown handle is ignored.
    virtual void Stop(int nHandle) = 0;
    // (handle, screen x, screen y) moves a playing effect's centre.
    virtual void Move(int nHandle, int nX, int nY) = 0;

protected:
    ~IEffectFactory() = default;
};
