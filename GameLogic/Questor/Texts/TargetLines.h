#pragma once
// Two text builders of the task windows: one display line per goal of a task (the target, its
// current and target count, a link where the target can be linked), and the title of a task's row
// in the task tree list.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class STaskConfig;

// (row, lines, trace form) appends one line per goal of the row's task that has a line and returns
// the number of lines in the list afterwards; 0 when the task has no object, or uses sub goals and
// is not on the task log. The trace list asks for the trace form, the detail and dialogs not.
int BuildTargetLines(const STaskConfig* pRow, std::vector<std::string>& lines, bool bTraceForm);

// (row, prefix, nMax, lines) appends the trace form of the task's target lines, each after the
// prefix and cut to nMax bytes of whole characters, as the trace list shows them; one allocation a
// line, its own.
void AppendTraceTargetLines(const STaskConfig& row, std::string_view prefix, std::size_t nMax,
                            std::vector<std::string>& lines);

// (row) the title of the task's tree row, valid until the next call; null for a practice task
// without its task object (and for a null row).
const char* FormatTaskTitle(const STaskConfig* pRow);
