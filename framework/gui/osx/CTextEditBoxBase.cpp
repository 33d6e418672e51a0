/*
 * Binds an NSTextField to a text source in both directions. Typing reaches CFieldMethods through
 * methods added to the field's run-time class; they find the box by a back pointer stored in the
 * view and write the source. Changes of the source come back through a listener that calls
 * Invalidate, which rewrites the field only when the texts differ. Colours, font, border and
 * length limit are stored in the box, so they can be set before CreateNativeControl, which applies
 * them. A separate flag, m_newEditOnPress, tracks which mouse press begins a new edit.
 */
#include "framework/gui/osx/CTextEditBoxBase.h"

#include "framework/graphics/CCursor.h"
#include "framework/gui/GUIUtilities.h"
#include "framework/gui/osx/COSXKeyEvent.h"
#include "framework/gui/osx/COSXNativeBoolReturnEvent.h"
#include "framework/gui/osx/COSXNativeNotificationEvent.h"
#include "framework/gui/osx/NativeKeys.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include "platform/desktop/Event.h"
#include "platform/nativegraphics/NativeCursor.h"

#include <cstring>

namespace Morvik {
namespace GUI {
namespace Widgets {

using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

namespace {

const char* const kBoxMember = "m_GUISysTextEditBoxBaseMember";

// Null once DetachBackPointers has cleared the variable, so Prepare checks the result before using
// it.
CTextEditBoxBase* BoxOf(id view)
{
    void* box = nullptr;
    object_getInstanceVariable(view, kBoxMember, &box);
    return static_cast<CTextEditBoxBase*>(box);
}

void SendColor(id field, const char* selector, const Graphics::CColor& color)
{
    if (!field)
        return;
    const id native = CreateNSColorFromRGB(&color);
    objc_msgSend(field, Selector(selector), native);
    objc_msgSend(native, Selector("release"));
}

// Return, Enter, Tab and Shift-Tab: the keys that end a field's edit.
bool EndsEdit(Private::COSXNativeNSEvent& event)
{
    switch (CharacterOfNSEvent(event.GetNSEvent())) {
    case '\r':
    case '\x03':
    case '\t':
    case '\x19': return true;
    default: return false;
    }
}

} // namespace

// The editing methods of the field's run-time class.
struct CTextEditBoxBase::CFieldMethods
{
    // Runs the field's own implementation first.
    static CTextEditBoxBase* Prepare(id self, SEL selector, id notification)
    {
        CTextEditBoxBase* box = BoxOf(self);
        if (box) {
            Private::COSXNativeNotificationEvent event(self, selector, notification);
            box->DefaultProcessing(event);
        }
        return box;
    }

    static void BeginEditing(id self, SEL selector, id notification)
    {
        if (CTextEditBoxBase* box = Prepare(self, selector, notification)) {
            // Typing began the edit: a press puts the caret from now on.
            box->m_newEditOnPress = false;
            box->m_source.BeginCapture();
        }
    }

    // With change on type set, each change goes to the source. If the source keeps the text as
    // typed, say "ab", Invalidate compares "ab" with "ab" and leaves the field alone, so the caret
    // is not disturbed; a source that alters the text gets its own version shown.
    static void Changed(id self, SEL selector, id notification)
    {
        CTextEditBoxBase* box = Prepare(self, selector, notification);
        if (box && box->m_changeOnType)
            box->m_source.SetValue(box->GetFieldText());
    }

