#pragma once
// One host event as a listener receives it. Parameters are pointer-sized so that a payload pointer
// (a server message, a configuration row) travels intact on 64-bit hosts; ids travel as ints inside.
#include <cstdint>

struct SModuleEvent
{
    int nSender = 0;        // module id of the poster or sender, 0 for the host itself
    int nCategory = 0;      // EEventCategory
    int nId = 0;            // id inside the category (the message type for category 2700)
    std::intptr_t p1 = 0;
    std::intptr_t p2 = 0;   // for server messages: the payload
    std::intptr_t p3 = 0;   // for server messages: the payload's length in bytes
    std::intptr_t p4 = 0;
    std::intptr_t p5 = 0;
};
