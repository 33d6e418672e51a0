#pragma once
// One sub-view per position of the control; a click on a sub-view chooses
// its position, the chosen one is highlighted.
#include "host/library/CControlEditor.h"

class CRadioGroupControlEditor : public CControlEditor
{
public:
    CRadioGroupControlEditor();

    void TrackMouse(EventRecord* event, bool synthetic) override;
    // After the control id: strings; "EnableHighlight" frames the group while the host highlights it.
    void Configure(CDescriptionParser* parser) override;
    // Highlights the sub-view of the current position.
    void ValueChanged() override;
    void ValueChangedLater() override;
    // The centre of the current position's sub-view, else of the frame.
    Point GetHotSpot() override;
    // The host highlight frame, when enabled.
    void Draw(Rect* area) override;

    CPlugInView* GetSelected() const { return m_selected; }

private:
    CPlugInView* SubViewAt(int32_t position);

    CPlugInView* m_selected;
    bool m_frameEnabled;
    bool m_frameShown;
};
