#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Core/CParseBudget.h"
#include "Source/Common/Morvik/SkinEngine/Core/CSkinParser.h"
#include "Source/Common/Morvik/SkinEngine/Model/CBoundedSkinCollection.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"
#include "Source/Common/Morvik/SkinEngine/Model/FormulaCost.h"
#include "Source/Common/Morvik/SkinEngine/Model/FormulaObjects.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "testsupport/skinmodel/ModelFactoryTestSupport.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/CCaptureParamTimerProxy.h"
#include "framework/foundation/core/Limits.h"

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;

namespace {

TEST(ModelFactoryTest, LoadReportsItsPassesWordForWord)
{
    SLoadedModel loaded("<PARAM id=\"gain\" persistent=\"true\"/>");
    EXPECT_TRUE(loaded.loaded);
    const std::vector<std::string> expected
        = {"Pre-Parsing the model...", "Parsing the model...", "Pre-Linking objects (managing dynamic collections)...",
            "Setting up collections count...", "Linking objects...", "Storing objects information...", "Cleaning..."};
    EXPECT_EQ(expected, Messages(loaded.log, 2));
    EXPECT_TRUE(loaded.model.IsEnabled());
    EXPECT_STREQ("test", loaded.model.GetName());
}

// A model file is read once a load: the model pass replays what the pre-parse read (a 32 MiB file cost seconds read
// twice), so a file replaced between the passes is loaded as the pre-parse read it.
TEST(ModelFactoryTest, TheModelPassReplaysWhatThePreParseRead)
{
    CManualTimer timer;
    CoreUtilities::CMemMessageLog log;
    CSkinModel model(&timer, nullptr, &log);
    CSkinParser parser(&log);
    const std::string path = WriteModelFile("once.model", "<MODEL><PARAM id=\"first\"/></MODEL>");
    CSkinModelFactory factory(&log, &parser, &model, nullptr);
    ASSERT_TRUE(factory.PreParse(path.c_str()));
    WriteModelFile("once.model", "<MODEL><PARAM id=\"second\"/></MODEL>");
    EXPECT_TRUE(factory.Parse(path.c_str(), true));
    EXPECT_NE(nullptr, model.GetObjects().Find("first"));
    EXPECT_EQ(nullptr, model.GetObjects().Find("second"));
    // The next load reads the file again.
    CSkinModel next(&timer, nullptr, &log);
    CSkinModelFactory again(&log, &parser, &next, nullptr);
    ASSERT_TRUE(again.PreParse(path.c_str()));
    EXPECT_TRUE(again.Parse(path.c_str(), true));
    EXPECT_NE(nullptr, next.GetObjects().Find("second"));
}

// Each formula the model compiles counts for a thousand of the parse's iterations, as a formula of the
// macro layer does: a model of thousands of formulas took minutes to compile them.
// The model's formulas are charged by what they cost: a thousand short ones load, a thousand of a thousand
// characters each run past the formulas' budget.
TEST(ModelFactoryTest, FormulasCountForWhatTheyCost)
{
    const std::string formulas
        = "The skin compiles more than " + std::to_string(CParseBudget::kMaxFormulaCost) + " characters of formulas";
    const std::string charged = " characters of formulas more, at "
        + std::to_string(Limits::kFormulaCharacterNanoseconds) + " ns each, would take the load past ";
    std::string padding;
    for (int i = 0; i < 520; ++i)
        padding += "+0";
    const struct
    {
        const char* what;
        std::string model;
    } cases[] = {
        {"parameters", "<REPEAT count=\"1000\"><FORMULA_PARAM id=\"f$index$\" formula=\"$index$+1PAD\"/></REPEAT>"},
        {"curves",
            "<REPEAT count=\"1000\"><FORMULA_CURVE id=\"c$index$\" variable=\"t\" formula=\"t+$index$PAD\"/></REPEAT>"},
        {"links",
            "<PARAM id=\"a\"/><PARAM id=\"b\"/><REPEAT count=\"1000\"><PARAM_LINK from=\"a\" to=\"b\" "
            "formula=\"x*$index$PAD\"/></REPEAT>"},
    };
    for (const auto& c : cases) {
        for (const bool padded : {false, true}) {
            std::string model = c.model;
            model.replace(model.find("PAD"), 3, padded ? padding : "");
            SLoadedModel loaded(model);
            EXPECT_EQ(!padded, loaded.loaded) << c.what;
            // Compiling them costs the load more than it may before they reach their own bound: either refuses them.
            bool found = false;
            for (int i = 0; i < loaded.log.GetMessageCount(); ++i) {
                const std::string text = loaded.log.GetMessage(i).text.GetString();
                found = found || text.rfind(formulas, 0) == 0 || text.find(charged) != std::string::npos;
            }
            EXPECT_EQ(padded, found) << c.what;
        }
    }
}

// A formula is charged to the load for its compile once, when it is parsed; one the load keeps is built again from
// its tree in the parse, charged what that costs, and only looked up in the pre-parse, charged nothing: one text
// repeated is parsed once. A text of another form, or one no cache keeps (a link's), is compiled again. Twin models
// of the same bytes and elements differ in what their formulas are charged alone.
TEST(ModelFactoryTest, AFormulaIsChargedItsCompileOnceAndWhatItsBuildFromTheKeptTreeCosts)
{
    // "p*2+1" and its like with their set-up.
    const long long characters = 5 + Limits::kFormulaSetUpCharacters;
    const long long compile = characters * Limits::kFormulaCharacterNanoseconds;
    const long long kept = characters * Limits::kKeptFormulaCharacterNanoseconds;
    const std::string params = "<PARAM id=\"p\"/><PARAM id=\"q\"/>";
    const auto formulas = [](const char* element, const std::vector<std::string>& texts) {
        std::string model;
        for (size_t i = 0; i < texts.size(); ++i)
            model += "<" + std::string(element) + " id=\"f" + std::to_string(i) + "\" formula=\"" + texts[i] + "\"/>";
        return model;
    };
    const struct
    {
        const char* name;
        std::string model;
        std::string twin;
        // What the model is charged less than its twin.
        long long less;
        bool preParsed = true;
    } cases[] = {
        // Parsed once beside three times: two compiles of the pre-parse become look-ups; the parse builds all three
        // from kept trees either way.
        {"one text thrice", params + formulas("FORMULA_PARAM", {"p*2+1", "p*2+1", "p*2+1"}),
            params + formulas("FORMULA_PARAM", {"p*2+1", "p*2+2", "p*2+3"}), 2 * compile},
        // With no pre-parse, the parse compiles the text once and builds it twice from the kept tree.
        {"one text thrice, with no pre-parse", params + formulas("FORMULA_PARAM", {"p*2+1", "p*2+1", "p*2+1"}),
            params + formulas("FORMULA_PARAM", {"p*2+1", "p*2+2", "p*2+3"}), 2 * (compile - kept), false},
        {"one text as a curve and as a surface",
            "<FORMULA_CURVE id=\"c\" formula=\"x*2+1\"/><FORMULA_SURFACE id=\"s\" formula=\"x*2+1\"/>",
            "<FORMULA_CURVE id=\"c\" formula=\"x*2+1\"/><FORMULA_SURFACE id=\"s\" formula=\"x*2+2\"/>", 0},
        {"a curve's text as a link's",
            params + "<FORMULA_CURVE id=\"c\" formula=\"x*2+1\"/><PARAM_LINK from=\"p\" to=\"q\" formula=\"x*2+1\"/>",
            params + "<FORMULA_CURVE id=\"c\" formula=\"x*2+1\"/><PARAM_LINK from=\"p\" to=\"q\" formula=\"x*2+2\"/>",
            0},
    };
    const auto charged = [](const std::string& body, bool preParsed) {
        CManualTimer timer;
        CoreUtilities::CMemMessageLog log;
        CSkinModel model(&timer, nullptr, &log);
        CSkinParser parser(&log);
        CLoadBudget load(&log, CLoadBudget::EKind::kModelFile);
        parser.GetBudget().SetLoadBudget(&load);
        const std::string path = WriteModelFile("kept.model", "<MODEL>" + body + "</MODEL>");
        CSkinModelFactory factory(&log, &parser, &model, nullptr);
        EXPECT_TRUE(!preParsed || factory.PreParse(path.c_str()));
        EXPECT_TRUE(factory.Parse(path.c_str(), preParsed));
        return load.GetCost();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.model.size(), c.twin.size());
        EXPECT_EQ(c.less, charged(c.twin, c.preParsed) - charged(c.model, c.preParsed));
    }
}

