#include "framework/graphics/CGraphicResourcesManager.h"

#include <vector>

#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CSharedImage.h"
#include "framework/graphics/ImageFile.h"
#include "framework/graphics/ImageFunctions.h"

namespace Morvik {
namespace Graphics {

namespace {

long long PixelsOf(const Core::C2DSize& size)
{
    return static_cast<long long>(size.cx > 0 ? size.cx : 0) * (size.cy > 0 ? size.cy : 0);
}

// Releases the entries that only the cache holds (null entries stay), or all;
// answers the pixels released.
template <class TMap>
long long RefreshMap(TMap& map, bool releaseAll)
{
    long long released = 0;
    std::vector<typename TMap::key_type> unused;
    for (const auto& entry : map)
        if (entry.second && (releaseAll || entry.second->GetShareCount() == 1)) {
            unused.push_back(entry.first);
            released += PixelsOf(entry.second->GetSize());
        }
    if (releaseAll)
        map.clear();
    for (const auto& key : unused)
        map.erase(key);
    return released;
}

} // namespace

CGraphicResourcesManager::CGraphicResourcesManager(long long maxPixels) : m_maxPixels(maxPixels), m_cachedPixels(0)
{
}

CGraphicResourcesManager::~CGraphicResourcesManager()
{
    Refresh(true);
}

ISharedImage* CGraphicResourcesManager::GetImage(const char* name)
{
    if (!name || !*name)
        return nullptr;
    auto found = m_images.find(name);
    if (found != m_images.end())
        return found->second ? found->second->Clone() : nullptr;
    NativeImageRef picture = LoadImageFile(name);
    if (!picture) {
        m_images[name].reset();
        return nullptr;
    }
    if (!Fits(GetImageSize(picture))) {
        // Not remembered: it may fit once other pictures have gone.
        NativeImageRelease(picture);
        return nullptr;
    }
    ISharedImage* result = new CSharedImage(picture);
    m_images[name].reset(result->Clone());
    m_cachedPixels += PixelsOf(result->GetSize());
    return result;
}

ISharedImage* CGraphicResourcesManager::GetMaskedImage(const char* name, const char* maskName, bool* maskMissing)
{
    bool missing = false;
    if (!maskMissing)
        maskMissing = &missing;
    *maskMissing = false;
    std::unique_ptr<ISharedImage> image(GetImage(name));
    if (!image)
        return nullptr;
    std::unique_ptr<ISharedImage> mask(GetImage(maskName));
    if (!mask) {
        *maskMissing = true;
        return image.release();
    }
    return CreateMaskedImage(*image, *mask, 0);
}

ISharedImage* CGraphicResourcesManager::GetImage(const char* name, const char* maskName)
{
    if (!maskName || !*maskName)
        return GetImage(name);
    if (!name || !*name)
        return nullptr;
    const std::string key = std::string(name) + "<+>" + maskName;
    auto found = m_images.find(key);
    if (found != m_images.end())
        return found->second ? found->second->Clone() : nullptr;
    bool maskMissing = false;
    ISharedImage* result = GetMaskedImage(name, maskName, &maskMissing);
    if (maskMissing)
        return result;
    if (result && !Fits(result->GetSize())) {
        delete result;
        return nullptr;
    }
    m_images[key].reset(result ? result->Clone() : nullptr);
    if (result)
        m_cachedPixels += PixelsOf(result->GetSize());
    return result;
}

ISharedBitmap* CGraphicResourcesManager::GetBitmap(const char* name)
{
    if (!name || !*name)
        return nullptr;
    auto found = m_bitmaps.find(name);
    if (found != m_bitmaps.end())
        return found->second->Clone();
    std::unique_ptr<ISharedImage> picture(GetImage(name));
    if (!picture || !Fits(picture->GetSize()))
        return nullptr;
    // Transparent parts stay black, coloured parts become grey levels.
    CDIBBitmap* bitmap = new CDIBBitmap(picture->GetSize(), 1);
    DrawImageIntoBitmap(*picture, *bitmap, 0, Core::C2DPoint());
    m_bitmaps[name].reset(bitmap->Clone());
    m_cachedPixels += PixelsOf(bitmap->GetSize());
    return bitmap;
}

void CGraphicResourcesManager::Refresh(bool releaseAll)
{
    m_cachedPixels -= RefreshMap(m_bitmaps, releaseAll);
    m_cachedPixels -= RefreshMap(m_images, releaseAll);
}

bool CGraphicResourcesManager::Fits(const Core::C2DSize& size) const
{
    return m_cachedPixels + PixelsOf(size) <= m_maxPixels;
}

bool CGraphicResourcesManager::IsImageCached(const std::string& key) const
{
    return m_images.find(key) != m_images.end();
}

} // namespace Graphics
} // namespace Morvik
