#pragma once

#include "framework/foundation/containers/TIIterator.h"
#include "framework/gui/IWidget.h"
#include "framework/gui/osx/ObjCTypes.h"

namespace Morvik {
namespace GUI {

// Walks the subviews of a view as widgets (adapters are made for views
// without one). Keeps only an index: each step reads the subviews again.
class CWidgetIterator : public virtual Containers::TIIterator<IWidget>
{
public:
    // Over the subviews of the view (nil: no item).
    explicit CWidgetIterator(id parentView);

    // Whether there is no current item.
    bool IsAtEnd() override { return m_current == nullptr; }
    // Clears the current item; the index stays.
    void Reset() override { m_current = nullptr; }
    // The first subview.
    void First() override;
    // The next subview.
    void Next() override;
    // The current item (there must be one).
    const IWidget& Get() const override;
    // The current item (there must be one).
    IWidget& Get() override;
    // The last subview.
    void Last();
    // The previous subview.
    void Prev();

private:
    IWidget* ItemAt(int index) const;

    id m_parentView;
    IWidget* m_current;
    int m_index;
};

} // namespace GUI
} // namespace Morvik
