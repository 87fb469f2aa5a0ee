// A libFuzzer target for the task windows' widget hooks and script functions, as the host's user
// interface calls them. Each input picks one of the module's registrations in the process-wide fuzz
// host and calls it:
//   byte 0      bit 7 clear: hook (byte 0 % hook count), in registration order;
//               bit 7 set: script function ((byte 0 & 0x7F) % function count)
//   hook:       byte 1 flags (bit 0: null record, bit 1: null widget or drawing context, bit 2:
//               the widget id also in the record's widget field, for the kinds whose record has
//               one); byte 2 the widget id: below the table size an id of kWidgetIds, 0xFF an int32
//               from bytes 3..6 (then the record starts at 7), anything else the hook's registered
//               widget; the rest fills the record, kSize bytes of its layout (64 for a kind without
//               one), zero past the input. An owner-draw gets a window as its drawing context.
//   function:   byte 1 the argument count (% 8); each argument a tag byte: 0xFF a double from the
//               next 8 bytes, 0xFE an int32 from the next 4, any other tag its value as an int8
// After each call the posted events are delivered and one frame runs, as in a session.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzHost.h"
#include "HostWidget.h"
#include "IUIModule.h"
#include "UIHookRecords.h"

namespace
{
// The input read at byte offsets, little-endian; bytes past its end read as zero.
class CInput
{
public:
    CInput(const std::uint8_t* pData, std::size_t nSize) : m_pData(pData), m_nSize(nSize) {}
    std::size_t Size() const { return m_nSize; }
    std::uint8_t U8(std::size_t nOffset) const { return nOffset < m_nSize ? m_pData[nOffset] : 0; }
    std::uint64_t Unsigned(std::size_t nOffset, std::size_t nBytes) const
    {
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < nBytes; ++i)
            v |= static_cast<std::uint64_t>(U8(nOffset + i)) << (8 * i);
        return v;
    }
    std::int16_t I16(std::size_t nOffset) const { return static_cast<std::int16_t>(Unsigned(nOffset, 2)); }
    std::int32_t I32(std::size_t nOffset) const { return static_cast<std::int32_t>(Unsigned(nOffset, 4)); }
    std::uint64_t U64(std::size_t nOffset) const { return Unsigned(nOffset, 8); }
    // Copies n bytes from the offset; the part past the input's end is zero.
    void Bytes(std::size_t nOffset, std::uint8_t* pOut, std::size_t n) const
    {
        for (std::size_t i = 0; i < n; ++i)
            pOut[i] = U8(nOffset + i);
    }

private:
    const std::uint8_t* m_pData;
    std::size_t m_nSize;
};

// Widget ids the window hooks tell apart.
constexpr int kWidgetIds[] = {0, 14, 70, 71, 72, 85, 1006, 1007, 1008, 1220, 1222, 1223, 1224, 1561, 1850, -1};
constexpr std::size_t kUnlaidRecordSize = 64;

// The offset of the widget id in a hook kind's record, or kNoWidgetField for a kind without one.
constexpr std::size_t kNoWidgetField = static_cast<std::size_t>(-1);
std::size_t WidgetField(int nKind)
{
    switch (nKind)
    {
    case UI_HOOK_OWNER_DRAW:
        return ui_draw_item::kWidgetId;
    case UI_HOOK_ITEM_TOOLTIP:
        return ui_tooltip::kWidgetId;
    case UI_HOOK_ITEM_BOX_PROPS:
        return ui_item_box::kWidgetId;
    case UI_HOOK_ITEM_CLICK:
    case UI_HOOK_ITEM_RIGHT_CLICK:
        return ui_item_click::kWidgetId;
    default:
        return kNoWidgetField;
    }
}

// The record size of a hook kind: its layout's, or 64 bytes for a kind without one.
std::size_t RecordSize(int nKind)
{
    switch (nKind)
    {
    case UI_HOOK_TREE_PATH:
        return ui_tree_path::kSize;
    case UI_HOOK_TREE_CHILDREN:
        return ui_tree_children::kSize;
    case UI_HOOK_OWNER_DRAW:
        return ui_draw_item::kSize;
    case UI_HOOK_ITEM_TOOLTIP:
        return ui_tooltip::kSize;
    case UI_HOOK_ITEM_BOX_PROPS:
        return ui_item_box::kSize;
    case UI_HOOK_ITEM_MOVED:
        return ui_item_move::kSize;
    case UI_HOOK_ITEM_CLICK:
    case UI_HOOK_ITEM_RIGHT_CLICK:
        return ui_item_click::kSize;
    case UI_HOOK_DIALOG_RESULT:
        return ui_dialog_result::kSize;
    case UI_HOOK_LINK_HOVER:
    case UI_HOOK_LINK_CLICK:
        return ui_link::kSize;
    case UI_HOOK_OVERLAY_PAINT:
        return ui_overlay_paint::kSize;
    default:
        return kUnlaidRecordSize;
    }
}

