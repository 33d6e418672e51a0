/*
 * Keeps itself registered on an edit's begin event from construction to destruction.
 */
#include "framework/foundation/core/CActEdit.h"

#include "framework/foundation/core/IEventProvider.h"

namespace Morvik {
namespace Core {

CActEdit::CActEdit(IConstCapture& edits) : m_edits(edits)
{
    m_edits.GetBeginCaptureEvent().AddListener(this);
}

CActEdit::~CActEdit()
{
    // The edit outlives this object, so a listener left behind would dangle.
    m_edits.GetBeginCaptureEvent().RemoveListener(this);
}

} // namespace Core
} // namespace Morvik
