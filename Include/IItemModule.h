#pragma once
// The host's items and bags with their containers.
#include <cstdint>

#include "IItem.h"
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
    // (item group id) the name of the item group, or null.
    virtual const char* GetItemNameByKey(int nGroupId) = 0;
    // (item id) the item's template record, or null.
    virtual const SItemTemplate* GetItemTemplate(int nItemId) = 0;
    // (restriction byte of the item's row in data table 9) true when the player may take the item.
    virtual bool CheckItemRestriction(std::uint8_t nRestriction) = 0;
    // the player's containers, or null.
    virtual IContainerManager* GetContainerManager() = 0;
    // (container id) the code by which the server knows that bag.
    virtual int GetBagCode(int nContainerId) = 0;
    // (item id) the item group the item belongs to.
    virtual int GetItemGroup(int nItemId) = 0;
    // (container id, slot index) the item in that slot of the player's containers, or null.
    virtual IItem* GetItemAt(int nContainerId, int nSlot) = 0;
    // (container id) the container of a window's item box or of the player, or null.
    virtual IContainer* GetContainer(int nContainerId) = 0;
    // (item class, item id) a new item that the caller releases (or hands to a container), or null.
    virtual IItem* CreateItem(int nItemClass, int nItemId) = 0;
    // (item id) a new item of that id, its class looked up by the host; as CreateItem.
    virtual IItem* CreateItemById(int nItemId) = 0;

protected:
    ~IItemModule() = default;
};
