// Elements carrying the same formula text share one parse per load: each still gets its own function, its own
// report, and a formula of another kind or variable is never taken for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Source/Common/Morvik/SkinEngine/Core/CSkinParser.h"
#include "Source/Common/Morvik/SkinEngine/Core/FormulaCompiler.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "testsupport/skinmodel/ModelFactoryTestSupport.h"

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;

namespace {

// Sets both the REPEAT count and the range of the look-ups, so each copy made is checked.
const int kCopies = 40;

// A model loaded as a skin's is: a pre-parse that requests only the names the elements use, then the parse.
struct SSkinModel
{
    explicit SSkinModel(const std::string& body) : model(&timer, nullptr, &log), parser(&log)
    {
        const std::string path = WriteModelFile("share.model", "<MODEL id=\"test\">" + body + "</MODEL>");
        // One factory serves both passes, so the names the pre-parse requested are known when the
        // parse decides what to create.
        CSkinModelFactory factory(&log, &parser, &model, nullptr);
        for (const bool preParse : {true, false}) {
            // The parser is shared by the passes too, so the handlers of the first are cleared
            // before those of the second are registered.
            parser.ResetElementHandlers();
            parser.SetRootElementName("MODEL");
            if (preParse)
                factory.RegisterPreParseHandlers();
            else
                factory.RegisterParseHandlers();
            loaded = parser.Parse(path.c_str());
            if (!loaded)
                return;
        }
    }

    template <class T>
    T* Find(const std::string& id)
    {
        return LookupModelObject<T>(model.GetObjects(), id.c_str(), true);
    }

    // Members are made in the order declared and destroyed in reverse, so the timer and log, whose
    // addresses the model is given, must stand before it.
    CManualTimer timer;
    CoreUtilities::CMemMessageLog log;
    CSkinModel model;
    CSkinParser parser;
    bool loaded = false;
};

TEST(FormulaShare, EachElementOfARepeatedFormulaGetsItsOwnWorkingFunction)
{
    // $index$ runs from 0 to 39, making p0, c0, s0 and so on. No other element uses these objects,
    // so persistent is what gets them created; the formulas themselves request a.
    SSkinModel loaded("<PARAM id=\"a\" max=\"10\" default=\"2\"/><REPEAT count=\"" + std::to_string(kCopies)
        + "\"><FORMULA_PARAM id=\"p$index$\" formula=\"a*2 + 1\" persistent=\"true\"/>"
          "<FORMULA_CURVE id=\"c$index$\" formula=\"x*a\" persistent=\"true\"/>"
          "<FORMULA_SURFACE id=\"s$index$\" formula=\"x*y + a\" persistent=\"true\"/></REPEAT>");
    ASSERT_TRUE(loaded.loaded);
    // The second value shows that the functions still follow the parameter after the load: at a =
    // 2 the three give 5, 4 and 8, at a = 3 they give 7, 6 and 9.
    for (const float a : {2.0f, 3.0f}) {
        loaded.Find<ParamObject>("a")->SetValue(a);
        for (int i = 0; i < kCopies; ++i) {
            const std::string index = std::to_string(i);
            auto* param = loaded.Find<ConstParamObject>("p" + index);
            auto* curve = loaded.Find<ConstCurveObject>("c" + index);
            auto* surface = loaded.Find<ConstSurfaceObject>("s" + index);
            ASSERT_TRUE(param && curve && surface) << i;
            EXPECT_FLOAT_EQ(a * 2 + 1, param->GetValue()) << i;
            EXPECT_FLOAT_EQ(2 * a, curve->GetValue().Evaluate(2.0f)) << i;
            EXPECT_FLOAT_EQ(2 * 3 + a, surface->GetValue().Evaluate(2.0f, 3.0f)) << i;
        }
    }
}

TEST(FormulaShare, ABadFormulaIsReportedForEachElementCarryingIt)
{
    const char* const bad = "a*(2";
    // The text is compiled alone first to learn the reason the model should report. The error is
    // read before the model loads, since loading compiles formulas too and could replace it.
    std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> refused(CompileParametrizedConstantFormula(bad));
    ASSERT_EQ(nullptr, refused);
    const std::string reason = std::string("Formula error: ") + GetFormulaError() + ".";
    std::string model = "<PARAM id=\"a\"/>";
    for (int i = 0; i < 3; ++i)
        model += "<FORMULA_PARAM id=\"p" + std::to_string(i) + "\" formula=\"" + bad + "\"/>";
    SSkinModel loaded(model);
    EXPECT_FALSE(loaded.loaded);
    const auto errors = Messages(loaded.log, Core::IMessageLog::kError);
    const auto warnings = Messages(loaded.log, Core::IMessageLog::kWarning);
    // Exact counts catch a report given twice for one element as well as one lost to the sharing.
    EXPECT_EQ(3, std::count(errors.begin(), errors.end(), "Cannot create param, invalid formula."));
    EXPECT_EQ(3, std::count(warnings.begin(), warnings.end(), reason));
}

// The same text as a curve of x, as a curve of a and as a parameter: each asks the model for its own names (only
// they request x) and computes its own value.
TEST(FormulaShare, TheSameTextOfAnotherKindOrVariableStaysDistinct)
{
    // The defaults 4 and 3 differ from each other and from the 2 at which the curves are
    // evaluated, so no two readings of x*a agree.
    SSkinModel loaded("<PARAM id=\"x\" max=\"10\" default=\"4\"/><PARAM id=\"a\" max=\"10\" default=\"3\"/>"
                      "<FORMULA_CURVE id=\"of_x\" formula=\"x*a\" persistent=\"true\"/>"
                      "<FORMULA_CURVE id=\"of_a\" variable=\"a\" formula=\"x*a\" persistent=\"true\"/>"
                      "<FORMULA_PARAM id=\"product\" formula=\"x*a\" persistent=\"true\"/>"
                      "<FORMULA_PARAM id=\"more\" formula=\"a*a + 1\" persistent=\"true\"/>");
    ASSERT_TRUE(loaded.loaded);
    auto* ofX = loaded.Find<ConstCurveObject>("of_x");
    auto* ofA = loaded.Find<ConstCurveObject>("of_a");
    auto* product = loaded.Find<ConstParamObject>("product");
    auto* more = loaded.Find<ConstParamObject>("more");
    ASSERT_TRUE(ofX && ofA && product && more);
    // The curve of x takes only a from the model, 2 * 3 = 6; the curve of a takes only x, 4 * 2 =
    // 8; the parameter takes both, 4 * 3 = 12. A function taken for another would give the wrong
    // one of these.
    EXPECT_FLOAT_EQ(2 * 3, ofX->GetValue().Evaluate(2.0f));
    EXPECT_FLOAT_EQ(4 * 2, ofA->GetValue().Evaluate(2.0f));
    EXPECT_FLOAT_EQ(4 * 3, product->GetValue());
    EXPECT_FLOAT_EQ(3 * 3 + 1, more->GetValue());
}

} // namespace
