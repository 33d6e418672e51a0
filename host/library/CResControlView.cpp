/*
 * Loads a control from the plug-in's resources and fits the view to it.
 */
#include "host/library/CResControlView.h"

#include "host/library/CDAEError.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/PlugInEntryPoints.h"

CResControlView::CResControlView() : m_resourceID(-1)
{
    SetRange(0, 0, 0);
}

ControlRef CResControlView::CreateControl()
{
    if (m_resourceID == -1)
        throw CDAEError(HostError::kPrecondition);
    const int16_t previous = UsePlugInResFile();
    ControlRef control = GetNewControl(m_resourceID, GetWindowFromPort(GetPort()));
    // Restored before the null check, so a failed load does not leave the plug-in's resource file
    // current.
    RestorePlugInResFile(previous);
    ThrowDAEErrorIfNull(control);
    Rect frame;
    GetFrameRect(&frame);
    MoveControl(control, frame.left, frame.top);
    Rect bounds;
    // Read after the move, so the frame keeps its corner and takes the control's size.
    GetControlBounds(control, &bounds);
    SetFrameRect(&bounds);
    return control;
}