TEST(ModelFactoryTest, OnlyRequestedObjectsAreCreated)
{
    SLoadedModel loaded("<PARAM id=\"used\"/><PARAM id=\"unused\"/><PARAM id=\"kept\" exposed=\"true\"/>"
                        "<PARAM_LINK from=\"used\" to=\"kept\"/>");
    EXPECT_NE(nullptr, Param(loaded, "used"));
    EXPECT_NE(nullptr, Param(loaded, "kept"));
    EXPECT_EQ(nullptr, loaded.model.GetObjects().Find("unused"));
    EXPECT_NE(nullptr, loaded.model.GetExposedObjects().Find("kept"));
}

TEST(ModelFactoryTest, ParamDescriptionFromAttributes)
{
    SLoadedModel loaded("<PARAM id=\"on\" type=\"boolean\" persistent=\"true\"/>"
                        "<PARAM id=\"depth\" min=\"0\" max=\"10\" default=\"4\" unit=\"%\" name=\"Depth\" "
                        "persistent=\"true\"/>"
                        "<PARAM id=\"shape\" type=\"enumeration\" enum_values=\"Sine;Triangle\" persistent=\"true\"/>"
                        "<PARAM id=\"odd\" min=\"abc\" max=\"x2\" persistent=\"true\"/>");
    ParamObject* on = Param(loaded, "on");
    ASSERT_NE(nullptr, on);
    EXPECT_EQ(1.0f, on->GetInfo().GetMax());
    ParamObject* depth = Param(loaded, "depth");
    ASSERT_NE(nullptr, depth);
    EXPECT_EQ(4.0f, depth->GetValue());
    EXPECT_STREQ("Depth", depth->GetInfo().GetName());
    ParamObject* shape = Param(loaded, "shape");
    ASSERT_NE(nullptr, shape);
    EXPECT_EQ(1.0f, shape->GetInfo().GetMax());
    StringObject* values = FindString(loaded.model.GetObjects(), "shape.enum_values", false);
    ASSERT_NE(nullptr, values);
    EXPECT_STREQ("Sine;Triangle", values->GetValue());
    ParamObject* odd = Param(loaded, "odd");
    ASSERT_NE(nullptr, odd);
    EXPECT_EQ(0.0f, odd->GetInfo().GetMax());
}

