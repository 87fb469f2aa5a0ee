#pragma once
// The host framework's per-frame update: the host calls it once per frame.

class IUpdateAble
{
public:
    // (whole milliseconds since the previous frame) runs one frame of the module's timed work;
    // returns 0.
    virtual int Update(int nElapsedMs) = 0;

protected:
    ~IUpdateAble() = default;
};
