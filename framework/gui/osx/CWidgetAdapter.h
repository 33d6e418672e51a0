#pragma once

#include "framework/gui/IObjectAdapter.h"
#include "framework/gui/osx/CWidgetBase.h"

namespace Morvik {
namespace GUI {

// Adopts a kit view made elsewhere as a widget: the view gets a run-time
// subclass of its own class with the widget methods (no added storage) and
// is found again through the adopted-view registry.
class CWidgetAdapter : public CWidgetBase, public virtual IObjectAdapter
{
public:
    // The widget of a view: its own, or a new adapter (which deletes itself
    // with the view; the adapter list deletes the rest at unload). Null for nil.
    static IWidget* FromView(id object);

    // Adopts the object and joins the adapter list.
    explicit CWidgetAdapter(id object);
    // Leaves the adapter list; a view still held is removed from its superview.
    ~CWidgetAdapter() override;

    // Gives the view a run-time subclass of its class; nothing when it already has a widget.
    void Adopt(id object);
    // Gives the view its own class back and forgets it.
    void Detach();
    // Gives the view back (the adapter list's call at unload).
    void ReleaseObject() override { Detach(); }
    // The view is deallocated: gives its class back, lets it go and deletes the adapter.
    void OnNativeDealloc(Private::COSXNativeEvent& event) override;
    // No effect.
    void SetOffscreenMode(int) override { }
};

} // namespace GUI
} // namespace Morvik
