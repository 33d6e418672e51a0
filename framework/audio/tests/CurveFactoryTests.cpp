/*
 * Checks the factories that hand copies of a filter's current curves to readers while the audio
 * side replaces them. Lock use and events write letters into one shared log, so a string such as
 * "LUc" proves both that they happened and in which order. Curves are constants, which lets a
 * single number identify the curve a factory holds. The remaining tests cover factories with no
 * lock, info or curve, the capture state, and what assignment carries over.
 */
#include "framework/audio/CConstMTCaptureCurveFactories.h"

#include "framework/datamodel/CCurveInfo.h"
#include "testsupport/datamodel/DataModelTestSupport.h"
#include "framework/math/CConstantFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Morvik::Audio::Plugin;
using Morvik::DataModel::Objects::CCurveInfo;
using Morvik::DataModel::Objects::IConstCurveInfo;
using Morvik::Math::CConstantFunction;
using Morvik::Math::IFunction;

namespace {

using DataModelTest::CRecorder;

// A lock that logs its use.
class CLoggingLock : public Morvik::Core::ILock
{
public:
    // Keeps a reference, so the log must outlive the lock; sharing it with the recorders is what
    // makes the order between locking and events visible.
    explicit CLoggingLock(std::string& log) : m_log(log) { }
    void Lock() override { m_log += "L"; }
    void Unlock() override { m_log += "U"; }

private:
    std::string& m_log;
};

// A filter's curve infos.
class CInfos : public Morvik::Containers::TIVector<IConstCurveInfo>
{
public:
    explicit CInfos(int count) : m_infos(count) { }
    int GetCount() const override { return static_cast<int>(m_infos.size()); }
    const IConstCurveInfo& GetAt(int index) const override { return m_infos[index]; }
    IConstCurveInfo& GetAt(int index) override { return m_infos[index]; }
    // Gives the concrete type, so a test can set a name or default before the factories are built
    // from the infos.
    CCurveInfo& Info(int index) { return m_infos[index]; }

private:
    std::vector<CCurveInfo> m_infos;
};

// A filter's current curves: constants 10, 20, ...
class CCurves : public Morvik::Containers::TIConstValueVector<const IFunction&>
{
public:
    explicit CCurves(int count)
    {
        // Curve i is the constant 10 x (i + 1), so a factory paired with the wrong curve returns a
        // wrong number.
        for (int i = 0; i < count; ++i)
            m_curves.emplace_back(new CConstantFunction(10.0f * (i + 1)));
    }
    int GetCount() const override { return static_cast<int>(m_curves.size()); }
    const IFunction& GetAt(int index) const override { return *m_curves[index]; }

private:
    std::vector<std::unique_ptr<IFunction>> m_curves;
};

// The caller owns the function CreateFunction returns, hence the unique_ptr. A null result becomes
// -1, which no test expects, so it can't pass for the 0 of an unset factory.
float Take(CMTCaptureCurveFactory& factory)
{
    std::unique_ptr<IFunction> copy(factory.CreateFunction());
    return copy ? copy->Evaluate(0.0f) : -1.0f;
}

TEST(CurveFactoryTest, OneFactoryPerCurveUnderTheOwnersLock)
{
    std::string log;
    CLoggingLock lock(log);
    CInfos infos(2);
    infos.Info(1).SetName("Spectrum");
    CCurves curves(2);
    CConstMTCaptureCurveFactories factories(infos, curves, &lock);
    EXPECT_EQ("", log); // filled before the lock was set
    ASSERT_EQ(2, factories.GetCount());
    EXPECT_STREQ("Spectrum", factories.GetAt(1).GetInfo().GetName());
    EXPECT_EQ(10.0f, Take(factories.GetFactory(0)));
    EXPECT_EQ(20.0f, Take(factories.GetFactory(1)));
    // One lock and unlock for each copy taken.
    EXPECT_EQ("LULU", log);

    // The audio side stores twice under its own hold of the lock, then announces.
    CMTCaptureCurveFactory& factory = factories.GetFactory(0);
    CRecorder changed(log, "c");
    factory.GetChangedEvents().AddListener(&changed.command);
    log.clear();
    factory.SetFunction(CConstantFunction(1.0f));
    factory.SetFunction(CConstantFunction(2.0f));
    // SetFunction neither locks nor announces: its caller must already hold the lock and call
    // NotifyChanged afterwards.
    EXPECT_EQ("", log);
    EXPECT_EQ(2.0f, Take(factory));
    factory.NotifyChanged();
    factory.SetValue(CConstantFunction(3.0f));
    // Taking the copy logs "LU" and NotifyChanged "c"; SetValue then does it all itself, "LUc". It
    // announces only after unlocking, so a listener can take the lock to fetch the new curve.
    EXPECT_EQ("LUcLUc", log);
    EXPECT_EQ(3.0f, Take(factory));
    // The recorder is declared after the factories and so is destroyed first; it has to be removed
    // before that.
    factory.GetChangedEvents().RemoveListener(&changed.command);
}

TEST(CurveFactoryTest, WithoutCurvesTheCollectionIsEmpty)
{
    CInfos infos(0);
    CCurves curves(0);
    CConstMTCaptureCurveFactories factories(infos, curves, nullptr);
    EXPECT_EQ(0, factories.GetCount());
}

TEST(CurveFactoryTest, FewerCurvesThanInfosGiveTheDefaultCurve)
{
    CInfos infos(2);
    // The second info has no curve to go with it, so its factory must fall back to a constant at
    // the default of the Y info, 7.
    infos.Info(1).GetYInfo().SetDefault(7.0f);
    CCurves curves(1);
    CConstMTCaptureCurveFactories factories(infos, curves, nullptr);
    EXPECT_EQ(10.0f, Take(factories.GetFactory(0)));
    EXPECT_EQ(7.0f, Take(factories.GetFactory(1)));
}

TEST(CurveFactoryTest, UnsetFactoryWorksWithoutLockOrInfo)
{
    CMTCaptureCurveFactory factory;
    EXPECT_STREQ("", factory.GetInfo().GetName());
    // An unset factory still creates a function, one that evaluates to 0, and not null.
    EXPECT_EQ(0.0f, Take(factory));
    factory.SetValue(CConstantFunction(4.0f));
    EXPECT_EQ(4.0f, Take(factory));
}

TEST(CurveFactoryTest, CaptureDoesNotNest)
{
    std::string log;
    CRecorder begun(log, "b");
    CRecorder ended(log, "e");
    CMTCaptureCurveFactory factory;
    factory.GetBeginCaptureEvent().AddListener(&begun.command);
    factory.GetEndCaptureEvent().AddListener(&ended.command);
    // Ending without a beginning fires nothing. The state is a flag, not a depth: the second begin
    // is ignored and the first end closes the capture, so five calls log just "be".
    factory.EndCapture();
    factory.BeginCapture();
    factory.BeginCapture();
    EXPECT_TRUE(factory.IsCapturing());
    factory.EndCapture();
    factory.EndCapture();
    EXPECT_EQ("be", log);
    factory.GetBeginCaptureEvent().RemoveListener(&begun.command);
    factory.GetEndCaptureEvent().RemoveListener(&ended.command);
}

TEST(CurveFactoryTest, AssignmentCopiesCurveInfoAndLockButNotListeners)
{
    std::string log;
    CLoggingLock lock(log);
    CCurveInfo info("Gain", nullptr);
    CMTCaptureCurveFactory source;
    source.SetInfo(&info);
    source.SetValue(CConstantFunction(5.0f));
    source.SetOwnerLock(&lock);
    // Capturing belongs to the source alone; the assignment below must not put the target into
    // that state.
    source.BeginCapture();

    CMTCaptureCurveFactory target;
    CRecorder changed(log, "c");
    target.GetChangedEvents().AddListener(&changed.command);
    target = source;
    EXPECT_FALSE(target.IsCapturing());
    EXPECT_STREQ("Gain", target.GetInfo().GetName());
    // Drops whatever the assignment itself logged, so the "LU" below comes from the copy taken and
    // proves that the target uses the source's lock.
    log.clear();
    EXPECT_EQ(5.0f, Take(target));
    EXPECT_EQ("LU", log);
    // The copy is the target's own.
    source.SetFunction(CConstantFunction(6.0f));
    // The source now holds 6; the target still giving 5 shows that the two don't share one
    // function.
    EXPECT_EQ(5.0f, Take(target));
    target.GetChangedEvents().RemoveListener(&changed.command);
}

} // namespace