// A range or default a float cannot hold (nan, inf, a number past the float range) reads as the attribute left
// out: whatever is set, the parameter and the state it saves hold finite values only.
TEST(ModelFactoryTest, RangesAndDefaultsAFloatCannotHoldReadAsLeftOut)
{
    const struct
    {
        const char* attributes;
        float min, max, defaultValue;
    } cases[] = {
        {"min=\"nan\" max=\"10\"", 0.0f, 10.0f, 0.0f},
        {"min=\"-inf\" max=\"10\"", 0.0f, 10.0f, 0.0f},
        {"max=\"1e39\"", 0.0f, 0.0f, 0.0f},
        {"max=\"inf\"", 0.0f, 0.0f, 0.0f},
        {"max=\"10\" default=\"nan\"", 0.0f, 10.0f, 0.0f},
        {"min=\"-1e39\" max=\"10\" default=\"4\"", 0.0f, 10.0f, 4.0f},
        {"type=\"boolean\" max=\"nan\"", 0.0f, 1.0f, 0.0f},
        {"min=\"-3.4e38\" max=\"3.4e38\" default=\"1e38\"", -3.4e38f, 3.4e38f, 1e38f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        SLoadedModel loaded(std::string("<PARAM id=\"p\" persistent=\"true\" ") + c.attributes + "/>");
        ASSERT_TRUE(loaded.loaded);
        ParamObject* param = Param(loaded, "p");
        ASSERT_NE(nullptr, param);
        EXPECT_EQ(c.min, param->GetInfo().GetMin());
        EXPECT_EQ(c.max, param->GetInfo().GetMax());
        EXPECT_EQ(c.defaultValue, param->GetInfo().GetDefault());
        EXPECT_EQ(c.defaultValue, param->GetValue());
        for (const float set : {INFINITY, -INFINITY, NAN, 3.4e38f}) {
            param->SetValue(set);
            EXPECT_TRUE(std::isfinite(param->GetValue())) << set;
            CSkinModel::CState state;
            loaded.model.GetState(state);
            ASSERT_EQ(1u, state.GetParams().size());
            EXPECT_TRUE(std::isfinite(state.GetParams().front().GetValue())) << set;
        }
    }
}

TEST(ModelFactoryTest, LinkToAnObjectDeclaredLaterConnects)
{
    SLoadedModel loaded("<PARAM_LINK from=\"a\" to=\"b\"/>"
                        "<PARAM id=\"a\" max=\"10\"/><PARAM id=\"b\" max=\"10\"/>");
    ASSERT_TRUE(loaded.loaded);
    Param(loaded, "a")->SetValue(7.0f);
    EXPECT_EQ(7.0f, Param(loaded, "b")->GetValue());
}

// The attributes of a skin's link and connection reach the objects they make: mode="diff" adds the
// source's changes to the target, constraint="false" leaves one end of a connection past the other's range.
TEST(ModelFactoryTest, LinkModeAndConnectionConstraintAttributesTakeEffect)
{
    const struct
    {
        const char* what;
        const char* link;
        float a; // set on a, which starts at 3 (0..10); b starts at 1 (0..5)
        float b;
        float aAfter;
    } cases[] = {
        {"plain link", "<PARAM_LINK from=\"a\" to=\"b\"/>", 4.0f, 4.0f, 4.0f},
        {"difference link", "<PARAM_LINK from=\"a\" to=\"b\" mode=\"diff\"/>", 4.0f, 2.0f, 4.0f},
        {"constrained connection", "<PARAM_CONNECTION id1=\"b\" id2=\"a\"/>", 8.0f, 5.0f, 5.0f},
        {"unconstrained connection", "<PARAM_CONNECTION id1=\"b\" id2=\"a\" constraint=\"false\"/>", 8.0f, 5.0f, 8.0f},
    };
    for (const auto& c : cases) {
        SLoadedModel loaded(std::string("<PARAM id=\"a\" max=\"10\" default=\"3\"/>"
                                        "<PARAM id=\"b\" max=\"5\" default=\"1\"/>")
            + c.link);
        ASSERT_TRUE(loaded.loaded) << c.what;
        Param(loaded, "a")->SetValue(c.a);
        EXPECT_FLOAT_EQ(c.b, Param(loaded, "b")->GetValue()) << c.what;
        EXPECT_FLOAT_EQ(c.aAfter, Param(loaded, "a")->GetValue()) << c.what;
    }
}

TEST(ModelFactoryTest, UnknownAndWrongKindIdentifiersFailTheLinkPass)
{
    SLoadedModel loaded("<STRING id=\"text\"/><PARAM_LINK from=\"missing\" to=\"text\"/>");
    EXPECT_FALSE(loaded.loaded);
    const auto errors = Messages(loaded.log, 0);
    ASSERT_EQ(3u, errors.size());
    EXPECT_EQ("missing: Unknown identifier (object does not exist).", errors[0]);
    EXPECT_EQ("text: Unknown parameter identifier (wrong object type).", errors[1]);
    EXPECT_EQ("Fatal error: model parsing failed", errors[2]);
    EXPECT_TRUE(loaded.model.IsEnabled());
}

TEST(ModelFactoryTest, MissingLinkEndsAreReported)
{
    SLoadedModel loaded("<PARAM_LINK from=\"a\"/><PARAM_CONNECTION id2=\"b\"/>");
    const auto errors = Messages(loaded.log, 0);
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ("PARAM_LINK: invalid link, missing to attribute.", errors[0]);
    EXPECT_EQ("PARAM_CONNECTION: invalid connection, missing id1 attribute.", errors[1]);
}

TEST(ModelFactoryTest, PersistentTwiceIsWarnedOnce)
{
    SLoadedModel loaded("<PARAM id=\"gain\" persistent=\"true\"/><PERSISTENT_PARAMS param_ids=\"gain\"/>");
    const auto warnings = Messages(loaded.log, 1);
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ("gain: cannot make object persistent (already persistent or unknown object).", warnings[0]);
}

TEST(ModelFactoryTest, MissingIdsAreReportedWordForWord)
{
    const struct
    {
        const char* element;
        const char* message;
    } cases[] = {
        {"<PARAM/>", "Cannot create parameter, id field is empty."},
        {"<CURVE/>", "Cannot create curve, id field is empty."},
        {"<STRING/>", "Cannot create string, id field is empty."},
        {"<SURFACE_VALUE_PARAM/>", "Cannot create surface, id field is empty."},
        {"<FORMULA_PARAM/>", "Cannot create param, id field is empty."},
        {"<PARAM_ANIMATOR id=\"a\"/>", "Cannot create parameter animator, id field is empty."},
        {"<COLLECTION/>", "Cannot create collection, id field is empty."},
        {"<FOREACH/>", "Cannot create \"foreach\" collection, collection_id field is empty."},
    };
    for (const auto& c : cases) {
        SLoadedModel loaded(c.element);
        const auto errors = Messages(loaded.log, 0);
        ASSERT_FALSE(errors.empty()) << c.element;
        EXPECT_EQ(c.message, errors[0]) << c.element;
        EXPECT_EQ("Fatal error: model parsing failed", errors.back()) << c.element;
    }
}

// Curves each using the one before 100 times: a formula using the third (five million operations an
// evaluation) takes the curve past the bound as 0 and says so, one using the second (fifty thousand) evaluates
// whole.
TEST(ModelFactoryTest, CurvesUsingCurvesPastTheOperationsOfAnEvaluationAreTakenAs0)
{
    std::string model = "<FORMULA_CURVE id=\"c0\" formula=\"x\"/>";
    for (int level = 1; level <= 3; ++level) {
        const std::string use = "c" + std::to_string(level - 1) + "(x)";
        std::string uses = use;
        for (int i = 1; i < 100; ++i)
            uses += "+" + use;
        model += "<FORMULA_CURVE id=\"c" + std::to_string(level) + "\" formula=\"" + uses + "\"/>";
    }
    model += "<FORMULA_PARAM id=\"two\" formula=\"c2(1)\" persistent=\"true\"/>"
             "<FORMULA_PARAM id=\"three\" formula=\"c3(1)\" persistent=\"true\"/>";
    ::testing::internal::CaptureStderr();
    SLoadedModel loaded(model);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(loaded.loaded);
    auto* two = LookupModelObject<ConstParamObject>(loaded.model.GetObjects(), "two", true);
    auto* three = LookupModelObject<ConstParamObject>(loaded.model.GetObjects(), "three", true);
    ASSERT_NE(nullptr, two);
    ASSERT_NE(nullptr, three);
    EXPECT_EQ(10000.0f, two->GetValue());
    EXPECT_EQ(0.0f, three->GetValue());
    EXPECT_NE(std::string::npos,
        err.find("model: a formula with the curves and surfaces it uses takes more than 65536 operations"))
        << err;
}

// A formula of exactly the bound's operations is evaluated; one operation more is not.
TEST(ModelFactoryTest, FormulaOperationsAreAdmittedUpToTheBoundItself)
{
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(AdmitFormulaOperations(0.0));
    EXPECT_TRUE(AdmitFormulaOperations(Limits::kFormulaOperations));
    EXPECT_FALSE(AdmitFormulaOperations(Limits::kFormulaOperations + 1.0));
    EXPECT_FALSE(AdmitFormulaOperations(NAN));
    ::testing::internal::GetCapturedStderr();
}

TEST(ModelFactoryTest, FormulaParamFollowsItsSources)
{
    SLoadedModel loaded("<PARAM id=\"a\" max=\"10\" default=\"2\"/>"
                        "<FORMULA_PARAM id=\"double\" formula=\"a*2\" persistent=\"true\"/>");
    ASSERT_TRUE(loaded.loaded);
    auto* formula = LookupModelObject<ConstParamObject>(loaded.model.GetObjects(), "double", true);
    ASSERT_NE(nullptr, formula);
    EXPECT_EQ(4.0f, formula->GetValue());
    CEventCounter changed(formula->GetValueChangedEvents());
    Param(loaded, "a")->SetValue(3.0f);
    EXPECT_EQ(6.0f, formula->GetValue());
    EXPECT_EQ(1, changed.count);
}

namespace {

// A model whose formula "sum" adds the parameters a and b, with counters of the formula's capture events, and a
// parameter outside the model that outlives it.
class FormulaCapture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loaded.loaded);
        sum = dynamic_cast<CFormulaParam*>(LookupModelObject<ConstParamObject>(loaded.model.GetObjects(), "sum", true));
        ASSERT_NE(nullptr, sum);
        begun = std::make_unique<CEventCounter>(sum->GetBeginCaptureEvent());
        ended = std::make_unique<CEventCounter>(sum->GetEndCaptureEvent());
    }

    DataModel::Objects::CCaptureParam other;
    SLoadedModel loaded{"<PARAM id=\"a\" max=\"10\"/><PARAM id=\"b\" max=\"10\"/>"
                        "<FORMULA_PARAM id=\"sum\" formula=\"a+b\" persistent=\"true\"/>"};
    CFormulaParam* sum = nullptr;
    std::unique_ptr<CEventCounter> begun;
    std::unique_ptr<CEventCounter> ended;
};

} // namespace

