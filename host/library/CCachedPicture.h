#pragma once
// One 'PICT' resource, loaded once and shared by the picture views that show
// it; the manager counts its users.
#include <cstdint>

#include "platform/quickdraw/QuickDraw.h"

class CCachedPicture
{
public:
    // Empty: no handle, id -1, no user.
    CCachedPicture();
    // Disposes of the picture.
    virtual ~CCachedPicture();
    CCachedPicture(const CCachedPicture&) = delete;
    CCachedPicture& operator=(const CCachedPicture&) = delete;

    // Draws the picture into the rectangle; nothing when empty.
    virtual void Draw(const Rect* r);

    // Loads 'PICT' id from the plug-in's resource file; a missing one leaves the picture empty (id -1).
    void Load(int16_t id);
    int16_t GetResourceID() const { return m_id; }
    // The user count after adding one.
    int16_t AddUse();
    // The user count after removing one; never below 0.
    int16_t RemoveUse();
    int16_t GetUseCount() const { return m_uses; }

private:
    PicHandle m_picture;
    int16_t m_id;
    int16_t m_uses;
};
