#include "framework/graphics/CFontManager.h"

#include "framework/foundation/core/Limits.h"
#include "framework/graphics/CFont.h"
#include "framework/graphics/ImageFile.h"

namespace Morvik {
namespace Graphics {

// The platform's font matcher sits below the list of limits and holds its own copy of this one.
static_assert(kNativeFontMaxFamiliesNotInstalled == size_t(Limits::kFontFamiliesNotInstalled), "font bounds differ");

size_t CFontManager::CHash::operator()(const CFontDescription& d) const
{
    uint32_t h = 0;
    for (const char* p = d.GetFaceName(); *p; ++p)
        h = 5 * h + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
    // Height, weight and style too: a skin may ask for thousands of sizes of one face, which the
    // face alone would put into one bucket, each lookup comparing against all of them.
    for (const int part : {d.GetHeight(), d.GetWeight(), int(d.IsItalic())})
        h = 31 * h + static_cast<uint32_t>(part);
    return h;
}

bool CFontManager::CEquals::operator()(const CFontDescription& a, const CFontDescription& b) const
{
    return CFontDescription::IsSameFont(a, b);
}

CFontManager::CFontManager() : m_kept(Platform::kNativeObjectsKept)
{
}

CFontManager::~CFontManager()
{
    // Entries still referenced keep their fonts alive for their holders.
    for (auto& entry : m_fonts)
        entry.second.release();
}

NativeFontRef CFontManager::AcquireFont(const IFontDescription& description)
{
    const CFontDescription key(description);
    auto found = m_fonts.find(key);
    if (found != m_fonts.end()) {
        ++found->second->referenceCount;
        found->second->changed.Notify();
        return found->second->font;
    }
    NativeFontRef font = nullptr;
    if (NativeFontRef* kept = m_kept.Find(key)) {
        font = NativeFontRetain(*kept);
    } else {
        CFont temporary(description);
        font = temporary.DetachNativeFont();
        // No font (a size of 0): nothing is registered, so its holders, which
        // release only a font they got, leave no reference behind.
        if (!font)
            return nullptr;
        m_kept.Insert(key, NativeFontRetain(font));
    }
    std::unique_ptr<CEntry> entry(new CEntry);
    entry->font = font;
    entry->referenceCount = 1;
    m_fonts.emplace(key, std::move(entry));
    return font;
}

void CFontManager::ReleaseFont(const IFontDescription& description)
{
    auto found = m_fonts.find(CFontDescription(description));
    if (found == m_fonts.end())
        return;
    std::unique_ptr<CEntry> entry = std::move(found->second);
    if (entry->referenceCount == 1)
        m_fonts.erase(found);
    --entry->referenceCount;
    entry->changed.Notify();
    if (entry->referenceCount == 0)
        ReleaseIfNotNull(entry->font);
    else
        found->second = std::move(entry);
}

int CFontManager::GetReferenceCount(const IFontDescription& description) const
{
    auto found = m_fonts.find(CFontDescription(description));
    return found == m_fonts.end() ? 0 : found->second->referenceCount;
}

int CFontManager::GetEntriesCount() const
{
    return static_cast<int>(m_fonts.size());
}

int CFontManager::GetKeptCount() const
{
    return static_cast<int>(m_kept.GetCount());
}

CFontManager& CFontManager::GetInstance()
{
    static CFontManager instance;
    return instance;
}

} // namespace Graphics
} // namespace Morvik
