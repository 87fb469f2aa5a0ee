/*
 * Answers the module's questions about items from tables a test fills, and keeps containers of
 * item objects that can be put, removed, bound and drawn. Containers own the items in their slots,
 * while items made by CreateItem or CreateItemById go out as plain pointers that delete themselves
 * on Release. The transcript and the container manager are passed down to each container and item
 * as it is made; through them an item reports its use and its view finds the bag item it stands
 * for.
 */
#include "HostItemModule.h"

#include <cstring>

#include "Transcript.h"

unsigned int CHostItemModule::CountItem(int nTemplateId)
{
    const auto it = m_Counts.find(nTemplateId);
    return it != m_Counts.end() ? it->second : 0;
}

const char* CHostItemModule::GetItemName(int nTemplateId)
{
    const auto it = m_Names.find(nTemplateId);
    // The pointer leads into the stored string, so it holds only until the name of this template
    // is set again.
    return it != m_Names.end() ? it->second.c_str() : nullptr;
}

// Answers 1 or 0 as a found flag; the slot goes through pSlot, which is left untouched when the
// item is not in the table.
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
    // Map entries do not move when others are added, so this pointer stays good as further
    // templates are set up.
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

// Carries nothing out: the arguments are kept for the test to read, and the answer is 0 whatever
// they are.
int CHostItemModule::ItemCommand(int nA, int nB, int nReserved)
{
    m_ItemCommands.push_back({nA, nB, nReserved});
    return 0;
}

void CHostItem::SetTemplateByte(std::size_t nOffset, std::uint8_t v)
{
    // The bound is checked per byte, so a wider value that straddles the end of the record is
    // written only in part.
    if (nOffset < SItemTemplate::kSize)
        m_Template.bytes[nOffset] = v;
}

void CHostItem::SetTemplateI16(std::size_t nOffset, std::int16_t v)
{
    // Going through the unsigned type makes the shift well defined for negative values: -2 becomes
    // 0xFFFE and is stored as FE, FF.
    const auto u = static_cast<std::uint16_t>(v);
    SetTemplateByte(nOffset, static_cast<std::uint8_t>(u & 0xFF));
    SetTemplateByte(nOffset + 1, static_cast<std::uint8_t>(u >> 8));
}

void CHostItem::SetTemplateI32(std::size_t nOffset, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    // Lowest byte first: 0x01020304 is stored as 04, 03, 02, 01.
    for (std::size_t i = 0; i < 4; ++i)
        SetTemplateByte(nOffset + i, static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF));
}

CHostItem& CHostContainer::PutNew(int nSlot, int nItemId)
{
    // A negative slot is treated as slot 0.
    const std::size_t nIndex = static_cast<std::size_t>(nSlot > 0 ? nSlot : 0);
    if (nIndex >= m_Slots.size())
        m_Slots.resize(nIndex + 1);
    // The item that was in the slot is destroyed here, so references to it end. The new one is not
    // marked as created for the module, so its Release only counts.
    m_Slots[nIndex] = std::make_unique<CHostItem>();
    m_Slots[nIndex]->SetItemId(nItemId);
    m_Slots[nIndex]->SetWorld(m_pTranscript, m_pManager);
    if (m_Counts.size() < m_Slots.size())
        m_Counts.resize(m_Slots.size());
    m_Counts[nIndex] = 0;
    return *m_Slots[nIndex];
}

void CHostContainer::Report(const std::string& strLine) const
{
    if (m_pTranscript != nullptr)
        m_pTranscript->Add(strLine);
}

void CHostContainer::SetSize(int nSize)
{
    const std::size_t n = static_cast<std::size_t>(nSize > 0 ? nSize : 0);
    // Shrinking destroys the items in the slots cut off; a negative size empties the container.
    // Both lists are resized together so that slots and counts keep matching.
    m_Slots.resize(n);
    m_Counts.resize(n);
}

