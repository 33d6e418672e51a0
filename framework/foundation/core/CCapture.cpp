/*
 * Keeps one flag and two events; BeginCapture and EndCapture each pass the flag, the wanted state
 * and their event to ChangeAndNotify. The flag has no depth: begin, begin, end leaves it false.
 */
#include "framework/foundation/core/CCapture.h"

#include "framework/foundation/core/ChangeAndNotify.h"

namespace Morvik {
namespace Core {

CCapture::CCapture() : m_capturing(false)
{
}

IEventProvider& CCapture::GetBeginCaptureEvent()
{
    return m_begin.Get();
}

IEventProvider& CCapture::GetEndCaptureEvent()
{
    return m_end.Get();
}

bool CCapture::IsCapturing() const
{
    return m_capturing;
}

void CCapture::BeginCapture()
{
    ChangeAndNotify(m_capturing, true, m_begin);
}

void CCapture::EndCapture()
{
    ChangeAndNotify(m_capturing, false, m_end);
}

} // namespace Core
} // namespace Morvik
