/*
 * Keeps a scene node's state and child list and passes change notifications up the tree. A child's
 * event reaches its parent's relay, which fires the parent's own event only while that parent is
 * visible, so changes below a hidden node stop there. Drawing runs the other way, from parent to
 * children.
 */
#include "framework/gui/opengl/C3DObjectBase.h"

#include <GL/gl.h>

namespace Morvik {
namespace GUI {
namespace OpenGL {

C3DObjectBase::C3DObjectBase() : m_childRelay(this, &C3DObjectBase::OnChildChanged)
{
}

C3DObjectBase::~C3DObjectBase()
{
    for (auto& child : m_children)
        child->GetChangedEvents().RemoveListener(&m_childRelay);
}

void C3DObjectBase::NotifyIfVisible()
{
    if (m_visible)
        m_changed.Notify();
}

void C3DObjectBase::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // Notifies directly, since NotifyIfVisible would swallow the change when hiding: the flag is
    // already false.
    m_changed.Notify();
}

void C3DObjectBase::SetOpacity(float opacity)
{
    // Neither comparison holds for NaN, so a NaN opacity counts as unchanged and is dropped.
    if (!(opacity < m_opacity) && !(opacity > m_opacity))
        return;
    m_opacity = opacity;
    NotifyIfVisible();
}

void C3DObjectBase::SetPosition(float x, float y, float z)
{
    m_position[0] = x;
    m_position[1] = y;
    m_position[2] = z;
    NotifyIfVisible();
}

void C3DObjectBase::Draw()
{
    glPushMatrix();
    glTranslatef(m_position[0], m_position[1], m_position[2]);
    DrawObject();
    for (auto& child : m_children)
        if (child->IsVisible())
            child->Draw();
    glPopMatrix();
}

void C3DObjectBase::AddChild(std::unique_ptr<I3DObject> child)
{
    if (!child)
        return;
    child->GetChangedEvents().AddListener(&m_childRelay);
    m_children.push_back(std::move(child));
    m_changed.Notify();
}

} // namespace OpenGL
} // namespace GUI
} // namespace Morvik
