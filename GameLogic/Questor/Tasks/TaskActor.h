#pragma once
// CTaskActor: the client-only actors of the tasks, one keeper per process. The configuration row of
// an accepted or completed task may name an actor (an NPC or another actor) that appears for a while
// at a map position on this client only. The keeper makes the host's actor system create and remove
// it with the events that the server's appearance and disappearance messages raise, carrying a
// payload of its own; it shows the actor only while the player is within 800 units on its map, and
// at the end of its time plays animation 15 once, fades it out over 5000 ms and removes it. The
// module object creates the keeper at start-up, runs its update every frame and deletes it at
// shut-down.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "IActor.h"
#include "kernel/CSingleton.h"

class IModule;
class IModuleManager;
class IActorTemplateModule;

// The payload of the NPC appearance and disappearance events (2700, 16) and (2700, 17): a
// little-endian block of 123404 bytes, zero except for the fields below. It lives on the heap.
struct SNpcAppearMsg
{
    static constexpr std::size_t kSize = 123404;
    static constexpr std::size_t kHandle = 0;      // int32, both events
    static constexpr std::size_t kX = 4;           // int32, both events
    static constexpr std::size_t kY = 8;           // int32, both events
    static constexpr std::size_t kAppearCode = 12; // uint8 65 in an appearance
    static constexpr std::size_t kActorKind = 13;  // uint8 5 (an NPC) or 2 in an appearance
    static constexpr std::size_t kTemplateId = 14; // int32 in an appearance
    static constexpr std::size_t kField18 = 18;    // int16 1 in an appearance
    static constexpr std::size_t kField20 = 20;    // uint8 100 in an appearance
    static constexpr std::size_t kField21 = 21;    // uint8 100 in an appearance
    static constexpr std::size_t kField637 = 637;  // uint8 1 in an appearance

    // (handle, position) the disappearance of that actor.
    static SNpcAppearMsg Disappearance(std::int32_t nHandle, const SActorPosition& position);
    // (handle, position, actor kind, template id) the appearance of that actor.
    static SNpcAppearMsg Appearance(std::int32_t nHandle, const SActorPosition& position, std::uint8_t nKind,
                                    std::int32_t nTemplateId);

    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kSize, 0);
};

// One task actor.
struct STaskActorEntry
{
    std::int32_t nKind = 0;        // 5 (an NPC) or 2
    std::int32_t nTemplateId = 0;
    std::int32_t nHandle = 0;      // a local handle of the actor manager
    std::int32_t nMapId = 0;       // compared with the current map id modulo 10000
    std::int32_t nX = 0;
    std::int32_t nY = 0;
    std::int32_t nDuration = 0;    // milliseconds
    std::int32_t nTimer = 0;       // starts at minus the delay, grows by every update's time
    std::int32_t nDelay = 0;       // milliseconds
    bool bShown = false;           // created by a show event and not hidden since
    bool bUnlisted = false;        // IsTaskActor does not report the entry
};

class CTaskActor : public CSingleton<CTaskActor>
{
public:
    static constexpr std::int64_t kNearDistance = 800;
    static constexpr std::int32_t kFadeMs = 5000;
    static constexpr int kEndAnimation = 15;

    // (module object) the module whose events carry the show and hide messages and whose module
    // manager creates the actor template module.
    explicit CTaskActor(IModule& module);
    virtual ~CTaskActor();
    CTaskActor(const CTaskActor&) = delete;
    CTaskActor& operator=(const CTaskActor&) = delete;

    // (kind code 1 for an NPC or 3, position, delay ms, template id, map id, duration ms, unlisted)
    // adds an actor and runs a step of 0 ms at once; another kind code adds nothing.
    void AddActor(int nKindCode, const SActorPosition& position, int nDelayMs, int nTemplateId, int nMapId,
                  int nDurationMs, bool bUnlisted);
    // (elapsed ms) one step of every actor, in the order of adding.
    void Update(int nElapsedMs);
    // (actor handle) true when a listed task actor has that handle (never for 0).
    bool IsTaskActor(int nActorHandle) const;
    // Drops every actor at once, without hide events (the server's message 19).
    void Clear();

    const std::vector<STaskActorEntry>& GetEntries() const { return m_Entries; }

private:
    // (index, elapsed ms) one step of the entry; false when it ends.
    bool StepEntry(std::size_t nIndex, int nElapsedMs);
    void ShowActor(const STaskActorEntry& entry);
    void HideActor(const STaskActorEntry& entry);
    // The player is on the entry's map and within 800 units of it.
    bool IsPlayerNear(const STaskActorEntry& entry) const;
    // (entry, milliseconds left of the fade) the actor's alpha, or at the end its text and hiding.
    void FadeActor(const STaskActorEntry& entry, std::int64_t nRemainingMs);
    // (event id, payload) the event to the module that owns the host's actor module.
    void SendToActorOwner(int nEventId, const SNpcAppearMsg& message);

    IModuleManager* m_pActorOwner = nullptr;
    IActorTemplateModule* m_pTemplateModule = nullptr;
    std::vector<STaskActorEntry> m_Entries;

    IModule& m_Module;
    // The owning manager as the host module it also is (its id addresses the events), or null.
    IModule* m_pActorOwnerModule = nullptr;
    // The events are delivered during the call and may add actors or clear them all: a step that
    // runs meanwhile is left to the walk in progress, and a clearing ends that walk.
    bool m_bUpdating = false;
    bool m_bStepPending = false;
    unsigned m_nClearCount = 0;
};
