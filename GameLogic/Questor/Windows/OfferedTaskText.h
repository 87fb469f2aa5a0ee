#pragma once
// COfferedTaskText: the text and count of the offered-task list of the task window. Each taken task
// is counted; its entry (the NPC part and the task name in the entry format, a separator before all
// but the first) is appended only when it fits the whole text. An entry that fits its own limit is
// the plain joining of its texts, so its length is known before it is built and one that cannot fit
// is only counted; only the entries that are appended are written.
#include <cstddef>
#include <string_view>

class COfferedTaskText
{
public:
    // The limits of one entry and of the whole text (500 and 2560 bytes).
    static constexpr std::size_t kEntryMax = 499;
    static constexpr std::size_t kTextMax = 2559;

    COfferedTaskText();

    // (NPC part, task name) adds a taken task; each text already cut to its own limit.
    void Add(std::string_view npcPart, std::string_view name);
    // The text so far, terminated.
    const char* Text() const;
    // The number of tasks taken so far.
    int Count() const;

private:
    // The entry printed by the entry format, cut to its limit: for an entry longer than the limit.
    void AddFormatted(std::string_view separator, std::string_view npcPart, std::string_view name);
    void Append(std::string_view text);

    char m_szText[kTextMax + 1];
    std::size_t m_nLength = 0;
    int m_nCount = 0;
};
