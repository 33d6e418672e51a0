#pragma once

#include "framework/foundation/containers/TI2WaysIterator.h"
#include "framework/foundation/core/TIValue.h"
#include "framework/graphics/I2DGraphics.h"
#include "framework/gui/IKeyboardTarget.h"
#include "framework/gui/IMouseTarget.h"
#include "framework/gui/IWidgetBase.h"

namespace Morvik {
namespace GUI {

class IInputManager;
class IWidget;

// A windowless widget: part of a tree shown in one native view.
class ILightWidget : public virtual IWidgetBase
{
public:
    // The native widget whose view shows the tree; null when not attached.
    virtual IWidget* GetHostWidget() const = 0;
    // The focus and capture keeper of the tree.
    virtual IInputManager* GetInputManager() const = 0;
    // Makes the widget the root of a tree shown by host.
    virtual void SetHost(IWidget* host, IInputManager* manager) = 0;
    // The parent, null for a root.
    virtual ILightWidget* GetParent() const = 0;
    // Moves the widget under parent (null: detach).
    virtual void SetParent(ILightWidget* parent, bool owned) = 0;
    // Appends child on top of the z-order.
    virtual void AddChild(ILightWidget* child, bool owned) = 0;
    // Unlinks child; answers whether this widget owned it.
    virtual bool RemoveChild(ILightWidget* child) = 0;
    // Moves child, one of the children, on top of the z-order.
    virtual void RaiseChild(ILightWidget* child) = 0;
    // Removes every child, deleting the owned ones.
    virtual void DeleteChildren() = 0;
    // A new iterator over the children, bottom first; the caller deletes it.
    virtual Containers::TI2WaysIterator<ILightWidget>* GetChildren() = 0;
    // The drawer of the widget itself.
    virtual Graphics::I2DGraphics& GetGraphics() = 0;
    // The same drawer.
    virtual const Graphics::I2DGraphics& GetGraphics() const = 0;
    // The drawer of the widget with its subtree.
    virtual Graphics::I2DGraphics& GetRecursiveGraphics() = 0;
    // Entry for key and focus events.
    virtual IKeyboardTarget& GetKeyboardTarget() = 0;
    // Entry for mouse events.
    virtual IMouseTarget& GetMouseTarget() = 0;
    // The observable visual state.
    virtual Core::TIValue<EWidgetState>& GetState() = 0;
    // Draws the subtree through an off-screen bitmap.
    virtual void SetBuffered(bool buffered) = 0;
    // Whether the subtree is buffered.
    virtual bool IsBuffered() const = 0;
};

} // namespace GUI
} // namespace Morvik
