// A libFuzzer target for one server message: each input is the payload of the message
// (2700, FUZZ_MESSAGE), delivered to the module in the process-wide fuzz host with p1 = FUZZ_P1.
#include <cstddef>
#include <cstdint>

#include "FuzzHost.h"

#ifndef FUZZ_MESSAGE
#error "FUZZ_MESSAGE: the server message type of the target"
#endif
#ifndef FUZZ_SYNCED
#define FUZZ_SYNCED 0
#endif
#ifndef FUZZ_P1
#define FUZZ_P1 0
#endif
#ifndef FUZZ_NPC_APPEARANCE
#define FUZZ_NPC_APPEARANCE 0
#endif

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Load the library before fuzzing starts, so its coverage counts from the first input.
    FuzzHost(FUZZ_SYNCED != 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (FUZZ_NPC_APPEARANCE != 0)
        FuzzNpcAppearance(FuzzHost(FUZZ_SYNCED != 0), pData, nSize);
    else
        FuzzServerMessage(FuzzHost(FUZZ_SYNCED != 0), FUZZ_MESSAGE, pData, nSize, FUZZ_P1);
    return 0;
}
