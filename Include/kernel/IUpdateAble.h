#pragma once
// The host framework's per-frame update: the host calls it once per frame.

class IUpdateAble
{
public:
    // (milliseconds since the previous frame) runs one frame of the module's timed work.
    virtual void Update(float fElapsedMs) = 0;

protected:
    ~IUpdateAble() = default;
};
