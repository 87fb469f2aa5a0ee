#pragma once
// A fixture for the task text builders: the module fixture with the link and record modules, the
// place and sub text tables, text rows with every text, and the expected texts written in UTF-8 and
// compared as the GBK bytes the module makes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "ModuleFixture.h"
#include "Transcript.h"

// The GBK bytes of a UTF-8 text.
inline std::string Gbk(std::string_view utf8)
{
    return Utf8ToGbk(utf8);
}

// A UTF-8 text of n times the same character (for texts at a length limit).
inline std::string Repeated(std::string_view utf8, std::size_t n)
{
    std::string strOut;
    for (std::size_t i = 0; i < n; ++i)
        strOut += utf8;
    return strOut;
}

class CTaskTextFixture : public CModuleFixture
{
protected:
    CTaskTextFixture()
    {
        g_pLinkModule = &m_Host.Links();
        g_pRecordModule = &m_Host.Records();
        m_Host.Actors().Player().SetName(Gbk("林风"));
    }
    ~CTaskTextFixture() override
    {
        g_pLinkModule = nullptr;
        g_pRecordModule = nullptr;
    }

    // A place row (the link texts of an NPC or place id) and the name the data tables give the id.
    void Place(std::int32_t nId, const std::string& strName, const std::string& strPlaceName = "")
    {
        m_pPlaces->AddRow(BuildPlaceRow(nId, strName, strPlaceName.empty() ? strName : strPlaceName));
        m_Host.DataTables().SetName(nId, strName);
    }
    // A text row whose texts are given by index (0 the name ... 10); the others are empty.
    void Texts(std::int32_t nTaskId, std::initializer_list<std::pair<int, std::string>> texts)
    {
        STaskText row;
        row.nTaskId = nTaskId;
        for (const char*& psz : row.apszTexts)
            psz = m_pTexts->Own("");
        for (const auto& [nIndex, strText] : texts)
            row.apszTexts[nIndex] = m_pTexts->Own(strText);
        m_pTexts->AddRow(row, nTaskId);
    }
    // A sub text row whose block texts are given by index.
    void SubTexts(std::int32_t nSubTextId, std::initializer_list<std::pair<int, std::string>> texts)
    {
        STaskSubTextRow row;
        row.nSubTextId = nSubTextId;
        for (const char*& psz : row.text.apszTexts)
            psz = m_pSubTexts->Own("");
        for (const auto& [nIndex, strText] : texts)
            row.text.apszTexts[nIndex] = m_pSubTexts->Own(strText);
        m_pSubTexts->AddRow(row, nSubTextId);
    }
    // Installs the place and sub text tables, then the module fixture's tables and managers.
    void BuildAll()
    {
        m_Host.Tables().SetTable(kTablePlace, m_pPlaces);
        m_Host.Tables().SetTable(kTableSubText, m_pSubTexts);
        Build();
    }
    // Accepts a task with a sub row and sub text id.
    void AcceptSub(std::int32_t nTaskId, std::int32_t nSubId, std::int32_t nSubTextId, std::int8_t nCycle = 0)
    {
        STaskStateFields state = State(nTaskId);
        state.nSubId = nSubId;
        state.nSubTextId = nSubTextId;
        STaskCycleFields cycle;
        cycle.nCycle = nCycle;
        Accept(nTaskId, state, cycle);
    }

    std::shared_ptr<CHostTable> m_pPlaces = std::make_shared<CHostTable>(kPlaceRowSize);
    std::shared_ptr<CHostSubTextTable> m_pSubTexts = std::make_shared<CHostSubTextTable>();
};
