#include "framework/math/CSweptCurvesFunction.h"

#include "framework/foundation/serialization/CTypeSerializer.h"
#include "framework/foundation/serialization/TRuntimeDeSerializer.h"
#include "framework/foundation/serialization/TVectorSerializer.h"
#include "framework/math/CConstantFunction.h"
#include "framework/math/TBoundedVectorDeSerializer.h"
#include "framework/math/TypedObjects.h"

namespace Morvik {
namespace Math {

CSweptCurvesFunction::CSweptCurvesFunction() : m_defaultCurve(new CConstantFunction(0.0f))
{
}

CSweptCurvesFunction::CSweptCurvesFunction(const CSweptCurvesFunction& other)
    : IBinaryFunction(other), m_defaultCurve(other.m_defaultCurve->Clone())
{
    const int count = other.m_curves.GetCount();
    m_curves.Resize(count, true);
    for (int i = 0; i < count; ++i)
        m_curves[i] = other.m_curves[i] ? other.m_curves[i]->Clone() : nullptr;
    m_times.CopyFrom(other.m_times);
}

CSweptCurvesFunction::~CSweptCurvesFunction()
{
    ReleaseCurves();
    delete m_defaultCurve;
}

bool CSweptCurvesFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("version", 1);
    const int count = m_curves.GetCount();
    Core::TDynamicVector<Serialization::CTypeSerializer> curves;
    curves.Resize(count, true);
    for (int i = 0; i < count; ++i)
        curves[i].SetObject(m_curves[i]);
    ok = stream.WriteObject("values", Serialization::TVectorSerializer<decltype(curves)>(&curves, "value")) && ok;
    ok = m_times.Serialize(stream) && ok;
    ok = WriteTypedObject(stream, "defaultValue", m_defaultCurve) && ok;
    return ok;
}

bool CSweptCurvesFunction::DeSerialize(const Serialization::IReadDataStream& stream)
{
    ReleaseCurves();
    m_curves.Resize(0, true);
    delete m_defaultCurve;
    m_defaultCurve = nullptr;

    int version = 0;
    bool ok = stream.ReadInt("version", version);
    Core::TDynamicVector<Serialization::TRuntimeDeSerializer<IFunction>> readers;
    TBoundedVectorDeSerializer<decltype(readers)> curves(&readers, "value", CSweptTimes::kMaxRingSize);
    const bool curvesRead = stream.ReadObject("values", curves);
    const int count = readers.GetCount();
    if (curvesRead)
        m_curves.Resize(count, true);
    for (int i = 0; i < count; ++i) {
        if (curvesRead)
            m_curves[i] = readers[i].Detach();
        else
            delete readers[i].Detach();
    }
    ok = curvesRead && ok;
    ok = m_times.DeSerialize(stream) && ok;
    ok = ReadTypedObject(stream, "defaultValue", m_defaultCurve) && ok;

    if (m_times.IsConsistent(m_curves.GetCount()) && m_defaultCurve != nullptr && HasEveryCurve())
        return ok;
    ReleaseCurves();
    m_curves.Resize(0, true);
    m_times.Clear();
    delete m_defaultCurve;
    m_defaultCurve = new CConstantFunction(0.0f);
    return false;
}

const char* CSweptCurvesFunction::GetTypeId() const
{
    return Runtime::TIdentifier<CSweptCurvesFunction>::Value;
}

float CSweptCurvesFunction::Evaluate(float t, float x) const
{
    int earlier = 0;
    int later = 0;
    float position = 0.0f;
    switch (m_times.Find(t, earlier, later, position)) {
    case CSweptTimes::kNewest: return m_curves[m_times.GetCurrentIndex()]->Evaluate(x);
    case CSweptTimes::kBetween: {
        const float laterValue = m_curves[later]->Evaluate(x);
        const float earlierValue = m_curves[earlier]->Evaluate(x);
        return (laterValue - earlierValue) * position + earlierValue;
    }
    case CSweptTimes::kDefault: break;
    }
    return m_defaultCurve->Evaluate(x);
}

IBinaryFunction* CSweptCurvesFunction::Clone() const
{
    return new CSweptCurvesFunction(*this);
}

void CSweptCurvesFunction::SetHistorySize(uint32_t n)
{
    ReleaseCurves();
    const int size = m_times.SetHistorySize(n);
    m_curves.Resize(0, true);
    m_curves.Resize(size, true);
    for (int i = 0; i < size; ++i)
        m_curves[i] = nullptr;
}

bool CSweptCurvesFunction::AddCurve(float time, const IFunction& curve)
{
    const int slot = m_times.Append(time);
    if (slot < 0)
        return false;
    // The slot held the curve recorded one ring earlier.
    delete m_curves[slot];
    m_curves[slot] = curve.Clone();
    return true;
}

void CSweptCurvesFunction::SetDefaultCurve(const IFunction& curve)
{
    IFunction* copy = curve.Clone();
    delete m_defaultCurve;
    m_defaultCurve = copy;
}

void CSweptCurvesFunction::SetDuration(float seconds)
{
    m_times.SetDuration(seconds);
}

void CSweptCurvesFunction::ReleaseCurves()
{
    for (int i = 0; i < m_curves.GetCount(); ++i) {
        delete m_curves[i];
        m_curves[i] = nullptr;
    }
}

bool CSweptCurvesFunction::HasEveryCurve() const
{
    const int newest = m_times.GetCurrentIndex();
    const int mask = m_times.GetRingSize() - 1;
    for (int k = 0; k < m_times.GetPointsCount(); ++k) {
        if (m_curves[(newest - k) & mask] == nullptr)
            return false;
    }
    return true;
}

} // namespace Math
} // namespace Morvik
