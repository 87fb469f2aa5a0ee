#pragma once
// An image of the host's rendering, made by the host's resource library from a resource path.
#include "CompilerSupport.h"

// The resource library's functions: exported when that library is built, imported by its users.
#if defined(QuestorResource_EXPORTS)
#define QUESTOR_RESOURCE_API QUESTOR_EXPORT
#else
#define QUESTOR_RESOURCE_API QUESTOR_IMPORT
#endif

class IResourceModule;

class IImage
{
public:
    // the number of animation frames (0 for an image without frames).
    virtual int GetFrameCount() = 0;
    // (x, y, frame, 0, ARGB colour; -1 untinted) draws one frame with its top-left corner at (x, y).
    virtual void DrawFrame(int nX, int nY, int nFrame, int nFlags, int nColour) = 0;
    // frees the image; the pointer is invalid afterwards.
    virtual void Release() = 0;
    // the image's width and height in pixels.
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    // (x, y, flag) draws the image with its top-left corner at (x, y), scaled about its pivot.
    virtual void Draw(int nX, int nY, int nFlag) = 0;
    // (scale) the scale of the following draws (1.0 = natural size).
    virtual void SetScale(float fScale) = 0;
    // (x, y) the pivot of the scale, in image pixels.
    virtual void SetPivot(int nX, int nY) = 0;

protected:
    ~IImage() = default;
};

// The host's resource library: (resource module, resource path, 0, 0, 0) a new image of the path,
// which the caller releases, or null.
QUESTOR_RESOURCE_API IImage* CreateIImageByPath(IResourceModule* pResource, const char* pszPath, int nReserved1,
                                                int nReserved2, int nReserved3);
