/*
 * Builds a view from a dialog resource in the plug-in's file and gives it a pixel pattern as
 * background. LoadContents takes the size and the item list number from the resource and leaves
 * the items to the base class, while SetPort loads the pattern when it first gets a port. Both
 * resource numbers must be set before those calls.
 */
#include "host/library/CDialogView.h"

#include <cstring>

#include "host/library/CDAEError.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/PlugInEntryPoints.h"
#include "platform/carbon/Memory.h"
#include "platform/carbon/ResourceManager.h"

namespace {
const int32_t kDLOGItemListOffset = 18;
}

CDialogView::CDialogView() : m_dlogId(1), m_patternID(1000), m_pattern(nullptr)
{
}

CDialogView::~CDialogView()
{
    DisposePixPat(m_pattern);
}

void CDialogView::SetPort(CGrafPtr port)
{
    if (port && !m_pattern) {
        GrafPtr saved = nullptr;
        ::GetPort(&saved);
        ::SetPort(port);
        try {
            const int16_t previous = UsePlugInResFile();
            m_pattern = LoadPixPat(GetPatternID());
            RestorePlugInResFile(previous);
        } catch (const CDAEError&) {
            // Without the plug-in's resource file the background is plain.
        }
        ::SetPort(saved);
    }
    CCustomView::SetPort(port);
}

PixPatHandle CDialogView::GetBackPattern()
{
    return m_pattern;
}

void CDialogView::LoadContents()
{
    const int16_t previous = UsePlugInResFile();
    Handle dialog = Get1Resource(FicFourCC("DLOG"), GetDLOGID());
    // Once detached, the handle belongs to this method, which disposes of it on both paths below.
    if (dialog)
        DetachResource(dialog);
    RestorePlugInResFile(previous);
    if (!dialog)
        throw CDAEError(HostError::kObjectMissing);
    if (GetHandleSize(dialog) < kDLOGItemListOffset + 2) {
        DisposeHandle(dialog);
        throw CDAEError(HostError::kPrecondition);
    }
    Rect bounds;
    int16_t itemList;
    std::memcpy(&bounds, *dialog, sizeof bounds);
    std::memcpy(&itemList, *dialog + kDLOGItemListOffset, sizeof itemList);
    DisposeHandle(dialog);
    // Moves the bounds to the origin: top 40, left 60, bottom 240, right 360 becomes 0, 0, 200,
    // 300.
    const Rect frame{0, 0, int16_t(bounds.bottom - bounds.top), int16_t(bounds.right - bounds.left)};
    SetFrameRect(&frame);
    SetEnabled(false);
    SetDITLID(itemList);
    CItemListView::LoadContents();
}

int16_t CDialogView::GetDLOGID()
{
    return m_dlogId;
}
void CDialogView::SetDLOGID(int16_t id)
{
    m_dlogId = id;
}
int16_t CDialogView::GetPatternID()
{
    return m_patternID;
}
// Has no effect on the background once SetPort has loaded a pattern.
void CDialogView::SetPatternID(int16_t id)
{
    m_patternID = id;
}
