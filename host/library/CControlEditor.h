#pragma once
// The visible, clickable face of a control view: finds its control view by
// id when the tree is bound, shows its value and changes it.
#include <cstdint>

#include "host/library/CCustomView.h"

class CControlView;
class CProcess;

// The colour the control editors draw their texts and frames in.
inline constexpr RGBColor kControlEditorBlack = {0, 0, 0};

class CControlEditor : public CCustomView
{
public:
    CControlEditor();

    // The control's index when the control view belongs to a process; out untouched otherwise.
    void GetControlIndex(int32_t* out) override;
    bool IsHostHighlighted() override;
    void GetHostHighlight(int16_t* colour, int16_t* value, char* text) override;
    // Finds the control view by id in the ancestors (or creates a process control view) and attaches.
    void BindSubViews() override;
    void UnbindSubViews() override;
    // Touch, track (or Option: back to the default), release.
    void Click(EventRecord* event) override;
    // After the id group: (control id).
    void Configure(CDescriptionParser* parser) override;

    virtual int32_t GetDefaultValue();
    // The control view's SetValue (the local value while unbound).
    virtual void SetValue(int32_t value);
    // Redraws the value now.
    virtual void ValueChanged();
    // Invalidates where the value is shown.
    virtual void ValueChangedLater();
    // Where pop-up menus are placed: the frame's centre.
    virtual Point GetHotSpot();

    int32_t GetValue();
    int32_t GetNumSteps();
    int32_t IndexToValue(int32_t index);
    int32_t GetIndex();
    void SetIndex(int32_t index);
    // Binds or unbinds; CDAEError -7400 when a bound editor is given another view.
    void SetControlView(CControlView* view);
    CControlView* GetControlView() const { return m_controlView; }
    void SetNextEditor(CControlEditor* editor) { m_nextEditor = editor; }
    CControlEditor* GetNextEditor() const { return m_nextEditor; }
    uint32_t GetControlID() const { return m_controlID; }
    void SetControlID(uint32_t id) { m_controlID = id; }

protected:
    // The process and index when the control view belongs to a bound process.
    CProcess* BoundProcess(int32_t* index);
    // The control view's Idle when bound.
    void IdleControlView();
    // Whether a synthetic click has left the visible rectangle while still in the frame.
    bool SyntheticClickLeft(Point pt, bool synthetic);

private:
    uint32_t m_controlID;
    CControlView* m_controlView;
    int32_t m_localValue;
    CControlEditor* m_nextEditor;
};
