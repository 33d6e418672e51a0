/*
 * Keeps decoded pictures, their masked combinations and grey bitmaps, and hands callers shares
 * while holding one of its own. A request turns the name into a file key and looks that up; on a
 * miss the picture is loaded, tested against the pixel budget and stored. Masked pictures and
 * bitmaps are built from pictures obtained the same way, so their sources are cached and counted
 * too. The pixel count grows with each stored resource and falls only in a refresh, so a full
 * cache takes no new pictures until one has released something.
 */
#include "framework/graphics/CGraphicResourcesManager.h"

#include <string>
#include <sys/stat.h>
#include <unordered_set>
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
    // Widened before multiplying: 100000 by 100000 is 10000000000, more than 32 bits hold. A
    // negative side counts as 0.
    return static_cast<long long>(size.cx > 0 ? size.cx : 0) * (size.cy > 0 ? size.cy : 0);
}

// Releases the entries that only the cache holds (null entries stay), or all;
// answers the pixels released.
template <class TMap>
long long RefreshMap(TMap& map, bool releaseAll)
{
    // A share count of 1 means that only the map's own share is left. Keys are collected first
    // because erasing inside the loop would invalidate its iterator. With releaseAll the map is
    // cleared at once, null entries included, and the erasures that follow find nothing.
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

// Joins a picture's key and its mask's key.
std::string ComposedKey(const std::string& picture, const std::string& mask)
{
    return picture + "<+>" + mask;
}

} // namespace

CGraphicResourcesManager::CGraphicResourcesManager(long long maxPixels) : m_maxPixels(maxPixels), m_cachedPixels(0)
{
}

CGraphicResourcesManager::~CGraphicResourcesManager()
{
    Refresh(true);
}

ISharedImage* CGraphicResourcesManager::GetImage(const char* name, const Core::CStopCheck& stop)
{
    if (!name || !*name)
        return nullptr;
    const std::string key = KeyOf(name);
    auto found = m_images.find(key);
    if (found != m_images.end())
        return found->second ? found->second->Clone() : nullptr;
    // Not remembered: it may fit once other pictures have gone. The header
    // tells the size, so a picture that cannot fit is not decoded to find out;
    // one larger than any picture may be is the decoder's to refuse, saying so.
    static const char* const kFull = "the pictures held take all the memory pictures may have";
    const Core::C2DSize header = ReadImageFileSize(name);
    // A lack of room is noted only as a failure text and not as a null entry in m_images, since a
    // null entry would block later attempts even after memory came back.
    if (NativeImageSizeAllowed(header.cx, header.cy) && !Fits(header)) {
        m_failures[key] = kFull;
        return nullptr;
    }
    const char* failure = nullptr;
    NativeImageRef picture = LoadImageFile(name, stop, &failure);
    if (!picture) {
        // A picture a stop cut short is no failure of its file's.
        if (!stop.IsAsked()) {
            m_images[key].reset();
            m_failures[key] = failure;
        }
        return nullptr;
    }
    // The decoded size is tested as well, because the header test is passed over for sizes that
    // NativeImageSizeAllowed refuses, and this is the size added to the count.
    if (!Fits(GetImageSize(picture))) {
        NativeImageRelease(picture);
        m_failures[key] = kFull;
        return nullptr;
    }
    m_failures.erase(key);
    ISharedImage* result = new CSharedImage(picture);
    // The cache stores a share of its own and the caller owns result, so either can go first.
    m_images[key].reset(result->Clone());
    m_cachedPixels += PixelsOf(result->GetSize());
    return result;
}

ISharedImage* CGraphicResourcesManager::GetMaskedImage(
    const char* name, const char* maskName, bool* maskMissing, const Core::CStopCheck& stop)
{
    bool missing = false;
    if (!maskMissing)
        maskMissing = &missing;
    *maskMissing = false;
    std::unique_ptr<ISharedImage> image(GetImage(name, stop));
    if (!image)
        return nullptr;
    std::unique_ptr<ISharedImage> mask(GetImage(maskName, stop));
    // Without a mask the caller still gets the plain picture, and the flag is how GetImage tells
    // that result from a real combination.
    if (!mask) {
        *maskMissing = true;
        return image.release();
    }
    return CreateMaskedImage(*image, *mask, 0);
}

ISharedImage* CGraphicResourcesManager::GetImage(const char* name, const char* maskName, const Core::CStopCheck& stop)
{
    if (!maskName || !*maskName)
        return GetImage(name, stop);
    if (!name || !*name)
        return nullptr;
    // Holding two references from KeyOf at once works because inserting into an unordered_map
    // leaves references to its elements valid, even when it rehashes.
    const std::string key = ComposedKey(KeyOf(name), KeyOf(maskName));
    auto found = m_images.find(key);
    if (found != m_images.end())
        return found->second ? found->second->Clone() : nullptr;
    bool maskMissing = false;
    ISharedImage* result = GetMaskedImage(name, maskName, &maskMissing, stop);
    // The plain picture is not stored under the composed key, so a later call tries the mask
    // again; nor is a null that came from a stop.
    if (maskMissing || (!result && stop.IsAsked()))
        return result;
    // The picture and the mask are already counted by now, so the combination needs room beyond
    // theirs. One that does not fit is not stored.
    if (result && !Fits(result->GetSize())) {
        delete result;
        return nullptr;
    }
    m_images[key].reset(result ? result->Clone() : nullptr);
    if (result)
        m_cachedPixels += PixelsOf(result->GetSize());
    return result;
}

