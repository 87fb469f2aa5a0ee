#pragma once
// The reference host's items and bags: how many of each item template the player carries, the
// names of item templates, and the bag slot of each carried item.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HostModule.h"
#include "IItem.h"
#include "IItemModule.h"

class CTranscript;
class CHostItem;
class CHostContainerManager;

// The link from a view back to the bag item it stands for.
class CHostItemLink final : public IItemLink
{
public:
    IItem* GetItem() override { return m_pItem; }
    void SetItem(IItem* pItem) { m_pItem = pItem; }

private:
    IItem* m_pItem = nullptr;
};

// A host item object: a test gives it a view (or none) and a template record (or none). A view
// bound to a bag slot leads back to the bag item (the submit slots hold such copies).
class CHostItemView final : public IItemView
{
public:
    IItemLink* GetSourceLink() override { return m_bHasLink ? &m_Link : nullptr; }
    int GetSourceContainer() override { return m_nSourceContainer; }
    int GetSourceSlot() override { return m_nSourceSlot; }

    // (bag item or null, its container id and slot index)
    void BindSource(IItem* pBagItem, int nContainerId, int nSlot)
    {
        m_Link.SetItem(pBagItem);
        m_nSourceContainer = nContainerId;
        m_nSourceSlot = nSlot;
    }
    void SetHasLink(bool b) { m_bHasLink = b; }

    // "item.bind <item id> <container>,<slot>": the bag item of that slot of the item module's
    // containers becomes the linked item (null when the slot is empty).
    void BindSource(int nContainerId, int nSlot) override;
    // "item.draw <item id> <x>,<y> <width>x<height>": the rectangle of the owner-draw record.
    void Draw(void* pDrawRecord, int, int, int, int, int, int, int) override;
    // "item.tooltip <item id>": the item's tooltip text, or null when it has none.
    const char* GetTooltipText(int, int, int) override;
    void SetOwner(CHostItem* pOwner) { m_pOwner = pOwner; }

private:
    CHostItem* m_pOwner = nullptr;
    CHostItemLink m_Link;
    int m_nSourceContainer = 0;
    int m_nSourceSlot = 0;
    bool m_bHasLink = true;
};

class CHostItem final : public IItem
{
public:
    CHostItem() { m_View.SetOwner(this); }
    CHostItem(const CHostItem&) = delete;
    CHostItem& operator=(const CHostItem&) = delete;

    IItemView* GetView() override { return m_bHasView ? &m_View : nullptr; }
    const SItemTemplate* GetTemplate() override { return m_bHasTemplate ? &m_Template : nullptr; }
    int GetItemId() override { return m_nItemId; }
    int GetProperty(int nPropertyId) override
    {
        const auto it = m_Properties.find(nPropertyId);
        return it != m_Properties.end() ? it->second : 0;
    }

    void SetItemId(int n) { m_nItemId = n; }
    // Not reported: tests set properties as they go; they read them back with GetProperty.
    void SetProperty(int nPropertyId, int nValue) override { m_Properties[nPropertyId] = nValue; }
    // "item.fill_info <item id> size=<n>": the record holds the item id, then the count (property 2),
    // both 32-bit little-endian, as far as the size allows.
    void FillInfo(void* pBuffer, int nSize) override;
    // "item.info_words <item id> <first>,<second>"
    void SetInfoWords(std::uint32_t dwFirst, std::uint32_t dwSecond) override;
    std::uint32_t InfoWord(int n) const { return m_adwInfoWords[n != 0 ? 1 : 0]; }
    // The transcript the item reports into and the containers its view's source is looked up in
    // (both may be null: the item then reports nothing and binds to nothing).
    void SetWorld(CTranscript* pTranscript, CHostContainerManager* pContainers)
    {
        m_pTranscript = pTranscript;
        m_pContainers = pContainers;
    }
    CTranscript* Transcript() const { return m_pTranscript; }
    CHostContainerManager* Containers() const { return m_pContainers; }
    // The tooltip text (GBK bytes); an item without one answers null.
    void SetTooltipText(const std::string& strText)
    {
        m_strTooltip = strText;
        m_bHasTooltip = true;
    }
    bool HasTooltip() const { return m_bHasTooltip; }
    const std::string& TooltipText() const { return m_strTooltip; }
    int GetStateValue() override { return m_nStateValue; }
    void SetStateValue(int n) { m_nStateValue = n; }
    CHostItemView& View() { return m_View; }
    // An item the module created is deleted by its release; a bag's item only counts the call.
    void Release() override
    {
        ++m_nReleaseCount;
        if (m_bCreatedForModule)
            delete this;
    }
    void SetCreatedForModule(bool b) { m_bCreatedForModule = b; }
    int ReleaseCount() const { return m_nReleaseCount; }

