#pragma once
// The task text records, shared by the module and the host's text tables: rows that hold pointers
// to zero-terminated GBK texts owned by the table.
#include <cstdint>

struct STaskText
{
    static constexpr int kTextCount = 11;
    std::int32_t nTaskId = 0;
    // 0 name, 1 dialog text, 2 target tip, 3 accept speech, 4 (sub rows), 5 submit text, 6 (NPC
    // dialog pages), 7 (sub rows), 8 description, 9 goal section, 10 reward lead-in.
    const char* apszTexts[kTextCount] = {};
};

struct STaskSubTextRow
{
    std::int32_t nSubTextId = 0;
    std::int32_t nReserved = 0;
    STaskText text;  // its leading id is not read
};
