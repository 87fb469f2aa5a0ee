/*
 * Turns one task row into a heap object of the class that its submit mode and kind select.
 */
#include "TaskFactory.h"

#include <new>

#include "AutoSubmitTask.h"
#include "BorderTask.h"
#include "FamilyTask.h"
#include "MemTorTask.h"
#include "PracticeTask.h"
#include "RandomEntranceTask.h"

namespace
{
constexpr int kAutoSubmitMode = 2;
} // namespace

// Returns null when the object's memory cannot be allocated, so check the result before use.
CTask* CreateTask(const STaskConfig& row)
{
    const std::int32_t nId = row.TaskId();
    const int nKind = row.Kind();
    // The first test that holds decides.
    if (row.AutoSubmitMode() == kAutoSubmitMode && nKind != TK_SUB_NAMED)
        return new (std::nothrow) CAutoSubmitTask(nId, &row);
    // A kind-5 row with mode 2 has already become a CAutoSubmitTask; kind 31 arrives here with any
    // mode and takes the default.
    switch (nKind)
    {
    case TK_PRACTICE: return new (std::nothrow) CPracticeTask(nId, &row);
    case TK_RANDOM_ENTRANCE: return new (std::nothrow) CRandomEntranceTask(nId, &row);
    case TK_FAMILY: return new (std::nothrow) CFamilyTask(nId, &row);
    case TK_BORDER:
    case TK_BORDER_GROUP: return new (std::nothrow) CBorderTask(nId, &row);
    case TK_MEMTOR: return new (std::nothrow) CMemTorTask(nId, &row);
    default: return new (std::nothrow) CTask(nId, &row);
    }
}
