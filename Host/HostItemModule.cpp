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

const char* CHostItemModule::GetItemNameByKey(int nGroupId)
{
    const auto it = m_GroupNames.find(nGroupId);
    return it != m_GroupNames.end() ? it->second.c_str() : nullptr;
}

const SItemTemplate* CHostItemModule::GetItemTemplate(int nItemId)
{
    const auto it = m_Templates.find(nItemId);
    return it != m_Templates.end() ? &it->second : nullptr;
}

bool CHostItemModule::CheckItemRestriction(std::uint8_t nRestriction)
{
    return m_RefusedRestrictions.count(nRestriction) == 0;
}

void CHostItemModule::SetRestrictionRefused(std::uint8_t nRestriction, bool bRefused)
{
    if (bRefused)
        m_RefusedRestrictions.insert(nRestriction);
    else
        m_RefusedRestrictions.erase(nRestriction);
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

CHostItem& CHostContainer::PutNew(int nSlot, int nItemId)
{
    const std::size_t nIndex = static_cast<std::size_t>(nSlot > 0 ? nSlot : 0);
    if (nIndex >= m_Slots.size())
        m_Slots.resize(nIndex + 1);
    m_Slots[nIndex] = std::make_unique<CHostItem>();
    m_Slots[nIndex]->SetItemId(nItemId);
    return *m_Slots[nIndex];
}

CHostContainer& CHostContainerManager::Container(int nContainerId)
{
    std::unique_ptr<CHostContainer>& pContainer = m_Containers[nContainerId];
    if (pContainer == nullptr)
        pContainer = std::make_unique<CHostContainer>();
    return *pContainer;
}

int CHostItemModule::GetBagCode(int nContainerId)
{
    const auto it = m_BagCodes.find(nContainerId);
    return it != m_BagCodes.end() ? it->second : nContainerId;
}

int CHostItemModule::GetItemGroup(int nItemId)
{
    const auto it = m_ItemGroups.find(nItemId);
    return it != m_ItemGroups.end() ? it->second : 0;
}
