#pragma once
// A groove with a plate knob; dragging the knob sets the value, with the
// Command key six times more finely.
#include "host/library/CControlEditor.h"

class CSliderControlEditor : public CControlEditor
{
public:
    CSliderControlEditor();

    // Creates the knob, then binds as a plain view.
    void LoadContents() override;
    // Only a slider without a parent erases its background.
    void EraseBackground(Rect* area) override;
    // The groove.
    void Draw(Rect* area) override;
    void TrackMouse(EventRecord* event, bool synthetic) override;
    // After the control id: (["reverse"]).
    void Configure(CDescriptionParser* parser) override;
    // Moves the knob, redrawing.
    void ValueChanged() override;
    // Moves the knob, invalidating.
    void ValueChangedLater() override;
    // The knob's centre.
    Point GetHotSpot() override;
    // Where the knob is for the current value.
    virtual void GetKnobRect(Rect* out);
    // How much finer a Command-drag is: 6.
    virtual int32_t GetFineFactor();

    CCustomView* GetKnob() const { return m_knob; }
    void SetReverse(bool reverse) { m_reverse = reverse; }

private:
    bool IsVertical();

    CCustomView* m_knob;
    bool m_reverse;
    int16_t m_knobLength;
};
