/*
 * Keeps controls as heap records and notes what would be drawn: each draw raises the control's own
 * count and, when it has a window, appends an entry to that window's call list. Controls from
 * resources are built through NewControl too, so both kinds share one setup and one live count.
 * The caller owns the result and hands it to DisposeControl, which lowers that count.
 */
#include "platform/controls/Controls.h"

#include <cstring>
#include <new>

#include "platform/carbon/Memory.h"
#include "platform/carbon/ResourceManager.h"

namespace {

int gLiveControls = 0;

void DrawControl(ControlRef control)
{
    ++control->drawCount;
    if (control->window)
        control->window->calls.push_back(QDCall{"control", control->bounds, control->window->fore, control->title});
}

} // namespace

ControlRef NewControl(WindowRef window, const Rect* bounds, ConstStr255Param title, Boolean visible, int16_t value,
    int16_t minimum, int16_t maximum, int16_t procID, intptr_t refCon)
{
    if (!window || !bounds)
        return nullptr;
    ControlRef control = new (std::nothrow) OpaqueControlRef();
    if (!control)
        return nullptr;
    control->window = window;
    control->bounds = *bounds;
    // The first byte is the length, so the text starts one byte later and needs no terminator.
    if (title)
        control->title.assign(reinterpret_cast<const char*>(title + 1), title[0]);
    control->value = value;
    control->minimum = minimum;
    control->maximum = maximum;
    control->procID = procID;
    control->refCon = refCon;
    // The control starts hidden because ShowControl returns early for a visible one; setting the
    // flag here would lose the first draw.
    control->visible = false;
    ++gLiveControls;
    if (visible)
        ShowControl(control);
    return control;
}

ControlRef GetNewControl(int16_t resourceID, WindowRef window)
{
    Handle data = GetResource(FourCharCode("CNTL"), resourceID);
    if (!data)
        return nullptr;
    // Rectangle, value, visible, maximum, minimum, procedure id, reference, title.
    const int32_t size = GetHandleSize(data);
    ControlRef control = nullptr;
    // The fixed fields take 22 bytes and the title's length byte makes 23. A title "OK" then needs
    // 23 + 2 = 25 bytes, which is checked below before the text is copied.
    if (size >= 23) {
        const char* p = *data;
        Rect bounds;
        int16_t value, visible, maximum, minimum, procID;
        int32_t refCon;
        std::memcpy(&bounds, p, 8);
        std::memcpy(&value, p + 8, 2);
        std::memcpy(&visible, p + 10, 2);
        std::memcpy(&maximum, p + 12, 2);
        std::memcpy(&minimum, p + 14, 2);
        std::memcpy(&procID, p + 16, 2);
        std::memcpy(&refCon, p + 18, 4);
        unsigned char title[256] = {0};
        const int32_t length = uint8_t(p[22]);
        if (23 + length <= size) {
            title[0] = uint8_t(length);
            std::memcpy(title + 1, p + 23, size_t(length));
            control = NewControl(window, &bounds, title, false, value, minimum, maximum, procID, refCon);
        }
    }
    // NewControl has copied the bounds and title by now, so the resource can go.
    ReleaseResource(data);
    return control;
}

void DisposeControl(ControlRef control)
{
    if (!control)
        return;
    delete control;
    --gLiveControls;
}

void MoveControl(ControlRef control, int16_t h, int16_t v)
{
    if (!control)
        return;
    // Both edges shift by the same distance, which keeps the size: moving left 10 to h 30 adds 20
    // to left and right. Nothing is redrawn.
    OffsetRect(&control->bounds, int16_t(h - control->bounds.left), int16_t(v - control->bounds.top));
}

void ShowControl(ControlRef control)
{
    if (!control || control->visible)
        return;
    control->visible = true;
    DrawControl(control);
}

void Draw1Control(ControlRef control)
{
    if (control && control->visible)
        DrawControl(control);
}

int16_t TrackControl(ControlRef control, Point where, void*)
{
    if (!control)
        return 0;
    ++control->trackCount;
    return PtInRect(where, &control->bounds) ? 1 : 0;
}

Rect* GetControlBounds(ControlRef control, Rect* out)
{
    if (control && out)
        *out = control->bounds;
    return out;
}

int ControlLiveCount()
{
    return gLiveControls;
}
