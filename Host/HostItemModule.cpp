#include "HostItemModule.h"

unsigned int CHostItemModule::CountItem(int nTemplateId)
{
    const auto it = m_Counts.find(nTemplateId);
    return it != m_Counts.end() ? it->second : 0;
}

const char* CHostItemModule::GetItemName(int nTemplateId)
{
    const auto it = m_Names.find(nTemplateId);
    return it != m_Names.end() ? it->second.c_str() : nullptr;
}

int CHostItemModule::FindInBag(int nTemplateId, int, int* pSlot)
{
    const auto it = m_Slots.find(nTemplateId);
    if (it == m_Slots.end())
        return 0;
    if (pSlot != nullptr)
        *pSlot = it->second;
    return 1;
}

int CHostItemModule::GetItemClass(int nItemId)
{
    const auto it = m_Classes.find(nItemId);
    return it != m_Classes.end() ? it->second : 0;
}

int CHostItemModule::ItemCommand(int nA, int nB, int nReserved)
{
    m_ItemCommands.push_back({nA, nB, nReserved});
    return 0;
}

void CHostItem::SetTemplateByte(std::size_t nOffset, std::uint8_t v)
{
    if (nOffset < SItemTemplate::kSize)
        m_Template.bytes[nOffset] = v;
}

void CHostItem::SetTemplateI16(std::size_t nOffset, std::int16_t v)
{
    const auto u = static_cast<std::uint16_t>(v);
    SetTemplateByte(nOffset, static_cast<std::uint8_t>(u & 0xFF));
    SetTemplateByte(nOffset + 1, static_cast<std::uint8_t>(u >> 8));
}

void CHostItem::SetTemplateI32(std::size_t nOffset, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (std::size_t i = 0; i < 4; ++i)
        SetTemplateByte(nOffset + i, static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF));
}
