#include "Tasks/RandomEntranceTask.h"

#include <algorithm>
#include <iterator>

#include "ByteReader.h"

namespace
{
// The kind data of the accept reply's cycle record (behind its 93-byte state record).
constexpr std::size_t kAcceptKindData = 93 + 7;
} // namespace

void CRandomEntranceTask::ResetToInitialState()
{
    CTask::ResetToInitialState();
    std::fill(std::begin(m_EntranceData), std::end(m_EntranceData), std::uint8_t{0});
}

void CRandomEntranceTask::Rebind(const STaskConfig& row, const STaskStorage& storage)
{
    CTask::Rebind(row, storage);
    std::fill(std::begin(m_EntranceData), std::end(m_EntranceData), std::uint8_t{0});
}

void CRandomEntranceTask::OnAccepted(const void* pBody, int nBodySize)
{
    CTask::OnAccepted(pBody, nBodySize);
    // The kind data is taken even when the base operation stopped early.
    const CByteReader body(pBody, nBodySize > 0 ? static_cast<std::size_t>(nBodySize) : 0);
    body.Bytes(kAcceptKindData, m_EntranceData, sizeof(m_EntranceData));
}
