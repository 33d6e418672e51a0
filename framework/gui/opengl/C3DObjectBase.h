#pragma once

#include <vector>

#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/gui/opengl/I3DObject.h"

namespace Morvik {
namespace GUI {
namespace OpenGL {

// Position, opacity, visibility, owned children and the change event of
// every 3D object; the object's own drawing is the derived class's.
class C3DObjectBase : public virtual I3DObject
{
public:
    // Visible, opaque, at the origin, no children.
    C3DObjectBase();
    // Stops listening to the children and deletes them.
    ~C3DObjectBase() override;
    C3DObjectBase(const C3DObjectBase&) = delete;
    C3DObjectBase& operator=(const C3DObjectBase&) = delete;

    // A change fires the change event (also when hiding).
    void SetVisible(bool visible) override;
    bool IsVisible() const override { return m_visible; }
    // A change fires the change event when visible.
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_opacity; }
    // Fires the change event when visible.
    void SetPosition(float x, float y, float z) override;
    // Translated by the position: the own drawing, then the visible children.
    void Draw() override;
    // Listens to the child, appends it and fires the change event.
    void AddChild(std::unique_ptr<I3DObject> child) override;
    Core::IEventProvider& GetChangedEvents() override { return m_changed; }

protected:
    // The object's own drawing (GL context current, frame translated).
    virtual void DrawObject() = 0;
    // Fires the change event when the object is visible.
    void NotifyIfVisible();
    // Relays changes of children and data sources.
    Core::TCommand<C3DObjectBase>& GetChildRelay() { return m_childRelay; }

private:
    void OnChildChanged() { NotifyIfVisible(); }

    Core::TCommand<C3DObjectBase> m_childRelay;
    float m_opacity = 1.0f;
    bool m_visible = true;
    float m_position[3] = {0.0f, 0.0f, 0.0f};
    Core::CEventProvider m_changed;
    std::vector<std::unique_ptr<I3DObject>> m_children;
};

} // namespace OpenGL
} // namespace GUI
} // namespace Morvik
