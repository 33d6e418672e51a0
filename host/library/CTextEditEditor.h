#pragma once
// A control editor that takes typed text in a TextEdit record; the arrow
// keys step through the control's positions.
#include "host/library/CControlEditor.h"
#include "platform/textedit/TextEdit.h"

class CTextEditEditor : public CControlEditor
{
public:
    CTextEditEditor();
    ~CTextEditEditor() override;

    // The active flag; the edit record is redrawn while editing.
    void Activate() override;
    void Deactivate() override;
    // Typed characters the control accepts go to the record; arrows step the position.
    int16_t KeyDown(int16_t character, uint8_t* handled) override;
    // Closes the edit record.
    void EndEditing(bool accept) override;
    bool AcceptsFocus() override;
    // A click moves the insertion point, or starts editing.
    void TrackMouse(EventRecord* event, bool synthetic) override;
    void Idle(int32_t argument) override;
    bool IsHostHighlighted() override;
    // After the id group: (control id ["reverse"]).
    void Configure(CDescriptionParser* parser) override;

    TEHandle GetEditRecord() const { return m_edit; }
    bool IsTyped() const { return m_typed; }

protected:
    // Saves the port's text settings and sets mode 2 with a font, size and style.
    struct STextSettings
    {
        int16_t font, size, face, mode;
    };
    STextSettings UseTextSettings(int16_t font, int16_t size, int16_t face);
    void RestoreTextSettings(const STextSettings& saved);
    // Closes and frees the record.
    void CloseEditRecord();

    TEHandle m_edit;
    bool m_reverse;
    bool m_typed;
};
