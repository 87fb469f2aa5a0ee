#pragma once
// The reference host's side of the activity calendar: the switch of the two dynamic activities and
// the modules that give their start times (installed on request, so they take the next module ids),
// the icon objects that the calendar creates by type name (each reports into the transcript), and
// builders of the activity table's rows and the entry table's rows.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "HostModule.h"
#include "IDailyStartModule.h"
#include "IIconModule.h"
#include "ISwitchModule.h"
#include "IWeeklyStartModule.h"

class CTranscript;

class CHostSwitchModule final : public THostModule<ISwitchModule>, public ISwitch
{
public:
    ISwitch* GetSwitch() override { return m_bHasSwitch ? this : nullptr; }
    int IsOn() override { return m_bOn ? 1 : 0; }
    void SetOn(bool b) { m_bOn = b; }
    void SetHasSwitch(bool b) { m_bHasSwitch = b; }

private:
    bool m_bOn = true;
    bool m_bHasSwitch = true;
};

class CHostDailyStartModule final : public THostModule<IDailyStartModule>
{
public:
    void GetStartTime(int* pHour, int* pMinute) override
    {
        if (pHour != nullptr)
            *pHour = m_nHour;
        if (pMinute != nullptr)
            *pMinute = m_nMinute;
    }
    void SetStart(int nHour, int nMinute)
    {
        m_nHour = nHour;
        m_nMinute = nMinute;
    }

private:
    int m_nHour = 20;
    int m_nMinute = 0;
};

class CHostWeeklyStartModule final : public THostModule<IWeeklyStartModule>
{
public:
    void GetStartTime(std::uint8_t* pStart) override
    {
        if (pStart == nullptr)
            return;
        pStart[0] = m_abStart[0];
        pStart[1] = m_abStart[1];
        pStart[2] = m_abStart[2];
    }
    void SetStart(std::uint8_t nWeekday, std::uint8_t nHour, std::uint8_t nMinute)
    {
        m_abStart[0] = nWeekday;
        m_abStart[1] = nHour;
        m_abStart[2] = nMinute;
    }

private:
    std::uint8_t m_abStart[3] = {6, 21, 0};
};

// One icon object. Its release through the module manager only marks it; the host keeps it.
class CHostIconModule final : public THostModule<IIconModule>
{
public:
    explicit CHostIconModule(CTranscript& transcript) : m_Transcript(transcript) {}
    void SetImageId(int nImageId) override;
    void SetPosition(int nX, int nY) override;
    void Render(int nX, int nY, int nWidth, int nHeight, float fRotation) override;
    void Delete() override { m_bDeleted = true; }

    int ImageId() const { return m_nImageId; }
    bool Deleted() const { return m_bDeleted; }

private:
    CTranscript& m_Transcript;
    int m_nImageId = 0;
    int m_nX = 0;
    int m_nY = 0;
    bool m_bDeleted = false;
};

// The icon objects made so far, in creation order.
class CHostIconFactory
{
public:
    explicit CHostIconFactory(CTranscript& transcript) : m_Transcript(transcript) {}
    CHostIconModule* Create();
    const std::vector<std::unique_ptr<CHostIconModule>>& Icons() const { return m_Icons; }
    // A host that cannot make icons answers null.
    void SetFails(bool b) { m_bFails = b; }

private:
    CTranscript& m_Transcript;
    std::vector<std::unique_ptr<CHostIconModule>> m_Icons;
    bool m_bFails = false;
};

// ---- Rows ----

inline constexpr std::size_t kActivityRowSize = 1421;
inline constexpr std::size_t kActivityEntryRowSize = 832;  // tooltip from 571

struct SActivityRowFields
{
    std::int16_t nId = 0;
    std::int16_t nStartDate = 0;
    std::int16_t nEndDate = 0;
    std::string strMonths;    // the three lists, as the table keeps them
    std::string strDays;
    std::string strWeekdays;
    std::int16_t nStart = 0;  // hhmm
    std::int16_t nEnd = 0;
    std::int16_t nMinLevel = 0;
    std::int16_t nMaxLevel = 0;
    std::int16_t nCategoryIcon = 0;
    std::int16_t nCategory = 1;
    std::int32_t nNpcId = 0;
    std::int32_t nIconId = 0;
    std::vector<std::int32_t> rewards;  // up to 8
    std::string strName;                // GBK bytes, as every text below
    std::vector<std::string> details;   // detail texts 1 to 7
};
std::vector<std::uint8_t> BuildActivityRow(const SActivityRowFields& fields);

struct SActivityEntryRowFields
{
    std::uint8_t nKey = 0;
    std::string strName;
    std::int8_t nLimit = 0;
    std::uint8_t nMultiplier = 0;
    std::uint8_t nDivisor = 0;
    std::string strTooltip;
};
std::vector<std::uint8_t> BuildActivityEntryRow(const SActivityEntryRowFields& fields);
