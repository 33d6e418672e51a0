#pragma once

#include <memory>

#include "framework/foundation/core/TCommand.h"
#include "framework/gui/opengl/C3DCompositeObject.h"

namespace Morvik {
namespace GUI {
namespace OpenGL {

// A GL view that draws a scene of 3D objects and redraws whenever anything
// in it changes. TGLWidget is the toolkit's GL widget over its host.
template <class TGLWidget>
class TGUI3DObjectViewer : public TGLWidget
{
public:
    // Owns root and redraws on its changes.
    explicit TGUI3DObjectViewer(std::unique_ptr<C3DCompositeObject> root)
        : m_root(std::move(root)), m_redraw(this, &TGUI3DObjectViewer::OnSceneChanged)
    {
        m_root->GetChangedEvents().AddListener(&m_redraw);
    }
    // Stops listening, then deletes the scene.
    ~TGUI3DObjectViewer() override { m_root->GetChangedEvents().RemoveListener(&m_redraw); }

    // The scene's root, to which skins add their objects.
    C3DCompositeObject& GetRoot() { return *m_root; }
    // The root, when visible.
    void DrawScene() override
    {
        if (m_root->IsVisible())
            m_root->Draw();
    }

private:
    void OnSceneChanged() { this->Invalidate(); }

    std::unique_ptr<C3DCompositeObject> m_root;
    Core::TCommand<TGUI3DObjectViewer> m_redraw;
};

} // namespace OpenGL
} // namespace GUI
} // namespace Morvik
