#include "Tasks/TaskActor.h"

#include <string>

#include "ByteReader.h"
#include "ByteWriter.h"
#include "Core/HostModules.h"
#include "IActorTemplateModule.h"
#include "Core/QuestorDefs.h"
#include "TextConstants.h"
#include "Core/UpdateMath.h"
#include "kernel/IModule.h"
#include "kernel/IModuleManager.h"

namespace
{
// Kind codes of the rows and the actor kinds they stand for.
constexpr int kKindCodeNpc = 1;
constexpr int kKindCodeOther = 3;
constexpr std::uint8_t kActorKindNpc = 5;
constexpr std::uint8_t kActorKindOther = 2;
// Only NPCs fade.
constexpr int kActorTypeNpc = 5;
// The map ids of the rows leave out the thousands above 9999.
constexpr int kMapIdModulus = 10000;
// The fade colour channel, and the alpha steps over the fade.
constexpr int kColourChannel = 1;
constexpr std::int64_t kAlphaSteps = 256;
constexpr std::int64_t kAlphaMax = 255;
constexpr std::uint32_t kColourWhite = 0xFFFFFF;
// The values of an appearance.
constexpr std::uint8_t kAppearCodeShown = 65;
constexpr std::int16_t kField18Shown = 1;
constexpr std::uint8_t kField20Shown = 100;
constexpr std::uint8_t kField21Shown = 100;
constexpr std::uint8_t kField637Shown = 1;
// A host that adds actors from inside every show event cannot keep the walk going for ever.
constexpr int kMaxPasses = 16;

CByteWriter At(SNpcAppearMsg& message, std::size_t nOffset)
{
    CByteWriter writer(message.bytes.data(), message.bytes.size());
    writer.Seek(nOffset);
    return writer;
}

IActor* FindActor(int nHandle)
{
    return g_pActorMgr != nullptr ? g_pActorMgr->GetActor(nHandle) : nullptr;
}
} // namespace

SNpcAppearMsg SNpcAppearMsg::Disappearance(std::int32_t nHandle, const SActorPosition& position)
{
    SNpcAppearMsg message;
    CByteWriter writer = At(message, kHandle);
    writer.I32(nHandle);
    writer.I32(position.nX);
    writer.I32(position.nY);
    return message;
}

SNpcAppearMsg SNpcAppearMsg::Appearance(std::int32_t nHandle, const SActorPosition& position, std::uint8_t nKind,
                                        std::int32_t nTemplateId)
{
    SNpcAppearMsg message = Disappearance(nHandle, position);
    CByteWriter writer = At(message, kAppearCode);
    writer.U8(kAppearCodeShown);
    writer.U8(nKind);
    writer.I32(nTemplateId);
    writer.I16(kField18Shown);
    writer.U8(kField20Shown);
    writer.U8(kField21Shown);
    At(message, kField637).U8(kField637Shown);
    return message;
}

CTaskActor::CTaskActor(IModule& module) : m_Module(module)
{
    m_pActorOwner = g_pActorMgr != nullptr ? g_pActorMgr->GetModuleManager() : nullptr;
    // The manager that owns the actor module is itself a host module; one that is not gets no events.
    m_pActorOwnerModule = dynamic_cast<IModule*>(m_pActorOwner);
    IModuleManager* pOwnManager = module.GetModuleManager();
    if (pOwnManager != nullptr)
        m_pTemplateModule =
            static_cast<IActorTemplateModule*>(pOwnManager->CreateModule(PLAIN_TEXT(txt::kModuleActorTemplate)));
}

// The template module is the host's: the keeper borrows it and does not release it.
CTaskActor::~CTaskActor() = default;

void CTaskActor::AddActor(int nKindCode, const SActorPosition& position, int nDelayMs, int nTemplateId, int nMapId,
                          int nDurationMs, bool bUnlisted)
{
    std::int32_t nKind = 0;
    if (nKindCode == kKindCodeNpc)
        nKind = kActorKindNpc;
    else if (nKindCode == kKindCodeOther)
        nKind = kActorKindOther;
    else
        return;
    // Without the actor manager there is no handle, and nothing could be shown.
    if (g_pActorMgr == nullptr)
        return;
    STaskActorEntry entry;
    entry.nKind = nKind;
    entry.nTemplateId = nTemplateId;
    entry.nHandle = g_pActorMgr->NewLocalActorHandle();
    entry.nMapId = nMapId;
    entry.nX = position.nX;
    entry.nY = position.nY;
    entry.nDuration = nDurationMs;
    entry.nTimer = SaturateInt32(-static_cast<std::int64_t>(nDelayMs));
    entry.nDelay = nDelayMs;
    entry.bUnlisted = bUnlisted;
    m_Entries.push_back(entry);
    Update(0);
}

void CTaskActor::Update(int nElapsedMs)
{
    if (m_bUpdating)
    {
        // An actor added by an event of the walk in progress: that walk makes the step.
        m_bStepPending = true;
        return;
    }
    m_bUpdating = true;
    int nElapsed = nElapsedMs;
    for (int nPass = 0; nPass < kMaxPasses; ++nPass)
    {
        m_bStepPending = false;
        const unsigned nClearCount = m_nClearCount;
        // Entries added during the walk lie past its end; they get the step of 0 ms that follows.
        std::size_t nEnd = m_Entries.size();
        for (std::size_t i = 0; i < nEnd && nClearCount == m_nClearCount;)
        {
            if (StepEntry(i, nElapsed))
            {
                ++i;
            }
            else if (nClearCount == m_nClearCount)
            {
                m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(i));
                --nEnd;
            }
        }
        if (!m_bStepPending)
            break;
        nElapsed = 0;
    }
    m_bUpdating = false;
}

