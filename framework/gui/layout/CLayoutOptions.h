#pragma once

#include "framework/foundation/core/CEventProvider.h"
#include "framework/gui/layout/ILayoutOptions.h"

namespace Morvik {
namespace Layout {

// Placement options of one child: centred, own size, no flex by default.
// A copy takes the values, not the listeners.
class CLayoutOptions : public virtual ILayoutOptions
{
public:
    // Centred both ways, own size, no position, no flex.
    CLayoutOptions();
    // Copies the values.
    CLayoutOptions(const CLayoutOptions& other);
    CLayoutOptions& operator=(const CLayoutOptions&) = delete;

    void SetVAlign(Core::Align::EVAlign align) override;
    void SetHAlign(Core::Align::EHAlign align) override;
    void SetHPosition(int position) override;
    void SetVPosition(int position) override;
    void SetWidth(float width) override;
    void SetHeight(float height) override;
    void SetFlex(float flex) override;
    Core::Align::EVAlign GetVAlign() const override { return Core::Align::EVAlign(m_vAlign); }
    Core::Align::EHAlign GetHAlign() const override { return Core::Align::EHAlign(m_hAlign); }
    int GetHPosition() const override { return m_hPosition; }
    int GetVPosition() const override { return m_vPosition; }
    float GetWidth() const override { return m_width; }
    float GetHeight() const override { return m_height; }
    float GetFlex() const override { return m_flex; }
    Core::IEventProvider& GetChangedEventProvider() override { return m_changed; }

    // Whether the horizontal position counts.
    bool IsHPositionSet() const { return m_hPositionSet; }
    // Whether the vertical position counts.
    bool IsVPositionSet() const { return m_vPositionSet; }

private:
    void SetFloat(float& field, float value);

    int m_hAlign;
    int m_vAlign;
    int m_hPosition;
    int m_vPosition;
    bool m_hPositionSet;
    bool m_vPositionSet;
    float m_width;
    float m_height;
    float m_flex;
    Core::CEventProvider m_changed;
};

} // namespace Layout
} // namespace Morvik
