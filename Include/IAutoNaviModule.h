#pragma once
// The host's auto navigation, found by name when a navigation starts: the route it walks.
#include <cstddef>
#include <cstdint>

#include "kernel/IModule.h"

// The route record (laid out by the host): int32 route kind at 0x00, int32 x at 0x08 and y at 0x0C
// of the target in hundredths of a map coordinate, the target's zero-terminated name at 0xA0.
struct SNaviRoute
{
    static constexpr std::size_t kSize = 292;
    std::uint8_t bytes[kSize] = {};
};

class IAutoNaviModule : public IModule
{
public:
    // (four route arguments of the start event, 1) the route being walked, or null.
    virtual const SNaviRoute* GetRoute(std::intptr_t p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4,
                                       int nFlag) = 0;

protected:
    ~IAutoNaviModule() = default;
};
