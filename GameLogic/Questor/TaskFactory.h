#pragma once
// The task objects of configuration rows, of the class each row's kind and auto-submit mode ask
// for. The task manager builds them in one block of equal slots, each slot room for any class.
#include <cstddef>

#include "TaskConfig.h"

class CTask;
struct STaskStorage;

// The room and the alignment of a slot that can hold the task object of any row.
std::size_t TaskSlotSize();
std::size_t TaskSlotAlignment();
// Builds the task of the row in the slot (TaskSlotSize bytes, aligned to TaskSlotAlignment) over
// the task manager's storage; the caller destroys it (virtual destructor) before the slot goes.
CTask* CreateTaskAt(void* pSlot, const STaskConfig& row, const STaskStorage& storage);
