// The module object's per-frame update in its fixed order: the timed effects and animations that
// the accept and completion follow-ups queue, the task actors, the check that ends following a
// practice team's leader, the animated task image and the task manager's frame work. Every timer
// saturates instead of wrapping, and every actor, model and animator is looked up again at each use
// (the host's actors come and go between frames).
#include <cstdio>

#include "ByteReader.h"
#include "Core/HostModules.h"
#include "IImage.h"
#include "IWidget.h"
#include "Core/Questor.h"
#include "Tasks/TaskActor.h"
#include "Config/TaskConfig.h"
#include "Tasks/TaskMgr.h"
#include "TextConstants.h"
#include "TextFormat.h"
#include "Windows/UIEventNames.h"
#include "Core/UpdateMath.h"
#include "Activities/RoyalTask.h"
#include "Windows/TaskUILogic.h"

namespace
{
// The actors that the animations and the follow check look at (NPCs and the other players'
// characters), and the arguments with which the host's view of actors is walked.
constexpr int kActorTypeNpc = 5;
constexpr int kViewKind = -1;
constexpr int kViewRange = 260;
constexpr int kViewFlags = 1;

// Timed effects: the model's attach point that carries them, the loop values of a lasting and of a
// one-time effect, the scale in percent, and the effect file name's two parts.
constexpr int kEffectAttachPoint = 9;
constexpr int kEffectLoopLasting = 1;
constexpr int kEffectLoopOnce = -1;
constexpr int kEffectScale = 100;
constexpr int kEffectFileDivisor = 100000;
constexpr std::size_t kEffectFileSize = 260;
constexpr std::size_t kChatLineSize = 512;

// Timed animations end with the actor's animation of id 1.
constexpr int kRestAnimation = 1;

// The follow check: every 30th update, the player's following state, and the distance to the
// leader within which following ends.
constexpr int kFollowCheckInterval = 30;
constexpr int kStateFollowing = 18;
constexpr std::int64_t kFollowEndDistance = 500;

// The task image: one frame per 100 milliseconds, drawn on overlay 68.
constexpr std::int32_t kImageFrameMs = 100;
constexpr std::int32_t kOverlayTaskImage = 68;
constexpr int kDrawUntinted = -1;

// Updates since the last follow check (process-wide, like the module object).
int s_nUpdateTick = 0;

int ViewCount()
{
    return g_pActorMgr != nullptr ? g_pActorMgr->GetActorCount(kViewKind, kViewRange, kViewFlags) : 0;
}

// Creates the effect and attaches it to the actor's model; the attachment's handle, or -1 (an
// effect that could not be attached is released again).
int CreateActorEffect(IActor& actor, const char* pszName, int nLoop)
{
    if (g_pEffectFactory == nullptr)
        return -1;
    IEffect* pEffect = g_pEffectFactory->Create(pszName, 0, nLoop, 0.0f, 0, kEffectScale);
    if (pEffect == nullptr)
    {
        if (g_pChatModule != nullptr)
        {
            char szLine[kChatLineSize];
            FormatText(szLine, sizeof(szLine), PLAIN_TEXT(txt::kChatEffectMissing), pszName);
            g_pChatModule->PrintLine(szLine);
        }
        return -1;
    }
    IActorModel* pModel = actor.GetModel();
    IAttachPoint* pPoint = pModel != nullptr ? pModel->GetAttachPoint(kEffectAttachPoint, 0, 0, 0) : nullptr;
    const int nHandle = g_pEffectAttach != nullptr && pPoint != nullptr ? g_pEffectAttach->Attach(pEffect, pPoint) : -1;
    if (nHandle == -1)
        pEffect->Release();
    return nHandle;
}

IActor* FindActor(int nHandle)
{
    return g_pActorMgr != nullptr ? g_pActorMgr->GetActor(nHandle) : nullptr;
}

IActorAnimator* FindAnimator(int nHandle)
{
    IActor* pActor = FindActor(nHandle);
    return pActor != nullptr ? pActor->GetAnimator() : nullptr;
}
} // namespace

int CQuestor::Update(int nElapsedMs)
{
    if (!m_bStarted)
        return 0;
    const std::int32_t nElapsed = FrameMs(nElapsedMs);
    UpdateTimedEffects(nElapsed);
    UpdateTimedActions(nElapsed);
    if (m_pTaskActor != nullptr)
        m_pTaskActor->Update(nElapsed);
    // The chapter screens of the window logic.
    if (m_pUILogic != nullptr)
        m_pUILogic->Update(nElapsed);
    // The movement handler's area check runs at most once per second of this time; the framework's
    // frame time counts here as an unsigned 32-bit value.
    m_fMoveAccumMs += static_cast<float>(static_cast<std::uint32_t>(nElapsedMs));
    if (++s_nUpdateTick >= kFollowCheckInterval)
    {
        s_nUpdateTick = 0;
        CheckFollowState();
    }
    UpdateTaskImage(nElapsed);
    if (m_pTaskMgr != nullptr)
        m_pTaskMgr->Update();
    if (m_pUILogic != nullptr && m_pUILogic->m_pRoyalTask != nullptr)
        m_pUILogic->m_pRoyalTask->CheckDayChange();
    return 0;
}

