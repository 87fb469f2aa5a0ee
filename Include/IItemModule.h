#pragma once
// The host's items and bags with their containers.
#include "kernel/IModule.h"

class IItemModule : public IModule
{
public:
    // (item template id) how many of that item the player's bags hold.
    virtual unsigned int CountItem(int nTemplateId) = 0;
    // (item template id) the item's name, or null for an unknown item.
    virtual const char* GetItemName(int nTemplateId) = 0;
    // (item template id, 0, out slot) the first bag slot holding the item in *pSlot (left alone when
    // the bags hold none); nonzero when found.
    virtual int FindInBag(int nTemplateId, int nReserved, int* pSlot) = 0;
    // (a, b, 0) runs the item command that a used task item asks for.
    virtual int ItemCommand(int nA, int nB, int nReserved) = 0;
    // (item id) the item's class (class 1 items are handed in one unit per entry).
    virtual int GetItemClass(int nItemId) = 0;

protected:
    ~IItemModule() = default;
};
