/*
 * Keeps its own copy of an 'ICON' resource and plots it into the frame.
 */
#include "host/library/CIconView.h"

#include "platform/hostsdk/FicPlugIn.h"
#include "host/library/PlugInEntryPoints.h"
#include "platform/carbon/Memory.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/quickdraw/QuickDraw.h"

CIconView::CIconView() : m_iconID(-1), m_icon(nullptr)
{
}

CIconView::~CIconView()
{
    DisposeHandle(m_icon);
}

void CIconView::Draw(Rect*)
{
    if (!m_icon)
        return;
    Rect frame;
    GetFrameRect(&frame);
    PlotIcon(&frame, m_icon);
}

void CIconView::SetIcon(int32_t id)
{
    if (id == m_iconID)
        return;
    DisposeHandle(m_icon);
    m_icon = nullptr;
    // Stored before the load, so a failed id is not tried again until another id is set.
    m_iconID = id;
    if (id == -1)
        return;
    const int16_t previous = UsePlugInResFile();
    // Detaching the handle makes it this view's own to dispose of.
    m_icon = Get1Resource(FicFourCC("ICON"), ResID(id));
    if (m_icon)
        DetachResource(m_icon);
    RestorePlugInResFile(previous);
}
