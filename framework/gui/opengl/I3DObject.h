#pragma once

#include <memory>

#include "framework/foundation/core/IEventProvider.h"

namespace Morvik {
namespace GUI {
namespace OpenGL {

// An object of a 3D scene, drawn with OpenGL in the unit cube of its parent.
class I3DObject
{
public:
    // Shows or hides the object (and its children).
    virtual void SetVisible(bool visible) = 0;
    // Whether it is shown.
    virtual bool IsVisible() const = 0;
    // The alpha of the object's own drawing.
    virtual void SetOpacity(float opacity) = 0;
    // The alpha.
    virtual float GetOpacity() const = 0;
    // The translation applied before the object and its children are drawn.
    virtual void SetPosition(float x, float y, float z) = 0;
    // Draws the object and its visible children (GL context current).
    virtual void Draw() = 0;
    // Appends a child, which the object then owns.
    virtual void AddChild(std::unique_ptr<I3DObject> child) = 0;
    // Fired when anything drawn changed.
    virtual Core::IEventProvider& GetChangedEvents() = 0;
    // Destroys the object and its children.
    virtual ~I3DObject() { }
};

} // namespace OpenGL
} // namespace GUI
} // namespace Morvik