ISharedBitmap* CGraphicResourcesManager::GetBitmap(const char* name, const Core::CStopCheck& stop)
{
    if (!name || !*name)
        return nullptr;
    const std::string key = KeyOf(name);
    auto found = m_bitmaps.find(key);
    if (found != m_bitmaps.end())
        return found->second->Clone();
    std::unique_ptr<ISharedImage> picture(GetImage(name, stop));
    // No null is stored in m_bitmaps, which is why the lookup above clones without a test. The
    // bitmap's pixels are counted on top of those of the picture it is drawn from.
    if (!picture || !Fits(picture->GetSize()))
        return nullptr;
    // Transparent parts stay black, coloured parts become grey levels.
    CDIBBitmap* bitmap = new CDIBBitmap(picture->GetSize(), 1);
    DrawImageIntoBitmap(*picture, *bitmap, 0, Core::C2DPoint());
    m_bitmaps[key].reset(bitmap->Clone());
    m_cachedPixels += PixelsOf(bitmap->GetSize());
    return bitmap;
}

const char* CGraphicResourcesManager::GetFailure(const char* name)
{
    if (!name || !*name)
        return nullptr;
    const auto found = m_failures.find(KeyOf(name));
    return found != m_failures.end() ? found->second : nullptr;
}

void CGraphicResourcesManager::Refresh(bool releaseAll)
{
    // Each map's released pixels are subtracted so that the count matches what is still cached.
    // The names are cleaned up last, since that step looks at which entries remain.
    m_cachedPixels -= RefreshMap(m_bitmaps, releaseAll);
    m_cachedPixels -= RefreshMap(m_images, releaseAll);
    if (releaseAll)
        m_failures.clear();
    DropUnusedKeys();
}

bool CGraphicResourcesManager::Fits(const Core::C2DSize& size) const
{
    return m_cachedPixels + PixelsOf(size) <= m_maxPixels;
}

const std::string& CGraphicResourcesManager::KeyOf(const char* name)
{
    auto known = m_keys.find(name);
    // A known name is answered without a stat call, so a file replaced under that name goes
    // unnoticed until DropUnusedKeys forgets the name.
    if (known != m_keys.end())
        return known->second;
    std::string key = name;
    struct stat status;
    // A NUL leads the identity: no name can begin with one.
    if (stat(name, &status) == 0 && S_ISREG(status.st_mode))
        key = std::string(1, '\0') + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
    // For a regular file on device 5 with inode 77 the key is a NUL followed by "5:77". Any other
    // name, such as one that does not exist, is its own key.
    return m_keys.emplace(name, key).first->second;
}

std::string CGraphicResourcesManager::StoredKey(const std::string& key) const
{
    // Each half is translated by itself, and 3 is the length of the separator: "a<+>b" becomes the
    // key of a, the separator and the key of b. A name not seen yet stays as it is.
    const size_t join = key.find("<+>");
    if (join != std::string::npos)
        return ComposedKey(StoredKey(key.substr(0, join)), StoredKey(key.substr(join + 3)));
    auto known = m_keys.find(key);
    return known != m_keys.end() ? known->second : key;
}

void CGraphicResourcesManager::DropUnusedKeys()
{
    std::unordered_set<std::string> used;
    for (const auto& entry : m_images) {
        const size_t join = entry.first.find("<+>");
        // Without a separator join is npos and substr yields the whole key. A composed entry marks
        // both its parts as used, so their names stay known even when the parts' own entries have
        // gone.
        used.insert(entry.first.substr(0, join));
        if (join != std::string::npos)
            used.insert(entry.first.substr(join + 3));
    }
    for (const auto& entry : m_bitmaps)
        used.insert(entry.first);
    for (auto it = m_keys.begin(); it != m_keys.end();)
        it = used.count(it->second) ? std::next(it) : m_keys.erase(it);
    // Failures are held by file key, not by name. One noted for lack of room has no entry in
    // m_images to keep it, so it goes here unless something else uses that key.
    for (auto it = m_failures.begin(); it != m_failures.end();)
        it = used.count(it->first) ? std::next(it) : m_failures.erase(it);
}

bool CGraphicResourcesManager::IsImageCached(const std::string& key) const
{
    return m_images.find(StoredKey(key)) != m_images.end();
}

} // namespace Graphics
} // namespace Morvik
