#include "host/library/CMacControlView.h"

#include <algorithm>
#include <cstring>

#include "host/library/CDAEError.h"
#include "host/library/CDescriptionParser.h"
#include "host/library/HostErrorCodes.h"

CMacControlView::CMacControlView() : mControl(nullptr), mMinimum(0), mMaximum(1), mValue(0), mNotYetShown(false)
{
}

CMacControlView::~CMacControlView()
{
    DisposeControl(mControl);
}

void CMacControlView::SetPort(CGrafPtr port)
{
    CPlugInView::SetPort(port);
    if (port) {
        if (!mControl) {
            mControl = ThrowDAEErrorIfNull(CreateControl());
            mNotYetShown = true;
        }
    } else {
        DisposeControl(mControl);
        mControl = nullptr;
    }
}

void CMacControlView::Offset(int16_t dh, int16_t dv)
{
    CPlugInView::Offset(dh, dv);
    if (mControl) {
        Rect frame;
        GetFrameRect(&frame);
        MoveControl(mControl, frame.left, frame.top);
    }
}

void CMacControlView::Draw(Rect*)
{
    if (!mControl)
        return;
    if (mNotYetShown) {
        ShowControl(mControl);
        mNotYetShown = false;
    } else {
        Draw1Control(mControl);
    }
}

void CMacControlView::Click(EventRecord* event)
{
    if (mControl && event)
        TrackControl(mControl, event->where, nullptr);
}

void CMacControlView::Configure(CDescriptionParser* parser)
{
    CCustomView::Configure(parser);
    const SDescriptionNode* title = parser->TakeGroup();
    const SDescriptionNode* minimum = parser->Next(title);
    const SDescriptionNode* maximum = parser->Next(minimum);
    const SDescriptionNode* value = parser->Next(maximum);
    if (!title || !minimum || !maximum || !value)
        throw CDAEError(HostError::kObjectMissing);
    if (title->kind != kNodeString || minimum->kind != kNodeInteger || maximum->kind != kNodeInteger
        || value->kind != kNodeInteger || parser->Next(value))
        throw CDAEError(HostError::kPrecondition);
    SetTitleString(parser->StringOf(title).c_str());
    SetRange(int16_t(minimum->value), int16_t(maximum->value), int16_t(value->value));
}

int16_t CMacControlView::GetProcID()
{
    throw CDAEError(HostError::kPrecondition);
}

void CMacControlView::PascalTitle(unsigned char* out) const
{
    const size_t n = std::min<size_t>(mTitle.size(), 255);
    out[0] = uint8_t(n);
    std::memcpy(out + 1, mTitle.data(), n);
}

ControlRef CMacControlView::CreateControl()
{
    Rect frame;
    GetFrameRect(&frame);
    unsigned char title[256];
    PascalTitle(title);
    return NewControl(
        GetWindowFromPort(GetPort()), &frame, title, false, mValue, mMinimum, mMaximum, GetProcID(), intptr_t(this));
}

void CMacControlView::SetTitle(const unsigned char* title)
{
    mTitle = title ? std::string(reinterpret_cast<const char*>(title + 1), title[0]) : std::string();
}

void CMacControlView::SetTitleString(const char* title)
{
    mTitle = title ? std::string(title, strnlen(title, 255)) : std::string();
}

void CMacControlView::SetRange(int16_t minimum, int16_t maximum, int16_t value)
{
    mMinimum = minimum;
    mMaximum = maximum;
    mValue = value;
}
