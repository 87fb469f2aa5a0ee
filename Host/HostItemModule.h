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

private:
    CHostItemLink m_Link;
    int m_nSourceContainer = 0;
    int m_nSourceSlot = 0;
    bool m_bHasLink = true;
};

class CHostItem final : public IItem
{
public:
    IItemView* GetView() override { return m_bHasView ? &m_View : nullptr; }
    const SItemTemplate* GetTemplate() override { return m_bHasTemplate ? &m_Template : nullptr; }
    int GetItemId() override { return m_nItemId; }
    int GetProperty(int nPropertyId) override
    {
        const auto it = m_Properties.find(nPropertyId);
        return it != m_Properties.end() ? it->second : 0;
    }

    void SetItemId(int n) { m_nItemId = n; }
    void SetProperty(int nPropertyId, int nValue) { m_Properties[nPropertyId] = nValue; }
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
};

// A container of slots; each slot holds an item the container owns, or nothing.
class CHostContainer final : public IContainer
{
public:
    int GetFreeCount() override { return m_nFreeCount; }
    int GetSize() override { return static_cast<int>(m_Slots.size()); }
    IItem* GetItem(int nSlot) override
    {
        return nSlot >= 0 && static_cast<std::size_t>(nSlot) < m_Slots.size() ? m_Slots[static_cast<std::size_t>(nSlot)].get()
                                                                               : nullptr;
    }

    void SetSize(int nSize) { m_Slots.resize(static_cast<std::size_t>(nSize > 0 ? nSize : 0)); }
    void SetFreeCount(int n) { m_nFreeCount = n; }
    // A new item in the slot (the container grows to hold it), replacing what was there.
    CHostItem& PutNew(int nSlot, int nItemId);

private:
    std::vector<std::unique_ptr<CHostItem>> m_Slots;
    int m_nFreeCount = 0;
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

private:
    std::map<int, std::unique_ptr<CHostContainer>> m_Containers;
};

class CHostItemModule final : public THostModule<IItemModule>
{
public:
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
};
