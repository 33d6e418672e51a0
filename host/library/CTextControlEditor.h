#pragma once
// Shows a control's value as text through its static text sub-view 'text'
// and lets the user type a new value over it.
#include "host/library/CTextEditEditor.h"

class CStaticTextView;

class CTextControlEditor : public CTextEditEditor
{
public:
    CTextControlEditor();

    // Applies the typed text (at most 30 characters) when accepted, else shows the value again.
    void EndEditing(bool accept) override;
    // Opens an edit record over the text, all of it selected.
    void BeginEditing() override;
    // The sub-views first, then the edit record over them.
    void DrawTree(Rect* area) override;
    void BindSubViews() override;
    void UnbindSubViews() override;
    // The edit record while editing.
    void Draw(Rect* area) override;
    // Shows the value's text.
    void ValueChanged() override;

    CStaticTextView* GetTextView() const { return m_textView; }

private:
    void SetPortColours(const RGBColor& fore, const RGBColor& back);

    CStaticTextView* m_textView;
    RGBColor m_savedFore;
    RGBColor m_savedBack;
};
