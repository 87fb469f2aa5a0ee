#pragma once
// Synthetic worlds for benchmarks and load tests: a task table of any size with a realistic mix of
// kinds, level ranges, prerequisite chains, NPCs and goals, installed into a reference host.
#include <cstdint>

class CReferenceHost;

struct SSyntheticWorldOptions
{
    int nTasks = 1000;
    int nNpcs = 500;
    std::uint32_t nSeed = 12345;
    // One task in this many is open only during a time window of the day (0: none), for the
    // periodic passes that re-check such tasks.
    int nTimeWindowEvery = 0;
    // The texts the task windows show: every text row also gets GBK dialog, submit, description
    // and goal texts of 1.2 to 1.4 KB with placeholders, and the NPCs get place rows and names, the
    // goal items names (off: a text row holds the task's name alone, and there are no place rows).
    bool bWindowTexts = false;
};

// Installs the task, text, NPC and sub configuration tables (and data table 18) into the host.
void BuildSyntheticWorld(CReferenceHost& host, const SSyntheticWorldOptions& options);
