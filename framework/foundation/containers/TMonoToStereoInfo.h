#pragma once

#include "framework/foundation/containers/TDynamicCollection.h"
#include "framework/foundation/core/CCharString.h"

#include <cstdint>

namespace Morvik {
namespace Audio {
namespace DSP {

// The infos of a mono filter shown for a stereo pair: the range first .. last
// is present twice, renamed " (L)" and " (R)"; the rest once. T needs
// GetName() (a C text or a CCharString) and SetName(const char*).
template <class T, class I, class TIVectorI = Containers::TIVector<I>>
class TMonoToStereoInfo : public CoreUtilities::TDynamicCollection<T, I, TIVectorI>
{
public:
    // Builds the collection from mono; last -1 means up to the last element.
    TMonoToStereoInfo(const Containers::TIConstVector<I>& mono, int first, int last) : m_first(first), m_last(last)
    {
        const int n = mono.GetCount();
        int end = last == -1 ? n - 1 : last;
        // A range outside the mono vector is clipped so nothing is read out of bounds.
        if (first < 0)
            first = 0;
        if (first > n)
            first = n;
        if (end > n - 1)
            end = n - 1;
        if (end < first - 1)
            end = first - 1;
        const int doubled = end - first + 1;
        this->m_elements.Resize(n + doubled, true);
        int out = 0;
        for (int i = 0; i < first; ++i)
            Copy(this->m_elements[out++], mono.GetAt(i), nullptr);
        for (int i = first; i <= end; ++i)
            Copy(this->m_elements[out++], mono.GetAt(i), " (L)");
        for (int i = first; i <= end; ++i)
            Copy(this->m_elements[out++], mono.GetAt(i), " (R)");
        for (int i = end + 1; i < n; ++i)
            Copy(this->m_elements[out++], mono.GetAt(i), nullptr);
    }

    // First index of the doubled range.
    int GetFirst() const { return m_first; }
    // Last index of the doubled range, -1 for the last element.
    int GetLast() const { return m_last; }

private:
    static const char* Text(const char* name) { return name; }
    static const char* Text(const Core::CCharString& name) { return name.GetString(); }

    // to = a copy of from, its name followed by suffix when there is one.
    static void Copy(T& to, const I& from, const char* suffix)
    {
        TMonoToStereoInfo::AssignElement(to, from);
        if (!suffix)
            return;
        Core::CCharString name(Text(to.GetName()));
        name.Append(suffix);
        to.SetName(name.GetString());
    }

    int32_t m_first;
    int32_t m_last;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
