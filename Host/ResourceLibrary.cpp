#include "ResourceLibrary.h"

#include <cstdio>
#include <map>
#include <string>

#include "IImage.h"

namespace
{
// The reports by resource module, and the images alive (function-level statics: constructed on
// first use, whatever the order in which libraries start).
std::map<const IResourceModule*, IImageReport*>& Reports()
{
    static std::map<const IResourceModule*, IImageReport*> s_Reports;
    return s_Reports;
}

int& LiveCount()
{
    static int s_nLive = 0;
    return s_nLive;
}

IImageReport* ReportOf(const IResourceModule* pResource)
{
    const auto it = Reports().find(pResource);
    return it != Reports().end() ? it->second : nullptr;
}

// An image of a path: "image.create <path> frames=<n>", "image.draw_frame <path> <x>,<y> frame=<f>
// flags=<n> colour=<c>" and "image.release <path>" go to the report of its resource module.
class CResourceImage final : public IImage
{
public:
    CResourceImage(const IResourceModule* pResource, std::string strPath, int nFrames)
        : m_pResource(pResource), m_strPath(std::move(strPath)), m_nFrames(nFrames)
    {
        ++LiveCount();
        Report("image.create " + m_strPath + " frames=" + std::to_string(m_nFrames));
    }
    ~CResourceImage() { --LiveCount(); }
    CResourceImage(const CResourceImage&) = delete;
    CResourceImage& operator=(const CResourceImage&) = delete;

    int GetFrameCount() override { return m_nFrames; }
    void DrawFrame(int nX, int nY, int nFrame, int nFlags, int nColour) override
    {
        Report("image.draw_frame " + m_strPath + " " + std::to_string(nX) + "," + std::to_string(nY) +
               " frame=" + std::to_string(nFrame) + " flags=" + std::to_string(nFlags) +
               " colour=" + std::to_string(nColour));
    }
    void Release() override
    {
        Report("image.release " + m_strPath);
        delete this;
    }
    int GetWidth() override { return kWidth; }
    int GetHeight() override { return kHeight; }
    void Draw(int nX, int nY, int nFlag) override
    {
        Report("image.draw " + m_strPath + " " + std::to_string(nX) + "," + std::to_string(nY) +
               " flag=" + std::to_string(nFlag));
    }
    void SetScale(float fScale) override
    {
        char szScale[32];
        std::snprintf(szScale, sizeof(szScale), "%g", static_cast<double>(fScale));
        Report("image.scale " + m_strPath + " " + szScale);
    }
    void SetPivot(int nX, int nY) override
    {
        Report("image.pivot " + m_strPath + " " + std::to_string(nX) + "," + std::to_string(nY));
    }
    // Every image of the reference host has this size.
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 32;

private:
    void Report(const std::string& strLine) const
    {
        if (IImageReport* pReport = ReportOf(m_pResource))
            pReport->OnImageLine(strLine);
    }

    const IResourceModule* m_pResource;
    std::string m_strPath;
    int m_nFrames;
};
} // namespace

IImage* CreateIImageByPath(IResourceModule* pResource, const char* pszPath, int, int, int)
{
    if (pResource == nullptr || pszPath == nullptr)
        return nullptr;
    IImageReport* pReport = ReportOf(pResource);
    const int nFrames = pReport != nullptr ? pReport->FrameCountOf(pszPath) : 1;
    // A path the host has no image for gives none.
    if (nFrames < 0)
        return nullptr;
    return new CResourceImage(pResource, pszPath, nFrames);
}

void SetImageReport(IResourceModule* pResource, IImageReport* pReport)
{
    if (pReport != nullptr)
        Reports()[pResource] = pReport;
    else
        Reports().erase(pResource);
}

int LiveImageCount()
{
    return LiveCount();
}
