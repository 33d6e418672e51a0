#pragma once

#include "framework/datamodel/controls/IParamViewerConfig.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TMethodCommand.h"
#include "framework/foundation/core/TLazyEvent.h"

#include <cstdint>

namespace Morvik {
namespace DataModel {
namespace Controls {

// The value <-> display position mapping of one parameter description.
class CParamViewerConfig : public virtual IParamViewerConfig
{
public:
    // Continuous, linear, zoom 1, observing info (which must outlive it or be replaced).
    explicit CParamViewerConfig(const Objects::IConstParamInfo& info);
    // Stops observing the description.
    ~CParamViewerConfig() override;
    CParamViewerConfig(const CParamViewerConfig&) = delete;
    CParamViewerConfig& operator=(const CParamViewerConfig&) = delete;

    // Reverses the mapping; notifies reverse, then configuration changed.
    void SetReverse(bool reverse) override;
    // Whether the mapping is reversed.
    bool IsReverse() const override;
    // Notified when the reversal changes.
    Core::IEventProvider& GetReverseChangedEvents() override;

    // The description in use.
    const Objects::IConstParamInfo& GetParamInfo() const override;
    // Selects a response curve pair; always notifies.
    void SetResponseCurve(int index) override;
    // Stores both functions; always notifies.
    void SetResponseCurveFunctions(const Math::IFunction& inverse, const Math::IFunction& forward) override;
    // Switches the log scale; notifies on change.
    void SetLogScale(bool log) override;
    // Whether the scale is logarithmic.
    bool GetLogScale() const override;
    // Stores max(zoom, 1) unless zoom equals the stored one; notifies zoom and configuration.
    void SetZoom(float zoom) override;
    // The zoom.
    float GetZoom() const override;
    // Stores the offset unless equal; notifies offset and configuration.
    void SetOffset(float offset) override;
    // The offset.
    float GetOffset() const override;
    // Stores the flag; notifies on change.
    void SetZoomPositions(bool on) override;
    // The zoom-positions flag.
    bool GetZoomPositions() const override;
    // ApplyPositionsCount, then notifies when the stored count changed.
    void SetPositionsCount(int count) override;
    // -1 when continuous, else the count (multiplied through the zoom unless zoom positions is on).
    int GetPositionsCount() const override;
    // (count - 1) / zoom + 1, -1 when continuous.
    float GetVisiblePositionsCount() const override;
    // SetPositionsCount of the natural count.
    void ResetPositionsCount() override;
    // ValueToNormalized of the default.
    float GetNormalizedDefault(bool clamp) const override;
    // ValueToNormalized of the range start (max when reversed).
    float GetNormalizedStart(bool clamp) const override;
    // ValueToNormalized of the range end (min when reversed).
    float GetNormalizedEnd(bool clamp) const override;
    // Scale, curve, reversal, quantization, zoom and optional clamp; NaN clamps to 0.
    float ValueToNormalized(float value, bool clamp) const override;
    // Undoes zoom, quantizes, inverse curve, scales and snaps discrete types.
    float NormalizedToValue(float normalized) const override;
    // Notified after every change of the mapping.
    Core::IEventProvider& GetConfigChangedEvents() override;
    // Notified when the zoom is set.
    Core::IEventProvider& GetZoomChangedEvents() override;
    // Notified when the offset is set.
    Core::IEventProvider& GetOffsetChangedEvents() override;
    // Notified when another description is taken.
    Core::IEventProvider& GetParamInfoChangedEvents() override;

    // Stores a positions count without notifying (discrete types cap it at their own count).
    virtual void ApplyPositionsCount(int count);
    // Observes another description, recomputes and notifies.
    void SetParamInfo(const Objects::IConstParamInfo& info);
    // Takes range and positions from the description again, then notifies.
    void RecomputeFromInfo();
    // -1 for float, max + 1 - min for integer, 2 for the two-state types.
    int GetNaturalPositionsCount() const;

private:
    void UpdateZoomConstants();

    int32_t m_positionsCount = -1;
    bool m_reverse = false;
    bool m_logScale = false;
    const Objects::IConstParamInfo* m_info;
    // Made when first listened to: most controls of a skin never are (a skin may hold tens of thousands).
    Core::TLazyEvent<Core::CEventProvider> m_reverseChanged;
    Core::TLazyEvent<Core::CEventProvider> m_zoomChanged;
    Core::TLazyEvent<Core::CEventProvider> m_offsetChanged;
    Core::CEventProvider m_configChanged;
    Core::TLazyEvent<Core::CEventProvider> m_paramInfoChanged;
    const Math::IFunction* m_inverseCurve = nullptr;
    const Math::IFunction* m_forwardCurve = nullptr;
    float m_zoom = 1.0f;
    float m_offset = 0.0f;
    float m_min = 0.0f;
    float m_max = 0.0f;
    float m_linearFactor = 0.0f;
    float m_logFactor = 0.0f;
    float m_ratio = 1.0f;
    float m_shift = 0.0f;
    float m_inverseZoom = 1.0f;
    Core::TMethodCommand<CParamViewerConfig, &CParamViewerConfig::RecomputeFromInfo> m_infoListener;
    bool m_zoomPositions = true;
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
