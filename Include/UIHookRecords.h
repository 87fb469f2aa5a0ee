#pragma once
// The records that the user-interface host hands to the module's widget hooks. The host lays them
// out; the module reads and writes them only at these byte offsets (little-endian integers), through
// a bounds-checked view of kSize bytes. Fields not listed here are neither read nor written.
#include <cstddef>

// Tree row path query (hook kind 27).
namespace ui_tree_path
{
inline constexpr std::size_t kRowId = 0x00;   // int32 in: the row id
inline constexpr std::size_t kCount = 0x04;   // int32 out: ids written, the closing -1 included
inline constexpr std::size_t kIds = 0x08;     // int32[64] out: the row id, its ancestors, then -1
inline constexpr std::size_t kMaxIds = 64;
inline constexpr std::size_t kSize = kIds + 4 * kMaxIds;
} // namespace ui_tree_path

// Tree children query (hook kind 26).
namespace ui_tree_children
{
inline constexpr std::size_t kParentId = 0x00; // int32 in: parent row id (-1: the top-level rows)
inline constexpr std::size_t kLayout = 0x04;   // int32[4] out: -10, 0, 188, 20
inline constexpr std::size_t kCount = 0x24;    // int32 out: child ids written
inline constexpr std::size_t kIds = 0x28;      // int32[64] out: ids of the child rows
inline constexpr std::size_t kMaxIds = 64;
inline constexpr std::size_t kSize = kIds + 4 * kMaxIds;
} // namespace ui_tree_children

// Owner-draw of one item of a widget (hook kind 17).
namespace ui_draw_item
{
inline constexpr std::size_t kX = 0x00;
inline constexpr std::size_t kY = 0x04;
inline constexpr std::size_t kWidth = 0x08;
inline constexpr std::size_t kHeight = 0x0C;
inline constexpr std::size_t kWidgetId = 0x10;
inline constexpr std::size_t kItemIndex = 0x14; // for the tree lists: the row id
inline constexpr std::size_t kState = 0x24;     // tree rows: 0x10 expanded, 0x04 selected
inline constexpr std::size_t kSize = 0x28;
} // namespace ui_draw_item

// Tooltip of an icon (hook kind 31).
namespace ui_tooltip
{
inline constexpr std::size_t kWidgetId = 0x00;
inline constexpr std::size_t kIconIndex = 0x04;
inline constexpr std::size_t kText = 0x1C;       // char[4096] out
inline constexpr std::size_t kTextSize = 4096;
inline constexpr std::size_t kSize = kText + kTextSize;
} // namespace ui_tooltip

// Item box properties (hook kind 10).
namespace ui_item_box
{
inline constexpr std::size_t kWidgetId = 0x00;
inline constexpr std::size_t kBehaviour1 = 0x19; // uint8 set by the module
inline constexpr std::size_t kBehaviour2 = 0x1A; // uint8 set by the module
inline constexpr std::size_t kBehaviour3 = 0x1C; // uint8 set by the module
inline constexpr std::size_t kSize = 0x20;
} // namespace ui_item_box

// An item moved between containers (hook kind 16).
namespace ui_item_move
{
inline constexpr std::size_t kSourceContainer = 0x00;
inline constexpr std::size_t kSourceSlot = 0x04;
inline constexpr std::size_t kTargetContainer = 0x10;
inline constexpr std::size_t kTargetSlot = 0x14;
inline constexpr std::size_t kCount = 0x20;
inline constexpr std::size_t kSize = 0x24;
} // namespace ui_item_move

// A click or right click on an item (hook kinds 13 and 15).
namespace ui_item_click
{
inline constexpr std::size_t kWidgetId = 0x00;
inline constexpr std::size_t kItemIndex = 0x04;
inline constexpr std::size_t kSize = 0x08;
} // namespace ui_item_click

// The result of a message box or dialog (hook kind 33).
namespace ui_dialog_result
{
inline constexpr std::size_t kKind = 0x00;     // the style the box was opened with: 1, 2 or 22
inline constexpr std::size_t kAccepted = 0x04; // non-zero when the player confirmed
inline constexpr std::size_t kValue = 0x08;    // the second id argument, or the value of box kind 22
inline constexpr std::size_t kBoxId = 0x0C;    // the third id argument
inline constexpr std::size_t kSize = 0x10;
} // namespace ui_dialog_result

// Further records (link hover and click, overlay paint) follow the same pattern.

// A hyperlink in a text hovered (hook kind 8) or clicked (hook kind 40).
namespace ui_link
{
inline constexpr std::size_t kState = 0x08;     // int32: the hover state (read by the hover hook only)
inline constexpr std::size_t kText = 0x1C;      // char[1024]: the link's tag, zero-terminated
inline constexpr std::size_t kTextSize = 1024;
inline constexpr std::size_t kSize = kText + kTextSize;
} // namespace ui_link

// An overlay of a widget being painted (hook kind 22); the hook's second argument is the widget.
namespace ui_overlay_paint
{
inline constexpr std::size_t kOverlayId = 0x00; // int32: 40 the chapter screens, 68 the task image
inline constexpr std::size_t kSize = 0x04;
} // namespace ui_overlay_paint
