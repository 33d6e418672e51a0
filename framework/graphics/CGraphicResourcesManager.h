#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "framework/foundation/core/CStopCheck.h"
#include "framework/foundation/core/Limits.h"
#include "framework/graphics/ISharedBitmap.h"
#include "framework/graphics/ISharedImage.h"

namespace Morvik {
namespace Graphics {

// Loads each picture file once and hands out shares; also caches pictures
// with a mask ("<name><+><mask>") and grey hit-test bitmaps, remembers
// names that failed and releases what nobody holds when asked. A file is
// cached under its identity (device and inode): every spelling of its path
// and every hard link to it share one entry, so a skin cannot make the cache
// decode one picture once per name.
class CGraphicResourcesManager
{
public:
    // The most pixels the process's cached pictures and bitmaps may hold
    // together (256 MB at 32 bits): a picture that would pass it does not
    // load, and loads again once the cache has given memory back.
    static constexpr long long kMaxCachedPixels = Limits::kCachedPicturePixels;
    // Empty caches holding at most maxPixels pixels together.
    explicit CGraphicResourcesManager(long long maxPixels = kMaxCachedPixels);
    // Releases everything.
    virtual ~CGraphicResourcesManager();
    CGraphicResourcesManager(const CGraphicResourcesManager&) = delete;
    CGraphicResourcesManager& operator=(const CGraphicResourcesManager&) = delete;

    // A share of the picture of the file, owned by the caller; null for an
    // empty name or a file that fails to load (remembered), and when stop
    // answered yes while it decoded (not remembered: it loads next time).
    ISharedImage* GetImage(const char* name, const Core::CStopCheck& stop);
    // The picture with the mask's luminance as alpha; the plain picture
    // without a mask name or when the mask does not load.
    ISharedImage* GetImage(const char* name, const char* maskName, const Core::CStopCheck& stop);
    // The uncached combination behind GetImage(name, maskName).
    ISharedImage* GetMaskedImage(
        const char* name, const char* maskName, bool* maskMissing, const Core::CStopCheck& stop);
    // The grey hit-test bitmap of the picture, owned by the caller; null
    // for an empty name or a picture that does not load.
    ISharedBitmap* GetBitmap(const char* name, const Core::CStopCheck& stop);
    // Releases every cached resource (releaseAll) or those only the cache holds.
    void Refresh(bool releaseAll);

    // Same as GetImage(name, maskName, stop).
    ISharedImage* GetComposedImage(const char* name, const char* maskName, const Core::CStopCheck& stop)
    {
        return GetImage(name, maskName, stop);
    }
    // Same as GetBitmap.
    ISharedBitmap* GetMaskBitmap(const char* name, const Core::CStopCheck& stop) { return GetBitmap(name, stop); }

    // Whether a name or composed key ("<name><+><mask>") is cached (a
    // remembered failure counts).
    bool IsImageCached(const std::string& key) const;
    // Pixels of every cached picture and bitmap together.
    long long GetCachedPixels() const { return m_cachedPixels; }
    // Why the picture of name did not load when it was last asked for (a
    // static text), or null.
    const char* GetFailure(const char* name);

private:
    // Whether a picture of that size fits the cache's budget.
    bool Fits(const Core::C2DSize& size) const;
    // The key a name's file is cached under: its identity for a regular
    // file, else the name itself. Remembered per name while its entries are
    // cached, so a cached name does not touch the disk again.
    const std::string& KeyOf(const char* name);
    // The key a name or composed key is stored under, without examining files.
    std::string StoredKey(const std::string& key) const;
    // Forgets the names whose entries have all gone.
    void DropUnusedKeys();

    std::unordered_map<std::string, std::string> m_keys;
    std::unordered_map<std::string, std::unique_ptr<ISharedBitmap>> m_bitmaps;
    std::unordered_map<std::string, std::unique_ptr<ISharedImage>> m_images;
    // Why the pictures of the keys that failed last did not load.
    std::unordered_map<std::string, const char*> m_failures;
    long long m_maxPixels;
    long long m_cachedPixels;
};

} // namespace Graphics
} // namespace Morvik
