/*
 * Writes a small skin file whose model holds one broken formula, runs the factory's first pass on
 * it and checks both the refusal and what the message log then holds. Each row pairs an element
 * with the error expected for it. The formula parser's own complaint is the same for all rows, so
 * it stands in the test body.
 */
#include "testsupport/skinfactory/SkinFactoryTestSupport.h"

#include "framework/foundation/core/IMessageLog.h"

#include <gtest/gtest.h>

namespace Morvik {
namespace SkinEngine {
namespace {

using Testing::SSkin;

struct SBadFormula
{
    const char* element;
    const char* error;
};

class ModelFormulaReport : public ::testing::TestWithParam<SBadFormula>
{
};

// The first pass refuses such a skin: it must say why, or the editor shows
// only "Could not load skin".
TEST_P(ModelFormulaReport, APreParsedFormulaThatDoesNotCompileIsReportedWithItsReason)
{
    SSkin skin;
    const std::string path
        = Testing::WriteSkinFile("formula.xml", std::string("<SKIN><MODEL>") + GetParam().element + "</MODEL></SKIN>");
    ::testing::internal::CaptureStderr();
    // Capture has to be running before this call, because the next check wants the reasons in the
    // message log and nothing on stderr.
    EXPECT_FALSE(skin.factory->PreParseModel(path.c_str()));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(skin.HasMessage(Core::IMessageLog::kError, GetParam().error)) << GetParam().element;
    EXPECT_TRUE(skin.HasMessage(Core::IMessageLog::kWarning, "Formula error: an unexpected end."))
        << GetParam().element;
}

// Every formula stops right after a binary operator, as in "1 +", which is what yields the shared
// "unexpected end" warning. A row broken in another way would need its own warning text.
INSTANTIATE_TEST_SUITE_P(SkinFactory, ModelFormulaReport,
    ::testing::Values(SBadFormula{"<FORMULA_PARAM id=\"f\" formula=\"1 +\"/>", "Cannot create param, invalid formula."},
        SBadFormula{"<FORMULA_CURVE id=\"c\" formula=\"x -\"/>", "Cannot create curve, invalid formula."},
        SBadFormula{"<FORMULA_SURFACE id=\"s\" formula=\"x *\"/>", "Cannot create surface, invalid formula."}));

} // namespace
} // namespace SkinEngine
} // namespace Morvik
