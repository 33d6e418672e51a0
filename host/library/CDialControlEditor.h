#pragma once
// A circular knob: the pointer's angle around the centre sets the value, a
// line from the centre outward shows it.
#include "host/library/CControlEditor.h"

class CDialControlEditor : public CControlEditor
{
public:
    CDialControlEditor();

    // Also moves the indicator points.
    void Offset(int16_t dh, int16_t dv) override;
    // Host highlight colour while highlighted, else by scheme.
    void GetForeColor(RGBColor* out) override;
    void TrackMouse(EventRecord* event, bool synthetic) override;
    // After the control id: (["reverse"] ["cyclical"]).
    void Configure(CDescriptionParser* parser) override;
    void ValueChanged() override;
    void ValueChangedLater() override;
    // The outer end of the indicator.
    Point GetHotSpot() override;
    void Draw(Rect* area) override;
    virtual void EraseIndicator(Point inner, Point outer);
    virtual void DrawIndicator(Point inner, Point outer);

    // The value for a pointer position.
    int32_t AngleToValue(Point pt, Point last, int32_t current);
    // The indicator's ends for a value.
    void IndicatorPoints(int32_t value, Point* inner, Point* outer);
    void SetReverse(bool reverse) { m_reverse = reverse; }
    void SetCyclical(bool cyclical) { m_cyclical = cyclical; }

private:
    bool m_cyclical;
    bool m_reverse;
    Point m_inner;
    Point m_outer;
};
