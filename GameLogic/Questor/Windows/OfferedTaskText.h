#pragma once
// COfferedTaskText: the text and count of the offered-task list of the task window. Each taken task
// is counted; its entry (the NPC part and the task name in the entry format, a separator before all
// but the first) is appended only when it fits the whole text. The entries are built in fixed
// buffers, and a task whose entry cannot fit what is left of the text is only counted, decided
// without a host call where the task's kept name already makes it too long.
#include <cstddef>
#include <cstdint>

class CTask;
class CTaskResMgr;

class COfferedTaskText
{
public:
    // The limits of the NPC part, of one entry and of the whole text (200, 500 and 2560 bytes).
    static constexpr std::size_t kNpcMax = 199;
    static constexpr std::size_t kEntryMax = 499;
    static constexpr std::size_t kTextMax = 2559;

    COfferedTaskText();

    // (configuration manager, accept NPC, task or null) adds a taken task; its name is the name of
    // its text row.
    void Add(const CTaskResMgr* pResMgr, std::int32_t nNpcId, const CTask* pTask);
    // The text so far, terminated.
    const char* Text() const;
    // The number of tasks taken so far.
    int Count() const;

private:
    // The NPC part: a link to the accept NPC when the place table has a row for it, else the
    // one-text format with the no-NPC text.
    static void NpcPart(char (&szNpc)[kNpcMax + 1], const CTaskResMgr* pResMgr, std::int32_t nNpcId);
    // The shortest entry after the first for a task whose name is at least that long: the
    // separator, the shorter NPC part and the name.
    static std::size_t ShortestLaterEntry(std::size_t nNameLength);

    char m_szText[kTextMax + 1];
    std::size_t m_nLength = 0;
    int m_nCount = 0;
};
