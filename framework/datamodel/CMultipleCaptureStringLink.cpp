/*
 * Joins the source strings in list order into one text and writes it to the targets, building it
 * anew on each Transfer.
 */
#include "framework/datamodel/CMultipleCaptureStringLink.h"

#include <cstddef>
#include <cstring>

namespace Morvik {
namespace DataModel {
namespace Objects {

CMultipleCaptureStringLink::CMultipleCaptureStringLink() = default;

CMultipleCaptureStringLink::~CMultipleCaptureStringLink() = default;

void CMultipleCaptureStringLink::SetSeparator(const char* separator)
{
    if (std::strcmp(separator ? separator : "", m_separator.GetString()) == 0)
        return;
    m_separator = Core::CCharString(separator);
    Reapply();
}

void CMultipleCaptureStringLink::Transfer(Source*)
{
    // Built in full before the first write, so writing a target cannot change what is still being
    // joined. "a" and "b" with separator ", " give "a, b"; no sources give "".
    Core::CCharString text;
    bool first = true;
    for (Source* source : GetSources()) {
        if (!first)
            text.Append(m_separator.GetString(), false);
        text.Append(source->GetValue(), false);
        first = false;
    }
    for (Target* target : std::vector<Target*>(GetTargets()))
        target->SetValue(text.GetString());
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
