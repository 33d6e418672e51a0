/*
 * Pins down how CSkinModel registers, publishes, persists, exposes and destroys data objects, and
 * what IntegerToText writes. A typical test registers heap objects in the fixture's empty model,
 * with flag bits choosing which identifiers appear, then checks the finders, the event counters or
 * the message log the model reports to. Destruction is seen through CTracedParam, which appends
 * its id to a list local to the test. The test for ended edits walks a table instead, with a new
 * model for each row, and counts how often the end of an edit is told.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Source/Common/Morvik/SkinEngine/Model/CBoundedSkinCollection.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "Source/Common/Morvik/SkinEngine/Model/PropertyParams.h"
#include "testsupport/datamodel/ModelTestSupport.h"
#include "framework/datamodel/CCaptureCurve.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/CCaptureString.h"
#include "framework/foundation/core/IntegerToText.h"
#include "framework/math/CConstantFunction.h"

#include <functional>
#include <string>

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;
using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CCaptureString;

namespace {

// A parameter that tells a shared list when it is destroyed.
class CTracedParam : public CCaptureParam
{
public:
    CTracedParam(std::vector<int>& trace, int id) : m_trace(trace), m_id(id) { }
    ~CTracedParam() override { m_trace.push_back(m_id); }

private:
    // The list is a local of the test body, while the fixture's model is destroyed after that body
    // returns. A test must therefore have the model delete its traced parameters, usually through
    // Clear, before it ends, or the destructor would write to a dead vector.
    std::vector<int>& m_trace;
    int m_id;
};

class SkinModelTest : public ::testing::Test
{
protected:
    SkinModelTest() : model(nullptr, nullptr, &log) { }

    CCaptureParam* NewParam(float min, float max, float value)
    {
        auto* param = new CCaptureParam();
        param->GetParamInfo().SetMin(min);
        param->GetParamInfo().SetMax(max);
        // The name of the derived maximum is built from this one: "Gain" becomes "Gain Max".
        param->GetParamInfo().SetName("Gain");
        param->SetValue(value);
        return param;
    }

    // Declared before model, which receives its address. Members are destroyed in reverse order,
    // so the log is still there while the model is torn down.
    CoreUtilities::CMemMessageLog log;
    CSkinModel model;
};

TEST_F(SkinModelTest, NewModelIsEmptyDisabledWithPlaceholders)
{
    EXPECT_STREQ("", model.GetName());
    EXPECT_FALSE(model.IsEnabled());
    EXPECT_EQ(nullptr, model.GetObjects().Find("x"));
    EXPECT_STREQ("?", model.GetNotFoundString().GetValue());
    EXPECT_EQ(0.0f, model.GetNotFoundParam().GetValue());
    EXPECT_EQ(0.0f, model.GetNotFoundParam().GetInfo().GetMax());
    EXPECT_STREQ("Parameter not found", model.GetNotFoundParam().GetInfo().GetComment());
    EXPECT_STREQ("?", model.GetNotFoundParam().GetInfo().GetUnit());
}

TEST_F(SkinModelTest, EnableNotifiesOnlyOnChange)
{
    CEventCounter counter(model.EnabledChangedEvent());
    model.Enable(true);
    model.Enable(true);
    EXPECT_EQ(1, counter.count);
    EXPECT_TRUE(model.IsEnabled());
}

TEST_F(SkinModelTest, RegisteredParamIsFoundByKind)
{
    ASSERT_TRUE(model.RegisterParam("gain", NewParam(0, 10, 5), 1, true));
    ParamObject* param = FindParam(model.GetObjects(), "gain", true);
    ASSERT_NE(nullptr, param);
    EXPECT_EQ(5.0f, param->GetValue());
    EXPECT_EQ(nullptr, FindCurve(model.GetObjects(), "gain", true));
    // Only the curve lookup leaves an error. The identifier exists but with another type, which is
    // worded differently from an identifier that does not exist.
    const auto errors = Messages(log, 0);
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ("gain: Unknown curve identifier (wrong object type).", errors[0]);
}

TEST_F(SkinModelTest, ReadOnlyRegistrationHidesWritableInterface)
{
    ASSERT_TRUE(model.RegisterConstParam("level", NewParam(0, 1, 0), 1, true));
    // The object behind "level" is still a writable CCaptureParam. What counts is the interface it
    // was registered under, so asking for the writable one fails as a wrong type.
    EXPECT_EQ(nullptr, FindParam(model.GetObjects(), "level", true));
    EXPECT_NE(nullptr, LookupModelObject<ConstParamObject>(model.GetObjects(), "level", true));
    EXPECT_EQ("level: Unknown parameter identifier (wrong object type).", Messages(log, 0).at(0));
}

TEST_F(SkinModelTest, UnknownIdentifierIsReportedOnlyWhenAsked)
{
    EXPECT_EQ(nullptr, FindCurve(model.GetObjects(), "missing", false));
    EXPECT_EQ(0, log.GetMessageCount());
    EXPECT_EQ(nullptr, FindCurve(model.GetObjects(), "missing", true));
    EXPECT_EQ("missing: Unknown identifier (object does not exist).", Messages(log, 0).at(0));
    // A null identifier is treated like an unknown one, and the message then has nothing before
    // its colon.
    EXPECT_EQ(nullptr, FindCurve(model.GetObjects(), nullptr, true));
    EXPECT_EQ(": Unknown identifier (object does not exist).", Messages(log, 0).at(1));
}

TEST_F(SkinModelTest, DuplicateIdentifierKeepsFirstAndOwnsSecondUntilClear)
{
    std::vector<int> trace;
    ASSERT_TRUE(model.RegisterParam("gain", new CTracedParam(trace, 1), 1, true));
    // A false result does not hand the object back: the model has taken ownership all the same and
    // deletes it in Clear. A caller that deleted it after the refusal would free it twice.
    EXPECT_FALSE(model.RegisterParam("gain", new CTracedParam(trace, 2), 1, true));
    EXPECT_EQ("'gain' : this object identifier already exists, use another identifier.", Messages(log, 0).at(0));
    EXPECT_TRUE(trace.empty());
    EXPECT_NE(nullptr, FindParam(model.GetObjects(), "gain", false));
    model.Clear();
    EXPECT_EQ((std::vector<int>{2, 1}), trace);
}

TEST_F(SkinModelTest, ZeroFlagsDeleteOwnedObjectAtOnce)
{
    std::vector<int> trace;
    // No bit is set, so nothing is published, yet the call counts as a success. The owned object
    // is deleted before the call returns, and a pointer kept by the caller would dangle.
    EXPECT_TRUE(model.RegisterParam("gain", new CTracedParam(trace, 7), 0, true));
    EXPECT_EQ((std::vector<int>{7}), trace);
    EXPECT_EQ(nullptr, model.GetObjects().Find("gain"));
}

TEST_F(SkinModelTest, InfoFlagPublishesInfoWithoutObject)
{
    // Bit 2 publishes only the description, as "gain.info". The identifier "gain" itself needs bit
    // 1.
    ASSERT_TRUE(model.RegisterParam("gain", NewParam(0, 10, 5), 2, true));
    EXPECT_EQ(nullptr, model.GetObjects().Find("gain"));
    EXPECT_NE(nullptr, LookupModelObject<DataModel::Objects::IConstParamInfo>(model.GetObjects(), "gain.info", true));
}

TEST_F(SkinModelTest, CurveFlagsSevenPublishBothAxisInfos)
{
    // 7 is 1 + 2 + 4: bit 1 publishes the curve itself and the other two its axis descriptions.
    // "shape.default" is not among what these bits publish.
    ASSERT_TRUE(model.RegisterCurve("shape", new CCaptureCurve(), 7, true));
    EXPECT_NE(nullptr, FindCurve(model.GetObjects(), "shape", false));
    EXPECT_NE(nullptr, model.GetObjects().Find("shape.x_info"));
    EXPECT_NE(nullptr, model.GetObjects().Find("shape.y_info"));
    EXPECT_EQ(nullptr, model.GetObjects().Find("shape.default"));
}

TEST_F(SkinModelTest, ReadOnlyMaxFollowsTheDescription)
{
    // Bit 16 alone publishes "gain.max" and not "gain". Being read-only, the property describes
    // itself by the value it has: for a range of 0 to 10 its value, minimum and default are all
    // 10.
    ASSERT_TRUE(model.RegisterConstParam("gain", NewParam(0, 10, 5), 16, true));
    auto* max = LookupModelObject<ConstParamObject>(model.GetObjects(), "gain.max", true);
    ASSERT_NE(nullptr, max);
    EXPECT_EQ(10.0f, max->GetValue());
    EXPECT_EQ(10.0f, max->GetInfo().GetMin());
    EXPECT_EQ(10.0f, max->GetInfo().GetDefault());
    EXPECT_STREQ("Gain Max", max->GetInfo().GetName());
    EXPECT_EQ(nullptr, FindParam(model.GetObjects(), "gain.max", false));
}

TEST_F(SkinModelTest, WritableMaxChangesTheDeclaredRange)
{
    CCaptureParam* param = NewParam(0, 10, 5);
    ASSERT_TRUE(model.RegisterParam("gain", param, 1 | 16, true));
    ParamObject* max = FindParam(model.GetObjects(), "gain.max", true);
    ASSERT_NE(nullptr, max);
    CEventCounter changed(max->GetValueChangedEvents());
    // The write goes into the parameter's own description, from which the property then reads 5
    // back, and listeners must hear of it once.
    max->SetValue(5.0f);
    EXPECT_EQ(5.0f, param->GetInfo().GetMax());
    EXPECT_EQ(5.0f, max->GetValue());
    EXPECT_EQ(1, changed.count);
}

TEST_F(SkinModelTest, PersistentObjectsFireBothChangeEvents)
{
    CCaptureParam* param = NewParam(0, 10, 5);
    model.RegisterParam("gain", param, 1, true);
    CEventCounter persistent(model.GetPersistentChangedEvent());
    CEventCounter notifying(model.GetNotifyingPersistentChangedEvent());
    ASSERT_TRUE(model.MakePersistent("gain", true));
    EXPECT_FALSE(model.MakePersistent("gain", true));
    EXPECT_FALSE(model.MakePersistent("unknown", true));
    // The repeated MakePersistent was refused, so it must not have added a second listener. Had it
    // done so, this one change would be counted twice.
    param->SetValue(6.0f);
    EXPECT_EQ(1, persistent.count);
    EXPECT_EQ(1, notifying.count);
}

namespace {

// What happens to a registered object before its edit.
enum class EBefore
{
    eNothing,
    eRemoved,
    eDisconnected
};

// How the value is changed.
enum class EEdit
{
    // Begun, set, ended: a gesture or a typed value.
    eWhole,
    // Set without an edit (a link, a state applied).
    eSetOnly,
    // Begun and set, still running.
    eBegunOnly
};

struct SEditEndCase
{
    const char* name;
    // "param", "string" or "curve"; "count": a collection "value" edited through its count parameter
    // "value.count", "count and its parameter" the same with that parameter persistent too; "followed": a
    // param given to FollowEdits (a proxy of another model's persistent value), "followed and persistent" a
    // persistent one given to it too.
    const char* kind;
    // Whether the value (the collection for a count) is persistent; for "followed", whether it is followed.
    bool persistent;
    EBefore before;
    EEdit edit;
    // How often GetPersistentEditEndedEvent must fire: 1 for a whole edit of a value whose edits
    // are told, otherwise 0.
    int expectedEnds;
};

// Within a kind, a row that expects 0 differs in one respect from the row that expects 1: the
// value is not persistent, was removed or disconnected first, was set without an edit, or its edit
// is still running. A new row should keep to this, so that a failure points at one cause.
const SEditEndCase kEditEndCases[] = {
    {"persistent param", "param", true, EBefore::eNothing, EEdit::eWhole, 1},
    {"persistent string", "string", true, EBefore::eNothing, EEdit::eWhole, 1},
    {"persistent curve", "curve", true, EBefore::eNothing, EEdit::eWhole, 1},
    {"param not persistent", "param", false, EBefore::eNothing, EEdit::eWhole, 0},
    {"persistent param removed", "param", true, EBefore::eRemoved, EEdit::eWhole, 0},
    {"persistent param disconnected", "param", true, EBefore::eDisconnected, EEdit::eWhole, 0},
    {"persistent param set without an edit", "param", true, EBefore::eNothing, EEdit::eSetOnly, 0},
    {"persistent param, edit still running", "param", true, EBefore::eNothing, EEdit::eBegunOnly, 0},
    {"persistent collection's count", "count", true, EBefore::eNothing, EEdit::eWhole, 1},
    {"persistent collection's count, its parameter persistent too", "count and its parameter", true, EBefore::eNothing,
        EEdit::eWhole, 1},
    {"count of a collection not persistent", "count", false, EBefore::eNothing, EEdit::eWhole, 0},
    {"persistent collection removed, its count", "count", true, EBefore::eRemoved, EEdit::eWhole, 0},
    {"persistent collection disconnected, its count", "count", true, EBefore::eDisconnected, EEdit::eWhole, 0},
    {"persistent collection's count set without an edit", "count", true, EBefore::eNothing, EEdit::eSetOnly, 0},
    {"followed param", "followed", true, EBefore::eNothing, EEdit::eWhole, 1},
    {"followed persistent param", "followed and persistent", true, EBefore::eNothing, EEdit::eWhole, 1},
    {"followed param removed", "followed", true, EBefore::eRemoved, EEdit::eWhole, 0},
    {"followed param disconnected", "followed", true, EBefore::eDisconnected, EEdit::eWhole, 0},
    {"followed param, edit still running", "followed", true, EBefore::eNothing, EEdit::eBegunOnly, 0},
};

} // namespace

// The end of an edit of a persistent value is told once, so that the editor records it as one undo step;
// nothing else is.
TEST_F(SkinModelTest, TheEndOfAPersistentValuesEditIsToldOnce)
{
    for (const SEditEndCase& c : kEditEndCases) {
        // A model for each row lets every row use the identifier "value" again and keeps a
        // Disconnect or Remove from reaching the next one.
        CSkinModel tested(nullptr, nullptr, &log);
        const std::string kind = c.kind;
        // The edit is begun and ended through this interface and the value changed through set, so
        // the steps after the branches are the same for every kind.
        Core::ICapture* capture = nullptr;
        std::function<void()> set;
        // What makes the value's edits told.
        std::function<bool()> follow = [&tested] { return tested.MakePersistent("value", true); };
        if (kind == "count" || kind == "count and its parameter") {
            auto* collection = new CBoundedSkinCollection("value", 0, 10);
            ASSERT_TRUE(tested.RegisterCollection("value", collection, true)) << c.name;
            // A count is edited through this parameter, but it is the collection that is
            // persistent. The model has to trace the end of the parameter's edit back to the
            // collection.
            ParamWrapper* count
                = CreateCountProperty(*collection, collection->GetCountChangedEvent(), "value.count", 0, 10, 0);
            ASSERT_TRUE(tested.RegisterConnectedParam("value.count", count, 1, true)) << c.name;
            if (kind == "count and its parameter") {
                // Now both the collection and its count parameter are persistent, and each could
                // report the same edit. The row still expects 1.
                ASSERT_TRUE(tested.MakePersistent("value.count", true)) << c.name;
            }
            capture = count;
            set = [count] { count->SetValue(2.0f); };
        } else if (kind == "followed" || kind == "followed and persistent") {
            CCaptureParam* param = NewParam(0, 10, 5);
            ASSERT_TRUE(tested.RegisterParam("value", param, 1, true)) << c.name;
            capture = param;
            set = [param] { param->SetValue(6.0f); };
            const bool persistent = kind == "followed and persistent";
            // This runs after the branch has ended, so persistent is captured by value; tested
            // outlives the call and can go by reference. For a plain "followed" row the first
            // operand is true at once and only FollowEdits is called.
            follow = [&tested, persistent] {
                return (!persistent || tested.MakePersistent("value", true)) && tested.FollowEdits("value");
            };
        } else if (kind == "param") {
            CCaptureParam* param = NewParam(0, 10, 5);
            ASSERT_TRUE(tested.RegisterParam("value", param, 1, true)) << c.name;
            capture = param;
            set = [param] { param->SetValue(6.0f); };
        } else if (kind == "string") {
            auto* string = new CCaptureString();
            ASSERT_TRUE(tested.RegisterString("value", string, 1, true)) << c.name;
            capture = string;
            set = [string] { string->SetValue("six"); };
        } else {
            auto* curve = new CCaptureCurve();
            ASSERT_TRUE(tested.RegisterCurve("value", curve, 1, true)) << c.name;
            capture = curve;
            set = [curve] { curve->SetValue(Math::CConstantFunction(6.0f)); };
        }
        if (c.persistent) {
            ASSERT_TRUE(follow()) << c.name;
        }
        // Remove takes "value" out of the lists, but the model goes on owning the object, so
        // capture and set can still be used below. For a count, "value.count" itself stays
        // registered and only its collection goes.
        if (c.before == EBefore::eRemoved)
            tested.Remove("value");
        if (c.before == EBefore::eDisconnected)
            tested.Disconnect();
        // Connected after any Disconnect, so a count of 0 cannot come from the counter itself
        // having been cut off.
        CEventCounter ended(tested.GetPersistentEditEndedEvent());
        if (c.edit != EEdit::eSetOnly)
            capture->BeginCapture();
        set();
        if (c.edit == EEdit::eWhole)
            capture->EndCapture();
        EXPECT_EQ(c.expectedEnds, ended.count) << c.name;
        // The open edit is closed only after the check. Ended any earlier, it would be told and
        // the row would count 1 instead of 0.
        if (c.edit == EEdit::eBegunOnly)
            capture->EndCapture();
    }
}

TEST_F(SkinModelTest, RemoveDetachesListenersButKeepsOwnership)
{
    std::vector<int> trace;
    auto* param = new CTracedParam(trace, 3);
    param->GetParamInfo().SetMax(10.0f);
    model.RegisterParam("gain", param, 1, true);
    model.MakePersistent("gain", true);
    model.Expose("gain");
    CEventCounter persistent(model.GetPersistentChangedEvent());
    model.Remove("gain");
    EXPECT_EQ(nullptr, model.GetObjects().Find("gain"));
    EXPECT_EQ(nullptr, model.GetPersistentObjects().Find("gain"));
    EXPECT_EQ(nullptr, model.GetExposedObjects().Find("gain"));
    // The parameter is still alive here, as Remove only unpublished it. This change must no longer
    // reach the model's persistent event, and the object goes only with Clear.
    param->SetValue(4.0f);
    EXPECT_EQ(0, persistent.count);
    EXPECT_TRUE(trace.empty());
    model.Clear();
    EXPECT_EQ((std::vector<int>{3}), trace);
}

TEST_F(SkinModelTest, ClearKeepsNameAndDestroysNewestFirst)
{
    std::vector<int> trace;
    model.SetName("skin");
    model.RegisterParam("a", new CTracedParam(trace, 1), 1, true);
    model.RegisterParam("b", new CTracedParam(trace, 2), 1, true);
    model.Disconnect();
    // Disconnect may be repeated. Doing so must not get a parameter destroyed twice, which would
    // show as an extra id in trace.
    model.Disconnect();
    model.Clear();
    // A later object may hold a reference to an earlier one, as a count property does to its
    // collection, so deletion runs against the order of registration: b with id 2, then a with id
    // 1.
    EXPECT_EQ((std::vector<int>{2, 1}), trace);
    EXPECT_STREQ("skin", model.GetName());
}

TEST_F(SkinModelTest, NullObjectIsRefused)
{
    // The bits of 7 also ask for the description, so the pointer has to be tested before anything
    // is read through it.
    EXPECT_FALSE(model.RegisterParam("gain", nullptr, 7, true));
    EXPECT_EQ(nullptr, model.GetObjects().Find("gain"));
}

TEST(IntegerToTextTest, WritesPlainDecimalDigits)
{
    // Zero must still give one digit, the negative number keeps its sign, 2147483647 is the
    // largest 32-bit int, and 1000000 would show up grouping separators or an exponent.
    const struct
    {
        int value;
        const char* text;
    } cases[] = {{0, "0"}, {-42, "-42"}, {2147483647, "2147483647"}, {1000000, "1000000"}};
    for (const auto& c : cases) {
        Core::CCharString text;
        Core::IntegerToText(c.value, text, true);
        EXPECT_STREQ(c.text, text.GetString());
    }
}

} // namespace
