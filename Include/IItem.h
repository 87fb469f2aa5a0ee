#pragma once
// A host item object and its view.
#include <cstddef>
#include <cstdint>

// The template record of an item (laid out by the host). The module reads byte 572 (66 = a special
// hand-in item), int16 at 573 (73 = a task item), byte 587 (the task item's use kind) and int32 at
// 592 (the task of a task item); byte 576 is 1 for an item that takes one hand-in slot per piece.
struct SItemTemplate
{
    static constexpr std::size_t kSize = 600;
    std::uint8_t bytes[kSize] = {};
};

class IItem;

// The link from an item's view back to the bag item that the view stands for.
class IItemLink
{
public:
    // the bag item, or null.
    virtual IItem* GetItem() = 0;

protected:
    ~IItemLink() = default;
};

// The view of an item (how it is drawn and where it came from); the host's own object.
class IItemView
{
public:
    // the link back to the bag item the view stands for, or null.
    virtual IItemLink* GetSourceLink() = 0;
    // the id of the container that holds the bag item.
    virtual int GetSourceContainer() = 0;
    // the slot index of the bag item in that container.
    virtual int GetSourceSlot() = 0;

protected:
    ~IItemView() = default;
};

class IItem
{
public:
    // the item's view, or null.
    virtual IItemView* GetView() = 0;
    // the item's template record, or null.
    virtual const SItemTemplate* GetTemplate() = 0;
    // the item's id (its template id).
    virtual int GetItemId() = 0;
    // (property id) a numbered property of the item; property 2 is the count.
    virtual int GetProperty(int nPropertyId) = 0;
    // the item's state value (a code of the host; the beginner guidance looks for 2).
    virtual int GetStateValue() = 0;
    // frees an item the module created through the item module; the pointer is invalid afterwards.
    virtual void Release() = 0;

protected:
    ~IItem() = default;
};

// A container of item slots (a bag, the submit slots, a reward box).
class IContainer
{
public:
    // the number of empty slots.
    virtual int GetFreeCount() = 0;
    // the number of slots.
    virtual int GetSize() = 0;
    // (slot index 0..size-1) the item in that slot, or null.
    virtual IItem* GetItem(int nSlot) = 0;

protected:
    ~IContainer() = default;
};

// The player's containers by id.
class IContainerManager
{
public:
    // (container id, 0) the container, or null.
    virtual IContainer* FindContainer(int nContainerId, int nReserved) = 0;

protected:
    ~IContainerManager() = default;
};
