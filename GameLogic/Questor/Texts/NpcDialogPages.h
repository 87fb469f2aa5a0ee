#pragma once
// The NPC dialog pages: numbered sections of task texts (a body and an optional title, each between
// an opening and a closing tag), the chain of dialog pages built from them, the goal text, reward
// lines and reward slots of a page, and the reshaping of sectioned texts for the next-task offer.
// The dialog operations of the configuration manager (BuildNpcDialog, AddDialogPages) are
// declared in TaskResMgr.h.
#include <cstddef>
#include <cstdint>
#include <string>

#include "TaskDialogRecords.h"

class CTaskResMgr;
class STaskConfig;

// The sections of a text. nCount is the number of the last section that has a title; bodies of
// later untitled sections are stored but lie beyond it.
struct STaskTextSections
{
    static constexpr int kMaxSections = 10;
    static constexpr std::size_t kBodySize = 1024;
    static constexpr std::size_t kTitleSize = 64;
    std::int32_t nCount = 0;
    char aszBody[kMaxSections][kBodySize] = {};
    char aszTitle[kMaxSections][kTitleSize] = {};
};

// The two forms of a section.
enum ESectionForm : int
{
    SF_BODY = 0,
    SF_TITLE = 1,
};

// (section number from 1, text, form) the text between the first opening and the first closing tag
// of the section (to the text's end when the closing tag comes first), cut to 1279 characters; null
// when a tag is missing or the number or form is outside its range. The result lies in a static
// buffer that the next call (also through SplitTextSections) overwrites.
const char* ExtractTextSection(int nSection, const char* pszText, int nForm);
// (text, out) the sections 1 to 10 of the text, numbered without gaps from 1 (a null text has none).
void SplitTextSections(const char* pszText, STaskTextSections& sections);

// (dialog, option id) the index of the first entry in use with that option id, or -1.
int FindDialogEntry(const STaskDialog* pDialog, std::int32_t nOptionId);
// (row, configuration manager, entry) appends the goal heading and the task's goal section to group
// text 0 when the task has target lines.
void AddDialogGoalText(const STaskConfig* pRow, const CTaskResMgr* pResMgr, STaskDialogEntry* pEntry);
// (row, entry) appends the reward lines to group text 0 and puts the reward items into the slots of
// group 0 (fixed) and group 1 (choosable) with their headings.
void AddDialogRewardText(const STaskConfig* pRow, STaskDialogEntry* pEntry);

// (text) the sections 2 to the last titled one, renumbered from 1; empty for a text with fewer than
// two titled sections and for a null text.
std::string BuildLinkList(const char* pszText);
// (prefix, text) the prefix followed by the text's titled sections, section i renumbered as i + 1
// (the prefix holds section 1). A null text gives an empty result, a null prefix the text itself.
std::string BuildLinkText(const char* pszPrefix, const char* pszText);
