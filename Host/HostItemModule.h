#pragma once
// The reference host's items and bags: how many of each item template the player carries, the
// names of item templates, and the bag slot of each carried item.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "HostModule.h"
#include "IItem.h"
#include "IItemModule.h"

// A host item object: a test gives it a view (or none) and a template record (or none).
class CHostItemView final : public IItemView
{
};

class CHostItem final : public IItem
{
public:
    IItemView* GetView() override { return m_bHasView ? &m_View : nullptr; }
    const SItemTemplate* GetTemplate() override { return m_bHasTemplate ? &m_Template : nullptr; }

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
};

class CHostItemModule final : public THostModule<IItemModule>
{
public:
    unsigned int CountItem(int nTemplateId) override;
    const char* GetItemName(int nTemplateId) override;
    int FindInBag(int nTemplateId, int nReserved, int* pSlot) override;
    int GetItemClass(int nItemId) override;
    int ItemCommand(int nA, int nB, int nReserved) override;

    void SetItemCount(int nTemplateId, unsigned int nCount) { m_Counts[nTemplateId] = nCount; }
    // The name is kept in GBK bytes, as the module shows it.
    void SetItemName(int nTemplateId, const std::string& strName) { m_Names[nTemplateId] = strName; }
    void PutInBag(int nTemplateId, int nSlot) { m_Slots[nTemplateId] = nSlot; }
    void SetItemClass(int nItemId, int nClass) { m_Classes[nItemId] = nClass; }
    // The item commands run, each as its three arguments.
    const std::vector<std::vector<int>>& ItemCommands() const { return m_ItemCommands; }

private:
    std::map<int, unsigned int> m_Counts;
    std::map<int, std::string> m_Names;
    std::map<int, int> m_Slots;
    std::map<int, int> m_Classes;
    std::vector<std::vector<int>> m_ItemCommands;
};
