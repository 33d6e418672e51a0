#pragma once

#include "framework/foundation/core/TOwnership.h"
#include "framework/gui/CKeyboardTarget.h"
#include "framework/gui/CMouseTarget.h"
#include "framework/gui/osx/CWidget.h"

namespace Morvik {
namespace GUI {
namespace Widgets {

// A system scroll view that scrolls a content widget's view; its clip view
// is flipped so the content's origin is the top-left corner.
class CScrollablePane : public CWidget, public CMouseTarget, public CKeyboardTarget
{
public:
    // Line scrolls of 1; no content; no view yet.
    CScrollablePane();
    // Deletes an owned content.
    ~CScrollablePane() override;

    // Creates the scroll view with a flipped clip view.
    bool CreateNativeControl(IWidget* parent) override;
    // Replaces the content (an owned one is deleted) and shows its view.
    void SetContent(IWidget* content, bool owned);
    // The content widget, or null.
    IWidget* GetContent() const { return m_content.Get(); }
    // Points one horizontal arrow click scrolls.
    void SetHorizontalLineScroll(int amount);
    // Points one vertical arrow click scrolls.
    void SetVerticalLineScroll(int amount);
    // Shows a horizontal scroller or not.
    void SetHasHorizontalScroller(bool has);
    // Shows a vertical scroller or not.
    void SetHasVerticalScroller(bool has);
    // The size of the part of the content shown (the pane less its scrollers); 0 × 0 without a view.
    Core::C2DSize GetVisibleSize() const;

private:
    int m_horizontalLineScroll;
    int m_verticalLineScroll;
    Core::TOwnership<IWidget> m_content;
};

} // namespace Widgets
} // namespace GUI
} // namespace Morvik
