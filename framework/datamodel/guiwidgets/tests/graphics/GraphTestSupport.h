/*
 * Lets drawing code be tested without a screen: a surface logs the calls made on it as names and
 * numbers, and curves and surfaces take their values from lambdas. A test passes CRecordingSurface
 * to the code under test, then reads calls directly or filtered through Named and Texts.
 * CTestCurve and CTestSurface set their parameter ranges and then hand their lambda, wrapped as a
 * function object, to SetValue. An optional counter, owned by the test, gathers the evaluations
 * and must outlive every function object that points to it.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/datamodel/CCaptureCurve.h"
#include "framework/datamodel/CCaptureSurface.h"
#include "framework/graphics/IDrawSurface.h"
#include "framework/math/IBinaryFunction.h"
#include "framework/math/IFunction.h"

namespace GraphTest {

using Morvik::Core::C2DFloatPoint;
using Morvik::Core::C2DPoint;
using Morvik::Core::C2DRectangle;
using Morvik::Core::C2DSize;

// One drawing call: its name and its coordinates in order.
struct CCall
{
    // Text calls carry their text here, as "text:" followed by the string, so their name differs
    // from text to text.
    std::string name;
    // Integer coordinates are converted to float, which is exact up to 16777216, so tests can
    // compare them with ==.
    std::vector<float> values;
};

// A surface that records the drawing calls, in order, as names and numbers.
class CRecordingSurface : public Morvik::Graphics::IDrawSurface
{
public:
    std::vector<CCall> calls;
    // Borrowed address of the bitmap last passed to DrawBitmapStretched, null before that. It says
    // nothing about whether the bitmap still exists.
    Morvik::Graphics::IBitmap* lastBitmap = nullptr;

    // The texts drawn and their absolute positions, in order.
    std::vector<CCall> Texts() const
    {
        // A name shorter than five characters compares unequal instead of throwing, so "line" is
        // skipped while "text:12" comes out as "12".
        std::vector<CCall> out;
        for (const CCall& c : calls)
            if (c.name.compare(0, 5, "text:") == 0)
                out.push_back({c.name.substr(5), c.values});
        return out;
    }

    // The calls of one name.
    std::vector<CCall> Named(const std::string& name) const
    {
        // The match is on the whole name, so "line" does not find "fline" or "polyline". The
        // result holds copies, which stay valid when further drawing makes calls grow.
        std::vector<CCall> out;
        for (const CCall& c : calls)
            if (c.name == name)
                out.push_back(c);
        return out;
    }

    NativeContextRef GetNativeHandle() override { return nullptr; }
    void SetColor(const Morvik::Graphics::CColor& c) override { Add("color", {float(c.r), float(c.g), float(c.b)}); }
    void SetPenStyle(int style) override { Add("pen", {float(style)}); }
    void DrawLine(const C2DPoint& a, const C2DPoint& b) override
    {
        Add("line", {float(a.x), float(a.y), float(b.x), float(b.y)});
    }
    void DrawPolyline(const C2DPoint* p, int n) override { AddPoints("polyline", p, n); }
    void DrawPoint(const C2DPoint& p) override { Add("point", {float(p.x), float(p.y)}); }
    void DrawPoints(const C2DPoint* p, int n) override { AddPoints("points", p, n); }
    void DrawRect(const C2DRectangle& r) override { Add("rect", {float(r.x), float(r.y), float(r.cx), float(r.cy)}); }
    // The float overloads log under names with a leading f, so a test can tell which precision the
    // drawing code chose.
    void DrawLine(const C2DFloatPoint& a, const C2DFloatPoint& b) override { Add("fline", {a.x, a.y, b.x, b.y}); }
    void DrawPolyline(const C2DFloatPoint* p, int n) override { AddPoints("fpolyline", p, n); }
    void DrawPoint(const C2DFloatPoint& p) override { Add("fpoint", {p.x, p.y}); }
    void DrawPoints(const C2DFloatPoint* p, int n) override { AddPoints("fpoints", p, n); }
    // Fills leave no entry, so a test cannot count or order them through calls.
    void SetFillColor(const Morvik::Graphics::CColor&) override { }
    void FillRect(const C2DRectangle&) override { }
    void DrawImage(Morvik::Graphics::IImage&, const C2DPoint&, const C2DPoint&, const C2DSize&) override { }
    void DrawImageAlpha(Morvik::Graphics::IImage&, const C2DPoint&, const C2DPoint&, const C2DSize&, uint8_t) override
    {
    }
    bool DrawImageStretched(Morvik::Graphics::IImage&, const C2DRectangle&, const C2DRectangle&) override
    {
        return true;
    }
    void DrawBitmap(Morvik::Graphics::IBitmap&, const C2DPoint&, const C2DPoint&, const C2DSize&) override { }
    void DrawBitmapAlpha(Morvik::Graphics::IBitmap&, const C2DPoint&, const C2DPoint&, const C2DSize&, uint8_t) override
    {
    }
    void DrawBitmapStretched(Morvik::Graphics::IBitmap& b, const C2DRectangle& s, const C2DRectangle& d) override
    {
        lastBitmap = &b;
        // Values 0 to 3 are the rectangle s and values 4 to 7 the rectangle d, each as x, y, cx,
        // cy.
        Add("bitmap",
            {float(s.x), float(s.y), float(s.cx), float(s.cy), float(d.x), float(d.y), float(d.cx), float(d.cy)});
    }
    void DrawImageLayer(Morvik::Graphics::IImage&, const C2DPoint&) override { }
    void DrawImageLayerAlpha(Morvik::Graphics::IImage&, const C2DPoint&, uint8_t) override { }
    void DrawImageLayerInRect(Morvik::Graphics::IImage&, const C2DRectangle&) override { }
    void DrawText(const char* text, const C2DPoint& p) override
    {
        Add(std::string("text:") + text, {float(p.x), float(p.y)});
    }
    void DrawText(const char* text, const C2DRectangle& r, const Morvik::Graphics::CTextFormat&) override
    {
        // The rectangle is taken relative to the origin: after Translate(50, 25), a text in a
        // rectangle at (10, 5) is logged at (60, 30).
        Add(std::string("text:") + text, {float(origin.x + r.x), float(origin.y + r.y)});
    }
    void SetFont(const Morvik::Graphics::IFont&) override { }
    void SetTextBackgroundTransparent(bool) override { }
    // Every byte is 6 wide and every text 10 high, whatever the font, so layouts come out the same
    // on each machine: "12.5" measures 24 x 10.
    C2DSize MeasureText(const char* text) override { return C2DSize(int32_t(std::string(text).size()) * 6, 10); }
    C2DSize MeasureText(const char* text, const Morvik::Graphics::CTextFormat&, int) override
    {
        // The format and the integer argument are ignored, so a long text still measures as a
        // single line.
        return MeasureText(text);
    }
    void Translate(const C2DPoint& p) override
    {
        // The origin sums the steps while the log keeps each step: Translate(50, 25) and then
        // Translate(10, 0) move the origin by (60, 25) but log {50, 25} and {10, 0}.
        origin.x += p.x, origin.y += p.y;
        Add("translate", {float(p.x), float(p.y)});
    }
    C2DPoint GetOrigin() override { return origin; }
    // A fixed box that neither Translate nor ClipToRect changes, large enough that code skipping
    // what lies outside the clip still draws a graph of ordinary size.
    C2DRectangle GetClipBox() override { return C2DRectangle(0, 0, 10000, 10000); }
    void ClipToRect(const C2DRectangle&) override { }
    void ScaleOpacity(uint8_t alpha) override { Add("opacity", {float(alpha)}); }
    void SaveState() override { Add("save", {}); }
    void RestoreState() override { Add("restore", {}); }
    Morvik::Graphics::IBitmap* GetBitmap() override { return nullptr; }
    const Morvik::Graphics::IBitmap* GetBitmap() const override { return nullptr; }

    C2DPoint origin;

private:
    void Add(const std::string& name, std::vector<float> values) { calls.push_back({name, std::move(values)}); }
    template <class P>
    void AddPoints(const std::string& name, const P* p, int n)
    {
        // Flattens the points into x, y pairs: (1, 2) and (3, 4) become {1, 2, 3, 4}. With n at
        // zero the call is still logged, with no values.
        std::vector<float> values;
        for (int i = 0; i < n; ++i)
            values.insert(values.end(), {float(p[i].x), float(p[i].y)});
        Add(name, values);
    }
};

// A curve function given by a lambda, counting its evaluations.
class CFunction : public virtual Morvik::Math::IFunction
{
public:
    // The counter is borrowed and may be null, which turns counting off.
    explicit CFunction(std::function<float(float)> f, int* counter = nullptr)
        : m_f(std::move(f)), m_counter(counter) { }
    // A lambda has no stored form, so nothing is written and success is reported. DeSerialize
    // likewise keeps the present lambda.
    bool Serialize(Morvik::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Morvik::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "test.lambda"; }
    float Evaluate(float x) const override
    {
        // Evaluate is const but may still change the int, since only the pointer is a member. The
        // increment is not synchronised, so counted evaluations belong on one thread.
        if (m_counter != nullptr)
            ++*m_counter;
        return m_f(x);
    }
    // The copy shares the counter, so evaluations of a clone add to the same total. State the
    // lambda captured by value is copied and runs on separately from then on.
    Morvik::Math::IFunction* Clone() const override { return new CFunction(m_f, m_counter); }

private:
    std::function<float(float)> m_f;
    int* m_counter;
};

// A surface function given by a lambda, counting its evaluations.
class CBinaryFunction : public virtual Morvik::Math::IBinaryFunction
{
public:
    explicit CBinaryFunction(std::function<float(float, float)> f, int* counter = nullptr)
        : m_f(std::move(f)), m_counter(counter)
    {
    }
    bool Serialize(Morvik::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Morvik::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "test.lambda2"; }
    float Evaluate(float x, float y) const override
    {
        if (m_counter != nullptr)
            ++*m_counter;
        return m_f(x, y);
    }
    // As with CFunction, the clone counts into the same int as its source.
    Morvik::Math::IBinaryFunction* Clone() const override { return new CBinaryFunction(m_f, m_counter); }

private:
    std::function<float(float, float)> m_f;
    int* m_counter;
};

// Sets the range and default of a parameter info.
inline void SetRange(Morvik::DataModel::Objects::CParamInfo& info, float min, float max, float def, int type = 2)
{
    info.SetType(type);
    info.SetMin(min);
    info.SetMax(max);
    info.SetDefault(def);
}

// A curve over x in xmin .. xmax and y in ymin .. ymax with the function f.
class CTestCurve : public Morvik::DataModel::Objects::CCaptureCurve
{
public:
    CTestCurve(float xmin, float xmax, float ymin, float ymax, std::function<float(float)> f, int* counter = nullptr)
    {
        SetRange(GetCurveInfo().GetXInfo(), xmin, xmax, xmin);
        SetRange(GetCurveInfo().GetYInfo(), ymin, ymax, ymin);
        // The function object is a temporary that dies with this statement, so the curve has to
        // keep a copy of its own. The counter pointer travels with the clone, which is how later
        // evaluations still reach the test's int.
        SetValue(CFunction(std::move(f), counter));
    }
};

// A surface over the unit square with values in 0 .. 1.
class CTestSurface : public Morvik::DataModel::Objects::CCaptureSurface
{
public:
    explicit CTestSurface(std::function<float(float, float)> f, int* counter = nullptr)
    {
        // The default of each axis is its lower bound. A test needing another range or type
        // changes the info after construction.
        SetRange(GetSurfaceInfo().GetXInfo(), 0.0f, 1.0f, 0.0f);
        SetRange(GetSurfaceInfo().GetYInfo(), 0.0f, 1.0f, 0.0f);
        SetRange(GetSurfaceInfo().GetZInfo(), 0.0f, 1.0f, 0.0f);
        SetValue(CBinaryFunction(std::move(f), counter));
    }
};

} // namespace GraphTest
