/*
 * Loads small skin models from XML text and checks the objects that act over time: a parameter
 * animator that glides its target, a curve that records a parameter and a surface that records a
 * curve. The fixture installs a clock that stands still until a test moves it, builds the model
 * after that, then steps clock and model timer together, so sampled values can be worked out by
 * hand. Tests reach objects by id through typed lookups and read load failures from the message
 * log. Together they cover creation on request, refusals, gliding, sampling, disconnection, saved
 * state, element attributes and the memory limit of the recorders.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "testsupport/core/FormulaTexts.h"
#include "testsupport/skinmodel/ModelFactoryTestSupport.h"
#include "framework/datamodel/CCaptureParamAnimation.h"
#include "framework/datamodel/CCaptureSurfaceFromCurveOverTime.h"
#include "framework/datamodel/CCurveFromParamOverTime.h"
#include "framework/datamodel/CRecorderBudget.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "platform/clock/MonotonicClock.h"

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;
using DataModel::Objects::CCaptureParamAnimation;
using DataModel::Objects::CCaptureSurfaceFromCurveOverTime;
using DataModel::Objects::CCurveFromParamOverTime;

namespace {

// Closes the error list of a refused load. The tests expect it last, after the message that names
// the cause, or alone where the element gives no message of its own.
const char* const kFatal = "Fatal error: model parsing failed";

// An info's text, a cleared one (null) read as "".
std::string TextOf(const char* text)
{
    // Building a std::string from a null pointer is undefined, so null has to be caught before the
    // conversion.
    return text ? text : "";
}

// Models whose glides and recordings run on a clock that only the test moves:
// the objects over time stamp their samples and glides with it.
class ModelOverTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The unit is nanoseconds, as TickAfter multiplies milliseconds by 1000000, so each test
        // starts at 1000 seconds. The value is set before the source is installed, so a first
        // reading cannot see what an earlier test left behind.
        s_now = 1000000000000ull;
        Platform::SetMonotonicClockSource(&Now);
    }
    // Runs while the last loaded model still exists, since the fixture's members are destroyed
    // only after TearDown. The source is process-wide, so leaving it installed would hand this
    // frozen clock to whichever test runs next.
    void TearDown() override { Platform::SetMonotonicClockSource(nullptr); }

    // Loads a MODEL body (after the clock is installed: the recorders start
    // their clocks when they are built).
    SLoadedModel& Load(const std::string& body)
    {
        // The new model is built before the assignment destroys the old one. Pointers and
        // references taken from an earlier Load are dead afterwards, which is why the loops look
        // their objects up again in each round.
        m_loaded = std::make_unique<SLoadedModel>(body);
        return *m_loaded;
    }

    // Moves the clock on by ms and runs every timer once.
    void TickAfter(int ms)
    {
        // Widening before the multiplication keeps it in 64 bits: 3000 ms are 3000000000 ns, more
        // than a 32-bit int can hold. The clock has to move before the tick, or the timers would
        // stamp their work with the old time.
        s_now += uint64_t(ms) * 1000000u;
        // One call is one run however large the step, so TickAfter(1000) gives a recorder with a
        // 50 ms period one sample and not twenty. A Load must have come before, as m_loaded is
        // dereferenced without a check.
        m_loaded->timer.Tick();
    }

    // Looks an object up by id and by the interface asked for. An object that lacks the interface
    // gives null, which tests use to show that a recorder is not offered as a writable curve.
    template <class I>
    I* Find(const char* id)
    {
        return LookupModelObject<I>(m_loaded->model.GetObjects(), id, false);
    }

    ParamObject* Param(const char* id) { return Find<ParamObject>(id); }

    // A dynamic_cast of null is null, so a missing id and a plain parameter both answer null.
    // Tests use this to tell an animator from an ordinary parameter under the same id.
    CCaptureParamAnimation* Animator(const char* id) { return dynamic_cast<CCaptureParamAnimation*>(Param(id)); }

    // Goes through the read-only curve interface because a recorder cannot be found as a writable
    // CurveObject.
    CCurveFromParamOverTime* Recorder(const char* id)
    {
        return dynamic_cast<CCurveFromParamOverTime*>(Find<ConstCurveObject>(id));
    }

    // Like Recorder, it needs the read-only interface: a lookup as SurfaceObject finds nothing.
    CCaptureSurfaceFromCurveOverTime* SurfaceRecorder(const char* id)
    {
        return dynamic_cast<CCaptureSurfaceFromCurveOverTime*>(Find<ConstSurfaceObject>(id));
    }

    // Reads the messages of level 0, where the load failures are expected, in the order in which
    // they were logged.
    std::vector<std::string> Errors() const { return Messages(m_loaded->log, 0); }

private:
    // Static because the clock source is a plain function pointer with no room for an object, and
    // that forces the time itself to be static too.
    static uint64_t Now() { return s_now; }

    // Shared by all tests of the fixture, so a test relies on SetUp to put it back to the start.
    static uint64_t s_now;
    // Owns the model, its timer and its log. It stays null until the first Load of a test.
    std::unique_ptr<SLoadedModel> m_loaded;
};

uint64_t ModelOverTimeTest::s_now = 0;

// The common sources: "gain" defaults to 2 and reaches 10, and "shape" is a line whose slope is
// the gain. At x = 2 the shape gives 4 with the default gain and 6 once the gain is 3, the numbers
// that the surface tests expect.
const char* const kSources = "<PARAM id=\"gain\" max=\"10\" default=\"2\" name=\"Gain\" unit=\"dB\"/>"
                             "<FORMULA_CURVE id=\"shape\" formula=\"x*gain\"/>";

// The two recorders, opened on the id "o" over a source of kSources, with
// their own sampling periods.
const struct
{
    // Left open on purpose: the tests append attributes and close the element themselves.
    const char* element;
    // In milliseconds, the period that applies when the element has no usable refresh_time_ms.
    int period;
} kRecorders[] = {{"<CURVE_FROM_PARAM_OVER_TIME id=\"o\" param_id=\"gain\" ", 50},
    {"<SURFACE_FROM_CURVE_OVER_TIME id=\"o\" curve_id=\"shape\" ", 100}};

// An element that nothing asks for is skipped without an error. Merely being written down, being
// paused or having a period does not count as a request, nor does exposed="yes", since that is not
// the word "true".
TEST_F(ModelOverTimeTest, UnrequestedElementsSucceedAndCreateNothing)
{
    const char* elements[] = {
        "<PARAM_ANIMATOR id=\"anim\" param_id=\"gain\" refresh_time_ms=\"20\"/>",
        "<CURVE_FROM_PARAM_OVER_TIME id=\"rec\" param_id=\"gain\" paused=\"true\"/>",
        "<SURFACE_FROM_CURVE_OVER_TIME id=\"surf\" curve_id=\"shape\"/>",
        "<CURVE_FROM_PARAM_OVER_TIME id=\"rec\" param_id=\"gain\" persistent=\"false\" exposed=\"yes\"/>",
        // Its properties alone do not make the element.
        "<PARAM_ANIMATOR id=\"anim\" param_id=\"gain\"/><PERSISTENT_PARAMS param_ids=\"anim.enabled\"/>",
        "<CURVE_FROM_PARAM_OVER_TIME id=\"rec\" param_id=\"gain\"/><PERSISTENT_PARAMS param_ids=\"rec.paused\"/>",
    };
    for (const char* element : elements) {
        SLoadedModel& loaded = Load(std::string(kSources) + element);
        EXPECT_TRUE(loaded.loaded) << element;
        EXPECT_TRUE(Errors().empty()) << element;
        // All ids are looked up for each element, including ids it never declares, so one list
        // serves every case. The two property ids show that a request for a property alone
        // publishes nothing either.
        for (const char* id : {"anim", "rec", "surf", "anim.enabled", "rec.paused"})
            EXPECT_EQ(nullptr, loaded.model.GetObjects().Find(id)) << element << " " << id;
        // A leftover timer would reveal an object that was built and then merely kept out of the
        // dictionary.
        EXPECT_EQ(0, loaded.timer.Count()) << element;
    }
}

// Each case makes one kind of request: persistent, exposed, the end of a link, an entry in a list
// of persistent or exposed ids, or a request for an info that belongs to the object.
TEST_F(ModelOverTimeTest, RequestedElementsAreCreatedOnTheModelTimer)
{
    const struct
    {
        const char* body;
        const char* id;
        // False where only an info was asked for. The object then works behind that info and has
        // its timer, yet its own id is not published.
        bool inDictionary;
        // Being in the dictionary does not imply this: a persistent or linked object is found by
        // id but is not among the exposed ones.
        bool exposed;
        // The info that the case asks for by its own id, or null where the object itself is
        // requested.
        const char* subObject;
    } cases[] = {
        {"<PARAM_ANIMATOR id=\"anim\" param_id=\"gain\" persistent=\"true\"/>", "anim", true, false, nullptr},
        {"<PARAM_ANIMATOR id=\"anim\" param_id=\"gain\" exposed=\"true\"/>", "anim", true, true, nullptr},
        {"<PARAM id=\"knob\"/><PARAM_LINK from=\"knob\" to=\"anim\"/><PARAM_ANIMATOR id=\"anim\" param_id=\"gain\"/>",
            "anim", true, false, nullptr},
        {"<PARAM_ANIMATOR id=\"anim\" param_id=\"gain\"/><PERSISTENT_PARAMS param_ids=\"anim.info\"/>", "anim", false,
            false, "anim.info"},
        {"<CURVE_FROM_PARAM_OVER_TIME id=\"rec\" param_id=\"gain\" exposed=\"true\"/>", "rec", true, true, nullptr},
        {"<CURVE_FROM_PARAM_OVER_TIME id=\"rec\" param_id=\"gain\" persistent=\"true\"/>", "rec", true, false, nullptr},
        {"<CURVE id=\"copy\"/><CURVE_LINK from=\"rec\" to=\"copy\"/>"
         "<CURVE_FROM_PARAM_OVER_TIME id=\"rec\" param_id=\"gain\"/>",
            "rec", true, false, nullptr},
        {"<CURVE_FROM_PARAM_OVER_TIME id=\"rec\" param_id=\"gain\"/><EXPOSED_OBJECTS object_ids=\"rec.x_info\"/>",
            "rec", false, false, "rec.x_info"},
        {"<SURFACE_FROM_CURVE_OVER_TIME id=\"surf\" curve_id=\"shape\" exposed=\"true\"/>", "surf", true, true,
            nullptr},
        {"<SURFACE_FROM_CURVE_OVER_TIME id=\"surf\" curve_id=\"shape\"/><PERSISTENT_PARAMS param_ids=\"surf\"/>",
            "surf", true, false, nullptr},
        {"<SURFACE_FROM_CURVE_OVER_TIME id=\"surf\" curve_id=\"shape\"/>"
         "<EXPOSED_OBJECTS object_ids=\"surf.z_info\"/>",
            "surf", false, false, "surf.z_info"},
    };
    for (const auto& c : cases) {
        SLoadedModel& loaded = Load(std::string(kSources) + c.body);
        EXPECT_TRUE(loaded.loaded) << c.body;
        EXPECT_TRUE(Errors().empty()) << c.body;
        // Messages of level 1 must be absent as well, so a request has to succeed without a
        // complaint of either level.
        EXPECT_TRUE(Messages(loaded.log, 1).empty()) << c.body;
        EXPECT_EQ(c.inDictionary, loaded.model.GetObjects().Find(c.id) != nullptr) << c.body;
        EXPECT_EQ(c.exposed, loaded.model.GetExposedObjects().Find(c.id) != nullptr) << c.body;
        if (c.subObject) {
            EXPECT_NE(nullptr, loaded.model.GetObjects().Find(c.subObject)) << c.body;
        }
        // Properties are published one by one on request, so asking for the object or for its info
        // must not bring them along.
        for (const char* property : {".paused", ".refresh_time_ms", ".enabled"})
            EXPECT_EQ(nullptr, loaded.model.GetObjects().Find((std::string(c.id) + property).c_str())) << c.body;
        // One timer each: the glide's tick or the recorder's sampling.
        EXPECT_EQ(1, loaded.timer.Count()) << c.body;
    }
    // The cases above check only presence by id. This load puts the three kinds side by side and
    // checks their actual classes.
    SLoadedModel& loaded = Load(std::string(kSources)
        + "<PARAM_ANIMATOR id=\"anim\" param_id=\"gain\" exposed=\"true\"/>"
          "<CURVE_FROM_PARAM_OVER_TIME id=\"rec\" param_id=\"gain\" exposed=\"true\"/>"
          "<SURFACE_FROM_CURVE_OVER_TIME id=\"surf\" curve_id=\"shape\" exposed=\"true\"/>");
    EXPECT_NE(nullptr, Animator("anim"));
    EXPECT_NE(nullptr, Recorder("rec"));
    EXPECT_NE(nullptr, SurfaceRecorder("surf"));
    // Recorders are sources of data only, so lookups for writable interfaces must fail although
    // the same ids are found through the read-only ones.
    EXPECT_EQ(nullptr, Find<CurveObject>("rec"));
    EXPECT_EQ(nullptr, Find<SurfaceObject>("surf"));
    EXPECT_EQ(3, loaded.timer.Count());
}

// An animator reports its "id field is empty" message for a missing or empty param_id too. A curve
// recorder does so only for its own id: an empty param_id is reported there as an unknown
// identifier, which the test of unsuitable sources covers.
TEST_F(ModelOverTimeTest, MissingIdsAreRefusedWordForWord)
{
    const struct
    {
        const char* element;
        // Null where the closing fatal line is expected to be the whole error list.
        const char* message;
    } cases[] = {
        {"<PARAM_ANIMATOR param_id=\"gain\" exposed=\"true\"/>",
            "Cannot create parameter animator, id field is empty."},
        {"<PARAM_ANIMATOR id=\"\" param_id=\"gain\" exposed=\"true\"/>",
            "Cannot create parameter animator, id field is empty."},
        {"<PARAM_ANIMATOR id=\"anim\" exposed=\"true\"/>", "Cannot create parameter animator, id field is empty."},
        {"<PARAM_ANIMATOR id=\"anim\" param_id=\"\" exposed=\"true\"/>",
            "Cannot create parameter animator, id field is empty."},
        {"<CURVE_FROM_PARAM_OVER_TIME param_id=\"gain\" exposed=\"true\"/>", "Cannot create curve, id field is empty."},
        {"<CURVE_FROM_PARAM_OVER_TIME id=\"\" param_id=\"gain\" exposed=\"true\"/>",
            "Cannot create curve, id field is empty."},
        // The surface recorder refuses without a message of its own.
        {"<SURFACE_FROM_CURVE_OVER_TIME curve_id=\"shape\" exposed=\"true\"/>", nullptr},
        {"<SURFACE_FROM_CURVE_OVER_TIME id=\"\" curve_id=\"shape\" exposed=\"true\"/>", nullptr},
    };
    for (const auto& c : cases) {
        SLoadedModel& loaded = Load(std::string(kSources) + c.element);
        EXPECT_FALSE(loaded.loaded) << c.element;
        std::vector<std::string> expected = {kFatal};
        // The specific message goes in front because the cause is logged before the load as a
        // whole gives up.
        if (c.message)
            expected.insert(expected.begin(), c.message);
        EXPECT_EQ(expected, Errors()) << c.element;
        // The refusal must not leave a timer behind that has no object to serve.
        EXPECT_EQ(0, loaded.timer.Count()) << c.element;
    }
}

// The elements reuse the id "gain", which a plain parameter already holds. The load has to fail,
// the parameter has to survive, and the refused object must leave no timer running.
TEST_F(ModelOverTimeTest, TakenIdsAreRefusedAndTheRefusedObjectIsReleased)
{
    const char* elements[] = {
        "<PARAM_ANIMATOR id=\"gain\" param_id=\"gain\" exposed=\"true\"/>",
        "<CURVE_FROM_PARAM_OVER_TIME id=\"gain\" param_id=\"gain\" exposed=\"true\"/>",
        "<SURFACE_FROM_CURVE_OVER_TIME id=\"gain\" curve_id=\"shape\" exposed=\"true\"/>",
        // Its property is published over the refused recorder before the refusal.
        "<CURVE_FROM_PARAM_OVER_TIME id=\"gain\" param_id=\"gain\" exposed=\"true\"/>"
        "<PERSISTENT_PARAMS param_ids=\"gain.refresh_time_ms\"/>",
    };
    for (const char* element : elements) {
        SLoadedModel& loaded = Load(std::string(kSources) + "<PARAM_LINK from=\"gain\" to=\"gain\"/>" + element);
        EXPECT_FALSE(loaded.loaded) << element;
        // Only the first and the last message are compared, so further messages between them do
        // not matter.
        const auto errors = Errors();
        ASSERT_FALSE(errors.empty()) << element;
        EXPECT_EQ("'gain' : this object identifier already exists, use another identifier.", errors[0]) << element;
        EXPECT_EQ(kFatal, errors.back()) << element;
        // The first "gain" stays what it was.
        ASSERT_NE(nullptr, Param("gain")) << element;
        // Param alone cannot tell the two apart, since an animator is a parameter as well. The
        // failed cast proves that the id was not taken over.
        EXPECT_EQ(nullptr, Animator("gain")) << element;
        // Gives a timer left by the refused object a chance to fire. If one were still registered
        // for a destroyed object, this tick would run into it.
        TickAfter(100);
        // The objects are detached from one another first and destroyed second. The count then
        // shows that the teardown of a half-loaded model gives back its timers.
        loaded.model.Disconnect();
        loaded.model.Clear();
        EXPECT_EQ(0, loaded.timer.Count()) << element;
    }
}

// A source that is missing or of the wrong kind makes the load fail, but the object is created all
// the same and keeps its placeholder. An animator needs a source it can write to, which is why it
// refuses the formula parameter "double".
TEST_F(ModelOverTimeTest, UnsuitableSourcesAreReportedAndThePlaceholderStays)
{
    const struct
    {
        const char* element;
        const char* message;
    } cases[] = {
        {"<PARAM_ANIMATOR id=\"o\" param_id=\"nothing\" exposed=\"true\"/>",
            "nothing: Unknown identifier (object does not exist)."},
        {"<PARAM_ANIMATOR id=\"o\" param_id=\"text\" exposed=\"true\"/>",
            "text: Unknown parameter identifier (wrong object type)."},
        {"<PARAM_ANIMATOR id=\"o\" param_id=\"double\" exposed=\"true\"/>",
            "double: Unknown parameter identifier (wrong object type)."},
        {"<CURVE_FROM_PARAM_OVER_TIME id=\"o\" param_id=\"nothing\" exposed=\"true\"/>",
            "nothing: Unknown identifier (object does not exist)."},
        {"<CURVE_FROM_PARAM_OVER_TIME id=\"o\" param_id=\"text\" exposed=\"true\"/>",
            "text: Unknown read only parameter identifier (wrong object type)."},
        {"<CURVE_FROM_PARAM_OVER_TIME id=\"o\" param_id=\"\" exposed=\"true\"/>",
            ": Unknown identifier (object does not exist)."},
        {"<SURFACE_FROM_CURVE_OVER_TIME id=\"o\" curve_id=\"nothing\" exposed=\"true\"/>",
            "nothing: Unknown identifier (object does not exist)."},
        {"<SURFACE_FROM_CURVE_OVER_TIME id=\"o\" curve_id=\"gain\" exposed=\"true\"/>",
            "gain: Unknown read only curve identifier (wrong object type)."},
    };
    for (const auto& c : cases) {
        SLoadedModel& loaded = Load(std::string(kSources)
            + "<STRING id=\"text\" exposed=\"true\"/><FORMULA_PARAM id=\"double\" formula=\"gain*2\"/>" + c.element);
        EXPECT_FALSE(loaded.loaded) << c.element;
        EXPECT_EQ((std::vector<std::string>{c.message, kFatal}), Errors()) << c.element;
        // The case does not say which kind it builds, so the lookup decides. If nothing was
        // created under "o", control reaches the last branch, where the assertion stops the test.
        if (CCaptureParamAnimation* animator = Animator("o")) {
            // Unconnected: its writes stay its own.
            EXPECT_EQ(0.0f, animator->GetInfo().GetMax()) << c.element;
            animator->SetValue(5.0f);
            // 1000 ms are four times the animator's own duration of 250 ms, so a glide that had
            // wrongly started would have arrived by now.
            TickAfter(1000);
            EXPECT_EQ(2.0f, Param("gain")->GetValue()) << c.element;
        } else if (CCurveFromParamOverTime* curve = Recorder("o")) {
            EXPECT_STREQ("?", curve->GetInfo().GetYInfo().GetName()) << c.element;
        } else {
            CCaptureSurfaceFromCurveOverTime* surface = SurfaceRecorder("o");
            ASSERT_NE(nullptr, surface) << c.element;
            EXPECT_STREQ("?", surface->GetInfo().GetZInfo().GetName()) << c.element;
        }
    }
}

// Leaving the source id out is not the same as giving an empty or unknown one: the load reports no
// error, and the recorder simply has nothing to record.
TEST_F(ModelOverTimeTest, RecordersWithoutSourceIdKeepTheirPlaceholder)
{
    Load("<CURVE_FROM_PARAM_OVER_TIME id=\"rec\" exposed=\"true\"/>"
         "<SURFACE_FROM_CURVE_OVER_TIME id=\"surf\" exposed=\"true\"/>");
    EXPECT_TRUE(Errors().empty());
    ASSERT_NE(nullptr, Recorder("rec"));
    ASSERT_NE(nullptr, SurfaceRecorder("surf"));
    EXPECT_STREQ("Parameter not found", Recorder("rec")->GetInfo().GetYInfo().GetComment());
    EXPECT_STREQ("?", SurfaceRecorder("surf")->GetInfo().GetZInfo().GetName());
    // A tick without a source has to be harmless, and the value stays at 0 afterwards.
    TickAfter(100);
    EXPECT_EQ(0.0f, Recorder("rec")->GetValue().Evaluate(0.0f));
}

// A write to the animator sets a target, and the timer then moves the parameter towards it in
// proportion to the time passed. A negative duration counts as none given and falls back to 250
// ms, while 0 is a valid choice that writes at once.
TEST_F(ModelOverTimeTest, AnimatorGlidesItsParameterOverTheDuration)
{
    const struct
    {
        const char* attributes;
        // In milliseconds. A 0 here means that the write arrives without a tick, which also holds
        // for a disabled animator whatever its duration_ms says.
        int duration;
    } cases[] = {
        {"", 250},
        {"duration_ms=\"-1\"", 250},
        {"duration_ms=\"1000\"", 1000},
        {"duration_ms=\"40\"", 40},
        {"duration_ms=\"0\"", 0},
        {"duration_ms=\"1000\" enabled=\"false\"", 0},
    };
    for (const auto& c : cases) {
        Load(std::string(kSources) + "<PARAM_ANIMATOR id=\"anim\" param_id=\"gain\" exposed=\"true\" " + c.attributes
            + "/>");
        CCaptureParamAnimation* animator = Animator("anim");
        ParamObject* gain = Param("gain");
        ASSERT_NE(nullptr, animator) << c.attributes;
        // Before the first write the animator already shows its parameter's value, here the
        // default of "gain".
        EXPECT_EQ(2.0f, animator->GetValue()) << c.attributes;
        animator->SetValue(10.0f);
        if (c.duration == 0) {
            EXPECT_EQ(10.0f, gain->GetValue()) << c.attributes;
            continue;
        }
        // The write itself moves nothing yet; only a tick does.
        EXPECT_EQ(2.0f, gain->GetValue()) << c.attributes;
        // A straight line from 2 to 10 over the duration.
        const int step = c.duration / 4;
        TickAfter(step);
        EXPECT_FLOAT_EQ(2.0f + 8.0f * float(step) / float(c.duration), gain->GetValue()) << c.attributes;
        TickAfter(step);
        EXPECT_FLOAT_EQ(2.0f + 16.0f * float(step) / float(c.duration), gain->GetValue()) << c.attributes;
        // Deliberately overshoots: with 250 ms the total is 62 + 62 + 250 = 374 ms. The glide has
        // to stop at its target and not run on along the line.
        TickAfter(c.duration);
        EXPECT_EQ(10.0f, gain->GetValue()) << c.attributes;
        EXPECT_EQ(10.0f, animator->GetValue()) << c.attributes;
    }
}

// Covers both directions: a change of the parameter shows in the animator, and a write to the
// animator, directly or through a link, glides the parameter. The link is also the only thing here
// that asks for the animator.
TEST_F(ModelOverTimeTest, AnimatorFollowsItsParameterAndItsLinks)
{
    Load(std::string(kSources)
        + "<PARAM id=\"knob\" max=\"10\"/><PARAM_LINK from=\"knob\" to=\"anim\"/>"
          "<PARAM_ANIMATOR id=\"anim\" param_id=\"gain\"/>");
    CCaptureParamAnimation* animator = Animator("anim");
    ASSERT_NE(nullptr, animator);
    // Range and name come from the target, so whatever is linked to the animator sees the limits
    // of "gain".
    EXPECT_EQ(10.0f, animator->GetInfo().GetMax());
    EXPECT_STREQ("Gain", animator->GetInfo().GetName());
    // A change made elsewhere is followed at once, without a glide.
    Param("gain")->SetValue(3.0f);
    EXPECT_EQ(3.0f, animator->GetValue());
    // A write through the link glides; values beyond the range stop at its end.
    Param("knob")->SetValue(8.0f);
    // The animator answers with its target at once, while the parameter still stands at the start
    // of the glide. Reading one for the other gives the wrong value until the glide ends.
    EXPECT_EQ(8.0f, animator->GetValue());
    EXPECT_EQ(3.0f, Param("gain")->GetValue());
    // Half of the default 250 ms: 3 + (8 - 3) * 125 / 250 = 5.5.
    TickAfter(125);
    EXPECT_FLOAT_EQ(5.5f, Param("gain")->GetValue());
    TickAfter(125);
    EXPECT_EQ(8.0f, Param("gain")->GetValue());
    animator->SetValue(50.0f);
    TickAfter(250);
    EXPECT_EQ(10.0f, Param("gain")->GetValue());
}

// Disconnecting cuts the objects from their sources but destroys nothing: they can still be found
// and read, yet no longer write or sample. Clear is what removes them and their timers.
TEST_F(ModelOverTimeTest, ModelDisconnectDetachesEveryObjectOverTime)
{
    SLoadedModel& loaded = Load(std::string(kSources)
        + "<PARAM_ANIMATOR id=\"anim\" param_id=\"gain\" exposed=\"true\"/>"
          "<CURVE_FROM_PARAM_OVER_TIME id=\"rec\" param_id=\"gain\" exposed=\"true\"/>"
          "<SURFACE_FROM_CURVE_OVER_TIME id=\"surf\" curve_id=\"shape\" exposed=\"true\"/>");
    ASSERT_TRUE(loaded.loaded);
    // Puts one sample into both recorders, so there is something that has to outlive the
    // disconnection.
    TickAfter(100);
    {
        // The counters start after that sample, so they see only what the disconnection and later
        // ticks cause. Their scope ends before Clear, as they are attached to events of the
        // recorders.
        CEventCounter curveSamples(Recorder("rec")->GetValueChangedEvents());
        CEventCounter surfaceSamples(SurfaceRecorder("surf")->GetValueChangedEvents());
        loaded.model.Disconnect();
        // A write that would have glided the gain towards 9. The tick of 1000 ms shows that it no
        // longer reaches the parameter.
        Animator("anim")->SetValue(9.0f);
        TickAfter(1000);
        EXPECT_EQ(2.0f, Param("gain")->GetValue());
        EXPECT_EQ(0, curveSamples.count);
        EXPECT_EQ(1, surfaceSamples.count) << "the one notification of its own disconnection";
    }
    // The recordings made before stay.
    EXPECT_EQ(2.0f, Recorder("rec")->GetValue().Evaluate(0.0f));
    // The shape sampled with a gain of 2, read at x = 2: 2 * 2 = 4.
    EXPECT_FLOAT_EQ(4.0f, SurfaceRecorder("surf")->GetValue().Evaluate(0.0f, 2.0f));
    loaded.model.Clear();
    EXPECT_EQ(0, loaded.timer.Count());
}

// Chains two recorders, so the surface has time on two axes: its first argument is the age of the
// sampled shape, its second the position on the curve's own time axis.
TEST_F(ModelOverTimeTest, SurfaceRecordsACurveRecordedOverTime)
{
    // Declared in the order of the data: the curve takes its parameter's axis
    // before the surface copies it, and samples first on every tick.
    Load("<PARAM id=\"gain\" max=\"10\" default=\"2\" name=\"Gain\"/>"
         "<CURVE_FROM_PARAM_OVER_TIME id=\"rec\" param_id=\"gain\"/>"
         "<SURFACE_FROM_CURVE_OVER_TIME id=\"surf\" curve_id=\"rec\" exposed=\"true\"/>");
    ASSERT_NE(nullptr, SurfaceRecorder("surf"));
    ASSERT_NE(nullptr, Recorder("rec"));
    // The surface puts its own time on x and moves the curve's axes up by one: the curve's x
    // becomes y and the curve's y becomes z.
    EXPECT_STREQ("Gain", SurfaceRecorder("surf")->GetInfo().GetZInfo().GetName());
    EXPECT_STREQ("time", SurfaceRecorder("surf")->GetInfo().GetYInfo().GetName());
    const Math::IBinaryFunction& history = SurfaceRecorder("surf")->GetValue();
    // One sample per value at 100 ms intervals, so 5 was the newest value when the last but one
    // shape was taken.
    for (float value : {3.0f, 5.0f, 7.0f}) {
        Param("gain")->SetValue(value);
        TickAfter(100);
    }
    // The newest shape holds the gain's last values, older ones lack the latest.
    EXPECT_EQ(7.0f, history.Evaluate(0.0f, 0.0f));
    EXPECT_NEAR(5.0f, history.Evaluate(-0.1f, 0.0f), 1e-4f);
}

// Whichever recorder is declared first, the surface must end up with the real axes and not with
// the placeholder the curve has before it is connected. Only the sampled data depend on the order.
TEST_F(ModelOverTimeTest, SurfaceTakesTheRecordedCurvesAxesInEitherOrder)
{
    const std::string gain = "<PARAM id=\"gain\" min=\"-4\" max=\"10\" default=\"2\" name=\"Gain\" unit=\"dB\"/>";
    const std::string curve = "<CURVE_FROM_PARAM_OVER_TIME id=\"rec\" param_id=\"gain\" duration_ms=\"2000\"/>";
    const std::string surface = "<SURFACE_FROM_CURVE_OVER_TIME id=\"surf\" curve_id=\"rec\" exposed=\"true\"/>";
    const struct
    {
        const char* name;
        std::string model;
        // The surface's timer runs before the curve's, so it reads the curve
        // as it stood one tick before.
        bool lagging;
    } orders[] = {{"curve first", gain + curve + surface, false}, {"surface first", gain + surface + curve, true}};
    for (const auto& order : orders) {
        Load(order.model);
        CCaptureSurfaceFromCurveOverTime* recorder = SurfaceRecorder("surf");
        ASSERT_NE(nullptr, recorder) << order.name;
        const auto& info = recorder->GetInfo();
        EXPECT_STREQ("Gain", info.GetZInfo().GetName()) << order.name;
        EXPECT_STREQ("dB", TextOf(info.GetZInfo().GetUnit()).c_str()) << order.name;
        EXPECT_EQ(-4.0f, info.GetZInfo().GetMin()) << order.name;
        EXPECT_EQ(10.0f, info.GetZInfo().GetMax()) << order.name;
        EXPECT_STREQ("time", info.GetYInfo().GetName()) << order.name;
        // duration_ms="2000" on the curve makes its time axis start at -2 seconds, and the surface
        // takes that over as its y axis.
        EXPECT_EQ(-2.0f, info.GetYInfo().GetMin()) << order.name;
        // Nothing recorded yet: the gain's default level.
        const Math::IBinaryFunction& history = recorder->GetValue();
        EXPECT_EQ(2.0f, history.Evaluate(0.0f, 0.0f)) << order.name;
        // The ticks give the curve 5, 5 and 7. On the third one a surface that runs first still
        // finds the second sample as the newest and reads 5, while one that runs after the curve
        // reads 7.
        Param("gain")->SetValue(5.0f);
        TickAfter(100);
        TickAfter(100);
        Param("gain")->SetValue(7.0f);
        TickAfter(100);
        EXPECT_EQ(order.lagging ? 5.0f : 7.0f, history.Evaluate(0.0f, 0.0f)) << order.name;
    }
}

// Each item has its own animator, curve and surface, bound to one another through the item's id.
// Shrinking the collection must take the dropped items' timers along and leave the remaining item
// working.
TEST_F(ModelOverTimeTest, ObjectsOverTimeInCollectionItemsGoWithTheirItem)
{
    SLoadedModel& loaded = Load("<COLLECTION id=\"v\" count=\"3\" persistent=\"true\">"
                                "<PARAM id=\"$item_id$.gain\" max=\"10\" default=\"1\"/>"
                                "<PARAM_ANIMATOR id=\"$item_id$.anim\" param_id=\"$item_id$.gain\" exposed=\"true\"/>"
                                "<CURVE_FROM_PARAM_OVER_TIME id=\"$item_id$.rec\" param_id=\"$item_id$.gain\"/>"
                                "<SURFACE_FROM_CURVE_OVER_TIME id=\"$item_id$.surf\" curve_id=\"$item_id$.rec\" "
                                "exposed=\"true\"/>"
                                "</COLLECTION>");
    ASSERT_TRUE(loaded.loaded) << (Errors().empty() ? "" : Errors()[0]);
    ASSERT_NE(nullptr, Animator("v[2].anim"));
    ASSERT_NE(nullptr, Recorder("v[2].rec"));
    ASSERT_NE(nullptr, SurfaceRecorder("v[2].surf"));
    // Three items with three timers each.
    EXPECT_EQ(9, loaded.timer.Count());
    // Starts a glide from 1 to 9, which after 125 of 250 ms stands at 5. The item is then removed
    // while the glide is still running, the hardest moment to let go of it.
    Animator("v[2].anim")->SetValue(9.0f);
    TickAfter(125);
    EXPECT_FLOAT_EQ(5.0f, Param("v[2].gain")->GetValue());
    FindCollection(loaded.model.GetObjects(), "v", true)->SetCount(1);
    EXPECT_EQ(nullptr, loaded.model.GetObjects().Find("v[2].rec"));
    // Only v[0] is left, with one timer for each of its three objects.
    EXPECT_EQ(3, loaded.timer.Count());
    // Would reach a timer that had outlived its item. The glide on v[0] afterwards shows that the
    // survivor was not disturbed.
    TickAfter(125);
    ASSERT_NE(nullptr, Animator("v[0].anim"));
    Animator("v[0].anim")->SetValue(3.0f);
    TickAfter(250);
    EXPECT_EQ(3.0f, Param("v[0].gain")->GetValue());
}

// The animator saves its target and, when restored, glides there again. The recorders may be
// marked persistent as well, but as read-only objects they add nothing to the saved text.
TEST_F(ModelOverTimeTest, PersistentObjectsOverTimeGoThroughTheState)
{
    SLoadedModel& loaded = Load(std::string(kSources)
        + "<PARAM_ANIMATOR id=\"anim\" param_id=\"gain\" persistent=\"true\"/>"
          "<CURVE_FROM_PARAM_OVER_TIME id=\"rec\" param_id=\"gain\" persistent=\"true\"/>"
          "<SURFACE_FROM_CURVE_OVER_TIME id=\"surf\" curve_id=\"shape\" persistent=\"true\"/>");
    ASSERT_TRUE(loaded.loaded);
    Animator("anim")->SetValue(6.0f);
    // Together the two ticks make 400 ms, past the default 250 ms, so the glide to 6 has ended
    // before the state is saved.
    TickAfter(100);
    TickAfter(300);
    Serialization::CXmlDataObject saved("Root", 0);
    ASSERT_TRUE(loaded.model.Serialize(saved));
    char* text = nullptr;
    ASSERT_TRUE(saved.SaveToString(text));
    const std::string xml = text;
    // SaveToString hands over an array that the caller has to release with delete[], hence the
    // copy into a std::string first.
    delete[] text;
    // The recorders are read-only: nothing of theirs is saved.
    EXPECT_EQ(std::string::npos, xml.find("<name>rec</name>"));
    EXPECT_EQ(std::string::npos, xml.find("<name>surf</name>"));
    // Moves the value away from the saved one; without this the checks after the restore would
    // pass even if nothing had been restored.
    Animator("anim")->SetValue(1.0f);
    TickAfter(300);
    EXPECT_EQ(1.0f, Param("gain")->GetValue());
    Serialization::CXmlDataObject restored("Root", 0);
    ASSERT_TRUE(
        restored.LoadFromString(xml.c_str(), static_cast<int>(xml.size()), Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_TRUE(loaded.model.DeSerialize(restored));
    // The animator shows the restored target immediately, but the parameter gets there by a glide,
    // so it is checked only after another 300 ms.
    EXPECT_EQ(6.0f, Animator("anim")->GetValue());
    TickAfter(300);
    EXPECT_EQ(6.0f, Param("gain")->GetValue());
}

// Builds its model by hand, because the fixture's Load always comes with a timer. TickAfter must
// not be used here, as no model is loaded into the fixture.
TEST_F(ModelOverTimeTest, WithoutATimerTheElementsAreRefused)
{
    const char* elements[] = {
        "<PARAM_ANIMATOR id=\"o\" param_id=\"gain\" exposed=\"true\"/>",
        "<CURVE_FROM_PARAM_OVER_TIME id=\"o\" param_id=\"gain\" exposed=\"true\"/>",
        "<SURFACE_FROM_CURVE_OVER_TIME id=\"o\" curve_id=\"shape\" exposed=\"true\"/>",
    };
    for (const char* element : elements) {
        CoreUtilities::CMemMessageLog log;
        CSkinModel model(nullptr, nullptr, &log);
        const std::string path
            = WriteModelFile("untimed.model", std::string("<MODEL>") + kSources + element + "</MODEL>");
        EXPECT_FALSE(LoadModelFile(path.c_str(), &model, &log, Core::CStopCheck::ReadWhole())) << element;
        EXPECT_EQ(nullptr, model.GetObjects().Find("o")) << element;
        // Only the closing line is compared, which leaves open what is logged before it.
        EXPECT_EQ(kFatal, Messages(log, 0).back()) << element;
    }
}

// The animator names itself as its parameter. A write must neither recurse nor start a glide, and
// the value stays at 0 even after a tick far beyond the default duration.
TEST_F(ModelOverTimeTest, AnimatorFollowingItselfStaysStill)
{
    Load("<PARAM_ANIMATOR id=\"anim\" param_id=\"anim\" exposed=\"true\"/>");
    CCaptureParamAnimation* animator = Animator("anim");
    ASSERT_NE(nullptr, animator);
    animator->SetValue(1.0f);
    TickAfter(1000);
    EXPECT_EQ(0.0f, animator->GetValue());
}

// Unusable periods such as 0 or "abc" fall back to 50 ms. Only the word "false" disables the
// animator, so "no" leaves it enabled.
TEST_F(ModelOverTimeTest, AnimatorRefreshAndEnabledComeFromTheElement)
{
    const struct
    {
        const char* attributes;
        int period;
        bool enabled;
    } cases[] = {
        {"", 50, true},
        {"refresh_time_ms=\"20\"", 20, true},
        {"refresh_time_ms=\"0\"", 50, true},
        {"refresh_time_ms=\"abc\"", 50, true},
        {"enabled=\"false\"", 50, false},
        {"enabled=\"no\"", 50, true},
    };
    for (const auto& c : cases) {
        SLoadedModel& loaded = Load(std::string(kSources) + "<PARAM_ANIMATOR id=\"anim\" param_id=\"gain\" "
            + c.attributes + " exposed=\"true\"/><PERSISTENT_PARAMS param_ids=\"anim.refresh_time_ms;anim.enabled\"/>");
        ASSERT_NE(nullptr, Animator("anim")) << c.attributes;
        ParamObject* refresh = Param("anim.refresh_time_ms");
        ParamObject* enabled = Param("anim.enabled");
        ASSERT_NE(nullptr, refresh) << c.attributes;
        ASSERT_NE(nullptr, enabled) << c.attributes;
        EXPECT_EQ(float(c.period), refresh->GetValue()) << c.attributes;
        // The animator's timer is the only one in this model, so it has index 0.
        EXPECT_EQ(loaded.timer.PeriodOf(0), c.period) << c.attributes;
        // The default of the period is fixed at 50 and ignores the element, while the default of
        // "enabled" below follows what the element says.
        EXPECT_EQ(50.0f, refresh->GetInfo().GetDefault()) << c.attributes;
        EXPECT_STREQ("ms", refresh->GetInfo().GetUnit()) << c.attributes;
        EXPECT_EQ(c.enabled ? 1.0f : 0.0f, enabled->GetValue()) << c.attributes;
        EXPECT_EQ(c.enabled ? 1.0f : 0.0f, enabled->GetInfo().GetDefault()) << c.attributes;
        // The fraction is cut off and not rounded: 12.9 becomes a period of 12 ms. It takes effect
        // on the running timer.
        refresh->SetValue(12.9f);
        EXPECT_EQ(12, loaded.timer.PeriodOf(0)) << c.attributes;
        enabled->SetValue(c.enabled ? 0.0f : 1.0f);
        EXPECT_EQ(c.enabled ? 0.0f : 1.0f, enabled->GetValue()) << c.attributes;
    }
}

// An animated link ticks at its element's "refresh_time_ms" (its own 50 ms without a usable one); its published
// "<id>.refresh_time_ms" reads that period and sets it, in whole milliseconds.
TEST_F(ModelOverTimeTest, AnimatedLinkRefreshComesFromTheElementAndItsProperty)
{
    const struct
    {
        const char* attributes;
        int period;
    } cases[] = {{"", 50}, {"refresh_time_ms=\"20\"", 20}, {"refresh_time_ms=\"x\"", 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        SLoadedModel& loaded = Load(std::string(kSources)
            + "<PARAM id=\"copy\" max=\"10\"/><PARAM_ANIMATED_LINK id=\"l\" from=\"gain\" to=\"copy\" " + c.attributes
            + " exposed=\"true\"/><PERSISTENT_PARAMS param_ids=\"l.refresh_time_ms\"/>");
        ASSERT_TRUE(loaded.loaded);
        ParamObject* refresh = Param("l.refresh_time_ms");
        ASSERT_NE(nullptr, refresh);
        // An assertion and not an expectation, because PeriodOf(0) below needs a timer to exist.
        ASSERT_EQ(1, loaded.timer.Count());
        EXPECT_EQ(c.period, loaded.timer.PeriodOf(0));
        EXPECT_EQ(float(c.period), refresh->GetValue());
        EXPECT_EQ(50.0f, refresh->GetInfo().GetDefault());
        EXPECT_EQ(1000000.0f, refresh->GetInfo().GetMax());
        EXPECT_STREQ("ms", refresh->GetInfo().GetUnit());
        refresh->SetValue(12.9f);
        EXPECT_EQ(12, loaded.timer.PeriodOf(0));
        // The property reads back the period in use and not the number written, so 12.9 returns as
        // 12.
        EXPECT_EQ(12.0f, refresh->GetValue());
    }
}

// Time runs from the newest sample at 0 back into negative seconds. Values between two samples are
// interpolated, and before the first sample the parameter's default applies.
TEST_F(ModelOverTimeTest, CurveRecordsTheRecentValuesOfItsParameter)
{
    Load(std::string(kSources) + "<CURVE_FROM_PARAM_OVER_TIME id=\"rec\" param_id=\"gain\" exposed=\"true\"/>");
    CCurveFromParamOverTime* curve = Recorder("rec");
    ASSERT_NE(nullptr, curve);
    // Taken once and read after every tick: the reference shows the recording as it grows, so it
    // need not be fetched again.
    const Math::IFunction& history = curve->GetValue();
    EXPECT_STREQ("Gain", curve->GetInfo().GetYInfo().GetName());
    EXPECT_STREQ("dB", curve->GetInfo().GetYInfo().GetUnit());
    EXPECT_EQ(10.0f, curve->GetInfo().GetYInfo().GetMax());
    // Nothing recorded yet: the parameter's default.
    EXPECT_EQ(2.0f, history.Evaluate(0.0f));
    CEventCounter samples(curve->GetValueChangedEvents());
    ParamObject* gain = Param("gain");
    // The three ticks record 2, 3 and 7, 50 ms apart. So -0.05 s gives 3, and -0.025 s lies
    // halfway between 3 and 7 and gives 5.
    TickAfter(50);
    gain->SetValue(3.0f);
    TickAfter(50);
    gain->SetValue(7.0f);
    TickAfter(50);
    EXPECT_EQ(3, samples.count);
    EXPECT_EQ(7.0f, history.Evaluate(0.0f));
    EXPECT_NEAR(3.0f, history.Evaluate(-0.05f), 1e-4f);
    EXPECT_NEAR(5.0f, history.Evaluate(-0.025f), 1e-4f);
    // One second back is long before the first sample, so this is the default and not the oldest
    // recorded value carried on.
    EXPECT_EQ(2.0f, history.Evaluate(-1.0f));
    // Paused, it takes no sample; resumed, the next one carries the real time.
    curve->SetPaused(true);
    gain->SetValue(9.0f);
    TickAfter(50);
    EXPECT_EQ(3, samples.count);
    EXPECT_EQ(7.0f, history.Evaluate(0.0f));
    curve->SetPaused(false);
    TickAfter(50);
    EXPECT_EQ(9.0f, history.Evaluate(0.0f));
    // The pause swallowed one tick, so the last two samples lie 100 ms apart and 7 is found at
    // -0.1 s. Had the paused time been left out, it would sit at -0.05 s.
    EXPECT_NEAR(7.0f, history.Evaluate(-0.1f), 1e-4f);
}

// The surface counterpart of the curve test: each sample keeps a whole shape, and reading between
// two samples blends the shapes at the same x.
TEST_F(ModelOverTimeTest, SurfaceRecordsTheRecentShapesOfItsCurve)
{
    Load(std::string(kSources) + "<SURFACE_FROM_CURVE_OVER_TIME id=\"surf\" curve_id=\"shape\" exposed=\"true\"/>");
    CCaptureSurfaceFromCurveOverTime* surface = SurfaceRecorder("surf");
    ASSERT_NE(nullptr, surface);
    const auto* shape = Find<ConstCurveObject>("shape");
    ASSERT_NE(nullptr, shape);
    const Math::IBinaryFunction& history = surface->GetValue();
    EXPECT_STREQ("time", surface->GetInfo().GetXInfo().GetName());
    // Time takes the x axis, so the curve's x range appears on y and its value range on z.
    EXPECT_EQ(shape->GetInfo().GetXInfo().GetMax(), surface->GetInfo().GetYInfo().GetMax());
    EXPECT_EQ(shape->GetInfo().GetYInfo().GetMax(), surface->GetInfo().GetZInfo().GetMax());
    // Nothing recorded yet: the curve's default level everywhere.
    const float level = shape->GetInfo().GetYInfo().GetDefault();
    EXPECT_EQ(level, history.Evaluate(0.0f, 2.0f));
    CEventCounter samples(surface->GetValueChangedEvents());
    TickAfter(100);
    TickAfter(100);
    // The first two ticks sample the line with a gain of 2 and the third with 3. At x = 2 that
    // gives 4, 4 and 6, so halfway between the last two samples the surface shows 5.
    Param("gain")->SetValue(3.0f);
    TickAfter(100);
    EXPECT_EQ(3, samples.count);
    EXPECT_FLOAT_EQ(6.0f, history.Evaluate(0.0f, 2.0f));
    EXPECT_NEAR(4.0f, history.Evaluate(-0.1f, 2.0f), 1e-4f);
    EXPECT_NEAR(5.0f, history.Evaluate(-0.05f, 2.0f), 1e-4f);
    // Older than the first sample, so the curve's default level answers again.
    EXPECT_EQ(level, history.Evaluate(-1.0f, 2.0f));
    surface->SetPaused(true);
    TickAfter(100);
    EXPECT_EQ(3, samples.count);
}

// count recorders made by element(i) over kSources.
std::string Recorders(int count, std::string (*element)(int))
{
    // The sources come first, so the result is a complete model body and kSources must not be
    // added again.
    std::string text = kSources;
    for (int i = 0; i < count; ++i)
        text += element(i);
    return text;
}

using FormulaTexts::BalancedSum;

std::string LongestCurve(int i)
{
    // 2000000000 ms still fits a 32-bit int. At one sample per millisecond it asks for two billion
    // samples, far more than can be granted.
    return "<CURVE_FROM_PARAM_OVER_TIME id=\"c" + std::to_string(i)
        + "\" param_id=\"gain\" duration_ms=\"2000000000\" refresh_time_ms=\"1\" exposed=\"true\"/>";
}

// However a skin sizes its recorders, what they hold together stays within the budget of the model;
// histories that fit it are kept as long as asked.
TEST_F(ModelOverTimeTest, TheRecordersOfAModelHoldNoMoreThanTheirBudgetTogether)
{
    // Samples the first of the LongestCurve recorders, so curve and surface draw on the budget
    // together.
    const std::string surfaceOverLongest = "<SURFACE_FROM_CURVE_OVER_TIME id=\"s\" curve_id=\"c0\" "
                                           "duration_ms=\"2000000000\" refresh_time_ms=\"1\" exposed=\"true\"/>";
    const std::string voices = "<COLLECTION id=\"v\" count=\"64\"><CURVE_FROM_PARAM_OVER_TIME id=\"$item_id$.c\" "
                               "param_id=\"gain\" duration_ms=\"2000000000\" refresh_time_ms=\"1\" "
                               "exposed=\"true\"/></COLLECTION>";
    const struct
    {
        const char* what;
        std::string body;
        // How many recorders named c0, c1 and so on the body holds; their bytes are added up one
        // by one.
        int curves;
        const char* surface;
        const char* voices;
        // Whether the load is expected to cut at least one history short.
        bool shortened;
        // 0 leaves the ring unchecked. A minute at one sample per millisecond needs 60000 places,
        // which 65536 can hold.
        int ring; // of every curve, when kept whole
    } cases[] = {
        {"300 curves of the longest history at a millisecond", Recorders(300, LongestCurve), 300, nullptr, nullptr,
            true, 0},
        {"a surface sampling such a curve every millisecond", Recorders(1, LongestCurve) + surfaceOverLongest, 1, "s",
            nullptr, true, 0},
        {"64 voices each recording the longest history", kSources + voices, 0, nullptr, "v", true, 0},
        // Each sample copies the formula's thousands of objects: a minute of them is far past the budget.
        {"a surface sampling a formula of 3,500 terms every 10 ms for a minute",
            "<FORMULA_CURVE id=\"f\" formula=\"" + BalancedSum(3500, "sin(x)*cos(x)")
                + "\"/><SURFACE_FROM_CURVE_OVER_TIME id=\"s\" curve_id=\"f\" duration_ms=\"60000\" "
                  "refresh_time_ms=\"10\" exposed=\"true\"/>",
            0, "s", nullptr, true, 0},
        {"8 curves of a minute at a millisecond",
            Recorders(8,
                [](int i) {
                    return "<CURVE_FROM_PARAM_OVER_TIME id=\"c" + std::to_string(i)
                        + "\" param_id=\"gain\" duration_ms=\"60000\" "
                          "refresh_time_ms=\"1\" exposed=\"true\"/>";
                }),
            8, nullptr, nullptr, false, 65536},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The count belongs to the class and not to a model, so it carries over from case to case.
        // Only its growth since this reading says something about the current one.
        const int64_t shortened = DataModel::Objects::CRecorderBudget::GetShortenedHistories();
        ASSERT_TRUE(Load(c.body).loaded);
        // Lets the recorders take real samples, so the sum below covers recorded data too and not
        // just empty histories.
        for (int tick = 0; tick < 20; ++tick)
            TickAfter(1);
        int64_t held = 0;
        for (int i = 0; i < c.curves; ++i) {
            const CCurveFromParamOverTime* curve = Recorder(("c" + std::to_string(i)).c_str());
            ASSERT_NE(nullptr, curve);
            held += curve->GetHeldBytes();
            if (c.ring) {
                EXPECT_EQ(c.ring, curve->GetHistory().GetTimes().GetRingSize());
            }
        }
        if (c.surface) {
            const CCaptureSurfaceFromCurveOverTime* surface = SurfaceRecorder(c.surface);
            ASSERT_NE(nullptr, surface);
            // Staying within the budget by recording nothing would not count: the surface must
            // hold at least one sample.
            EXPECT_GT(surface->GetHistory().GetTimes().GetPointsCount(), 0);
            held += surface->GetHeldBytes();
        }
        // A null c.voices ends the loop before its first round. The 64 matches the count of the
        // collection.
        for (int i = 0; c.voices && i < 64; ++i) {
            const CCurveFromParamOverTime* curve = Recorder(("v[" + std::to_string(i) + "].c").c_str());
            ASSERT_NE(nullptr, curve);
            held += curve->GetHeldBytes();
        }
        // The limit holds for the sum over all recorders, not for each of them alone.
        EXPECT_LE(held, DataModel::Objects::CRecorderBudget::kMaxBytes);
        EXPECT_EQ(c.shortened, DataModel::Objects::CRecorderBudget::GetShortenedHistories() > shortened);
    }
}

// A surface over a recorded curve copies each point of the curve once and holds
// the curve's ring once, not once a sample: it keeps the history it asks for
// and shows the shapes the curve had.
TEST_F(ModelOverTimeTest, ASurfaceOverARecordedCurveCopiesAPointPerSampleNotTheCurve)
{
    // The curve is declared first and so samples first on each tick, which lets the surface's
    // newest shape match the curve exactly.
    ASSERT_TRUE(Load("<PARAM id=\"gain\" max=\"10\" default=\"2\"/>"
                     "<CURVE_FROM_PARAM_OVER_TIME id=\"c\" param_id=\"gain\" duration_ms=\"60000\" "
                     "refresh_time_ms=\"1\"/>"
                     "<SURFACE_FROM_CURVE_OVER_TIME id=\"s\" curve_id=\"c\" duration_ms=\"1000\" "
                     "refresh_time_ms=\"1\" exposed=\"true\"/>")
                    .loaded);
    const CCurveFromParamOverTime* curve = Recorder("c");
    const CCaptureSurfaceFromCurveOverTime* surface = SurfaceRecorder("s");
    ASSERT_NE(nullptr, curve);
    ASSERT_NE(nullptr, surface);
    const int ring = curve->GetHistory().GetTimes().GetRingSize();
    ASSERT_EQ(65536, ring);
    // Three seconds at 1 ms, about three times what the surface keeps, so its ring of 1024 has
    // wrapped when it is checked.
    const int samples = 3000;
    for (int i = 0; i < samples; ++i) {
        // Runs through 0 to 9 over and over, within the maximum of 10, so neighbouring samples
        // differ and a shift by one sample would show.
        Param("gain")->SetValue(float(i % 10));
        TickAfter(1);
    }
    const Math::CSweptCurvesFunction& history = surface->GetHistory();
    EXPECT_EQ(1024, history.GetTimes().GetPointsCount());
    // At most one copied point per sample. Copying the whole ring for each of the 1024 kept shapes
    // would come to 1024 * 65536 = 67108864 points.
    EXPECT_LE(history.GetLog().GetCopiedPoints(), samples);
    EXPECT_LE(history.GetLog().GetHeldPoints(), samples);
    EXPECT_LT(surface->GetHeldBytes(), 2 * 1024 * 1024);
    // The positions cover the newest sample, a point between two samples and points further back,
    // up to just short of the three recorded seconds.
    for (float x : {0.0f, -0.0015f, -0.5f, -2.9f}) {
        EXPECT_EQ(curve->GetValue().Evaluate(x), history.Evaluate(0.0f, x)) << x;
        // The curve as it was half a second ago, read at x, is today's curve read at x - 0.5. For
        // x = -2.9 that is -3.4, before the first sample, so both sides have to agree on the
        // default there as well.
        EXPECT_NEAR(curve->GetValue().Evaluate(x - 0.5f), history.Evaluate(-0.5f, x), 0.01f) << x;
    }
}

// Runs the same attributes through both kinds of recorder. Unreadable or negative numbers fall
// back to the recorder's own values, and only the lowercase "true" pauses it.
TEST_F(ModelOverTimeTest, RecorderAttributesConfigureIt)
{
    const struct
    {
        const char* attributes;
        float seconds;
        int period; // 0: the class's own period
        bool paused;
        const char* name;
        const char* comment;
    } cases[] = {
        {"", 5.0f, 0, false, "", ""},
        {"duration_ms=\"2000\" refresh_time_ms=\"20\"", 2.0f, 20, false, "", ""},
        {"duration_ms=\"x\" refresh_time_ms=\"-3\"", 5.0f, 0, false, "", ""},
        {"paused=\"true\" name=\"Level\" comment=\"Input level\"", 5.0f, 0, true, "Level", "Input level"},
        {"paused=\"TRUE\"", 5.0f, 0, false, "", ""},
    };
    for (const auto& kind : kRecorders) {
        for (const auto& c : cases) {
            const std::string element = std::string(kind.element) + c.attributes + " exposed=\"true\"/>";
            SLoadedModel& loaded = Load(std::string(kSources) + element);
            EXPECT_TRUE(loaded.loaded) << element;
            const DataModel::IConstObjectInfo* info = nullptr;
            // Both kinds have time on their x axis, so one pointer serves for the checks of
            // either. It is set together with info, whose assertion therefore guards it too.
            const DataModel::Objects::IConstParamInfo* time = nullptr;
            bool paused = false;
            if (CCurveFromParamOverTime* curve = Recorder("o")) {
                info = &curve->GetInfo();
                time = &curve->GetInfo().GetXInfo();
                paused = curve->IsPaused();
            } else if (CCaptureSurfaceFromCurveOverTime* surface = SurfaceRecorder("o")) {
                info = &surface->GetInfo();
                time = &surface->GetInfo().GetXInfo();
                paused = surface->IsPaused();
            }
            ASSERT_NE(nullptr, info) << element;
            // The newest sample is at 0 and the past is negative, so a history of 5 seconds starts
            // at -5.
            EXPECT_EQ(-c.seconds, time->GetMin()) << element;
            EXPECT_EQ(0.0f, time->GetMax()) << element;
            EXPECT_STREQ("time", time->GetName()) << element;
            EXPECT_STREQ("s", time->GetUnit()) << element;
            EXPECT_EQ(c.period ? c.period : kind.period, loaded.timer.PeriodOf(0)) << element;
            EXPECT_EQ(c.paused, paused) << element;
            // An element without a name may leave it null, which TextOf makes equal to the empty
            // text of the case.
            EXPECT_EQ(std::string(c.name), TextOf(info->GetName())) << element;
            EXPECT_EQ(std::string(c.comment), TextOf(info->GetComment())) << element;
        }
    }
}

// The published properties are live: writing them changes the recorder and its timer at once, and
// reading them gives the current state.
TEST_F(ModelOverTimeTest, RecorderPropertiesAreItsPauseAndPeriod)
{
    for (const auto& kind : kRecorders) {
        for (bool createdPaused : {false, true}) {
            const std::string element = std::string(kind.element) + " exposed=\"true\" "
                + (createdPaused ? "paused=\"true\"" : "")
                + " refresh_time_ms=\"30\"/><PERSISTENT_PARAMS param_ids=\"o.paused;o.refresh_time_ms\"/>";
            SLoadedModel& loaded = Load(std::string(kSources) + element);
            ASSERT_TRUE(loaded.loaded) << element;
            CCurveFromParamOverTime* curve = Recorder("o");
            CCaptureSurfaceFromCurveOverTime* surface = SurfaceRecorder("o");
            // Each kind creates one of the two recorders, so when there is no curve the surface is
            // the one to ask.
            auto isPaused = [&] { return curve ? curve->IsPaused() : surface->IsPaused(); };
            ParamObject* paused = Param("o.paused");
            ParamObject* refresh = Param("o.refresh_time_ms");
            ASSERT_NE(nullptr, paused) << element;
            ASSERT_NE(nullptr, refresh) << element;
            EXPECT_EQ(createdPaused ? 1.0f : 0.0f, paused->GetValue()) << element;
            // The default is the state the recorder was created with, so resetting the property
            // returns to what the element says.
            EXPECT_EQ(createdPaused ? 1.0f : 0.0f, paused->GetInfo().GetDefault()) << element;
            EXPECT_EQ(1.0f, paused->GetInfo().GetMax()) << element;
            EXPECT_STREQ("o.paused", paused->GetInfo().GetName()) << element;
            paused->SetValue(createdPaused ? 0.0f : 1.0f);
            EXPECT_EQ(!createdPaused, isPaused()) << element;
            EXPECT_EQ(createdPaused ? 0.0f : 1.0f, paused->GetValue()) << element;
            EXPECT_EQ(30.0f, refresh->GetValue()) << element;
            // Unlike the pause, the period keeps the class's own value as default, 50 or 100,
            // although the element asks for 30.
            EXPECT_EQ(float(kind.period), refresh->GetInfo().GetDefault()) << element;
            refresh->SetValue(75.0f);
            EXPECT_EQ(75, loaded.timer.PeriodOf(0)) << element;
            EXPECT_EQ(75.0f, refresh->GetValue()) << element;
        }
    }
}

} // namespace
