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
    // (container id, slot index) makes the view stand for the bag item in that slot; its source link
    // then leads to that item.
    virtual void BindSource(int nContainerId, int nSlot) = 0;
    // (owner-draw record of the host, 0, 0, 0, 0, 0, 0, 0) draws the item into the record's rectangle.
    virtual void Draw(void* pDrawRecord, int nReserved1, int nReserved2, int nReserved3, int nReserved4,
                      int nReserved5, int nReserved6, int nReserved7) = 0;
    // (0, 0, 0) the item's tooltip text (valid until the next call), or null.
    virtual const char* GetTooltipText(int nReserved1, int nReserved2, int nReserved3) = 0;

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
    // (buffer, size) fills the buffer with the item's info record (at most size bytes).
    virtual void FillInfo(void* pBuffer, int nSize) = 0;
    // (first and second 32-bit word of the info record) sets the item's info words.
    virtual void SetInfoWords(std::uint32_t dwFirst, std::uint32_t dwSecond) = 0;
    // (property id, value) sets a numbered property; property 2 is the count, property 3 the number
    // of pieces reserved for a hand-in.
    virtual void SetProperty(int nPropertyId, int nValue) = 0;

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
    // (number of slots) resizes the container; slots past the new size are emptied.
    virtual void SetSize(int nSize) = 0;
    // (slot index, item made through the item module, count) puts the item into the slot; the
    // container owns it from then on (an invalid slot frees it).
    virtual void Put(int nSlot, IItem* pItem, int nCount) = 0;
    // (slot index) empties the slot and frees the item that stood there.
    virtual void RemoveAt(int nSlot) = 0;
    // empties every slot and frees their items.
    virtual void Clear() = 0;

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
