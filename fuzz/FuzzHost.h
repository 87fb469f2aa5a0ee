#pragma once
// The reference host that a fuzz target feeds: one per process, set up on first use with a small
// synthetic world, the module loaded and started, its posted events delivered and, for a target that
// asks, the server's full task state applied so that tasks are running. Inputs then arrive one after
// another as in a session: what one input changes, the next one finds.
#include <cstddef>
#include <cstdint>

#include "ReferenceHost.h"
#include "ReplyBuilder.h"

// The host, set up at the first call (the first call's bSynced decides).
CReferenceHost& FuzzHost(bool bSynced);
// The full task state that a synced host receives after start-up (tasks 1000 to 1005 running).
ByteVector FuzzSyncReply();
// The first task id of the fuzz world and how many tasks it has.
inline constexpr int kFuzzFirstTask = 1000;
inline constexpr int kFuzzTaskCount = 40;
// One input as server message nType with p1, then the events it posted and one frame. Everything
// the host recorded is dropped, so memory and speed stay flat over millions of inputs.
void FuzzServerMessage(CReferenceHost& host, int nType, const std::uint8_t* pData, std::size_t nSize,
                       std::intptr_t p1);
// One input as the appearance of an NPC (server message 16), whose handle opens the payload: it is
// delivered as FuzzServerMessage does, and then the NPC leaves the view, as every NPC does in time:
// the host drops what was attached over it and tells the module, which forgets what it placed
// there. Without it a long run piles markers over the few actors of the fuzz world. An input that
// names the player's own handle is skipped: the server announces NPCs, never the player.
void FuzzNpcAppearance(CReferenceHost& host, const std::uint8_t* pData, std::size_t nSize);
