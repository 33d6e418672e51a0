/*
 * Keeps one picture handle with its resource id and a user count; a count of 0 frees nothing here
 * by itself.
 */
#include "host/library/CCachedPicture.h"

#include "platform/hostsdk/FicPlugIn.h"
#include "host/library/PlugInEntryPoints.h"
#include "platform/carbon/Memory.h"
#include "platform/carbon/ResourceManager.h"

CCachedPicture::CCachedPicture() : m_picture(nullptr), m_id(-1), m_uses(0)
{
}

CCachedPicture::~CCachedPicture()
{
    DisposeHandle(m_picture);
}

void CCachedPicture::Draw(const Rect* r)
{
    if (m_picture)
        DrawPicture(m_picture, r);
}

void CCachedPicture::Load(int16_t id)
{
    DisposeHandle(m_picture);
    m_picture = nullptr;
    // The current resource file is global state, so it is put back after both outcomes below.
    const int16_t previous = UsePlugInResFile();
    Handle picture = Get1Resource(FicFourCC("PICT"), id);
    if (picture) {
        // Once detached, the handle belongs to this object; otherwise the Resource Manager would
        // still own what DisposeHandle later frees.
        DetachResource(picture);
        m_picture = picture;
        m_id = id;
    } else {
        (void)ResError();
        m_id = -1;
    }
    RestorePlugInResFile(previous);
}

int16_t CCachedPicture::AddUse()
{
    return ++m_uses;
}

int16_t CCachedPicture::RemoveUse()
{
    if (m_uses > 0)
        --m_uses;
    return m_uses;
}
