#pragma once
// The model side of an on-screen control: one value in the host's 32-bit
// convention, its steps, default, name and host highlight, and the editors
// that show and change it.
#include <cstdint>

#include "host/library/CCustomView.h"

class CControlEditor;

class CControlView : public CCustomView
{
public:
    CControlView();

    bool IsProcessControl() override;
    // The host's automation highlight of the control.
    bool IsHostHighlighted() override;
    void GetHostHighlight(int16_t* colour, int16_t* value, char* text) override;
    // After the id group: (name, steps, value [, default]).
    void Configure(CDescriptionParser* parser) override;

    // Number of positions; below 2 a continuous control.
    virtual int32_t GetNumSteps();
    virtual int32_t GetDefaultValue();
    virtual int32_t GetValue();
    // Stores the value; redraws nothing.
    virtual void SetValue(int32_t value);
    // The name as a Pascal string.
    virtual void GetName(unsigned char* out);
    // The value as a Pascal string of at most maxLength characters.
    virtual void ValueToText(int32_t value, unsigned char* out, int16_t maxLength);
    // A typed text to a value; 0 when accepted.
    virtual int16_t TextToValue(int32_t* out, const char* text);
    // Whether a typed character belongs to the control's text.
    virtual void IsKeyValid(int16_t character, uint8_t* out);
    // Host highlight on or off; editors redraw on a change.
    virtual void SetHostHighlighted(bool highlighted);
    // Host highlight colour, value and text; editors redraw when colour or value change.
    virtual void SetHostHighlight(int16_t colour, int16_t value, const char* text);

    // Appends an editor and shows it the value; CDAEError -7400 when the editor is bound elsewhere.
    void AttachEditor(CControlEditor* editor);
    void DetachEditor(CControlEditor* editor);
    // ValueChanged on every editor.
    void NotifyEditors();
    // Position to value and back.
    int32_t IndexToValue(int32_t index);
    void SetIndex(int32_t index);
    int32_t GetIndex();
    CControlEditor* GetFirstEditor() const { return m_firstEditor; }
    // Sets the free-standing fields directly.
    void SetNumSteps(int32_t steps) { m_steps = steps; }
    void SetDefaultValue(int32_t value) { m_default = value; }
    void SetName(const char* name);

protected:
    int32_t StoredValue() const { return m_value; }
    void StoreValue(int32_t value) { m_value = value; }

private:
    void UpdateEditors();

    CControlEditor* m_firstEditor;
    int32_t m_steps;
    int32_t m_value;
    int32_t m_default;
    unsigned char m_name[64];
    bool m_hostHighlighted;
    int16_t m_highlightColour;
    int32_t m_highlightValue;
    char m_highlightText[256];
};
