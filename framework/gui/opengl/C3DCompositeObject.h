#pragma once

#include "framework/gui/opengl/C3DObjectBase.h"

namespace Morvik {
namespace GUI {
namespace OpenGL {

// A container that draws only its children: the root of a scene.
class C3DCompositeObject : public C3DObjectBase
{
protected:
    // Nothing of its own.
    void DrawObject() override { }
};

} // namespace OpenGL
} // namespace GUI
} // namespace Morvik
