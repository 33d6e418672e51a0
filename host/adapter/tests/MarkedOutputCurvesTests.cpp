// The filter's curves reach their factories at the host's idle, never at the render, and the render never waits for
// the idle's copy.
#include "host/adapter/CMarkedOutputCurves.h"

#include "framework/audio/CAudioStream.h"
#include "framework/audio/CAudioStreams.h"
#include "framework/foundation/system/CCriticalSection.h"
#include "testsupport/audio/CClockTestFilter.h"
#include "testsupport/datamodel/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using AudioTestSupport::CClockTestFilter;
using MorvikExt::RTASPlugin::CMarkedOutputCurves;

namespace {

// The clock filter's curve with its factory, its readers' lock and the hand-over between them.
class MarkedOutputCurves : public ::testing::Test
{
protected:
    MarkedOutputCurves()
        : filter(CClockTestFilter::MakeInitialised())
        , factories(filter->GetCurveInfos(), filter->GetCurvesValues(), &readers)
        , marked(*filter, factories, readers)
    {
    }

    // A block of frames through the filter, then its outputs brought up to date as the render does.
    void RenderBlock(int frames)
    {
        std::unique_ptr<float[]> samples(new float[size_t(frames)]());
        Morvik::Audio::DSP::CAudioStream in, out;
        in.Set(samples.get(), frames);
        out.Set(samples.get(), frames);
        Morvik::Audio::DSP::CAudioStreams inputs(1, &in, false), outputs(1, &out, false);
        filter->Process(inputs, outputs, frames, nullptr);
        ASSERT_TRUE(marked.TryHold());
        filter->UpdateOutputs();
        marked.MarkAndRelease();
    }
    // The curve a reader of the factory gets, at x = 0.
    float Read()
    {
        std::unique_ptr<Morvik::Math::IFunction> curve(factories.GetFactory(0).CreateFunction());
        return curve->Evaluate(0.0f);
    }

    Morvik::System::CCriticalSection readers;
    std::unique_ptr<CClockTestFilter> filter;
    Morvik::Audio::Plugin::CConstMTCaptureCurveFactories factories;
    CMarkedOutputCurves marked;
    // The factory's listeners, as the editor's curve proxy is one.
    Morvik::SkinEngine::Testing::CEventCounter changes{factories.GetFactory(0).GetChangedEvents()};
};

} // namespace

TEST_F(MarkedOutputCurves, AFlaggedCurveReachesItsFactoryAtTheIdleOnce)
{
    RenderBlock(441);
    RenderBlock(441);
    EXPECT_EQ(0.0f, Read()) << "nothing before the idle";
    EXPECT_EQ(0, changes.count);
    marked.Publish();
    EXPECT_FLOAT_EQ(0.02f, Read()) << "the latest curve";
    EXPECT_EQ(1, changes.count);
    EXPECT_FALSE(filter->GetDirtyFlags().GetAt(0).IsDirty());
    marked.Publish();
    EXPECT_EQ(1, changes.count) << "nothing flagged since";
    RenderBlock(0);
    marked.Publish();
    EXPECT_EQ(1, changes.count) << "an unchanged curve is not flagged";
}

// The idle copies the curves while it holds them; a render meanwhile is refused at once, and holds them again when
// the idle is done. The readers' lock, held here, keeps the idle inside its copy.
TEST_F(MarkedOutputCurves, ARenderMeetingTheIdlesCopyIsRefusedWithoutWaiting)
{
    RenderBlock(441);
    readers.Lock();
    // An idle that meets the render holding the curves tries again, as the next idle would.
    std::atomic<bool> done(false);
    std::thread idle([&] {
        while (!done && changes.count == 0) {
            marked.Publish();
            std::this_thread::yield();
        }
    });
    bool refused = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!refused && std::chrono::steady_clock::now() < until) {
        refused = !marked.TryHold();
        if (!refused) {
            marked.MarkAndRelease();
            std::this_thread::yield();
        }
    }
    done = true;
    readers.Unlock();
    idle.join();
    ASSERT_TRUE(refused) << "waited 30 s for the idle to hold the curves";
    EXPECT_EQ(1, changes.count);
    EXPECT_TRUE(marked.TryHold()) << "the idle let them go";
    marked.MarkAndRelease();
}

// A filter without curves gives the idle nothing to copy: the render holds its (no) curves at every block and lets
// them go, and an idle between two blocks keeps it from none.
TEST(MarkedOutputCurvesOfNone, AFilterWithoutCurvesIsHeldAtEveryBlockAndLetGo)
{
    std::unique_ptr<AudioTestSupport::CTestFilter> filter(AudioTestSupport::CTestFilter::MakeInitialised());
    ASSERT_EQ(0, filter->GetCurvesValues().GetCount());
    Morvik::System::CCriticalSection readers;
    Morvik::Audio::Plugin::CConstMTCaptureCurveFactories factories(
        filter->GetCurveInfos(), filter->GetCurvesValues(), &readers);
    CMarkedOutputCurves marked(*filter, factories, readers);
    for (int block = 0; block < 4; ++block) {
        ASSERT_TRUE(marked.TryHold()) << "block " << block;
        filter->UpdateOutputs();
        marked.MarkAndRelease();
        if (block % 2)
            marked.Publish();
    }
}

// The output values the render marked with its curves go out at the idle that publishes those curves: an idle that
// finds the render holding them hands on neither, and the values go out once the curve is in its factory.
TEST_F(MarkedOutputCurves, TheValuesGoOutWithTheirCurvesOrNotAtAll)
{
    RenderBlock(441);
    // The render's next publication has begun.
    ASSERT_TRUE(marked.TryHold());
    int published = 0;
    float curveThen = -1.0f;
    const auto publishValues = [&] {
        ++published;
        curveThen = Read();
    };
    marked.Publish(publishValues);
    EXPECT_EQ(0, published) << "the values wait with their curve";
    EXPECT_EQ(0, changes.count);
    marked.MarkAndRelease();
    marked.Publish(publishValues);
    EXPECT_EQ(1, published);
    EXPECT_FLOAT_EQ(0.01f, curveThen) << "the curve was in its factory as the values went out";
    EXPECT_EQ(1, changes.count);
    // Nothing flagged since: the values still go out (the idle has them to hand on), the curve's listeners hear
    // nothing.
    marked.Publish(publishValues);
    EXPECT_EQ(2, published);
    EXPECT_EQ(1, changes.count);
}