    void SetHasView(bool b) { m_bHasView = b; }
    void SetHasTemplate(bool b) { m_bHasTemplate = b; }
    // Template bytes at their offsets, little-endian (writes past the record are dropped).
    void SetTemplateByte(std::size_t nOffset, std::uint8_t v);
    void SetTemplateI16(std::size_t nOffset, std::int16_t v);
    void SetTemplateI32(std::size_t nOffset, std::int32_t v);

private:
    CHostItemView m_View;
    SItemTemplate m_Template;
    bool m_bHasView = true;
    bool m_bHasTemplate = true;
    int m_nItemId = 0;
    std::map<int, int> m_Properties;
    int m_nStateValue = 0;
    bool m_bCreatedForModule = false;
    int m_nReleaseCount = 0;
    std::uint32_t m_adwInfoWords[2] = {};
    CTranscript* m_pTranscript = nullptr;
    CHostContainerManager* m_pContainers = nullptr;
    std::string m_strTooltip;
    bool m_bHasTooltip = false;
};

// A container of slots; each slot holds an item the container owns, or nothing.
class CHostContainer final : public IContainer
{
public:
    CHostContainer() = default;
    CHostContainer(int nId, CTranscript* pTranscript, CHostContainerManager* pManager)
        : m_nId(nId), m_pTranscript(pTranscript), m_pManager(pManager)
    {
    }
    int GetFreeCount() override { return m_nFreeCount; }
    int GetSize() override { return static_cast<int>(m_Slots.size()); }
    IItem* GetItem(int nSlot) override
    {
        return nSlot >= 0 && static_cast<std::size_t>(nSlot) < m_Slots.size() ? m_Slots[static_cast<std::size_t>(nSlot)].get()
                                                                               : nullptr;
    }

    // Not reported: tests size containers as they go; they read the size back with GetSize.
    void SetSize(int nSize) override;
    // "item.put <container> <slot> <item id> count=<n>"; an item that is not this host's, or a slot
    // outside the container, is released instead.
    void Put(int nSlot, IItem* pItem, int nCount) override;
    // "item.remove <container> <slot>"
    void RemoveAt(int nSlot) override;
    // "item.clear <container>": every slot is emptied; the size stays.
    void Clear() override;
    void SetFreeCount(int n) { m_nFreeCount = n; }
    // A new item in the slot (the container grows to hold it), replacing what was there.
    CHostItem& PutNew(int nSlot, int nItemId);
    // The count an item was put with (0 for an empty slot or an item made by PutNew).
    int CountAt(int nSlot) const;

private:
    void Report(const std::string& strLine) const;

    std::vector<std::unique_ptr<CHostItem>> m_Slots;
    std::vector<int> m_Counts;
    int m_nFreeCount = 0;
    int m_nId = 0;
    CTranscript* m_pTranscript = nullptr;
    CHostContainerManager* m_pManager = nullptr;
};

class CHostContainerManager final : public IContainerManager
{
public:
    IContainer* FindContainer(int nContainerId, int) override
    {
        const auto it = m_Containers.find(nContainerId);
        return it != m_Containers.end() ? it->second.get() : nullptr;
    }
    // The container of that id, created on first use.
    CHostContainer& Container(int nContainerId);
    // The transcript that containers created from now on, and their items, report into.
    void SetTranscript(CTranscript* pTranscript) { m_pTranscript = pTranscript; }
    CTranscript* Transcript() const { return m_pTranscript; }

private:
    std::map<int, std::unique_ptr<CHostContainer>> m_Containers;
    CTranscript* m_pTranscript = nullptr;
};

class CHostItemModule final : public THostModule<IItemModule>
{
public:
    CHostItemModule() = default;
    // Containers, items and the item module's own operations report into the transcript.
    explicit CHostItemModule(CTranscript& transcript) { m_Containers.SetTranscript(&transcript); }

