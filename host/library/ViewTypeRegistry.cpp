/*
 * Keeps the names that view descriptions may use and turns a described dialog item into a
 * configured view. One map holds keywords, functions and view types together, told apart by their
 * kind; a view type's value leads to its factory. The built-in names are entered during static
 * initialization. CreateViewFromDescription parses the item, gets the factory by the parsed view
 * type, and lets the new view configure itself from the same parser.
 */
#include "host/library/ViewTypeRegistry.h"

#include <map>
#include <memory>
#include <vector>

#include "host/library/CButtonView.h"
#include "host/library/CCheckBoxView.h"
#include "host/library/CCustomView.h"
#include "host/library/CDAEError.h"
#include "host/library/CDialControlEditor.h"
#include "host/library/CItemListView.h"
#include "host/library/CPictureView.h"
#include "host/library/CProcessControlView.h"
#include "host/library/CRadioButtonView.h"
#include "host/library/CRadioGroupControlEditor.h"
#include "host/library/CScrollControlView.h"
#include "host/library/CSliderControlEditor.h"
#include "host/library/CStaticTextView.h"
#include "host/library/CTextControlEditor.h"
#include "host/library/CTextPopupControlEditor.h"
#include "host/library/CViewPopupControlEditor.h"
#include "platform/hostsdk/HostErrorCodes.h"

namespace {

// What a name stands for; value has a meaning only together with kind, as each kind counts from 0.
struct SEntry
{
    int16_t kind;
    int32_t value;
};

struct SRegistry
{
    std::map<std::string, SEntry> names;
    std::vector<ViewFactory> factories; // a view type's value is its index here
};

// Built on first use, so a registration from another file's static initializer works whichever
// file is initialized first.
SRegistry& Registry()
{
    static SRegistry registry;
    return registry;
}

template <typename T>
CPlugInView* Make()
{
    return new T();
}

// Fills the registry when the library is loaded.
struct SRegistration
{
    // View types get their values in list order: in a registry still without types, "Background"
    // is 0, "ItemList" 1 and "ViewPopup" 14.
    SRegistration()
    {
        const struct
        {
            const char* name;
            ViewFactory factory;
        } types[] = {
            {"Background", Make<CCustomView>},
            {"ItemList", Make<CItemListView>},
            {"ProcessControl", Make<CProcessControlView>},
            {"ScrollControl", Make<CScrollControlView>},
            {"Slider", Make<CSliderControlEditor>},
            {"Dial", Make<CDialControlEditor>},
            {"TextEditor", Make<CTextControlEditor>},
            {"RadioGroup", Make<CRadioGroupControlEditor>},
            {"TextPopup", Make<CTextPopupControlEditor>},
            {"Button", Make<CButtonView>},
            {"CheckBox", Make<CCheckBoxView>},
            {"RadioButton", Make<CRadioButtonView>},
            {"StaticText", Make<CStaticTextView>},
            {"Picture", Make<CPictureView>},
            {"ViewPopup", Make<CViewPopupControlEditor>},
        };
        for (const auto& t : types)
            RegisterViewType(t.name, t.factory);
        // A keyword's value is its position here, "left" 0, "right" 1, "top" 2, so inserting or
        // reordering shifts the values that code using them relies on.
        const char* keywords[] = {"left", "right", "top", "bottom", "center", "default", "reverse", "cyclical", "plate",
            "normal", "clicked", "disabled", "inversePlate", "editable", "horizontal", "vertical", "round", "square",
            "frame", "green", "darkGreen", "red", "darkRed", "blue", "darkBlue", "amber", "darkAmber", "ASCII"};
        for (int32_t i = 0; i < int32_t(sizeof keywords / sizeof keywords[0]); ++i)
            RegisterKeyword(keywords[i], kNodeKeyword, i);
        // Numbered separately from the keywords: "getList" and "left" both have value 0 and differ
        // by kind.
        const char* functions[] = {"getList", "getString", "shortVersion", "longVersion"};
        for (int32_t i = 0; i < 4; ++i)
            RegisterKeyword(functions[i], kNodeFunction, i);
    }
};

const SRegistration gRegistration;

} // namespace

void RegisterKeyword(const std::string& name, int16_t kind, int32_t value)
{
    Registry().names[name] = SEntry{kind, value};
}

void RegisterViewType(const std::string& name, ViewFactory factory)
{
    SRegistry& r = Registry();
    auto found = r.names.find(name);
    // Registering a view type again replaces its factory in place, so its value stays valid. A
    // name of another kind does not count as found and is overwritten below.
    if (found != r.names.end() && found->second.kind == kNodeViewType) {
        r.factories[size_t(found->second.value)] = factory;
        return;
    }
    // The factory goes in first, so that the size less one is its index.
    r.factories.push_back(factory);
    RegisterKeyword(name, kNodeViewType, int32_t(r.factories.size() - 1));
}

bool LookUpKeyword(const std::string& name, int16_t* kind, int32_t* value)
{
    const SRegistry& r = Registry();
    auto found = r.names.find(name);
    if (found == r.names.end())
        return false;
    if (kind)
        *kind = found->second.kind;
    if (value)
        *value = found->second.value;
    return true;
}

ViewFactory ViewFactoryFor(int32_t viewType)
{
    const SRegistry& r = Registry();
    return viewType >= 0 && size_t(viewType) < r.factories.size() ? r.factories[size_t(viewType)] : nullptr;
}

// Three outcomes: a view, null for text that is no description or a view that refuses it, or an
// exception for a null item, unknown view type or failed creation.
CPlugInView* CreateViewFromDescription(const SDialogItemRecord* item, bool* described)
{
    if (described)
        *described = false;
    if (!item)
        throw CDAEError(HostError::kObjectMissing);
    CDescriptionParser parser(item);
    const bool isDescription = parser.ParseDescription();
    if (described)
        *described = isDescription;
    if (!isDescription)
        return nullptr;
    ViewFactory factory = ViewFactoryFor(parser.GetViewType());
    if (!factory)
        throw CDAEError(HostError::kObjectMissing);
    // Owned here until the end, so a refusal or an exception deletes the view.
    std::unique_ptr<CPlugInView> view(ThrowDAEErrorIfNull(factory()));
    // Bit 0x80 of the item type marks a disabled item: 0x84 gives a disabled view, 0x04 an enabled
    // one.
    view->SetEnabled((item->type & 0x80) == 0);
    view->SetFrameRect(&item->rect);
    view->AttachItem(const_cast<SDialogItemRecord*>(item));
    CCustomView* custom = dynamic_cast<CCustomView*>(view.get());
    try {
        // A registered view that is no CCustomView cannot be configured; throwing here treats it
        // like a refused description.
        if (!custom)
            throw CDAEError(HostError::kPrecondition);
        custom->Configure(&parser);
    } catch (const CDAEError&) {
        // Undoes the earlier true, so the caller gets the same answer as for an item with ordinary
        // text.
        if (described)
            *described = false;
        return nullptr;
    }
    return view.release();
}
