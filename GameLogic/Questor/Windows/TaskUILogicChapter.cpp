// CTaskUILogic: the chapter opening and stamp screens. Showing one loads the frame (by display mode)
// and the chapter picture, hides the tips for the full-screen picture and tells the scripts; the
// module's update ticks the screens and closes them after their duration; the overlay-paint hook
// draws them (the opening fades out in its second half; the stamp shrinks onto the picture, shakes
// it, spreads echoes and fades out with it).
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Windows/HookRecord.h"
#include "Core/HostModules.h"
#include "IImage.h"
#include "Core/Questor.h"
#include "Core/QuestorDefs.h"
#include "Windows/TaskUILogic.h"
#include "TextConstants.h"
#include "TextFormat.h"
#include "Windows/UIEventNames.h"
#include "UIHookRecords.h"
#include "Core/UpdateMath.h"

#include <lua.hpp>

namespace
{
constexpr std::int32_t kOverlayChapterScreens = 40;
constexpr std::int32_t kOverlayTaskImage = 68;

constexpr std::int32_t kOpeningDuration = 5000;
constexpr std::int32_t kStampDuration = 7500;
constexpr std::size_t kPicturePathSize = 1024;

// The stamp image is placed by this point of its own.
constexpr int kStampPivotX = 115;
constexpr int kStampPivotY = 64;

// The shake of the stamp's impact moves in steps of this many milliseconds.
constexpr int kShakeStepMs = 120;

// The index of the shake step whose target offset is in use; -1 before the first step of a stamp.
int s_nShakeStep = -1;

struct SScreenLayout
{
    int nCentreX;
    int nCentreY;
    int nStampX;
    int nStampY;
};

int DisplayMode()
{
    return g_pDisplayModule != nullptr ? g_pDisplayModule->GetDisplayMode() : 0;
}

SScreenLayout LayoutOf(int nMode)
{
    switch (nMode)
    {
    case 2:
        return {640, 350, 641, 582};
    case 3:
        return {512, 265, 515, 474};
    default:
        return {512, 330, 515, 534};
    }
}

const char* FramePathOf(int nMode)
{
    switch (nMode)
    {
    case 2:
        return PLAIN_TEXT(txt::kChapterFrameMode2);
    case 3:
        return PLAIN_TEXT(txt::kChapterFrameMode3);
    default:
        return PLAIN_TEXT(txt::kChapterFrameDefault);
    }
}

void ReleaseImage(IImage*& pImage)
{
    if (pImage != nullptr)
        pImage->Release();
    pImage = nullptr;
}

// (window logic, chapter) replaces the frame and picture of the chapter screens with those of the
// chapter, telling the scripts that a screen comes; false when either image cannot be made (the
// one that was made stays until the next show or close). Without the display module there is no
// frame.
bool LoadChapterImages(CTaskUILogic& logic, std::int32_t nChapter)
{
    ReleaseImage(logic.m_pFrameImage);
    ReleaseImage(logic.m_pChapterPicture);
    char szPath[kPicturePathSize] = {};
    FormatText(szPath, sizeof(szPath), PLAIN_TEXT(txt::kChapterPictureFormat), static_cast<int>(nChapter));
    if (g_pDisplayModule != nullptr)
    {
        logic.m_pFrameImage = CreateIImageByPath(g_pResourceModule, FramePathOf(DisplayMode()), 0, 0, 0);
        logic.m_pChapterPicture = CreateIImageByPath(g_pResourceModule, szPath, 0, 0, 0);
    }
    if (logic.m_pFrameImage == nullptr || logic.m_pChapterPicture == nullptr)
        return false;
    FireEmptyUIEvent(UIE_SHOW_TASK_CHPTR_FIN_SCR);
    return true;
}

// (window logic, duration ms) restarts the shared clock of the chapter screens, announces the
// screen to the host and hides the tips while it is up.
void StartChapterScreen(CTaskUILogic& logic, std::int32_t nDuration)
{
    logic.m_bScreenStarted = false;
    logic.m_nScreenElapsed = 0;
    logic.m_nScreenDuration = nDuration;
    if (CQuestor* pQuestor = CQuestor::GetSingleton())
        pQuestor->PostEvent(EC_TASK, TE_CHAPTER_SCREEN, 0, 0, 0, 0, 0);
    if (g_pTipModule != nullptr)
        g_pTipModule->BeginFullScreen();
}

// An untinted colour with the alpha (0..255) of a fade.
int FadeColour(int nAlpha)
{
    const auto dwAlpha = static_cast<std::uint32_t>(std::clamp(nAlpha, 0, 255));
    return static_cast<int>(dwAlpha << 24 | 0xFFFFFFu);
}

// (remaining, span) the alpha of a fade that runs from 255 down to 0 over the span.
int FadeAlpha(std::int32_t nRemaining, std::int32_t nSpan)
{
    if (nSpan <= 0)
        return 0;
    return static_cast<int>(static_cast<std::int64_t>(nRemaining) * 255 / nSpan);
}

// The chapter picture centred on the layout's centre, moved by (dx, dy).
void DrawPicture(IImage& picture, const SScreenLayout& layout, int nColour, int nDx = 0, int nDy = 0)
{
    picture.DrawFrame(layout.nCentreX - picture.GetWidth() / 2 + nDx, layout.nCentreY - picture.GetHeight() / 2 + nDy,
                      0, 0, nColour);
}

// (elapsed ms from the impact's start, toggles, offsets) the shake offset of the stamp's impact;
// draws a new target offset at each new step.
void ShakeOffset(std::int32_t nElapsed, std::int32_t nImpact, std::int32_t nShakeEnd, bool* abToggle,
                 std::int32_t* anOffset, int& nOx, int& nOy)
{
    nOx = 0;
    nOy = 0;
    const float fShakeStart = static_cast<float>(nImpact) * 1.1f;
    if (!(static_cast<float>(nElapsed) > fShakeStart) || nElapsed >= nShakeEnd)
        return;
    const int nSteps = static_cast<int>(static_cast<double>(static_cast<float>(nShakeEnd) - fShakeStart) / 120.0);
    if (nSteps <= 0)
        return;
    const int nStep = nElapsed % (kShakeStepMs * nSteps) / kShakeStepMs;
    if (nStep != s_nShakeStep)
    {
        s_nShakeStep = nStep;
        int anNew[2] = {std::rand() % 4 + 10, std::rand() % 4 + 10};
        for (int i = 0; i < 2; ++i)
        {
            // The sign alternates on each axis: a clear toggle negates and is set, a set one keeps
            // the value positive and is cleared.
            if (!abToggle[i])
                anNew[i] = -anNew[i];
            abToggle[i] = !abToggle[i];
        }
        anOffset[0] = anOffset[2];
        anOffset[1] = anOffset[3];
        anOffset[2] = anNew[0];
        anOffset[3] = anNew[1];
    }
    const int t = nElapsed % kShakeStepMs;
    nOx = (anOffset[0] * (kShakeStepMs - t) + anOffset[2] * t) / kShakeStepMs;
    nOy = (anOffset[1] * (kShakeStepMs - t) + anOffset[3] * t) / kShakeStepMs;
}

// (image, scale) sets the image to draw scaled about the stamp's pivot.
void BeginScaled(IImage& image, float fScale)
{
    image.SetScale(fScale);
    image.SetPivot(kStampPivotX, kStampPivotY);
}

void EndScaled(IImage& image)
{
    image.SetPivot(0, 0);
    image.SetScale(1.0f);
}
} // namespace

