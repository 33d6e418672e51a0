#pragma once

#include "framework/datamodel/TICaptureValue.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/graphics/CColor.h"
#include "framework/graphics/IFont.h"
#include "framework/gui/osx/CWidget.h"

#include <memory>

namespace Morvik {
namespace GUI {
namespace Widgets {

// A system single-line text field bound to a text source: shows the
// source's text, writes typing back (at each change or at the end of the
// edit), brackets each edit with the source's capture, and fires the return
// event when Return is released in it.
class CTextEditBoxBase : public CWidget
{
public:
    // The bytes typing and pasting may put into a box unless it is given its
    // own limit: a long path fits.
    static constexpr int kDefaultMaxLength = Limits::kTextFieldBytes;

    // Bound to the source (not owned; it must outlive the box); 75 x 23.
    explicit CTextEditBoxBase(DataModel::TICaptureValue<const char*>& source);
    // Stops listening to the source.
    ~CTextEditBoxBase() override;

    // Creates the field view and applies the stored look.
    bool CreateNativeControl(IWidget* parent) override;
    // The source.
    DataModel::TICaptureValue<const char*>& GetTextSource() { return m_source; }
    // Every change (true) or only the end of the edit (false) writes the source.
    void SetChangeOnType(bool changeOnType) { m_changeOnType = changeOnType; }
    // Whether the press that begins a new edit selects the box's whole text, as the fine edit panel's field is when
    // it opens, so that what is typed then replaces the text shown (else the press puts the caret where it is, as a
    // system field does). That press is the first into the box (a double click's first) after it took the keys or
    // after Return, Enter or Tab ended its edit (also with nothing typed), whatever held the keys meanwhile, unless
    // typing began an edit before it.
    void SetSelectAllOnFocusingPress(bool selectAll) { m_selectAllOnFocusingPress = selectAll; }
    // The text colour.
    void SetTextColor(const Graphics::CColor& color);
    // The background colour.
    void SetBackgroundColor(const Graphics::CColor& color);
    // The background colour while editing (stored only).
    void SetBackgroundEditColor(const Graphics::CColor& color);
    // The stored background colour while editing.
    const Graphics::CColor& GetBackgroundEditColor() const { return m_backgroundEditColor; }
    // Keeps a copy of the font and gives it to the field.
    void SetFont(const Graphics::IFont& font);
    // Draws a border or not.
    void SetBordered(bool bordered);
    // The most bytes typing and pasting may put into the field (0: no limit);
    // what would pass it is cut off.
    void SetMaxLength(int maxLength);
    // Selects the whole text.
    void SelectAll();
    // Redraws and shows the source's text when it differs.
    void Invalidate() override;
    using CWidgetBase::Invalidate;
    // The keys came: the next press begins a new edit.
    void OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    // The widget handling, then the press that begins a new edit selects the whole text (when the box is set to),
    // and Return released fires the return event.
    void OnNativeEvent(Private::COSXNativeNSEvent& event) override;
    // Also clears the text box pointer of the view.
    void DetachBackPointers(id view) override;
    // Adds the editing methods and the back-pointer variable.
    Class BuildNativeClass(Class superclass, const char* fullName) override;

    // The run-time class methods of text fields.
    struct CFieldMethods;

protected:
    Core::CEventProvider m_returnEvent;

private:
    // The field's text (null without field).
    const char* GetFieldText();
    void ShowText(const char* text);

    DataModel::TICaptureValue<const char*>& m_source;
    Core::TCommand<CTextEditBoxBase>* m_sourceListener;
    bool m_updating;
    bool m_changeOnType;
    bool m_selectAllOnFocusingPress;
    // The box took the keys, or a key that ends an edit was pressed in it, and no press came and no edit began since:
    // its next press begins a new edit.
    bool m_newEditOnPress;
    Graphics::CColor m_textColor;
    Graphics::CColor m_backgroundColor;
    Graphics::CColor m_backgroundEditColor;
    std::unique_ptr<Graphics::IFont> m_font;
    bool m_bordered;
    int m_maxLength;
};

} // namespace Widgets
} // namespace GUI
} // namespace Morvik
