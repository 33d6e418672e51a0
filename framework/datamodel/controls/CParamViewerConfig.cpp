/*
 * Converts between a parameter's values and display positions, where 0 to 1 is the visible part.
 * ValueToNormalized applies the linear or log scale, the forward curve, the mirroring, the
 * snapping to counted positions and last the zoom; NormalizedToValue undoes them in the opposite
 * order and then fits the result to the parameter's type. RecomputeFromInfo caches the range
 * factors both rely on, and UpdateZoomConstants the shift and inverse zoom, so these must run
 * before listeners are told of a change.
 */
#include "framework/datamodel/controls/CParamViewerConfig.h"

#include "framework/datamodel/ResponseCurves.h"
#include "framework/datamodel/controls/NumberConversions.h"

#include <cassert>
#include <cmath>

namespace Morvik {
namespace DataModel {
namespace Controls {

namespace {

// Neither less nor greater: equal, or NaN on either side.
bool SameFloat(float a, float b)
{
    return !(a < b || a > b);
}

bool IsTwoState(int type)
{
    return type == 0 || type == 3;
}

// Rounds v to the nearest of the steps 0, 1/k, ..., 1 (the integer part taken in double).
double Quantize(double v, double k)
{
    // With k = 4, 0.34 becomes trunc(1.86) / 4 = 0.25.
    return std::trunc(v * k + 0.5) / k;
}

} // namespace

CParamViewerConfig::CParamViewerConfig(const Objects::IConstParamInfo& info) : m_info(&info), m_infoListener(this)
{
    SelectResponseCurve(Objects::eCurveLinear, m_inverseCurve, m_forwardCurve);
    m_info->GetInfoChangedEvents().AddListener(&m_infoListener);
    RecomputeFromInfo();
}

CParamViewerConfig::~CParamViewerConfig()
{
    m_info->GetInfoChangedEvents().RemoveListener(&m_infoListener);
}

void CParamViewerConfig::SetReverse(bool reverse)
{
    if (m_reverse == reverse)
        return;
    m_reverse = reverse;
    m_reverseChanged.Notify();
    m_configChanged.Notify();
}

bool CParamViewerConfig::IsReverse() const
{
    return m_reverse;
}

Core::IEventProvider& CParamViewerConfig::GetReverseChangedEvents()
{
    return m_reverseChanged.Get();
}

const Objects::IConstParamInfo& CParamViewerConfig::GetParamInfo() const
{
    return *m_info;
}

void CParamViewerConfig::SetResponseCurve(int index)
{
    Objects::SelectResponseCurve(static_cast<uint32_t>(index), m_inverseCurve, m_forwardCurve);
    m_configChanged.Notify();
}

void CParamViewerConfig::SetResponseCurveFunctions(const Math::IFunction& inverse, const Math::IFunction& forward)
{
    m_inverseCurve = &inverse;
    m_forwardCurve = &forward;
    m_configChanged.Notify();
}

void CParamViewerConfig::SetLogScale(bool log)
{
    if (m_logScale == log)
        return;
    m_logScale = log;
    m_configChanged.Notify();
}

bool CParamViewerConfig::GetLogScale() const
{
    return m_logScale;
}

void CParamViewerConfig::SetZoom(float zoom)
{
    // NaN counts as the same, so it is ignored and never reaches the stored zoom.
    if (SameFloat(zoom, m_zoom))
        return;
    // At least 1, which keeps the inverse zoom from dividing by zero.
    m_zoom = zoom >= 1.0f ? zoom : 1.0f;
    UpdateZoomConstants();
    m_zoomChanged.Notify();
    m_configChanged.Notify();
}

float CParamViewerConfig::GetZoom() const
{
    return m_zoom;
}

void CParamViewerConfig::SetOffset(float offset)
{
    if (SameFloat(offset, m_offset))
        return;
    m_offset = offset;
    UpdateZoomConstants();
    m_offsetChanged.Notify();
    m_configChanged.Notify();
}

float CParamViewerConfig::GetOffset() const
{
    return m_offset;
}

void CParamViewerConfig::SetZoomPositions(bool on)
{
    if (m_zoomPositions == on)
        return;
    m_zoomPositions = on;
    m_configChanged.Notify();
}

bool CParamViewerConfig::GetZoomPositions() const
{
    return m_zoomPositions;
}

void CParamViewerConfig::SetPositionsCount(int count)
{
    const int32_t before = m_positionsCount;
    ApplyPositionsCount(count);
    if (m_positionsCount != before)
        m_configChanged.Notify();
}

int CParamViewerConfig::GetPositionsCount() const
{
    if (m_positionsCount == -1)
        return -1;
    if (m_zoomPositions)
        return m_positionsCount;
    // Intervals grow with the zoom: 11 stored positions at zoom 2 count as 21. With
    // m_zoomPositions on, the stored count holds for the whole range at any zoom.
    return SaturatingTruncate(static_cast<double>((m_positionsCount - 1) * m_zoom + 1.0f));
}

float CParamViewerConfig::GetVisiblePositionsCount() const
{
    if (m_positionsCount < 0)
        return -1.0f;
    // At zoom 2, a count of 21 leaves 20 * 0.5 + 1 = 11 visible, and a count of 11 leaves 6.
    return static_cast<float>(GetPositionsCount() - 1) * m_inverseZoom + 1.0f;
}

void CParamViewerConfig::ResetPositionsCount()
{
    SetPositionsCount(GetNaturalPositionsCount());
}

float CParamViewerConfig::GetNormalizedDefault(bool clamp) const
{
    return ValueToNormalized(m_info->GetDefault(), clamp);
}

float CParamViewerConfig::GetNormalizedStart(bool clamp) const
{
    // Reverse mirrors the positions, so the maximum is then the value at the low end.
    return ValueToNormalized(m_reverse ? m_info->GetMax() : m_info->GetMin(), clamp);
}

float CParamViewerConfig::GetNormalizedEnd(bool clamp) const
{
    return ValueToNormalized(m_reverse ? m_info->GetMin() : m_info->GetMax(), clamp);
}

float CParamViewerConfig::ValueToNormalized(float value, bool clamp) const
{
    float t;
    // For a range of 20 to 20000, the value 200 gives log(10) / log(1000), a third of the way. A
    // minimum of 0 has no logarithmic scale and gives 0.
    if (m_logScale)
        t = (m_min == 0.0f || std::isnan(m_min)) ? 0.0f : std::log(value / m_min) * m_logFactor;
    else
        t = (value - m_min) * m_linearFactor;
    float r = m_forwardCurve->Evaluate(t);
    if (m_reverse)
        r = 1.0f - r;
    if (m_positionsCount != -1) {
        const int n = GetPositionsCount();
        const double k = static_cast<double>(n) - 1.0;
        const double q = std::trunc(k * r + 0.5);
        // A single position makes k zero; q is used as it is, avoiding 0 / 0.
        r = static_cast<float>(n <= 1 ? q : q / k);
    }
    // Comes after the snapping, so steps divide the full range, not the visible part. Zoom 2 with
    // offset 0.5 has a shift of 0.5, which spreads 0.25 to 0.75 over 0 to 1.
    r = r * m_zoom - m_shift;
    if (clamp) {
        // A NaN position (log scale across zero, empty ranges) shows at the start.
        if (std::isnan(r))
            return 0.0f;
        r = r < 1.0f ? r : 1.0f;
        r = r > 0.0f ? r : 0.0f;
    }
    return r;
}

float CParamViewerConfig::NormalizedToValue(float normalized) const
{
    // The position is not clamped here, so one outside 0 to 1 can give a value outside the range;
    // CParamControl clamps beforehand.
    float y = (normalized + m_shift) * m_inverseZoom;
    const int n = GetPositionsCount();
    if (n > 1)
        y = static_cast<float>(Quantize(y, static_cast<double>(n) - 1.0));
    else if (n == 1)
        y = 0.0f;
    const float t = m_inverseCurve->Evaluate(m_reverse ? 1.0f - y : y);
    float v = m_logScale ? m_min * std::pow(m_ratio, t) : m_min + (m_max - m_min) * t;
    const int type = m_info->GetType();
    if (type == 2)
        return v;
    if (IsTwoState(type))
        return v > (m_max - m_min) * 0.5f ? m_info->GetMax() : m_info->GetMin();
    const double d = v;
    // Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<float>(d > 0.0 ? std::trunc(d + 0.5) : std::trunc(d - 0.5));
}

Core::IEventProvider& CParamViewerConfig::GetConfigChangedEvents()
{
    return m_configChanged;
}

Core::IEventProvider& CParamViewerConfig::GetZoomChangedEvents()
{
    return m_zoomChanged.Get();
}

Core::IEventProvider& CParamViewerConfig::GetOffsetChangedEvents()
{
    return m_offsetChanged.Get();
}

Core::IEventProvider& CParamViewerConfig::GetParamInfoChangedEvents()
{
    return m_paramInfoChanged.Get();
}

void CParamViewerConfig::ApplyPositionsCount(int count)
{
    // Types other than 2 cannot have more positions than their natural count, and a negative
    // request means that count.
    if (m_info->GetType() != 2) {
        const int natural = GetNaturalPositionsCount();
        if (count < 0 || count > natural)
            count = natural;
    }
    if (count == m_positionsCount)
        return;
    // The stored count is thus at least 1 or exactly -1, the mark for no steps that other methods
    // test for.
    m_positionsCount = count == 0 ? 1 : (count < 0 ? -1 : count);
}

void CParamViewerConfig::SetParamInfo(const Objects::IConstParamInfo& info)
{
    // Must come off the old info while m_info still points to it.
    m_info->GetInfoChangedEvents().RemoveListener(&m_infoListener);
    m_info = &info;
    m_info->GetInfoChangedEvents().AddListener(&m_infoListener);
    RecomputeFromInfo();
    m_paramInfoChanged.Notify();
}

void CParamViewerConfig::RecomputeFromInfo()
{
    const int stored = m_positionsCount;
    const int natural = GetNaturalPositionsCount();
    // Keeps a chosen count that the new info can hold: 5 stays 5 when the natural count is 11, but
    // becomes 3 when it is 3.
    ApplyPositionsCount(stored != -1 && (natural >= stored || natural == -1) ? stored : natural);
    m_min = m_info->GetMin();
    m_max = m_info->GetMax();
    const float span = m_max - m_min;
    // An empty range gets factor 0, so its values map to 0 before the curve instead of dividing by
    // zero.
    m_linearFactor = span != 0.0f ? 1.0f / span : 0.0f;
    m_logFactor = 0.0f;
    if (m_min != 0.0f) {
        m_ratio = m_max / m_min;
        // Equal ends have a logarithm of 0, so the factor stays 0.
        if (m_ratio != 1.0f)
            m_logFactor = 1.0f / std::log(m_ratio);
    }
    m_configChanged.Notify();
}

int CParamViewerConfig::GetNaturalPositionsCount() const
{
    switch (m_info->GetType()) {
    // Both ends count: 0 to 10 gives 11 positions.
    case 1: return SaturatingTruncate(static_cast<double>(m_info->GetMax() + 1.0f - m_info->GetMin()));
    case 0:
    case 3: return 2;
    default: return -1;
    }
}

void CParamViewerConfig::UpdateZoomConstants()
{
    // Offset 0 shows the start of the range and 1 its end: at zoom 4 and offset 1 the shift is 3,
    // so positions 0 to 1 cover 0.75 to 1. At zoom 1 the offset has no effect.
    m_shift = (m_zoom - 1.0f) * m_offset;
    m_inverseZoom = 1.0f / m_zoom;
}

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
