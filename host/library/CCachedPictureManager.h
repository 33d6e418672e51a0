#pragma once
// Hands out shared pictures by resource id and frees each with its last user.
#include <cstdint>
#include <memory>
#include <vector>

class CCachedPicture;

class CCachedPictureManager
{
public:
    CCachedPictureManager();
    // Deletes every picture, whatever its user count.
    virtual ~CCachedPictureManager();
    CCachedPictureManager(const CCachedPictureManager&) = delete;
    CCachedPictureManager& operator=(const CCachedPictureManager&) = delete;

    // The picture with that id (a new, empty one when none is held), with one more user.
    virtual CCachedPicture* GetPicture(int16_t id);
    // One user less; the picture is deleted with its last user. Unknown pictures are ignored.
    virtual void ReleasePicture(CCachedPicture* picture);
    // Number of pictures held.
    virtual int16_t GetPictureCount();

    // The first picture held with that id, or null.
    CCachedPicture* FindPicture(int16_t id);

private:
    std::vector<std::unique_ptr<CCachedPicture>> m_pictures;
};