    static void EndEditing(id self, SEL selector, id notification)
    {
        CTextEditBoxBase* box = Prepare(self, selector, notification);
        if (!box)
            return;
        // A box hidden or taken out of its window while it held the keys (its item built again or removed by a count
        // change) had its edit cut short, not ended by the musician: what was typed is dropped.
        if (IsNativeViewShown(self) && objc_msgSend<id>(self, Selector("window")))
            box->m_source.SetValue(box->GetFieldText());
        else
            box->ShowText(box->m_source.GetValue());
        // Closed on both paths and last, so the final write still falls inside the capture.
        box->m_source.EndCapture();
    }
};

CTextEditBoxBase::CTextEditBoxBase(DataModel::TICaptureValue<const char*>& source)
    : m_source(source)
    , m_sourceListener(nullptr)
    , m_updating(false)
    , m_changeOnType(true)
    , m_selectAllOnFocusingPress(false)
    , m_newEditOnPress(false)
    , m_textColor(GetSystemColor(0))
    , m_backgroundColor(GetSystemColor(1))
    , m_backgroundEditColor(GetSystemColor(1))
    , m_bordered(true)
    , m_maxLength(kDefaultMaxLength)
{
    // The source outlives the box, so this listener must be removed in the destructor, or a later
    // change would call Invalidate on a destroyed box.
    m_sourceListener = new Core::TCommand<CTextEditBoxBase>(this, &CTextEditBoxBase::Invalidate);
    m_source.GetValueChangedEvents().AddListener(m_sourceListener);
    const id beam = GetNativeSystemCursor(12);
    const CCursor cursor(NativeCursorRetain(Platform::Kit::NativeCursorOf(beam)));
    SetCursor(&cursor);
    SetSize(Core::C2DSize(75, 23));
    SetCanTakeFocus(true);
}

CTextEditBoxBase::~CTextEditBoxBase()
{
    // Comes first so that a field still alive during the teardown no longer finds the box.
    CTextEditBoxBase::DetachBackPointers(GetView());
    Core::ICommand* listener = m_sourceListener;
    m_source.GetValueChangedEvents().RemoveListener(listener, true);
    m_sourceListener = nullptr;
    m_font.reset();
}

void CTextEditBoxBase::DetachBackPointers(id view)
{
    CWidget::DetachBackPointers(view);
    object_setInstanceVariable(view, kBoxMember, nullptr);
}

// The Objective-C run-time accepts new instance variables only until a class is registered, so the
// back pointer is added here, while the class is still being built. The added methods override the
// field's own, and Prepare passes each call on to those.
Class CTextEditBoxBase::BuildNativeClass(Class superclass, const char* fullName)
{
    const Class cls = CWidget::BuildNativeClass(superclass, fullName);
    AddMethod(cls, Selector("textDidBeginEditing:"), CFieldMethods::BeginEditing);
    AddMethod(cls, Selector("textDidChange:"), CFieldMethods::Changed);
    AddMethod(cls, Selector("textDidEndEditing:"), CFieldMethods::EndEditing);
    AddPointerIvar(cls, kBoxMember, "^{CTextEditBoxBase=}");
    return cls;
}

bool CTextEditBoxBase::CreateNativeControl(IWidget* parent)
{
    if (!CreateNativeView(
            parent ? static_cast<id>(parent->GetNativeHandle()) : nil, KitClass("NSTextField"), "CTextEditBoxBase"))
        return false;
    const id field = GetViewOfKind(*this, "NSTextField");
    // Set before the look and the text, so that an editing call from the field finds its box.
    object_setInstanceVariable(field, kBoxMember, this);
    if (m_bordered)
        objc_msgSend(field, Selector("setBordered:"), static_cast<BOOL>(YES));
    if (m_font)
        objc_msgSend(field, Selector("setFont:"), AsNSFont(Platform::Kit::FontObjectFor(m_font->GetNativeFont())));
    SendColor(field, "setTextColor:", m_textColor);
    SendColor(field, "setBackgroundColor:", m_backgroundColor);
    objc_msgSend(field, Selector("setBordered:"), static_cast<BOOL>(m_bordered ? YES : NO));
    objc_msgSend(field, Selector("setMaximumLength:"), m_maxLength);
    // A scrollable cell keeps the text on one line and scrolls it sideways instead of wrapping.
    objc_msgSend(objc_msgSend<id>(field, Selector("cell")), Selector("setScrollable:"), static_cast<BOOL>(YES));
    ShowText(m_source.GetValue());
    return true;
}

// Changes the field only. Cocoa sends no textDidChange: for a string set by code, so the source is
// not written back.
void CTextEditBoxBase::ShowText(const char* text)
{
    const id native = CreateNSStringFromUTF8(text);
    objc_msgSend(GetViewOfKind(*this, "NSTextField"), Selector("setStringValue:"), native);
    objc_msgSend(native, Selector("release"));
}

// The characters belong to a temporary Cocoa string, so use or copy them at once and do not keep
// the pointer. A message to a missing field returns null.
const char* CTextEditBoxBase::GetFieldText()
{
    return objc_msgSend<const char*>(
        objc_msgSend<id>(GetViewOfKind(*this, "NSTextField"), Selector("stringValue")), Selector("UTF8String"));
}

void CTextEditBoxBase::SetTextColor(const Graphics::CColor& color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    SendColor(GetViewOfKind(*this, "NSTextField"), "setTextColor:", color);
}

void CTextEditBoxBase::SetBackgroundColor(const Graphics::CColor& color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    SendColor(GetViewOfKind(*this, "NSTextField"), "setBackgroundColor:", color);
}

void CTextEditBoxBase::SetBackgroundEditColor(const Graphics::CColor& color)
{
    m_backgroundEditColor = color;
}

void CTextEditBoxBase::SetFont(const Graphics::IFont& font)
{
    m_font.reset(font.Clone());
    objc_msgSend(GetViewOfKind(*this, "NSTextField"), Selector("setFont:"),
        AsNSFont(Platform::Kit::FontObjectFor(m_font->GetNativeFont())));
}

void CTextEditBoxBase::SetBordered(bool bordered)
{
    m_bordered = bordered;
    objc_msgSend(GetViewOfKind(*this, "NSTextField"), Selector("setBordered:"), static_cast<BOOL>(bordered ? YES : NO));
}

void CTextEditBoxBase::SetMaxLength(int maxLength)
{
    m_maxLength = maxLength;
    objc_msgSend(GetViewOfKind(*this, "NSTextField"), Selector("setMaximumLength:"), maxLength);
}

void CTextEditBoxBase::SelectAll()
{
    objc_msgSend(GetViewOfKind(*this, "NSTextField"), Selector("selectText:"), static_cast<id>(nil));
}

void CTextEditBoxBase::Invalidate()
{
    CWidgetBase::Invalidate();
    // Setting the text or reading the source may lead back here; the flag stops that inner call
    // after its redraw.
    if (m_updating)
        return;
    m_updating = true;
    const char* shown = GetFieldText();
    const char* wanted = m_source.GetValue();
    // strcmp needs two strings. With a null on either side the pointers are compared: null against
    // "a" differs, null against null does not.
    const bool differ = (!shown || !wanted) ? shown != wanted : std::strcmp(shown, wanted) != 0;
    if (differ)
        ShowText(wanted);
    m_updating = false;
}

void CTextEditBoxBase::OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    // The base handling runs first because its result tells whether the focus was accepted; a
    // refused focus leaves the flag as it was.
    CWidget::OnBecomeFirstResponder(event);
    if (event.GetResult())
        m_newEditOnPress = true;
}

void CTextEditBoxBase::OnNativeEvent(Private::COSXNativeNSEvent& event)
{
    const uint32_t type = objc_msgSend<uint32_t>(event.GetNSEvent(), Selector("type"));
    // Read before the flag is cleared below. After the box takes the keys, the first press finds
    // true and clears it; the second press of a double click finds false, so it selects nothing
    // here and the field's own handling stands.
    const bool newEditPress = m_newEditOnPress && type == Platform::Desktop::kEventLeftMouseDown;
    // A press ends the wait for the press that begins a new edit (so does typing, which begins the edit); the keys
    // that end an edit begin the wait again, also when no edit was open (Return pressed on the text as it came).
    if (type == Platform::Desktop::kEventLeftMouseDown)
        m_newEditOnPress = false;
    else if (type == Platform::Desktop::kEventKeyDown && EndsEdit(event))
        m_newEditOnPress = true;
    CWidget::OnNativeEvent(event);
    // The field's own handling of the press places the caret, so selecting before it would be
    // undone.
    if (newEditPress && m_selectAllOnFocusingPress)
        SelectAll();
    if (type != Platform::Desktop::kEventKeyUp)
        return;
    const Private::COSXKeyEvent key(event);
    if (key.GetKey() == kKeyReturn)
        m_returnEvent.Notify();
}

} // namespace Widgets
} // namespace GUI
} // namespace Morvik