bool CTaskActor::StepEntry(std::size_t nIndex, int nElapsedMs)
{
    // The entry is worked on as a copy: the events below may add entries (and move the list).
    STaskActorEntry entry = m_Entries[nIndex];
    const unsigned nClearCount = m_nClearCount;
    const std::int64_t nPrevious = entry.nTimer;
    entry.nTimer = SaturatingAdd(entry.nTimer, nElapsedMs);
    const std::int64_t nTimer = entry.nTimer;
    const std::int64_t nDuration = entry.nDuration;
    const std::int64_t nEnd = nDuration + kFadeMs;
    bool bKeep = true;
    if (nTimer > 0 && !entry.bShown)
    {
        if (nTimer >= nDuration)
        {
            // Its time ran out while it was not shown: it goes without ever being shown again.
            bKeep = false;
        }
        else if (IsPlayerNear(entry))
        {
            entry.bShown = true;
            m_Entries[nIndex] = entry;
            ShowActor(entry);
        }
    }
    else if (nTimer >= nEnd)
    {
        FadeActor(entry, nEnd - nTimer);
        HideActor(entry);
        bKeep = false;
    }
    else if (nTimer >= nDuration)
    {
        if (nPrevious < nDuration)
        {
            IActor* pActor = FindActor(entry.nHandle);
            if (IActorAnimator* pAnimator = pActor != nullptr ? pActor->GetAnimator() : nullptr)
                pAnimator->Play(kEndAnimation, 0, 1);
        }
        FadeActor(entry, nEnd - nTimer);
    }
    else if (entry.bShown && !IsPlayerNear(entry))
    {
        entry.bShown = false;
        m_Entries[nIndex] = entry;
        HideActor(entry);
    }
    // A clearing during the events took the entry with it.
    if (nClearCount != m_nClearCount)
        return true;
    if (bKeep)
        m_Entries[nIndex] = entry;
    return bKeep;
}

bool CTaskActor::IsPlayerNear(const STaskActorEntry& entry) const
{
    if (g_pActorMgr == nullptr || g_pActorMgr->GetCurrentMapId() % kMapIdModulus != entry.nMapId)
        return false;
    IActor* pPlayer = g_pActorMgr->GetPlayer();
    return pPlayer != nullptr && Distance(pPlayer->GetPosition(), {entry.nX, entry.nY}) <= kNearDistance;
}

void CTaskActor::ShowActor(const STaskActorEntry& entry)
{
    const SNpcAppearMsg message = SNpcAppearMsg::Appearance(entry.nHandle, {entry.nX, entry.nY},
                                                            static_cast<std::uint8_t>(entry.nKind), entry.nTemplateId);
    SendToActorOwner(SM_NPC_APPEAR, message);
    // The receiver created the actor during the call.
    IActor* pActor = FindActor(entry.nHandle);
    IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
    if (pActor == nullptr || pPlayer == nullptr)
        return;
    pActor->SetTargetActor(pPlayer);
    pActor->SetVisible(true);
}

void CTaskActor::HideActor(const STaskActorEntry& entry)
{
    SendToActorOwner(SM_NPC_DISAPPEAR, SNpcAppearMsg::Disappearance(entry.nHandle, {entry.nX, entry.nY}));
}

void CTaskActor::SendToActorOwner(int nEventId, const SNpcAppearMsg& message)
{
    if (m_pActorOwnerModule == nullptr)
        return;
    const auto nPayload = reinterpret_cast<std::intptr_t>(message.bytes.data());
    m_Module.SendEventToShort(m_pActorOwnerModule->GetId(), EC_NET_MESSAGE, nEventId, nPayload, nPayload, 0, 0);
}

void CTaskActor::FadeActor(const STaskActorEntry& entry, std::int64_t nRemainingMs)
{
    IActor* pActor = m_pTemplateModule != nullptr ? FindActor(entry.nHandle) : nullptr;
    if (pActor == nullptr || pActor->GetType() != kActorTypeNpc)
        return;
    const SActorTemplateRecord* pRecord = m_pTemplateModule->FindTemplate(entry.nTemplateId);
    if (pRecord == nullptr)
        return;
    const std::string strText(CByteReader(pRecord->bytes, sizeof(pRecord->bytes))
                                  .Text(SActorTemplateRecord::kTextOffset,
                                        SActorTemplateRecord::kSize - SActorTemplateRecord::kTextOffset));
    if (nRemainingMs > 0)
    {
        // An actor whose template has a text does not fade.
        IActorModel* pModel = strText.empty() ? pActor->GetModel() : nullptr;
        if (pModel == nullptr)
            return;
        std::int64_t nAlpha = nRemainingMs * kAlphaSteps / kFadeMs;
        if (nAlpha > kAlphaMax)
            nAlpha = kAlphaMax;
        pModel->SetColour(kColourChannel, static_cast<std::uint32_t>(nAlpha) << 24 | kColourWhite);
        return;
    }
    if (!strText.empty() && g_pActorMgr != nullptr)
        g_pActorMgr->SetActorText(pActor, strText.c_str());
    pActor->SetVisible(false);
}

bool CTaskActor::IsTaskActor(int nActorHandle) const
{
    if (nActorHandle == 0)
        return false;
    for (const STaskActorEntry& entry : m_Entries)
        if (!entry.bUnlisted && entry.nHandle == nActorHandle)
            return true;
    return false;
}

void CTaskActor::Clear()
{
    m_Entries.clear();
    ++m_nClearCount;
}
