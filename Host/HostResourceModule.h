#pragma once
// The reference host's rendering and resources: the images of its resource library report into
// the transcript, and a test sets how many frames the image of a path has (an unknown path gives
// the default count; a count below 0 makes the path give no image).
#include <cstdint>
#include <map>
#include <string>

#include "HostModule.h"
#include "IResourceModule.h"
#include "ResourceLibrary.h"

class CTranscript;

class CHostResourceModule final : public THostModule<IResourceModule>, public IImageReport
{
public:
    explicit CHostResourceModule(CTranscript& transcript);
    ~CHostResourceModule();
    CHostResourceModule(const CHostResourceModule&) = delete;
    CHostResourceModule& operator=(const CHostResourceModule&) = delete;

    int FrameCountOf(const std::string& strPath) override;
    void OnImageLine(const std::string& strLine) override;
    // "res.draw_text <x>,<y> <width>x<height> size=<n> colour=<ARGB> align=<n> "<text>""
    void DrawText(int nX, int nY, int nWidth, int nHeight, const char* pszText, int nFontSize, int nReserved,
                  std::uint32_t dwColour, int nAlign) override;
    // "res.draw_state <state>"
    void SetDrawState(int nState) override;

    void SetFrameCount(const std::string& strPath, int nFrames) { m_Frames[strPath] = nFrames; }
    void SetDefaultFrameCount(int nFrames) { m_nDefaultFrames = nFrames; }

private:
    CTranscript& m_Transcript;
    std::map<std::string, int> m_Frames;
    int m_nDefaultFrames = 1;
};
