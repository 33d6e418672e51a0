#include "host/library/CIconView.h"

#include "platform/hostsdk/FicPlugIn.h"
#include "host/library/PlugInEntryPoints.h"
#include "platform/carbon/Memory.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/quickdraw/QuickDraw.h"

CIconView::CIconView() : mIconID(-1), mIcon(nullptr)
{
}

CIconView::~CIconView()
{
    DisposeHandle(mIcon);
}

void CIconView::Draw(Rect*)
{
    if (!mIcon)
        return;
    Rect frame;
    GetFrameRect(&frame);
    PlotIcon(&frame, mIcon);
}

void CIconView::SetIcon(int32_t id)
{
    if (id == mIconID)
        return;
    DisposeHandle(mIcon);
    mIcon = nullptr;
    mIconID = id;
    if (id == -1)
        return;
    const int16_t previous = UsePlugInResFile();
    mIcon = Get1Resource(FicFourCC("ICON"), ResID(id));
    if (mIcon)
        DetachResource(mIcon);
    RestorePlugInResFile(previous);
}
