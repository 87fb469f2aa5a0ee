#pragma once
// The activity calendar over the module fixture: the activity and entry tables the test fills, the
// calendar object initialised against the reference host (made on first use, after the rows), the
// server clock pinned to a local date and time, and short ways to read what it shows and draws.
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "HostActivity.h"
#include "LocalZone.h"
#include "ModuleFixture.h"
#include "Activities/TaskActivityList.h"
#include "UIHookRecords.h"

class CActivityListTest : public CModuleFixture
{
protected:
    CActivityListTest()
    {
        g_pResourceModule = &m_Host.Resources();
        m_Host.Tables().SetTable(kTableActivity, m_pActivities);
        m_Host.Tables().SetTable(kTableActivityEntry, m_pEntries);
        SetNow(2013, 1, 1, 12, 0);  // a Tuesday, the first of the month
        ActivityCheckStatics() = SActivityCheckStatics{};  // no open check has run yet
    }
    ~CActivityListTest() override
    {
        m_pList.reset();
        g_pServerClock = nullptr;
        g_pResourceModule = nullptr;
    }

    // The server clock at a local date and time (the fixture pins the time zone to UTC+8).
    void SetNow(int nYear, int nMonth, int nDay, int nHour, int nMinute)
    {
        m_Host.Time().SetServerTime(LocalTime(nYear, nMonth, nDay, nHour, nMinute));
    }
    // Today at an hhmm time.
    void SetHhmm(int nHhmm) { SetNow(2013, 1, 1, nHhmm / 100, nHhmm % 100); }

    // An activity row of category 1, levels 1 to 100, open every day from start to end.
    static SActivityRowFields Activity(std::int16_t nId, std::int16_t nStart, std::int16_t nEnd)
    {
        SActivityRowFields fields;
        fields.nId = nId;
        fields.nStart = nStart;
        fields.nEnd = nEnd;
        fields.nMinLevel = 1;
        fields.nMaxLevel = 100;
        fields.strName = "Activity" + std::to_string(nId);
        return fields;
    }
    int AddRow(const SActivityRowFields& fields) { return m_pActivities->AddRow(BuildActivityRow(fields)); }
    static SActivityInfo Info(const SActivityRowFields& fields)
    {
        SActivityInfo info;
        const std::vector<std::uint8_t> bytes = BuildActivityRow(fields);
        CByteReader(bytes.data(), bytes.size()).Bytes(0, info.bytes, SActivityInfo::kSize);
        return info;
    }
    // The host's row at an index, as the table keeps it.
    CByteReader HostRow(int nIndex) { return {m_pActivities->GetRow(nIndex), kActivityRowSize}; }

    CTaskActivityList& List()
    {
        if (m_pList == nullptr)
        {
            m_pList = std::make_unique<CTaskActivityList>();
            m_pList->Init(&m_Host.UI(), m_pQuestor->GetId());
        }
        return *m_pList;
    }
    // The ids of the shown rows, in display order.
    std::vector<int> ShownIds()
    {
        std::vector<int> ids;
        for (const SActivityInfo& row : List().Rows())
            ids.push_back(CByteReader(row.bytes, SActivityInfo::kSize).I16(activity_info::kId));
        return ids;
    }
    std::vector<std::string> Call(const std::string& strName, const std::vector<double>& args = {})
    {
        return m_Host.UI().CallScriptFunction(strName, args);
    }

    // An owner-draw record for an item of a widget at (x, y).
    static std::vector<std::uint8_t> DrawRecord(int nWidgetId, int nIndex, int nX = 100, int nY = 200)
    {
        CRowBuilder record(ui_draw_item::kSize);
        record.I32(ui_draw_item::kX, nX).I32(ui_draw_item::kY, nY).I32(ui_draw_item::kWidth, 440);
        record.I32(ui_draw_item::kHeight, 40).I32(ui_draw_item::kWidgetId, nWidgetId);
        record.I32(ui_draw_item::kItemIndex, nIndex);
        return record.Bytes();
    }

    std::shared_ptr<CHostTable> m_pActivities = std::make_shared<CHostTable>(kActivityRowSize);
    std::shared_ptr<CHostTable> m_pEntries = std::make_shared<CHostTable>(kActivityEntryRowSize);
    std::unique_ptr<CTaskActivityList> m_pList;
};
