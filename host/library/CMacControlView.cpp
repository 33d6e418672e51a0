/*
 * Ties the lifetime of a Control Manager control to the view's port. Title, range and value are
 * only stored by the setters and Configure; CreateControl reads them when SetPort gets a port and
 * no control exists. They therefore have to be set before the port.
 */
#include "host/library/CMacControlView.h"

#include <algorithm>
#include <cstring>

#include "host/library/CDAEError.h"
#include "host/library/CDescriptionParser.h"
#include "platform/hostsdk/HostErrorCodes.h"

CMacControlView::CMacControlView() : m_control(nullptr), m_minimum(0), m_maximum(1), m_value(0), m_notYetShown(false)
{
}

CMacControlView::~CMacControlView()
{
    DisposeControl(m_control);
}

void CMacControlView::SetPort(CGrafPtr port)
{
    CPlugInView::SetPort(port);
    if (port) {
        if (!m_control) {
            m_control = ThrowDAEErrorIfNull(CreateControl());
            m_notYetShown = true;
        }
    } else {
        // The pointer is cleared as well, so the destructor does not dispose of the control twice
        // and a later port creates a new one.
        DisposeControl(m_control);
        m_control = nullptr;
    }
}

void CMacControlView::Offset(int16_t dh, int16_t dv)
{
    CPlugInView::Offset(dh, dv);
    if (m_control) {
        Rect frame;
        GetFrameRect(&frame);
        MoveControl(m_control, frame.left, frame.top);
    }
}

void CMacControlView::Draw(Rect*)
{
    if (!m_control)
        return;
    // NewControl made the control invisible; ShowControl makes it visible and draws it, so
    // Draw1Control is needed only from the second time on.
    if (m_notYetShown) {
        ShowControl(m_control);
        m_notYetShown = false;
    } else {
        Draw1Control(m_control);
    }
}

void CMacControlView::Click(EventRecord* event)
{
    if (m_control && event)
        TrackControl(m_control, event->where, nullptr);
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
    // All four entries must have the right kind, and a fifth one is refused.
    if (title->kind != kNodeString || minimum->kind != kNodeInteger || maximum->kind != kNodeInteger
        || value->kind != kNodeInteger || parser->Next(value))
        throw CDAEError(HostError::kPrecondition);
    SetTitleString(parser->StringOf(title).c_str());
    SetRange(int16_t(minimum->value), int16_t(maximum->value), int16_t(value->value));
}

int16_t CMacControlView::GetProcID()
{
    // A subclass has to override this, because CreateControl calls it and SetPort would otherwise
    // throw.
    throw CDAEError(HostError::kPrecondition);
}

void CMacControlView::PascalTitle(unsigned char* out) const
{
    // The length byte holds at most 255, so out needs room for 256 bytes. A title of 300
    // characters is written as 255.
    const size_t n = std::min<size_t>(m_title.size(), 255);
    out[0] = uint8_t(n);
    std::memcpy(out + 1, m_title.data(), n);
}

ControlRef CMacControlView::CreateControl()
{
    Rect frame;
    GetFrameRect(&frame);
    unsigned char title[256];
    PascalTitle(title);
    // The view's address goes along as the control's reference value, so the control must not
    // outlive the view.
    return NewControl(
        GetWindowFromPort(GetPort()), &frame, title, false, m_value, m_minimum, m_maximum, GetProcID(), intptr_t(this));
}

void CMacControlView::SetTitle(const unsigned char* title)
{
    m_title = title ? std::string(reinterpret_cast<const char*>(title + 1), title[0]) : std::string();
}

void CMacControlView::SetTitleString(const char* title)
{
    m_title = title ? std::string(title, strnlen(title, 255)) : std::string();
}

void CMacControlView::SetRange(int16_t minimum, int16_t maximum, int16_t value)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_value = value;
}