int CTaskUILogic::LuaTestChapterStamp(lua_State*)
{
    if (CTaskUILogic* pLogic = GetSingleton())
        pLogic->ShowChapterStamp(1);
    return 0;
}

bool CTaskUILogic::ShowChapterOpening(std::int32_t nChapter)
{
    if (m_bOpeningShown || !LoadChapterImages(*this, nChapter))
        return false;
    m_bOpeningShown = true;
    StartChapterScreen(*this, kOpeningDuration);
    return true;
}

bool CTaskUILogic::ShowChapterStamp(std::int32_t nChapter)
{
    if (m_bStampShown || !LoadChapterImages(*this, nChapter))
        return false;
    m_bStampShown = true;
    StartChapterScreen(*this, kStampDuration);
    return true;
}

void CTaskUILogic::CloseChapterOpening()
{
    m_bOpeningShown = false;
    FireEmptyUIEvent(UIE_CLOSE_TASK_CHPTR_FIN_SCR);
    ReleaseImage(m_pFrameImage);
    ReleaseImage(m_pChapterPicture);
    if (g_pTipModule != nullptr)
        g_pTipModule->EndFullScreen();
}

void CTaskUILogic::CloseChapterStamp()
{
    m_bStampShown = false;
    FireEmptyUIEvent(UIE_CLOSE_TASK_CHPTR_FIN_SCR);
    ReleaseImage(m_pFrameImage);
    ReleaseImage(m_pChapterPicture);
    if (g_pTipModule != nullptr)
        g_pTipModule->EndFullScreen();
}

