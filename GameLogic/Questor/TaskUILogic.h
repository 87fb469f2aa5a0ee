#pragma once
// CTaskUILogic: the logic behind the task windows, one per process. It holds the state that the
// task windows share (the selected task, the chosen reward, the trace list's auto-open switch and
// the navigation line with its texts), and tells the window scripts that the task data changed.
// The module object creates it at start-up, initialises it with its module id once the
// configuration tables are loaded and deletes it at shut-down.
#include <cstddef>
#include <cstdint>

#include "kernel/CSingleton.h"

class CTaskUILogic : public CSingleton<CTaskUILogic>
{
public:
    static constexpr std::size_t kNaviTextSize = 1280;

    CTaskUILogic();
    virtual ~CTaskUILogic();
    CTaskUILogic(const CTaskUILogic&) = delete;
    CTaskUILogic& operator=(const CTaskUILogic&) = delete;

    // (module id) registers the script functions and hooks of the task windows under the module id.
    void Init(int nModuleId);

    // Tells the window scripts that the task dialog and the trace list must be redrawn.
    static void NotifyTaskWindows();

    // The task of the selected tree row, 0 = none; the task replies set it too.
    std::int32_t m_nSelectedTaskId = 0;
    // The item id of the chosen reward, 0 = none.
    std::int32_t m_nChosenRewardItem = 0;
    // The trace list opens by itself when a task is accepted or the task state arrives.
    bool m_bAutoOpenTrace = true;
    // The navigation line of the trace panel is shown, with its header and tip texts.
    bool m_bNaviLineShown = false;
    char m_szNaviHeader[kNaviTextSize] = {};
    char m_szNaviTip[kNaviTextSize] = {};
};

// (event id) fires a user-interface event with the empty argument text; nothing without the host.
void FireEmptyUIEvent(int nEventId);
