#include "TaskUILogic.h"

#include "HostModules.h"
#include "TextConstants.h"
#include "UIEventNames.h"

CTaskUILogic::CTaskUILogic()
{
    // [later: the tree lists, the images and the icon caches start empty; the activity calendar,
    // the value tab and the royal cards are created, in this order]
}

CTaskUILogic::~CTaskUILogic()
{
    // [later: the images and the icon caches are released; the activity calendar, the value tab and
    // the royal cards are deleted, in this order]
}

void CTaskUILogic::Init(int)
{
    // [later: the 30 script functions and the 29 hooks of the task windows under the module id, the
    // seven images, then the activity calendar, the value tab and the royal cards]
}

void CTaskUILogic::NotifyTaskWindows()
{
    FireEmptyUIEvent(UIE_UPDATE_TASK_DIALOG);
    FireEmptyUIEvent(UIE_UPDATE_TASK_TRACE_LIST);
}

void FireEmptyUIEvent(int nEventId)
{
    if (g_pUIModule == nullptr)
        return;
    // The format is the module's own empty text constant, never an outside text.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
    g_pUIModule->FireUIEvent(nEventId, PLAIN_TEXT(txt::kEmptyFormat));
#pragma GCC diagnostic pop
}