void CHostContainer::Put(int nSlot, IItem* pItem, int nCount)
{
    // Every item the module can hand over was made by this host's item module.
    CHostItem* pHostItem = dynamic_cast<CHostItem*>(pItem);
    // The line is written before the checks, so refused puts show too, and before Release, which
    // may delete the item whose id is read here.
    Report("item.put " + std::to_string(m_nId) + " " + std::to_string(nSlot) + " " +
           std::to_string(pItem != nullptr ? pItem->GetItemId() : 0) + " count=" + std::to_string(nCount));
    if (pHostItem == nullptr || nSlot < 0 || static_cast<std::size_t>(nSlot) >= m_Slots.size())
    {
        if (pItem != nullptr)
            pItem->Release();
        return;
    }
    const std::size_t nIndex = static_cast<std::size_t>(nSlot);
    // The container takes ownership, and the slot's earlier item is destroyed.
    m_Slots[nIndex].reset(pHostItem);
    if (m_Counts.size() < m_Slots.size())
        m_Counts.resize(m_Slots.size());
    m_Counts[nIndex] = nCount;
}

void CHostContainer::RemoveAt(int nSlot)
{
    // Reported even when the slot lies outside the container and nothing is removed.
    Report("item.remove " + std::to_string(m_nId) + " " + std::to_string(nSlot));
    if (nSlot < 0 || static_cast<std::size_t>(nSlot) >= m_Slots.size())
        return;
    m_Slots[static_cast<std::size_t>(nSlot)].reset();
    if (static_cast<std::size_t>(nSlot) < m_Counts.size())
        m_Counts[static_cast<std::size_t>(nSlot)] = 0;
}

void CHostContainer::Clear()
{
    Report("item.clear " + std::to_string(m_nId));
    for (std::unique_ptr<CHostItem>& pItem : m_Slots)
        pItem.reset();
    for (int& n : m_Counts)
        n = 0;
}

int CHostContainer::CountAt(int nSlot) const
{
    return nSlot >= 0 && static_cast<std::size_t>(nSlot) < m_Counts.size() ? m_Counts[static_cast<std::size_t>(nSlot)]
                                                                           : 0;
}

CHostContainer& CHostContainerManager::Container(int nContainerId)
{
    // The lookup inserts a null entry for a new id, which is filled at once. The container lives
    // on the heap, so the returned reference stays valid as more are added.
    std::unique_ptr<CHostContainer>& pContainer = m_Containers[nContainerId];
    if (pContainer == nullptr)
        pContainer = std::make_unique<CHostContainer>(nContainerId, m_pTranscript, this);
    return *pContainer;
}

void CHostItem::FillInfo(void* pBuffer, int nSize)
{
    if (m_pTranscript != nullptr)
        m_pTranscript->Add("item.fill_info " + std::to_string(m_nItemId) + " size=" + std::to_string(nSize));
    if (pBuffer == nullptr || nSize <= 0)
        return;
    // The whole record is built first and then cut to the buffer. Item 258 with count 5 gives 02
    // 01 00 00 05 00 00 00; a size of 6 copies the first six bytes, and a buffer above 8 keeps its
    // remaining bytes unchanged.
    std::uint8_t abRecord[8] = {};
    const std::uint32_t adwWords[2] = {static_cast<std::uint32_t>(m_nItemId), static_cast<std::uint32_t>(GetProperty(2))};
    for (std::size_t w = 0; w < 2; ++w)
        for (std::size_t i = 0; i < 4; ++i)
            abRecord[4 * w + i] = static_cast<std::uint8_t>(adwWords[w] >> (8 * i));
    const std::size_t n = static_cast<std::size_t>(nSize) < sizeof(abRecord) ? static_cast<std::size_t>(nSize)
                                                                              : sizeof(abRecord);
    std::memcpy(pBuffer, abRecord, n);
}