// (hook, input, the window an owner-draw gets as its drawing context)
void CallHook(const CHostUIModule::SHook& hook, const CInput& input, CHostWindow& drawingContext)
{
    const std::uint8_t nFlags = input.U8(1);
    const std::uint8_t nWidgetPick = input.U8(2);
    std::size_t nRecordAt = 3;
    int nWidgetId = hook.nWidgetId;
    if (nWidgetPick < std::size(kWidgetIds))
        nWidgetId = kWidgetIds[nWidgetPick];
    else if (nWidgetPick == 0xFF)
    {
        nWidgetId = input.I32(3);
        nRecordAt = 7;
    }
    CHostWidget widget;
    widget.SetId(nWidgetId);
    widget.SetRect(input.I16(nRecordAt), input.I16(nRecordAt + 2), 200, 20);

    // Exactly the layout's size on the heap, so that a write past it is caught.
    std::vector<std::uint8_t> record(RecordSize(hook.nKind));
    input.Bytes(nRecordAt, record.data(), record.size());
    // The drawing and the item hooks tell their widgets apart by the record's own field.
    const std::size_t nField = WidgetField(hook.nKind);
    if ((nFlags & 4) != 0 && nField != kNoWidgetField && nField + sizeof(std::int32_t) <= record.size())
    {
        const auto nId = static_cast<std::uint32_t>(nWidgetId);
        for (std::size_t i = 0; i < sizeof(nId); ++i)
            record[nField + i] = static_cast<std::uint8_t>(nId >> (8 * i));
    }
    // The owner-draw gets the drawing context (a window the calendar sends its tooltips to), the
    // other hooks the widget.
    void* pObject = hook.nKind == UI_HOOK_OWNER_DRAW ? static_cast<void*>(static_cast<IWindow*>(&drawingContext))
                                                     : static_cast<void*>(static_cast<IWidget*>(&widget));
    hook.pfn((nFlags & 1) != 0 ? nullptr : record.data(), (nFlags & 2) != 0 ? nullptr : pObject);
}

void CallFunction(CHostUIModule& ui, const std::string& strName, const CInput& input)
{
    const int nCount = input.U8(1) % 8;
    std::vector<double> args;
    std::size_t nAt = 2;
    for (int i = 0; i < nCount && nAt < input.Size(); ++i)
    {
        const std::uint8_t nTag = input.U8(nAt++);
        if (nTag == 0xFF)
        {
            const std::uint64_t nBits = input.U64(nAt);
            double d = 0.0;
            std::memcpy(&d, &nBits, sizeof(d));
            args.push_back(d);
            nAt += 8;
        }
        else if (nTag == 0xFE)
        {
            args.push_back(input.I32(nAt));
            nAt += 4;
        }
        else
            args.push_back(static_cast<std::int8_t>(nTag));
    }
    ui.CallScriptFunction(strName, args);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Load the library before fuzzing starts, so its coverage counts from the first input.
    FuzzHost(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    CReferenceHost& host = FuzzHost(true);
    CHostUIModule& ui = host.UI();
    const CInput input(pData, nSize);
    const int nModuleId = host.QuestorId();

    // The module's registrations as the host holds them now (copied: a call may register more).
    std::vector<CHostUIModule::SHook> hooks;
    for (const CHostUIModule::SHook& hook : ui.Hooks())
        if (hook.nModuleId == nModuleId && hook.pfn != nullptr)
            hooks.push_back(hook);
    std::vector<std::string> functions;
    for (const CHostUIModule::SScriptFunction& function : ui.ScriptFunctions())
        if (function.nModuleId == nModuleId)
            functions.push_back(function.strName);

    const std::uint8_t nPick = input.U8(0);
    static CHostWindow* const s_pDrawingContext = ui.AddWindow("fuzz.drawing_context");
    if ((nPick & 0x80) == 0 && !hooks.empty())
        CallHook(hooks[nPick % hooks.size()], input, *s_pDrawingContext);
    else if ((nPick & 0x80) != 0 && !functions.empty())
        CallFunction(ui, functions[(nPick & 0x7F) % functions.size()], input);

    host.Pump();
    host.Update(16);
    host.Pump();
    host.ClearRecords();
    return 0;
}
