/*
 * Picks the class of a task object from its configuration row and constructs it with placement new
 * in memory the caller supplies. A slot is the largest of the seven classes rounded up to whole
 * lines, so a class that CreateTaskAt can return must also stand in both lists of TaskSlotLines.
 */
#include "Tasks/TaskFactory.h"

#include <algorithm>
#include <new>

#include "Tasks/AutoSubmitTask.h"
#include "Tasks/BorderTask.h"
#include "Tasks/FamilyTask.h"
#include "Tasks/MemTorTask.h"
#include "Tasks/PracticeTask.h"
#include "Tasks/RandomEntranceTask.h"

namespace
{
constexpr int kAutoSubmitMode = 2;
} // namespace

std::size_t TaskSlotLines()
{
    constexpr std::size_t nLargest =
        std::max({sizeof(CTask), sizeof(CAutoSubmitTask), sizeof(CPracticeTask), sizeof(CRandomEntranceTask),
                  sizeof(CFamilyTask), sizeof(CBorderTask), sizeof(CMemTorTask)});
    static_assert(std::max({alignof(CTask), alignof(CAutoSubmitTask), alignof(CPracticeTask),
                            alignof(CRandomEntranceTask), alignof(CFamilyTask), alignof(CBorderTask),
                            alignof(CMemTorTask)}) <= alignof(STaskSlotLine));
    // Rounds up: a largest object of 200 bytes gives (200 + 63) / 64 = 4 lines, one of 192 exactly
    // 3.
    return (nLargest + sizeof(STaskSlotLine) - 1) / sizeof(STaskSlotLine);
}

CTask* CreateTaskAt(void* pSlot, const STaskConfig& row, const STaskStorage& storage)
{
    const std::int32_t nId = row.TaskId();
    const int nKind = row.Kind();
    // The first test that holds decides.
    if (row.AutoSubmitMode() == kAutoSubmitMode && nKind != TK_SUB_NAMED)
        return new (pSlot) CAutoSubmitTask(nId, &row, &storage);
    // A TK_SUB_NAMED row gets here even in auto-submit mode 2, and matches no case, so it becomes
    // a plain CTask.
    switch (nKind)
    {
    case TK_PRACTICE: return new (pSlot) CPracticeTask(nId, &row, &storage);
    case TK_RANDOM_ENTRANCE: return new (pSlot) CRandomEntranceTask(nId, &row, &storage);
    case TK_FAMILY: return new (pSlot) CFamilyTask(nId, &row, &storage);
    case TK_BORDER:
    case TK_BORDER_GROUP: return new (pSlot) CBorderTask(nId, &row, &storage);
    case TK_MEMTOR: return new (pSlot) CMemTorTask(nId, &row, &storage);
    default: return new (pSlot) CTask(nId, &row, &storage);
    }
}
