#pragma once
// Headless Control Manager: a control is a record in its window; showing,
// drawing and tracking are counted for tests.
#include <cstdint>
#include <string>

#include "platform/carbon/MacTypes.h"
#include "platform/quickdraw/QuickDraw.h"

// One control.
struct OpaqueControlRef
{
    WindowRef window;
    Rect bounds;
    std::string title;
    int16_t value;
    int16_t minimum;
    int16_t maximum;
    int16_t procID;
    intptr_t refCon;
    bool visible;
    int drawCount; // times drawn (ShowControl and Draw1Control)
    int trackCount; // times tracked
};
typedef OpaqueControlRef* ControlRef;

enum
{
    pushButProc = 0,
    checkBoxProc = 1,
    radioButProc = 2
};

// A new control; null when visible is set on a window without a port.
ControlRef NewControl(WindowRef window, const Rect* bounds, ConstStr255Param title, Boolean visible, int16_t value,
    int16_t minimum, int16_t maximum, int16_t procID, intptr_t refCon);
// A control from a 'CNTL' resource of the current resource chain; null when missing or too short.
ControlRef GetNewControl(int16_t resourceID, WindowRef window);
void DisposeControl(ControlRef control);
// Moves the control's top-left to (h, v).
void MoveControl(ControlRef control, int16_t h, int16_t v);
// Makes the control visible and draws it.
void ShowControl(ControlRef control);
void Draw1Control(ControlRef control);
// Tracks a click; answers the part code (1 inside the control, 0 outside).
int16_t TrackControl(ControlRef control, Point where, void* actionProc);
Rect* GetControlBounds(ControlRef control, Rect* out);
// Number of controls alive.
int ControlLiveCount();
