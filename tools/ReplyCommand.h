#pragma once
// The scenario command "reply KIND KEY=VALUE...": the server message of one reply kind, built from
// named fields by the reply builders (Host/ReplyBuilder.h). The kinds and their keys are listed at
// the top of QuestorRun.cpp.
#include <cstdint>
#include <string>
#include <vector>

struct SScenarioReply
{
    int nType = 0;                    // the server message type
    std::vector<std::uint8_t> bytes;  // its payload
    std::intptr_t p1 = 0;             // the event's first parameter
};

// Builds the reply from the words after "reply" (the kind, then KEY=VALUE fields); false with the
// reason in strError for an unknown kind, an unknown key or a value that does not parse.
bool ParseReplyCommand(const std::vector<std::string>& words, SScenarioReply& reply, std::string& strError);