// A formula announces one edit from the first edit of its sources begun to the last one ended. A source bound
// while its edit runs (an item's parameter coming back) ends an edit the formula never announced: the next
// edit is announced whole.
TEST_F(FormulaCapture, RunsFromTheFirstEditBegunToTheLastEnded)
{
    DataModel::Objects::CCaptureParam& returning = other;
    Param(loaded, "a")->BeginCapture();
    Param(loaded, "b")->BeginCapture();
    Param(loaded, "a")->EndCapture();
    EXPECT_EQ(1, begun->count);
    EXPECT_EQ(0, ended->count);
    Param(loaded, "b")->EndCapture();
    EXPECT_EQ(1, ended->count);

    returning.BeginCapture();
    sum->ConnectParam("b", returning);
    returning.EndCapture();
    EXPECT_EQ(1, ended->count);
    returning.BeginCapture();
    EXPECT_EQ(2, begun->count);
    returning.EndCapture();
    EXPECT_EQ(2, ended->count);
}

// An id bound anew while its source's edit runs: that edit can no longer end through the formula, so it ends
// with its binding (announced, being the last), and the formula's later edits are announced again. A rebinding
// while no edit of that id runs ends nothing.
TEST_F(FormulaCapture, ARebindingWhileItsSourceIsEditedEndsThatEdit)
{
    Param(loaded, "a")->BeginCapture();
    sum->ConnectParam("a", other);
    EXPECT_EQ(1, ended->count);
    Param(loaded, "a")->EndCapture();
    EXPECT_EQ(1, ended->count) << "no listener of the old source is left";

    Param(loaded, "b")->BeginCapture();
    EXPECT_EQ(2, begun->count);
    sum->ConnectParam("a", *Param(loaded, "a"));
    EXPECT_EQ(1, ended->count) << "b's edit still runs";
    Param(loaded, "b")->EndCapture();
    EXPECT_EQ(2, ended->count);
}

