/*
 * Stores text and notifies listeners only on a difference, with the begin and end of an edit
 * published through the same change-then-notify helper.
 */
#include "framework/datamodel/CCaptureString.h"

#include "framework/foundation/core/ChangeAndNotify.h"

#include <cstring>

namespace Morvik {
namespace DataModel {
namespace Objects {

CCaptureString::CCaptureString() = default;

CCaptureString::~CCaptureString() = default;

void CCaptureString::SetValue(const char* text)
{
    // Compares the incoming text, not what an overriding StoreValue would make of it. Null on an
    // empty string returns here.
    if (std::strcmp(text ? text : "", m_text.GetString()) == 0)
        return;
    StoreValue(text);
    m_valueChanged.Notify();
}

void CCaptureString::BeginCapture()
{
    Core::ChangeAndNotify(m_captured, true, m_captureBegun);
}

void CCaptureString::EndCapture()
{
    Core::ChangeAndNotify(m_captured, false, m_captureEnded);
}

void CCaptureString::StoreValue(const char* text)
{
    // Copied first: text may be this string's own storage.
    Core::CCharString copy(text);
    m_text = copy;
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
