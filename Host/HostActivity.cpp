/*
 * Records what is done to icons as transcript lines and packs activity data into raw byte rows.
 * The factory creates the icons and owns them, and an icon keeps its image and position until a
 * draw reports them. The two row builders are independent of the icons: they write each field at a
 * fixed byte offset in a row of fixed size and return the bytes.
 */
#include "HostActivity.h"

#include "RowBuilder.h"
#include "Transcript.h"

void CHostIconModule::SetImageId(int nImageId)
{
    m_nImageId = nImageId;
    m_Transcript.Add("icon.image id=" + std::to_string(m_nId) + " image=" + std::to_string(nImageId));
}

void CHostIconModule::SetPosition(int nX, int nY)
{
    // Adds no transcript line; the position shows up in the next render line.
    m_nX = nX;
    m_nY = nY;
}

void CHostIconModule::Render(int nX, int nY, int nWidth, int nHeight, float fRotation)
{
    m_Transcript.Add("icon.render image=" + std::to_string(m_nImageId) + " at " + std::to_string(m_nX) + "," +
                     std::to_string(m_nY) + " (" + std::to_string(nX) + "," + std::to_string(nY) + "," +
                     std::to_string(nWidth) + "," + std::to_string(nHeight) + "," +
                     std::to_string(static_cast<double>(fRotation)) + ")");
}

CHostIconModule* CHostIconFactory::Create()
{
    if (m_bFails)
        return nullptr;
    // The vector holds owning pointers, so an icon handed out earlier stays valid when the vector
    // grows.
    m_Icons.push_back(std::make_unique<CHostIconModule>(m_Transcript));
    return m_Icons.back().get();
}

std::vector<std::uint8_t> BuildActivityRow(const SActivityRowFields& fields)
{
    CRowBuilder row(kActivityRowSize);
    row.I16(0, fields.nId).I16(5, fields.nStartDate).I16(7, fields.nEndDate);
    row.Text(9, 48, fields.strMonths).Text(57, 48, fields.strDays).Text(105, 48, fields.strWeekdays);
    row.I16(153, fields.nStart).I16(155, fields.nEnd).I16(157, fields.nMinLevel).I16(159, fields.nMaxLevel);
    row.I16(161, fields.nCategoryIcon).I16(163, fields.nCategory).I32(165, fields.nNpcId).I32(169, fields.nIconId);
    // Eight rewards of four bytes fill 173 to 204, right up to the first detail text at 205; extra
    // rewards are ignored.
    for (std::size_t i = 0; i < fields.rewards.size() && i < 8; ++i)
        row.I32(173 + 4 * i, fields.rewards[i]);
    row.Text(461, 32, fields.strName);
    // Detail texts 1 to 7: offset and width of each.
    static const std::size_t s_anDetail[7][2] = {{205, 128}, {333, 128}, {493, 512}, {1005, 128},
                                                 {1133, 32}, {1165, 128}, {1293, 128}};
    for (std::size_t i = 0; i < fields.details.size() && i < 7; ++i)
        row.Text(s_anDetail[i][0], s_anDetail[i][1], fields.details[i]);
    return row.Bytes();
}

std::vector<std::uint8_t> BuildActivityEntryRow(const SActivityEntryRowFields& fields)
{
    CRowBuilder row(kActivityEntryRowSize);
    row.U8(0, fields.nKey).Text(2, 32, fields.strName);
    row.I8(34, fields.nLimit).U8(35, fields.nMultiplier).U8(36, fields.nDivisor);
    // The tooltip field takes the rest of the row.
    row.Text(571, kActivityEntryRowSize - 571, fields.strTooltip);
    return row.Bytes();
}
