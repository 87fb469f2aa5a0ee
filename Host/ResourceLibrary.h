#pragma once
// The reference host's resource library (libQuestorResource.so): CreateIImageByPath (declared in
// IImage.h) makes the images that the module draws. The host tells the library, per resource module,
// how many frames an image of a path has and where the images report what is done to them.
#include <string>

#include "IImage.h"

class IResourceModule;

// What the images of one resource module report to.
class IImageReport
{
public:
    // (path) the frame count of an image of that path.
    virtual int FrameCountOf(const std::string& strPath) = 0;
    // (line) one thing done to an image, for the host's transcript.
    virtual void OnImageLine(const std::string& strLine) = 0;

protected:
    ~IImageReport() = default;
};

// (resource module, report or null) the images of the resource module report there from now on;
// null stops the reports (the images themselves stay valid until released).
QUESTOR_RESOURCE_API void SetImageReport(IResourceModule* pResource, IImageReport* pReport);
// The number of images created and not released yet, over all resource modules.
QUESTOR_RESOURCE_API int LiveImageCount();
