#include "framework/graphics/CScaledPicture.h"

#include <map>
#include <mutex>
#include <tuple>

#include "framework/graphics/IDrawSurface.h"

namespace Morvik {
namespace Graphics {

namespace {

// A copy is known by its picture's pixels and its size.
using Key = std::tuple<NativeImageRef, int32_t, int32_t>;

Key KeyOf(const ISharedImage& picture, const Core::C2DSize& size)
{
    return Key(picture.GetNativeHandle(), size.cx, size.cy);
}

// The copies that have drawers, by picture and size: drawers on every thread find theirs here.
struct SCopies
{
    std::mutex mutex;
    std::map<Key, std::weak_ptr<CScaledPicture>> copies;
};

SCopies& Copies()
{
    static SCopies s_copies;
    return s_copies;
}

} // namespace

std::shared_ptr<CScaledPicture> CScaledPicture::Of(const ISharedImage& picture, const Core::C2DSize& size)
{
    if (size.cx <= 0 || size.cy <= 0 || !picture.GetNativeHandle())
        return nullptr;
    SCopies& all = Copies();
    const std::lock_guard<std::mutex> lock(all.mutex);
    std::weak_ptr<CScaledPicture>& known = all.copies[KeyOf(picture, size)];
    std::shared_ptr<CScaledPicture> copy = known.lock();
    if (!copy) {
        copy.reset(new CScaledPicture(picture, size));
        known = copy;
    }
    return copy;
}

CScaledPicture::CScaledPicture(const ISharedImage& picture, const Core::C2DSize& size)
    : m_picture(picture.CreateShare()), m_size(size)
{
}

CScaledPicture::~CScaledPicture()
{
    SCopies& all = Copies();
    const std::lock_guard<std::mutex> lock(all.mutex);
    // Another copy of the same picture and size may have taken the place meanwhile.
    const auto known = all.copies.find(KeyOf(*m_picture, m_size));
    if (known != all.copies.end() && known->second.expired())
        all.copies.erase(known);
}

bool CScaledPicture::Shows(const ISharedImage& picture, const Core::C2DSize& size) const
{
    return KeyOf(picture, size) == KeyOf(*m_picture, m_size);
}

IBitmap* CScaledPicture::Get()
{
    if (m_made)
        return m_copy.Get();
    bool made = false;
    IBitmap* copy = m_copy.Keep(m_size, made);
    if (!copy)
        return nullptr;
    std::unique_ptr<IDrawSurface> surface(copy->CreateDrawSurface(0));
    if (!surface)
        return nullptr;
    // What a skipped scaling left must not show under a translucent picture.
    if (!made)
        copy->Clear();
    m_made = DrawScaled(*m_picture, *surface, m_size);
    return m_made ? copy : nullptr;
}

bool CScaledPicture::IsKept() const
{
    return m_copy.Get() != nullptr;
}

bool CScaledPicture::DrawScaled(IImage& picture, IDrawSurface& surface, const Core::C2DSize& size)
{
    return surface.DrawImageStretched(
        picture, Core::C2DRectangle(Core::C2DPoint(), picture.GetSize()), Core::C2DRectangle(Core::C2DPoint(), size));
}

} // namespace Graphics
} // namespace Morvik