// Whatever happens to a formula's bindings while a source's edit runs, the edit the formula announced gets
// exactly one end: at once when no source's end can reach the formula any more, when the last edit ends
// otherwise. The same source bound again keeps its edit running.
TEST(FormulaEdits, EveryEditAnnouncedEndsOnce)
{
    struct SSources
    {
        CFormulaParam& sum;
        ParamObject& a;
        ParamObject& b;
        ParamObject& other;
    };
    const struct
    {
        const char* what;
        std::function<void(SSources&)> midEdit;
        int endedThen; // ends announced right after the event (one edit begun)
        int ended; // once a's edit ended
        bool followsA; // a's next edit is announced
    } kCases[] = {
        {"nothing", [](SSources&) {}, 0, 1, true},
        {"disconnected", [](SSources& s) { s.sum.Disconnect(); }, 1, 1, false},
        {"disconnected twice",
            [](SSources& s) {
                s.sum.Disconnect();
                s.sum.Disconnect();
            },
            1, 1, false},
        {"disconnected while b is edited too",
            [](SSources& s) {
                s.b.BeginCapture();
                s.sum.Disconnect();
                s.b.EndCapture();
            },
            1, 1, false},
        {"disconnected, then a bound again",
            [](SSources& s) {
                s.sum.Disconnect();
                s.sum.ConnectParam("a", s.a);
            },
            1, 1, true},
        {"a bound again", [](SSources& s) { s.sum.ConnectParam("a", s.a); }, 0, 1, true},
        {"a bound again twice",
            [](SSources& s) {
                s.sum.ConnectParam("a", s.a);
                s.sum.ConnectParam("a", s.a);
            },
            0, 1, true},
        {"b bound again", [](SSources& s) { s.sum.ConnectParam("b", s.b); }, 0, 1, true},
        {"another source for a", [](SSources& s) { s.sum.ConnectParam("a", s.other); }, 1, 1, false},
        {"b bound to a too", [](SSources& s) { s.sum.ConnectParam("b", s.a); }, 0, 1, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        DataModel::Objects::CCaptureParam other; // outlives the model, which may read it
        SLoadedModel loaded("<PARAM id=\"a\" max=\"10\"/><PARAM id=\"b\" max=\"10\"/>"
                            "<FORMULA_PARAM id=\"sum\" formula=\"a+b\" persistent=\"true\"/>");
        ASSERT_TRUE(loaded.loaded);
        auto* sum
            = dynamic_cast<CFormulaParam*>(LookupModelObject<ConstParamObject>(loaded.model.GetObjects(), "sum", true));
        ASSERT_NE(nullptr, sum);
        SSources sources{*sum, *Param(loaded, "a"), *Param(loaded, "b"), other};
        CEventCounter begun(sum->GetBeginCaptureEvent());
        CEventCounter ended(sum->GetEndCaptureEvent());
        sources.a.BeginCapture();
        ASSERT_EQ(1, begun.count);
        c.midEdit(sources);
        EXPECT_EQ(1, begun.count);
        EXPECT_EQ(c.endedThen, ended.count);
        sources.a.EndCapture();
        EXPECT_EQ(1, begun.count);
        EXPECT_EQ(c.ended, ended.count);
        sources.a.BeginCapture();
        sources.a.EndCapture();
        EXPECT_EQ(c.followsA ? 2 : 1, begun.count);
        EXPECT_EQ(c.followsA ? 2 : 1, ended.count);
    }
}

// A formula's variables are no parameters; every other name it holds is requested, "x" too once the element
// declares another variable. Each formula is evaluated at t = 2, y = 5.
TEST(ModelFactoryTest, FormulaVariablesAreNotRequestedAsParametersAndOtherNamesAre)
{
    const struct
    {
        const char* what;
        std::string model;
        float value;
    } kCases[] = {
        {"curve of t over k",
            "<PARAM id=\"t\" exposed=\"true\"/>"
            "<FORMULA_CURVE id=\"f\" variable=\"t\" formula=\"t*k\" persistent=\"true\"/>"
            "<PARAM id=\"k\" max=\"10\" default=\"3\"/>",
            6.0f},
        {"curve of t over x",
            "<FORMULA_CURVE id=\"f\" variable=\"t\" formula=\"t*x\" persistent=\"true\"/>"
            "<PARAM id=\"x\" max=\"10\" default=\"3\"/>",
            6.0f},
        {"surface of t and y over x",
            "<FORMULA_SURFACE id=\"f\" variable=\"t\" formula=\"t*y*x\" persistent=\"true\"/>"
            "<PARAM id=\"x\" max=\"10\" default=\"3\"/>",
            30.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        SLoadedModel loaded(c.model);
        ASSERT_TRUE(loaded.loaded);
        if (auto* curve = LookupModelObject<ConstCurveObject>(loaded.model.GetObjects(), "f", false)) {
            EXPECT_FLOAT_EQ(c.value, curve->GetValue().Evaluate(2.0f));
        } else {
            auto* surface = LookupModelObject<ConstSurfaceObject>(loaded.model.GetObjects(), "f", true);
            ASSERT_NE(nullptr, surface);
            EXPECT_FLOAT_EQ(c.value, surface->GetValue().Evaluate(2.0f, 5.0f));
        }
    }
}

TEST(ModelFactoryTest, PropertyParamsArePublishedWhenRequested)
{
    SLoadedModel loaded("<PARAM id=\"a\" max=\"1\"/><PARAM id=\"b\" max=\"1\"/>"
                        "<PARAM_LINK id=\"link\" from=\"a\" to=\"b\" enabled=\"false\" reverse=\"true\"/>"
                        "<PERSISTENT_PARAMS param_ids=\"link.enabled;link.reverse;alive\"/>");
    ParamObject* enabled = Param(loaded, "link.enabled");
    ASSERT_NE(nullptr, enabled);
    EXPECT_EQ(0.0f, enabled->GetValue());
    ASSERT_NE(nullptr, Param(loaded, "link.reverse"));
    EXPECT_EQ(1.0f, Param(loaded, "link.reverse")->GetValue());
    EXPECT_EQ(nullptr, loaded.model.GetObjects().Find("link.mode"));
    Param(loaded, "a")->SetValue(0.25f);
    EXPECT_EQ(0.0f, Param(loaded, "b")->GetValue());
    enabled->SetValue(1.0f);
    EXPECT_EQ(0.75f, Param(loaded, "b")->GetValue());
    auto* alive = LookupModelObject<ConstParamObject>(loaded.model.GetObjects(), "alive", true);
    ASSERT_NE(nullptr, alive);
    EXPECT_EQ(1.0f, alive->GetValue());
}

// The MODEL element sets the periods of the timed objects already in the model (a plug-in's proxies): an
// object's own "<id>_refresh_time" first, else the model's "refresh_time_ms", else the object keeps its period.
TEST(ModelFactoryTest, ModelRefreshPeriodsReachTheTimedObjectsAlreadyInTheModel)
{
    const struct
    {
        const char* attributes;
        int first;
        int second;
    } cases[] = {
        {"", 50, 50},
        {"refresh_time_ms=\"20\"", 20, 20},
        {"dsp.a_refresh_time=\"100\"", 100, 50},
        {"refresh_time_ms=\"20\" dsp.a_refresh_time=\"100\"", 100, 20},
        {"refresh_time_ms=\"20\" dsp.b_refresh_time=\"7\"", 20, 7},
        {"a_refresh_time=\"100\" dsp.a.refresh_time_ms=\"100\"", 50, 50},
        // Below 1 ms the timer would never rest: the object keeps its period.
        {"refresh_time_ms=\"0\" dsp.a_refresh_time=\"0\"", 50, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        CManualTimer timer;
        CoreUtilities::CMemMessageLog log;
        DataModel::Objects::CCaptureParam a;
        DataModel::Objects::CCaptureParam b;
        CSkinModel model(&timer, nullptr, &log);
        auto* first = new DataModel::Objects::CCaptureParamTimerProxy(a, timer);
        auto* second = new DataModel::Objects::CCaptureParamTimerProxy(b, timer);
        ASSERT_TRUE(model.RegisterParamTimerProxy("dsp.a", first, 1, true));
        ASSERT_TRUE(model.RegisterParamTimerProxy("dsp.b", second, 1, true));
        const std::string path = WriteModelFile(
            "refresh.model", std::string("<MODEL id=\"test\" ") + c.attributes + "><PARAM id=\"p\"/></MODEL>");
        ASSERT_TRUE(LoadModelFile(path.c_str(), &model, &log, Core::CStopCheck::ReadWhole()));
        EXPECT_EQ(c.first, first->GetRefreshTime());
        EXPECT_EQ(c.second, second->GetRefreshTime());
        ASSERT_EQ(2, timer.Count());
        EXPECT_EQ(std::minmax({c.first, c.second}), std::minmax({timer.PeriodOf(0), timer.PeriodOf(1)}));
    }
}

TEST(ModelFactoryTest, CollectionCountIsClampedIntoItsRange)
{
    const struct
    {
        const char* attributes;
        int count;
    } cases[] = {
        {"count=\"5\" min_count=\"1\" max_count=\"3\"", 3},
        {"count=\"0\" min_count=\"2\"", 2},
        {"", 0},
        {"count=\"-4\"", 0},
        {"count=\"5\" min_count=\"8\" max_count=\"3\"", 3},
        {"count=\"1\" min_count=\"8\" max_count=\"3\"", 3},
        {"count=\"2000\" max_count=\"1500\"", 1024},
    };
    for (const auto& c : cases) {
        SLoadedModel loaded(std::string("<COLLECTION id=\"voices\" persistent=\"true\" ") + c.attributes
            + "><PARAM id=\"gain\"/></COLLECTION>");
        auto* collection = FindCollection(loaded.model.GetObjects(), "voices", true);
        ASSERT_NE(nullptr, collection) << c.attributes;
        EXPECT_EQ(c.count, collection->GetCount()) << c.attributes;
    }
}

TEST(ModelFactoryTest, ACollectionCountAboveTheLimitIsReportedAndLimited)
{
    for (const char* attributes : {"count=\"2147483647\"", "min_count=\"100000\""}) {
        SLoadedModel loaded(std::string("<COLLECTION id=\"voices\" ") + attributes + "/>");
        EXPECT_FALSE(loaded.loaded) << attributes;
        EXPECT_FALSE(Messages(loaded.log, Core::IMessageLog::kError).empty()) << attributes;
        auto* collection = FindCollection(loaded.model.GetObjects(), "voices", true);
        ASSERT_NE(nullptr, collection) << attributes;
        EXPECT_EQ(CBoundedSkinCollection::kMaxItems, collection->GetCount()) << attributes;
        collection->SetCount(2000000);
        EXPECT_EQ(CBoundedSkinCollection::kMaxItems, collection->GetCount()) << attributes;
    }
}

TEST(ModelFactoryTest, CollectionItemsJoinAndLeaveTheParentModel)
{
    SLoadedModel loaded("<COLLECTION id=\"voices\" count=\"2\" persistent=\"true\">"
                        "<PARAM id=\"$item_id$.gain\" persistent=\"true\"/></COLLECTION>");
    ASSERT_TRUE(loaded.loaded);
    EXPECT_NE(nullptr, Param(loaded, "voices[0].gain"));
    EXPECT_NE(nullptr, Param(loaded, "voices[1].gain"));
    FindCollection(loaded.model.GetObjects(), "voices", true)->SetCount(1);
    EXPECT_NE(nullptr, Param(loaded, "voices[0].gain"));
    EXPECT_EQ(nullptr, loaded.model.GetObjects().Find("voices[1].gain"));
}

TEST(ModelFactoryTest, InvalidValueFormatKeepsTheDefault)
{
    const struct
    {
        const char* format;
        bool accepted;
    } cases[] = {{"0.2", true}, {"+08.3", true}, {"", false}, {"a", false}, {"999999.999999", false}, {"1.2.3", false}};
    for (const auto& c : cases) {
        SLoadedModel loaded(std::string("<PARAM id=\"a\"/><STRING id=\"s\"/>"
                                        "<PARAM_TO_STRING_LINK from=\"a\" to=\"s\" value_format=\"")
            + c.format + "\"/>");
        EXPECT_EQ(c.accepted ? 0u : 1u, Messages(loaded.log, 1).size()) << c.format;
        if (!c.accepted) {
            EXPECT_EQ(std::string("PARAM_TO_STRING_LINK, '") + c.format + "' : Invalid value format. Using default.",
                Messages(loaded.log, 1).at(0));
        }
    }
}

TEST(ModelFactoryTest, CyclicAndDeepLinksLoadAndSettle)
{
    std::string body;
    const int depth = 2000;
    for (int i = 0; i <= depth; ++i)
        body += "<PARAM id=\"p" + std::to_string(i) + "\" max=\"10\"/>";
    // Listed from the end of the chain: each new link pushes through the ones already made.
    for (int i = depth - 1; i >= 0; --i)
        body += "<PARAM_LINK from=\"p" + std::to_string(i) + "\" to=\"p" + std::to_string(i + 1) + "\"/>";
    body += "<PARAM_LINK from=\"p" + std::to_string(depth) + "\" to=\"p0\"/>";
    SLoadedModel loaded(body);
    ASSERT_TRUE(loaded.loaded);
    Param(loaded, "p0")->SetValue(3.0f);
    const std::string last = "p" + std::to_string(depth);
    EXPECT_EQ(3.0f, Param(loaded, last.c_str())->GetValue());
}

TEST(ModelFactoryTest, OddIdentifiersAreKeptAsWritten)
{
    SLoadedModel loaded("<PARAM id=\"a b;&amp;&lt;\" exposed=\"true\"/><PARAM id=\" c\" exposed=\"true\"/>");
    EXPECT_NE(nullptr, Param(loaded, "a b;&<"));
    EXPECT_NE(nullptr, Param(loaded, " c"));
    EXPECT_EQ(nullptr, loaded.model.GetObjects().Find("c"));
}

TEST(ModelFactoryTest, ObjectsUpToTheElementBudgetLoad)
{
    // The document's own elements take a few of the budget.
    const int count = CParseBudget::kMaxElements - 10;
    std::string body;
    body.reserve(4000000);
    for (int i = 0; i < count; ++i)
        body += "<PARAM id=\"p" + std::to_string(i) + "\" persistent=\"true\"/>";
    SLoadedModel loaded(body);
    EXPECT_TRUE(loaded.loaded);
    EXPECT_NE(nullptr, Param(loaded, ("p" + std::to_string(count - 1)).c_str()));
}

TEST(ModelFactoryTest, MissingFileFailsWithAFatalError)
{
    CoreUtilities::CMemMessageLog log;
    CSkinModel model(nullptr, nullptr, &log);
    EXPECT_FALSE(LoadModelFile((ModelFolder() + "/absent.model").c_str(), &model, &log, Core::CStopCheck::ReadWhole()));
    EXPECT_EQ("Fatal error: model parsing failed", Messages(log, 0).back());
}

} // namespace
