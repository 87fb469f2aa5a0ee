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

protected:
    ~IEffectFactory() = default;
};
