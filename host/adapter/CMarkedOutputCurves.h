#pragma once
// The filter's output curves as its render brings them up to date. The render changes them, and marks the output
// values that go with them, only while it holds them, and never waits for them: a render that finds the idle holding
// them brings the outputs up to date at a later block. It marks the curves the filter flagged. The host's idle,
// holding them in turn, copies each flagged curve into its factory under the readers' lock (the factories' own),
// publishes the output values marked with them, then tells the factories' listeners: the values and the curves of
// one publication go out at the same idle, never one without the other.
#include "framework/audio/CConstMTCaptureCurveFactories.h"
#include "framework/audio/IFilter.h"
#include "framework/foundation/core/ILock.h"

#include <atomic>
#include <vector>

namespace MorvikExt {
namespace RTASPlugin {

class CMarkedOutputCurves
{
public:
    // Over the filter's curves and one factory per curve; all outlive it, and readersLock is the factories' lock.
    CMarkedOutputCurves(Morvik::Audio::DSP::IFilter& filter,
        Morvik::Audio::Plugin::CConstMTCaptureCurveFactories& factories, Morvik::Core::ILock& readersLock);
    CMarkedOutputCurves(const CMarkedOutputCurves&) = delete;
    CMarkedOutputCurves& operator=(const CMarkedOutputCurves&) = delete;

    // On the render thread: whether the render now holds the curves, to bring the outputs (curves and values) up to
    // date; false while the idle copies them. A filter without curves is always held.
    bool TryHold();
    // On the render thread, holding them, once the output values are marked too: marks the curves the filter
    // flagged, then lets them go.
    void MarkAndRelease();
    // On another thread (the host's idle): every flagged curve goes to its factory, then publishValues() hands on
    // the output values (while the render cannot mark others), then the curves' listeners hear of them. An idle
    // that finds the render holding them leaves the curves and the values for the next.
    template <typename PublishValues>
    void Publish(PublishValues&& publishValues)
    {
        if (m_count <= 0) {
            publishValues();
            return;
        }
        if (!Hold(kIdle))
            return;
        CopyMarked();
        publishValues();
        Release();
        NotifyCopied();
    }
    // The same for a filter whose values are published elsewhere.
    void Publish()
    {
        Publish([] {});
    }

private:
    enum EHolder
    {
        kFree,
        kRender,
        kIdle
    };

    bool Hold(EHolder holder);
    void Release();
    // The idle's, holding them: the flagged curves into their factories, noted in m_copied.
    void CopyMarked();
    // The idle's, once it let them go: the listeners of the curves copied.
    void NotifyCopied();

    Morvik::Audio::DSP::IFilter& m_filter;
    Morvik::Audio::Plugin::CConstMTCaptureCurveFactories& m_factories;
    Morvik::Core::ILock& m_readersLock;
    const int m_count;
    std::atomic<int> m_holder{kFree};
    // Whether a curve may be flagged: an idle without the mark looks at nothing else.
    std::atomic<bool> m_marked{false};
    // The idle's: which curves it copied, to tell their listeners once the render may have them again.
    std::vector<char> m_copied;
};

} // namespace RTASPlugin
} // namespace MorvikExt
