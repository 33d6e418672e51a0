/*
 * Shares pictures through a vector that owns them, searched linearly by resource id, and drops
 * each when its user count returns to 0.
 */
#include "host/library/CCachedPictureManager.h"

#include <algorithm>
#include <new>

#include "host/library/CCachedPicture.h"
#include "host/library/CDAEError.h"

CCachedPictureManager::CCachedPictureManager() = default;

CCachedPictureManager::~CCachedPictureManager() = default;

CCachedPicture* CCachedPictureManager::FindPicture(int16_t id)
{
    for (const std::unique_ptr<CCachedPicture>& picture : m_pictures)
        if (picture->GetResourceID() == id)
            return picture.get();
    return nullptr;
}

CCachedPicture* CCachedPictureManager::GetPicture(int16_t id)
{
    CCachedPicture* picture = FindPicture(id);
    if (!picture) {
        // The unique_ptr owns the object before push_back, which can throw. The id stays -1 until
        // the caller uses Load, so a lookup by the real id succeeds only after that.
        std::unique_ptr<CCachedPicture> made(ThrowDAEErrorIfNull(new (std::nothrow) CCachedPicture()));
        picture = made.get();
        m_pictures.push_back(std::move(made));
    }
    picture->AddUse();
    return picture;
}

void CCachedPictureManager::ReleasePicture(CCachedPicture* picture)
{
    // Compares addresses before anything is dereferenced, so null or a pointer not held here is
    // left untouched.
    auto found = std::find_if(m_pictures.begin(), m_pictures.end(),
        [picture](const std::unique_ptr<CCachedPicture>& held) { return held.get() == picture; });
    if (found == m_pictures.end())
        return;
    if (picture->RemoveUse() == 0)
        m_pictures.erase(found);
}

int16_t CCachedPictureManager::GetPictureCount()
{
    return int16_t(m_pictures.size());
}
