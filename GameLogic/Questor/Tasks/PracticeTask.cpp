#include "Tasks/PracticeTask.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "ByteReader.h"

namespace
{
// The practice value of the full task state reply, and the kind data of the accept reply's cycle
// record (behind its 93-byte state record, at offset 7 of the cycle record).
constexpr std::size_t kListPracticeValue = 1296;
constexpr std::size_t kAcceptKindData = 93 + 7;
} // namespace

void CPracticeTask::SyncFromServer(const void* pBody, int nBodySize, int nIndex)
{
    CTask::SyncFromServer(pBody, nBodySize, nIndex);
    const CByteReader body(pBody, nBodySize > 0 ? static_cast<std::size_t>(nBodySize) : 0);
    const std::int64_t nState = 2 - static_cast<std::int64_t>(body.I32(kListPracticeValue));
    m_nPracticeState = static_cast<std::int32_t>(
        std::min<std::int64_t>(nState, std::numeric_limits<std::int32_t>::max()));
}

void CPracticeTask::ResetToInitialState()
{
    CTask::ResetToInitialState();
    m_nPracticeState = 0;
    std::fill(std::begin(m_PracticeData), std::end(m_PracticeData), std::uint8_t{0});
}

void CPracticeTask::Rebind(const STaskConfig& row, const STaskStorage& storage)
{
    CTask::Rebind(row, storage);
    m_nPracticeState = 0;
    std::fill(std::begin(m_PracticeData), std::end(m_PracticeData), std::uint8_t{0});
}

void CPracticeTask::OnAccepted(const void* pBody, int nBodySize)
{
    CTask::OnAccepted(pBody, nBodySize);
    // The kind data is taken even when the base operation stopped early.
    const CByteReader body(pBody, nBodySize > 0 ? static_cast<std::size_t>(nBodySize) : 0);
    body.Bytes(kAcceptKindData, m_PracticeData, sizeof(m_PracticeData));
}
