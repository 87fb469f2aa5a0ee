#pragma once
// CTaskActivityList: the activity calendar behind the activity list window. (Placeholder.)
#include <cstdint>

class IUIModule;
struct SModuleEvent;
struct SActivityInfo;

class CTaskActivityList
{
public:
    CTaskActivityList();
    ~CTaskActivityList();
    CTaskActivityList(const CTaskActivityList&) = delete;
    CTaskActivityList& operator=(const CTaskActivityList&) = delete;

    // (user-interface host, module id) registers the calendar's script functions.
    void Init(IUIModule* pUI, int nModuleId);
    // (drawing context, owner-draw record) draws widgets 1220, 1223, 1224; 1 for those and 1222.
    int OnDrawItem(void* pContext, void* pRecord);
    // (event (2700, 15)) 1 when the server's activity information was taken.
    int OnActivityInfoMsg(const SModuleEvent* pEvent);
    // (NPC id, out row, level check) whether an activity of the NPC is open now.
    bool FindOpenActivity(int nNpcId, SActivityInfo* pOut, bool bLevelCheck);
    // the periodic open check, every 1200 frames.
    void CheckActivityStart();
};
