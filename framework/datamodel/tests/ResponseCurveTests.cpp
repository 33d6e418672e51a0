/*
 * Checks the choice of a response curve and its inverse by type number, and the tables that name
 * the curves. SelectResponseCurve fills two pointers, which are first compared with the expected
 * function instances and then evaluated one after the other to show that they cancel out. The name
 * lookup is run over the whole name table and then with names it must refuse.
 */
#include "framework/datamodel/ResponseCurves.h"

#include "framework/math/FunctionsLibrary.h"
#include "framework/math/TFunction.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Morvik::DataModel::Objects;
using Morvik::Math::IFunction;
using Morvik::Math::TFunction;
namespace FL = Morvik::Math::FunctionsLibrary;

namespace {

// One row of the table: the type number and the two instances expected for it.
struct SPairCase
{
    uint32_t type;
    const IFunction* curve;
    const IFunction* inverse;
};

TEST(ResponseCurveTest, SelectsTheTablePairs)
{
    const IFunction* identity = &TFunction<&FL::Identity>::Instance();
    const IFunction* square = &TFunction<&FL::Square>::Instance();
    const IFunction* root = &TFunction<&FL::SquareRoot>::Instance();
    // The table is symmetric about 6: types k and 12 - k swap curve and inverse, as 4 (root,
    // square) and 8 (square, root) do. Types 3, 6 and 9 are the identity, and so are numbers past
    // 12.
    const SPairCase cases[] = {
        {0, &TFunction<&FL::NormLog3>::Instance(), &TFunction<&FL::NormExp3>::Instance()},
        {1, &TFunction<&FL::NormLog2>::Instance(), &TFunction<&FL::NormExp2>::Instance()},
        {2, &TFunction<&FL::NormLog1>::Instance(), &TFunction<&FL::NormExp1>::Instance()},
        {3, identity, identity},
        {4, root, square},
        {5, &TFunction<&FL::NormLog>::Instance(), &TFunction<&FL::NormExp>::Instance()},
        {6, identity, identity},
        {7, &TFunction<&FL::NormExp>::Instance(), &TFunction<&FL::NormLog>::Instance()},
        {8, square, root},
        {9, identity, identity},
        {10, &TFunction<&FL::NormExp1>::Instance(), &TFunction<&FL::NormLog1>::Instance()},
        {11, &TFunction<&FL::NormExp2>::Instance(), &TFunction<&FL::NormLog2>::Instance()},
        {12, &TFunction<&FL::NormExp3>::Instance(), &TFunction<&FL::NormLog3>::Instance()},
        {13, identity, identity},
        {0xFFFFFFFFu, identity, identity},
    };
    for (const SPairCase& c : cases) {
        const IFunction* curve = nullptr;
        const IFunction* inverse = nullptr;
        SelectResponseCurve(c.type, curve, inverse);
        // Pointers are compared, not values, so the selection has to return the shared instances
        // themselves; an equal function held in another object would fail.
        EXPECT_EQ(c.curve, curve) << "type " << c.type;
        EXPECT_EQ(c.inverse, inverse) << "type " << c.type;
    }
}

TEST(ResponseCurveTest, InverseUndoesTheCurveOnTheUnitRange)
{
    for (uint32_t type = 0; type < 13; ++type) {
        const IFunction* curve = nullptr;
        const IFunction* inverse = nullptr;
        SelectResponseCurve(type, curve, inverse);
        // Both ends of the unit range stay fixed, so a curve changes only how values are spread
        // between 0 and 1.
        EXPECT_NEAR(0.0f, curve->Evaluate(0.0f), 1e-6f) << "type " << type;
        EXPECT_NEAR(1.0f, curve->Evaluate(1.0f), 1e-5f) << "type " << type;
        // Samples 21 points, 0 to 1 in steps of 0.05, with both ends included.
        for (int i = 0; i <= 20; ++i) {
            const float x = i / 20.0f;
            EXPECT_NEAR(x, inverse->Evaluate(curve->Evaluate(x)), 1e-4f) << "type " << type << " x " << x;
        }
    }
}

TEST(ResponseCurveTest, NamesAndLabels)
{
    EXPECT_STREQ("Log3", kResponseCurveNames[0]);
    EXPECT_STREQ("Square Root", kResponseCurveNames[4]);
    EXPECT_STREQ("Linear", kResponseCurveNames[eCurveLinear]);
    EXPECT_STREQ("Exp3", kResponseCurveNames[12]);
    EXPECT_STREQ("Fast 5", kResponseCurveLabels[0]);
    EXPECT_STREQ("Linear", kResponseCurveLabels[6]);
    EXPECT_STREQ("Slow 5", kResponseCurveLabels[12]);
    // Looking up a name has to give back its own index, which also rules out two equal names in
    // the table.
    for (int32_t i = 0; i < kResponseCurveCount; ++i) {
        EParamValueCurve type = eCurveLinear;
        EXPECT_TRUE(ResponseCurveFromName(kResponseCurveNames[i], type));
        EXPECT_EQ(i, type);
    }
    // Starts from a value other than linear, so that a refused lookup which wrote a fallback would
    // show. Case and a trailing blank count, and a null name is refused like an unknown one.
    EParamValueCurve type = eCurveExp;
    EXPECT_FALSE(ResponseCurveFromName("square root", type));
    EXPECT_FALSE(ResponseCurveFromName("Linear ", type));
    EXPECT_FALSE(ResponseCurveFromName(nullptr, type));
    EXPECT_EQ(eCurveExp, type);
}

} // namespace
