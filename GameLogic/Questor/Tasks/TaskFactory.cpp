/*
 * Chooses the task class for a configuration row and builds the task by placement new in a slot
 * that the caller provides. ClassOfRow makes the choice for both CreateTaskAt and IsOfRowClass, so
 * building and checking follow the same rule. TaskSlotLines gives the slot size that fits the
 * largest class. A further class has to be added to the enum, both switches over it, ClassOfRow
 * and the two lists in TaskSlotLines.
 */
#include "Tasks/TaskFactory.h"

#include <algorithm>
#include <new>
#include <typeinfo>

#include "Tasks/AutoSubmitTask.h"
#include "Tasks/BorderTask.h"
#include "Tasks/FamilyTask.h"
#include "Tasks/MemTorTask.h"
#include "Tasks/PracticeTask.h"
#include "Tasks/RandomEntranceTask.h"

namespace
{
constexpr int kAutoSubmitMode = 2;

// The classes a row can ask for.
enum class ETaskClass
{
    Plain,
    AutoSubmit,
    Practice,
    RandomEntrance,
    Family,
    Border,
    MemTor,
};

// The class of the row's task: the first test that holds decides.
ETaskClass ClassOfRow(const STaskConfig& row)
{
    const int nKind = row.Kind();
    // The mode goes before the kind: a TK_PRACTICE row with mode 2 becomes AutoSubmit, not
    // Practice. A TK_SUB_NAMED row goes on to the switch whatever its mode.
    if (row.AutoSubmitMode() == kAutoSubmitMode && nKind != TK_SUB_NAMED)
        return ETaskClass::AutoSubmit;
    switch (nKind)
    {
    case TK_PRACTICE: return ETaskClass::Practice;
    case TK_RANDOM_ENTRANCE: return ETaskClass::RandomEntrance;
    case TK_FAMILY: return ETaskClass::Family;
    case TK_BORDER:
    case TK_BORDER_GROUP: return ETaskClass::Border;
    case TK_MEMTOR: return ETaskClass::MemTor;
    default: return ETaskClass::Plain;
    }
}

// Has to name the class that CreateTaskAt constructs for the same value, or IsOfRowClass would
// reject a task just built from its row.
const std::type_info& TypeOfClass(ETaskClass eClass)
{
    switch (eClass)
    {
    case ETaskClass::AutoSubmit: return typeid(CAutoSubmitTask);
    case ETaskClass::Practice: return typeid(CPracticeTask);
    case ETaskClass::RandomEntrance: return typeid(CRandomEntranceTask);
    case ETaskClass::Family: return typeid(CFamilyTask);
    case ETaskClass::Border: return typeid(CBorderTask);
    case ETaskClass::MemTor: return typeid(CMemTorTask);
    case ETaskClass::Plain: break;
    }
    return typeid(CTask);
}
} // namespace

std::size_t TaskSlotLines()
{
    constexpr std::size_t nLargest =
        std::max({sizeof(CTask), sizeof(CAutoSubmitTask), sizeof(CPracticeTask), sizeof(CRandomEntranceTask),
                  sizeof(CFamilyTask), sizeof(CBorderTask), sizeof(CMemTorTask)});
    // A class with stricter alignment than a slot line stops the build here.
    static_assert(std::max({alignof(CTask), alignof(CAutoSubmitTask), alignof(CPracticeTask),
                            alignof(CRandomEntranceTask), alignof(CFamilyTask), alignof(CBorderTask),
                            alignof(CMemTorTask)}) <= alignof(STaskSlotLine));
    // Rounds up to whole lines: if a line had 64 bytes, 130 bytes would take 3 lines and 128 would
    // take 2.
    return (nLargest + sizeof(STaskSlotLine) - 1) / sizeof(STaskSlotLine);
}

// The slot must be aligned for STaskSlotLine and hold at least TaskSlotLines() lines; nothing is
// allocated here, so the task is ended by a destructor call, not by delete.
CTask* CreateTaskAt(void* pSlot, const STaskConfig& row, const STaskStorage& storage)
{
    const std::int32_t nId = row.TaskId();
    switch (ClassOfRow(row))
    {
    case ETaskClass::AutoSubmit: return new (pSlot) CAutoSubmitTask(nId, &row, &storage);
    case ETaskClass::Practice: return new (pSlot) CPracticeTask(nId, &row, &storage);
    case ETaskClass::RandomEntrance: return new (pSlot) CRandomEntranceTask(nId, &row, &storage);
    case ETaskClass::Family: return new (pSlot) CFamilyTask(nId, &row, &storage);
    case ETaskClass::Border: return new (pSlot) CBorderTask(nId, &row, &storage);
    case ETaskClass::MemTor: return new (pSlot) CMemTorTask(nId, &row, &storage);
    case ETaskClass::Plain: break;
    }
    return new (pSlot) CTask(nId, &row, &storage);
}

bool IsOfRowClass(const CTask& task, const STaskConfig& row)
{
    // Compares exact types: a CPracticeTask does not match a Plain row, although it is a CTask.
    return typeid(task) == TypeOfClass(ClassOfRow(row));
}