void CQuestor::PlayEffectRecord(const STaskEffectRec& effect)
{
    if (g_pActorMgr == nullptr)
        return;
    const std::int32_t nDelay = SecondsToMs(effect.nDelaySec);
    const std::int32_t nDuration = SecondsToMs(effect.nDurationSec);
    switch (effect.nTargetMode)
    {
    case 1:
    case 3:
    {
        const int nCount = ViewCount();
        for (int i = 0; i < nCount; ++i)
        {
            IActor* pActor = g_pActorMgr->GetActorAt(i);
            if (pActor != nullptr && pActor->GetTemplateId() == effect.nTemplateId)
                AddTimedEffect(effect.nEffectId, pActor->GetHandle(), nDelay, nDuration);
        }
        break;
    }
    case 2:
        if (IActor* pPlayer = g_pActorMgr->GetPlayer())
            AddTimedEffect(effect.nEffectId, pPlayer->GetHandle(), nDelay, nDuration);
        break;
    default:
        break;
    }
}

void CQuestor::AddTimedEffect(int nEffectId, int nActorHandle, int nDelayMs, int nDurationMs)
{
    char szName[kEffectFileSize];
    FormatText(szName, sizeof(szName), PLAIN_TEXT(txt::kTimedEffectFile), nEffectId / kEffectFileDivisor,
               nEffectId % kEffectFileDivisor);
    m_TimedEffects.emplace_back(nActorHandle, nDelayMs, nDurationMs, szName);
}

void CQuestor::AddTimedAction(int nTemplateId, int nDelayMs, int nAnimation, int nDurationMs)
{
    const int nCount = ViewCount();
    for (int i = 0; i < nCount; ++i)
    {
        IActor* pActor = g_pActorMgr->GetActorAt(i);
        if (pActor != nullptr && pActor->GetType() == kActorTypeNpc && pActor->GetTemplateId() == nTemplateId)
            m_TimedActions.push_back({pActor->GetHandle(), nDelayMs, nAnimation, nDurationMs, -1});
    }
}

bool CQuestor::HasTimedEntry(int nActorHandle) const
{
    for (const STimedEffect& effect : m_TimedEffects)
        if (effect.nActorHandle == nActorHandle)
            return true;
    for (const STimedAction& action : m_TimedActions)
        if (action.nActorHandle == nActorHandle)
            return true;
    return false;
}

void CQuestor::DropTimedEntries()
{
    // Only an effect that the actor's model still has is taken off: an actor that left took its
    // effects with it.
    for (const STimedEffect& effect : m_TimedEffects)
    {
        if (!effect.bStarted || effect.nEffectHandle < 0)
            continue;
        IActor* pActor = FindActor(effect.nActorHandle);
        IActorModel* pModel = pActor != nullptr ? pActor->GetModel() : nullptr;
        if (pModel != nullptr && pModel->HasEffect(effect.nEffectHandle))
            pModel->RemoveEffect(effect.nEffectHandle);
    }
    // A started animation ends as at the end of its time: the actor, while it is still there,
    // goes back to the animation of id 1.
    for (const STimedAction& action : m_TimedActions)
    {
        if (action.nElapsed == -1)
            continue;
        if (IActorAnimator* pAnimator = FindAnimator(action.nActorHandle))
            pAnimator->Play(kRestAnimation, 0, 1);
    }
    m_TimedEffects.clear();
    m_TimedActions.clear();
}

void CQuestor::UpdateTimedEffects(int nElapsedMs)
{
    for (auto it = m_TimedEffects.begin(); it != m_TimedEffects.end();)
    {
        STimedEffect& effect = *it;
        if (effect.nStartDelay > 0)
        {
            effect.nStartDelay = SaturatingAdd(effect.nStartDelay, -static_cast<std::int64_t>(nElapsedMs));
            if (effect.nStartDelay > 0)
            {
                ++it;
                continue;
            }
        }
        if (effect.bStarted)
        {
            // A lasting effect comes off its actor once its time is over.
            if (effect.nDuration > 0 && effect.nElapsed >= effect.nDuration && effect.nEffectHandle >= 0)
            {
                IActor* pActor = FindActor(effect.nActorHandle);
                IActorModel* pModel = pActor != nullptr ? pActor->GetModel() : nullptr;
                if (pModel != nullptr && pModel->HasEffect(effect.nEffectHandle))
                {
                    pModel->RemoveEffect(effect.nEffectHandle);
                    effect.nEffectHandle = -1;
                }
            }
        }
        else
        {
            // Started once only: frames of 0 ms leave the elapsed time at 0, so the start is
            // remembered apart from it.
            effect.bStarted = true;
            IActor* pActor = effect.nActorHandle > 0 && !effect.strName.empty() ? FindActor(effect.nActorHandle) : nullptr;
            if (pActor != nullptr)
                effect.nEffectHandle = CreateActorEffect(*pActor, effect.strName.c_str(),
                                                         effect.nDuration > 0 ? kEffectLoopLasting : kEffectLoopOnce);
        }
        if (effect.nElapsed >= effect.nDuration)
        {
            it = m_TimedEffects.erase(it);
            continue;
        }
        effect.nElapsed = SaturatingAdd(effect.nElapsed, nElapsedMs);
        ++it;
    }
}

