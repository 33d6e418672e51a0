#include "host/library/CCachedPictureManager.h"

#include <algorithm>
#include <new>

#include "host/library/CCachedPicture.h"
#include "host/library/CDAEError.h"

CCachedPictureManager::CCachedPictureManager() : m_pictures(nullptr)
{
}

CCachedPictureManager::~CCachedPictureManager()
{
    if (!m_pictures)
        return;
    for (CCachedPicture* picture : *m_pictures)
        delete picture;
    delete m_pictures;
}

CCachedPicture* CCachedPictureManager::FindPicture(int16_t id)
{
    if (!m_pictures)
        return nullptr;
    for (CCachedPicture* picture : *m_pictures)
        if (picture->GetResourceID() == id)
            return picture;
    return nullptr;
}

CCachedPicture* CCachedPictureManager::GetPicture(int16_t id)
{
    if (!m_pictures)
        m_pictures = new (std::nothrow) std::vector<CCachedPicture*>();
    if (!m_pictures)
        return nullptr;
    CCachedPicture* picture = FindPicture(id);
    if (!picture) {
        picture = ThrowDAEErrorIfNull(new (std::nothrow) CCachedPicture());
        try {
            m_pictures->push_back(picture);
        } catch (...) {
            delete picture;
            throw;
        }
    }
    picture->AddUse();
    return picture;
}

void CCachedPictureManager::ReleasePicture(CCachedPicture* picture)
{
    if (!m_pictures)
        return;
    auto found = std::find(m_pictures->begin(), m_pictures->end(), picture);
    if (found == m_pictures->end())
        return;
    if (picture->RemoveUse() == 0) {
        m_pictures->erase(found);
        delete picture;
    }
}

int16_t CCachedPictureManager::GetPictureCount()
{
    return m_pictures ? int16_t(m_pictures->size()) : 0;
}