    unsigned int CountItem(int nTemplateId) override;
    const char* GetItemName(int nTemplateId) override;
    int FindInBag(int nTemplateId, int nReserved, int* pSlot) override;
    int GetItemClass(int nItemId) override;
    int ItemCommand(int nA, int nB, int nReserved) override;
    const char* GetItemNameByKey(int nGroupId) override;
    const SItemTemplate* GetItemTemplate(int nItemId) override;
    bool CheckItemRestriction(std::uint8_t nRestriction) override;
    IContainerManager* GetContainerManager() override { return m_bHasContainers ? &m_Containers : nullptr; }
    int GetBagCode(int nContainerId) override;
    int GetItemGroup(int nItemId) override;
    // The item in the slot of a container that Container() set up, or null.
    IItem* GetItemAt(int nContainerId, int nSlot) override
    {
        IContainer* pContainer = m_Containers.FindContainer(nContainerId, 0);
        return pContainer != nullptr ? pContainer->GetItem(nSlot) : nullptr;
    }

    CHostContainer& Container(int nContainerId) { return m_Containers.Container(nContainerId); }
    // The container of that id as Container() gives it (every window's item box exists), or null
    // when the containers are switched off. Not reported: the module asks while drawing.
    IContainer* GetContainer(int nContainerId) override
    {
        return m_bHasContainers ? &m_Containers.Container(nContainerId) : nullptr;
    }
    // "item.create class=<class> id=<id>": a new item that its release deletes, with a view, the
    // tooltip text of its id (when one is set) and the transcript; null for a refused id.
    IItem* CreateItem(int nItemClass, int nItemId) override;
    // "item.create_by_id <id>": as CreateItem.
    IItem* CreateItemById(int nItemId) override;
    // Ids that CreateItem and CreateItemById refuse, and ids whose new items have no view.
    void SetCreateRefused(int nItemId) { m_CreateRefused.insert(nItemId); }
    void SetCreatedWithoutView(int nItemId) { m_CreatedWithoutView.insert(nItemId); }
    // The tooltip text (GBK bytes) of the items created for an id.
    void SetTooltipText(int nItemId, const std::string& strText) { m_Tooltips[nItemId] = strText; }
    void SetHasContainers(bool b) { m_bHasContainers = b; }
    // The code of a bag (without one the container id is its code) and the group of an item id.
    void SetBagCode(int nContainerId, int nCode) { m_BagCodes[nContainerId] = nCode; }
    void SetItemGroup(int nItemId, int nGroup) { m_ItemGroups[nItemId] = nGroup; }

    void SetItemCount(int nTemplateId, unsigned int nCount) { m_Counts[nTemplateId] = nCount; }
    // The name is kept in GBK bytes, as the module shows it.
    void SetItemName(int nTemplateId, const std::string& strName) { m_Names[nTemplateId] = strName; }
    void PutInBag(int nTemplateId, int nSlot) { m_Slots[nTemplateId] = nSlot; }
    void SetItemClass(int nItemId, int nClass) { m_Classes[nItemId] = nClass; }
    // The name of an item group (GBK bytes).
    void SetGroupName(int nGroupId, const std::string& strName) { m_GroupNames[nGroupId] = strName; }
    // The template record of an item id (GetItemTemplate answers null for other ids).
    SItemTemplate& Template(int nItemId) { return m_Templates[nItemId]; }
    // Restriction bytes that the player does not meet (every other byte passes).
    void SetRestrictionRefused(std::uint8_t nRestriction, bool bRefused);
    // The item commands run, each as its three arguments.
    const std::vector<std::vector<int>>& ItemCommands() const { return m_ItemCommands; }
    void ClearItemCommands() { m_ItemCommands.clear(); }

private:
    std::map<int, unsigned int> m_Counts;
    std::map<int, std::string> m_Names;
    std::map<int, int> m_Slots;
    std::map<int, int> m_Classes;
    std::map<int, std::string> m_GroupNames;
    std::map<int, SItemTemplate> m_Templates;
    std::set<std::uint8_t> m_RefusedRestrictions;
    std::vector<std::vector<int>> m_ItemCommands;
    CHostContainerManager m_Containers;
    bool m_bHasContainers = true;
    std::map<int, int> m_BagCodes;
    std::map<int, int> m_ItemGroups;
    std::set<int> m_CreateRefused;
    std::set<int> m_CreatedWithoutView;
    std::map<int, std::string> m_Tooltips;

    IItem* NewItem(int nItemId, const std::string& strLine);
};
