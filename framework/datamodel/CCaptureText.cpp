#include "framework/datamodel/CCaptureText.h"

namespace Morvik {
namespace DataModel {

CCaptureText::CCaptureText(const char* text) : m_text(text)
{
}

CCaptureText::~CCaptureText() = default;

Core::IEventProvider& CCaptureText::GetValueChangedEvents()
{
    return m_valueChanged;
}

const char* CCaptureText::GetValue() const
{
    return m_text.GetString();
}

void CCaptureText::SetValue(const char* text)
{
    // Copied first: text may be this object's own storage.
    Core::CCharString copy(text);
    m_text = copy;
    m_valueChanged.Notify();
}

} // namespace DataModel
} // namespace Morvik
