#pragma once
// A host item object and its view.
#include <cstddef>
#include <cstdint>

// The template record of an item (laid out by the host). The module reads byte 572 (66 = a special
// hand-in item), int16 at 573 (73 = a task item), byte 587 (the task item's use kind) and int32 at
// 592 (the task of a task item).
struct SItemTemplate
{
    static constexpr std::size_t kSize = 600;
    std::uint8_t bytes[kSize] = {};
};

// The view of an item (how it is drawn and where it came from); the host's own object.
class IItemView
{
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

protected:
    ~IItem() = default;
};