void CQuestor::UpdateTimedActions(int nElapsedMs)
{
    for (auto it = m_TimedActions.begin(); it != m_TimedActions.end();)
    {
        STimedAction& action = *it;
        if (action.nStartDelay > 0)
        {
            // An animation whose delay runs out starts in the following update.
            action.nStartDelay = SaturatingAdd(action.nStartDelay, -static_cast<std::int64_t>(nElapsedMs));
            ++it;
            continue;
        }
        if (action.nElapsed == -1)
        {
            IActorAnimator* pAnimator = action.nAnimation >= 1 ? FindAnimator(action.nActorHandle) : nullptr;
            const int nAnimationId = pAnimator != nullptr ? pAnimator->GetAnimation(action.nAnimation - 1) : -1;
            if (nAnimationId >= 0)
                pAnimator->Play(nAnimationId, 0, 1);
            action.nElapsed = 0;
            ++it;
            continue;
        }
        action.nElapsed = SaturatingAdd(action.nElapsed, nElapsedMs);
        if (action.nElapsed < action.nDuration)
        {
            ++it;
            continue;
        }
        if (IActorAnimator* pAnimator = FindAnimator(action.nActorHandle))
            pAnimator->Play(kRestAnimation, 0, 1);
        it = m_TimedActions.erase(it);
    }
}

void CQuestor::CheckFollowState()
{
    IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
    IActorAnimator* pAnimator = pPlayer != nullptr ? pPlayer->GetAnimator() : nullptr;
    if (pAnimator == nullptr || !pAnimator->IsInState(kStateFollowing) || HasPracticeTask() == 0)
        return;
    ITeam* pTeam = g_pTeamModule != nullptr ? g_pTeamModule->GetTeam() : nullptr;
    ITeamMember* pSelf = pTeam != nullptr ? pTeam->FindMemberByHandle(pPlayer->GetHandle()) : nullptr;
    if (pSelf == nullptr || pSelf->IsLeader())
        return;
    const std::int64_t nLeaderId = pTeam->GetLeaderId();
    const SActorPosition player = pPlayer->GetPosition();
    const int nCount = ViewCount();
    for (int i = 0; i < nCount; ++i)
    {
        IActor* pActor = g_pActorMgr->GetActorAt(i);
        if (pActor == nullptr || pActor->GetType() != kActorTypeNpc || pActor->GetUniqueId() != nLeaderId)
            continue;
        // A leader farther away lets the search go on through the remaining actors.
        if (Distance(pActor->GetPosition(), player) > kFollowEndDistance)
            continue;
        pAnimator->LeaveState(kStateFollowing);
        if (g_pUIModule != nullptr)
            g_pUIModule->FireUIEvent(UIE_OPEN_EXIT_FOLLOW_STATUS, PLAIN_TEXT(txt::kFormatInt), 0);
        return;
    }
}

void CQuestor::UpdateTaskImage(int nElapsedMs)
{
    if (m_nImageFrame <= -1 || m_pTaskImage == nullptr || m_nImageFrame >= m_pTaskImage->GetFrameCount())
        return;
    m_nFrameMsLeft = SaturatingAdd(m_nFrameMsLeft, -static_cast<std::int64_t>(nElapsedMs));
    // The rest of the frame's time is not carried over.
    if (m_nFrameMsLeft < 0)
    {
        ++m_nImageFrame;
        m_nFrameMsLeft = kImageFrameMs;
    }
}

void CQuestor::LoadTaskImage(const char* pszPath)
{
    if (g_pResourceModule == nullptr || pszPath == nullptr)
        return;
    IImage* pImage = CreateIImageByPath(g_pResourceModule, pszPath, 0, 0, 0);
    // The image that the new one replaces is ours to free, also when the new one failed.
    if (m_pTaskImage != nullptr)
        m_pTaskImage->Release();
    m_pTaskImage = pImage;
    if (pImage != nullptr)
    {
        m_nImageFrame = 0;
        m_nFrameMsLeft = kImageFrameMs;
    }
}

int CQuestor::DrawTaskImage(const void* pPaint, IWidget* pWidget)
{
    if (pPaint == nullptr || pWidget == nullptr || m_pTaskImage == nullptr || m_nImageFrame < 0)
        return 0;
    // The paint record starts with the int32 overlay id.
    if (CByteReader(pPaint, sizeof(std::int32_t)).I32(0) != kOverlayTaskImage)
        return 0;
    const int nFrames = m_pTaskImage->GetFrameCount();
    if (nFrames <= 0)
        return 0;
    // Past its last frame the image holds that frame.
    if (m_nImageFrame >= nFrames)
        m_nImageFrame = nFrames - 1;
    const SWidgetRect rect = pWidget->GetRect();
    m_pTaskImage->DrawFrame(rect.nX, rect.nY, m_nImageFrame, 0, kDrawUntinted);
    return 0;
}