void CTaskUILogic::Update(std::int32_t nElapsed)
{
    // The two screens share the started flag, the elapsed time and the duration: while both are on,
    // a frame counts twice and both close in the same tick. The first tick after a show counts none.
    // The time saturates: a huge frame closes the screens instead of wrapping their time.
    if (m_bOpeningShown)
    {
        if (!m_bScreenStarted)
            m_bScreenStarted = true;
        else
        {
            m_nScreenElapsed = SaturatingAdd(m_nScreenElapsed, nElapsed);
            if (m_nScreenElapsed >= m_nScreenDuration)
                CloseChapterOpening();
        }
    }
    if (m_bStampShown)
    {
        if (!m_bScreenStarted)
            m_bScreenStarted = true;
        else
        {
            m_nScreenElapsed = SaturatingAdd(m_nScreenElapsed, nElapsed);
            if (m_nScreenElapsed >= m_nScreenDuration)
                CloseChapterStamp();
        }
    }
}

int CTaskUILogic::OnPaintOverlay(void* pRecord, void* pWidget)
{
    if (pRecord == nullptr)
        return 0;
    const CHookRecord record(pRecord, ui_overlay_paint::kSize);
    const std::int32_t nOverlay = record.I32(ui_overlay_paint::kOverlayId);
    if (nOverlay == kOverlayTaskImage)
    {
        if (CQuestor* pQuestor = CQuestor::GetSingleton())
            pQuestor->DrawTaskImage(pRecord, static_cast<IWidget*>(pWidget));
        return 0;
    }
    CTaskUILogic* pLogic = GetSingleton();
    if (nOverlay != kOverlayChapterScreens || pLogic == nullptr)
        return 0;
    return pLogic->PaintChapterScreens();
}

int CTaskUILogic::PaintChapterScreens()
{
    const SScreenLayout layout = LayoutOf(DisplayMode());
    const std::int32_t D = m_nScreenDuration;
    const std::int32_t e = m_nScreenElapsed;

    if (m_bOpeningShown && m_pFrameImage != nullptr && m_pChapterPicture != nullptr)
    {
        // Opaque for the first half, then fading out.
        const std::int32_t nHalf = (2 * D) / 4;
        const int nColour = e <= nHalf ? -1 : FadeColour(FadeAlpha(D - e, D - nHalf));
        m_pFrameImage->DrawFrame(0, 0, 0, 0, nColour);
        DrawPicture(*m_pChapterPicture, layout, nColour);
    }
    if (!m_bStampShown)
        return 0;
    if (m_pStampImage == nullptr || m_pFrameImage == nullptr || m_pChapterPicture == nullptr)
        return 1;

    IImage& frame = *m_pFrameImage;
    IImage& picture = *m_pChapterPicture;
    IImage& stamp = *m_pStampImage;
    const std::int32_t A = D / 12;        // the stamp comes in
    const std::int32_t B = D / 8;         // impact
    const std::int32_t C = (2 * D) / 9;   // the shake ends
    const std::int32_t E = D / 3;         // the fade begins

    if (e < B)
    {
        frame.Draw(0, 0, 0);
        DrawPicture(picture, layout, -1);
        if (e >= A && B > A)
        {
            // The stamp shrinks from 15 times its size onto the picture.
            const std::int32_t nScale = 15 + 14 * (A - e) / (B - A);
            BeginScaled(stamp, static_cast<float>(nScale));
            stamp.Draw(layout.nStampX, layout.nStampY, 0);
            EndScaled(stamp);
        }
        return 1;
    }
    if (e < E)
    {
        int nOx = 0;
        int nOy = 0;
        ShakeOffset(e, B, C, m_abShakeToggle, m_anShakeOffset, nOx, nOy);
        frame.Draw(nOx, nOy, 0);
        DrawPicture(picture, layout, -1, nOx, nOy);
        // Echoes of the stamp spread out from it and fade.
        const std::int32_t P = (E - B) / 5;
        const std::int32_t k = P > 0 ? (e - B) / P : 0;
        for (std::int32_t i = 0; i < k; ++i)
        {
            const std::int32_t s = (e - B) - i * P;
            const std::int32_t Q = 5 * P - i * P;
            const float fFade = Q > 0 ? 0.6f - 0.6f * static_cast<float>(s) / static_cast<float>(Q) : 0.0f;
            const int nAlpha = static_cast<int>(255.0f * std::max(0.0f, fFade));
            BeginScaled(stamp, 1.0f + 0.0004f * static_cast<float>(s));
            stamp.DrawFrame(layout.nStampX + nOx, layout.nStampY + nOy, 0, 0, FadeColour(nAlpha));
            EndScaled(stamp);
        }
        stamp.Draw(layout.nStampX - kStampPivotX + nOx, layout.nStampY - kStampPivotY + nOy, 0);
        return 1;
    }
    const int nColour = FadeColour(FadeAlpha(D - e, D - E));
    frame.DrawFrame(0, 0, 0, 0, nColour);
    DrawPicture(picture, layout, nColour);
    stamp.DrawFrame(layout.nStampX - kStampPivotX, layout.nStampY - kStampPivotY, 0, 0, nColour);
    s_nShakeStep = -1;
    return 1;
}
