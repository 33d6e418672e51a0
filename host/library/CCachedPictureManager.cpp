#include "host/library/CCachedPictureManager.h"

#include <algorithm>
#include <new>

#include "host/library/CCachedPicture.h"
#include "host/library/CDAEError.h"

CCachedPictureManager::CCachedPictureManager() : mPictures(nullptr)
{
}

CCachedPictureManager::~CCachedPictureManager()
{
    if (!mPictures)
        return;
    for (CCachedPicture* picture : *mPictures)
        delete picture;
    delete mPictures;
}

CCachedPicture* CCachedPictureManager::FindPicture(int16_t id)
{
    if (!mPictures)
        return nullptr;
    for (CCachedPicture* picture : *mPictures)
        if (picture->GetResourceID() == id)
            return picture;
    return nullptr;
}

CCachedPicture* CCachedPictureManager::GetPicture(int16_t id)
{
    if (!mPictures)
        mPictures = new (std::nothrow) std::vector<CCachedPicture*>();
    if (!mPictures)
        return nullptr;
    CCachedPicture* picture = FindPicture(id);
    if (!picture) {
        picture = ThrowDAEErrorIfNull(new (std::nothrow) CCachedPicture());
        try {
            mPictures->push_back(picture);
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
    if (!mPictures)
        return;
    auto found = std::find(mPictures->begin(), mPictures->end(), picture);
    if (found == mPictures->end())
        return;
    if (picture->RemoveUse() == 0) {
        mPictures->erase(found);
        delete picture;
    }
}

int16_t CCachedPictureManager::GetPictureCount()
{
    return mPictures ? int16_t(mPictures->size()) : 0;
}
