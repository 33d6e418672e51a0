#include "host/library/CCachedPicture.h"

#include "platform/hostsdk/FicPlugIn.h"
#include "host/library/PlugInEntryPoints.h"
#include "platform/carbon/Memory.h"
#include "platform/carbon/ResourceManager.h"

CCachedPicture::CCachedPicture() : mPicture(nullptr), mID(-1), mUses(0)
{
}

CCachedPicture::~CCachedPicture()
{
    DisposeHandle(mPicture);
}

void CCachedPicture::Draw(const Rect* r)
{
    if (mPicture)
        DrawPicture(mPicture, r);
}

void CCachedPicture::Load(int16_t id)
{
    DisposeHandle(mPicture);
    mPicture = nullptr;
    const int16_t previous = UsePlugInResFile();
    Handle picture = Get1Resource(FicFourCC("PICT"), id);
    if (picture) {
        DetachResource(picture);
        mPicture = picture;
        mID = id;
    } else {
        (void)ResError();
        mID = -1;
    }
    RestorePlugInResFile(previous);
}

int16_t CCachedPicture::AddUse()
{
    return ++mUses;
}

int16_t CCachedPicture::RemoveUse()
{
    if (mUses > 0)
        --mUses;
    return mUses;
}