void CHostItem::SetInfoWords(std::uint32_t dwFirst, std::uint32_t dwSecond)
{
    m_adwInfoWords[0] = dwFirst;
    m_adwInfoWords[1] = dwSecond;
    if (m_pTranscript != nullptr)
        m_pTranscript->Add("item.info_words " + std::to_string(m_nItemId) + " " + std::to_string(dwFirst) + "," +
                           std::to_string(dwSecond));
}

void CHostItemView::BindSource(int nContainerId, int nSlot)
{
    CTranscript* pTranscript = m_pOwner != nullptr ? m_pOwner->Transcript() : nullptr;
    if (pTranscript != nullptr)
        pTranscript->Add("item.bind " + std::to_string(m_pOwner->GetItemId()) + " " + std::to_string(nContainerId) +
                         "," + std::to_string(nSlot));
    CHostContainerManager* pContainers = m_pOwner != nullptr ? m_pOwner->Containers() : nullptr;
    // FindContainer does not create anything, so binding to an id that was not set up links no
    // item.
    IContainer* pContainer = pContainers != nullptr ? pContainers->FindContainer(nContainerId, 0) : nullptr;
    // The container id and slot are stored even when no item was found, so the view still tells
    // where it was bound.
    BindSource(pContainer != nullptr ? pContainer->GetItem(nSlot) : nullptr, nContainerId, nSlot);
}

void CHostItemView::Draw(void* pDrawRecord, int, int, int, int, int, int, int)
{
    CTranscript* pTranscript = m_pOwner != nullptr ? m_pOwner->Transcript() : nullptr;
    if (pTranscript == nullptr)
        return;
    // The host's owner-draw record starts with the rectangle: x, y, width, height (int32 each).
    std::int32_t anRect[4] = {};
    // The record must hold at least 16 readable bytes; a null one is reported as a rectangle of
    // zeros.
    if (pDrawRecord != nullptr)
        std::memcpy(anRect, pDrawRecord, sizeof(anRect));
    pTranscript->Add("item.draw " + std::to_string(m_pOwner->GetItemId()) + " " + std::to_string(anRect[0]) + "," +
                     std::to_string(anRect[1]) + " " + std::to_string(anRect[2]) + "x" + std::to_string(anRect[3]));
}

const char* CHostItemView::GetTooltipText(int, int, int)
{
    if (m_pOwner == nullptr)
        return nullptr;
    if (m_pOwner->Transcript() != nullptr)
        m_pOwner->Transcript()->Add("item.tooltip " + std::to_string(m_pOwner->GetItemId()));
    // The text belongs to the item, so the pointer ends with the item or with the next change of
    // its tooltip.
    return m_pOwner->HasTooltip() ? m_pOwner->TooltipText().c_str() : nullptr;
}

IItem* CHostItemModule::NewItem(int nItemId, const std::string& strLine)
{
    CTranscript* pTranscript = m_Containers.Transcript();
    // Recorded before the refusal check, so a request that gets null is in the transcript as well.
    if (pTranscript != nullptr)
        pTranscript->Add(strLine);
    if (m_CreateRefused.count(nItemId) != 0)
        return nullptr;
    auto* pItem = new CHostItem();
    pItem->SetItemId(nItemId);
    // This flag makes Release delete the item; without it the caller would have no way to free the
    // object through the interface.
    pItem->SetCreatedForModule(true);
    pItem->SetHasView(m_CreatedWithoutView.count(nItemId) == 0);
    // Needed for the item's own reports and for its view to look up bag slots in this module's
    // containers.
    pItem->SetWorld(pTranscript, &m_Containers);
    const auto it = m_Tooltips.find(nItemId);
    if (it != m_Tooltips.end())
        pItem->SetTooltipText(it->second);
    return pItem;
}

IItem* CHostItemModule::CreateItem(int nItemClass, int nItemId)
{
    return NewItem(nItemId, "item.create class=" + std::to_string(nItemClass) + " id=" + std::to_string(nItemId));
}

IItem* CHostItemModule::CreateItemById(int nItemId)
{
    return NewItem(nItemId, "item.create_by_id " + std::to_string(nItemId));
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
