#pragma once
// The task objects of configuration rows, of the class each row's kind and auto-submit mode ask
// for. The task manager builds the new tasks of a start in one block of equal slots, each slot room
// for any class.
#include <cstddef>

#include "Config/TaskConfig.h"

class CTask;
struct STaskStorage;

// One cache line of the block the tasks are built in. A slot is whole lines, so every task starts
// a line of its own and the fields its timer and its state changes read lie in its first lines.
struct alignas(64) STaskSlotLine
{
    std::byte abBytes[64];
};
// The lines of a slot that can hold the task object of any row.
std::size_t TaskSlotLines();
// Builds the task of the row in the slot (TaskSlotLines lines) over the task manager's storage;
// the caller destroys it (virtual destructor) before the slot goes.
CTask* CreateTaskAt(void* pSlot, const STaskConfig& row, const STaskStorage& storage);
// True when the task is of the class the row asks for: a later start binds a task to the row of its
// id only then (a task is never turned into another class).
bool IsOfRowClass(const CTask& task, const STaskConfig& row);
