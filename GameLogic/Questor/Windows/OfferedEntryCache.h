#pragma once
// COfferedEntryCache: what the offered-task list reads of an offered task from the tables of one
// start, kept per task: the kind of its row, its accept NPC's part (a link to the NPC, or the no-NPC
// text) and the name of its text row. The window logic owns one; it is created at each start and
// deleted at each stop, so nothing kept here is read with the tables of another start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

class CTaskResMgr;
class STaskConfig;

class COfferedEntryCache
{
public:
    // The NPC part is at most 199 bytes and the name at most 499, whole characters each.
    static constexpr std::size_t kNpcMax = 199;
    static constexpr std::size_t kNameMax = 499;

    // A kept task: the kind of its row and where its two texts are kept.
    struct STaskEntry
    {
        int nKind = 0;
        std::uint32_t nNpcPartOffset = 0;
        std::uint32_t nNpcPartLength = 0;
        std::uint32_t nNameOffset = 0;
        std::uint32_t nNameLength = 0;
    };

    // (offered task id) what is kept of the task, null before it is kept.
    const STaskEntry* Find(std::int32_t nTaskId) const;
    // (configuration manager, offered task id, the id whose text row names it, its row) reads and
    // keeps the task's kind and texts.
    const STaskEntry& Keep(const CTaskResMgr* pResMgr, std::int32_t nTaskId, std::int32_t nNameId,
                           const STaskConfig& row);
    // The NPC part and the name of a kept task; the views last until the next Keep.
    std::string_view NpcPart(const STaskEntry& entry) const;
    std::string_view Name(const STaskEntry& entry) const;

private:
    // (configuration manager, NPC id) the offset and length of the NPC's part in m_Texts.
    std::pair<std::uint32_t, std::uint32_t> KeepNpcPart(const CTaskResMgr* pResMgr, std::int32_t nNpcId);
    std::uint32_t KeepText(std::string_view text);

    // Every kept text, one after another; offsets stay valid as it grows.
    std::string m_Texts;
    std::unordered_map<std::int32_t, std::pair<std::uint32_t, std::uint32_t>> m_NpcParts;
    std::unordered_map<std::int32_t, STaskEntry> m_Tasks;
};
