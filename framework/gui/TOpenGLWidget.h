#pragma once

#include <GL/gl.h>
#include <GL/glu.h>
#include <algorithm>
#include <cmath>

#include "framework/foundation/core/C2DSize.h"
#include "framework/foundation/core/CCapture.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/gui/CMouseTarget.h"
#include "framework/gui/OpenGLScene.h"

namespace Morvik {
namespace GUI {
namespace OpenGL {

// A widget that shows a three-dimensional scene through OpenGL's
// fixed-function pipeline and lets the user turn (left drag), move (Control
// or both buttons), zoom (wheel) and reset it (right press). TBase is the
// widget that owns the GL context (the native layer's GL widget base, or a
// stand-in in tests): it calls SetupScene after frame changes and
// RenderScene when the view draws, each with the context current, and
// offers GetMouseTarget (its default target) and MakeCurrent; Clear leaves
// the thread without current context.
template <class TBase, void (*Clear)() = &TBase::ClearCurrentContext>
class TOpenGLWidget : public TBase
{
public:
    // The view values' indices, in the order of their change events.
    enum EValue
    {
        eTranslationX,
        eTranslationY,
        eTranslationZ,
        eRotationX,
        eRotationY,
        eRotationZ
    };

    // At the origin, unrotated, scale 1.
    TOpenGLWidget() : m_mouseTarget(*this) { }

    // Translation per axis; an equal value or NaN changes nothing.
    void SetTranslationX(float v) { SetValue(m_translation[0], v, eTranslationX); }
    void SetTranslationY(float v) { SetValue(m_translation[1], v, eTranslationY); }
    void SetTranslationZ(float v) { SetValue(m_translation[2], v, eTranslationZ); }
    float GetTranslationX() const { return m_translation[0]; }
    float GetTranslationY() const { return m_translation[1]; }
    float GetTranslationZ() const { return m_translation[2]; }
    // Rotation per axis, in degrees.
    void SetRotationX(float degrees) { SetValue(m_rotation[0], ToRadians(degrees), eRotationX); }
    void SetRotationY(float degrees) { SetValue(m_rotation[1], ToRadians(degrees), eRotationY); }
    void SetRotationZ(float degrees) { SetValue(m_rotation[2], ToRadians(degrees), eRotationZ); }
    float GetRotationX() const { return ToDegrees(m_rotation[0]); }
    float GetRotationY() const { return ToDegrees(m_rotation[1]); }
    float GetRotationZ() const { return ToDegrees(m_rotation[2]); }
    // Values ResetView restores; no redraw, no event.
    void SetDefaultRotationX(float degrees) { m_defaultRotation[0] = ToRadians(degrees); }
    void SetDefaultRotationY(float degrees) { m_defaultRotation[1] = ToRadians(degrees); }
    void SetDefaultRotationZ(float degrees) { m_defaultRotation[2] = ToRadians(degrees); }
    void SetDefaultTranslationX(float v) { m_defaultTranslation[0] = v; }
    void SetDefaultTranslationY(float v) { m_defaultTranslation[1] = v; }
    void SetDefaultTranslationZ(float v) { m_defaultTranslation[2] = v; }
    // Scale applied before the rotation; no redraw, no event.
    void SetScaleX(float v) { m_scale[0] = v; }
    void SetScaleY(float v) { m_scale[1] = v; }
    void SetScaleZ(float v) { m_scale[2] = v; }
    float GetScaleX() const { return m_scale[0]; }
    float GetScaleY() const { return m_scale[1]; }
    float GetScaleZ() const { return m_scale[2]; }
    // The change event of one view value.
    Core::IEventProvider& GetChangedEventProvider(EValue value) { return m_changed[value]; }
    // Brackets every gesture that changes the view.
    Core::CCapture& GetCapture() { return m_capture; }

    // Back to the default view; every change event fires.
    void ResetView()
    {
        for (int i = 0; i < 3; ++i) {
            m_rotation[i] = m_defaultRotation[i];
            m_translation[i] = m_defaultTranslation[i];
        }
        this->Invalidate();
        for (auto& event : m_changed)
            event.Notify();
    }

    // Viewport, projection and GL state for the view's size.
    virtual void SetupScene()
    {
        Core::C2DSize size = this->GetSize();
        SetupSceneState(size.cx, size.cy);
    }
    // Clears and draws the scene under the view transform.
    virtual void RenderScene()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(m_translation[0], m_translation[1], m_translation[2]);
        float rotation[16];
        ComputeRotationMatrix(m_rotation[0], m_rotation[1], m_rotation[2], rotation);
        glMultMatrixf(rotation);
        glScalef(m_scale[0], m_scale[1], m_scale[2]);
        DrawScene();
        glPopMatrix();
    }
    // The objects of the scene: a pyramid and a cube.
    virtual void DrawScene() { DrawDefaultScene(); }

    // The widget's own mouse target.
    IMouseTarget* GetMouseTarget() override { return &m_mouseTarget; }

private:
    // Turns, moves, zooms and resets the view; everything else goes to the default target.
    class CGLMouseTarget : public GUI::CMouseTarget
    {
    public:
        explicit CGLMouseTarget(TOpenGLWidget& widget)
            : GUI::CMouseTarget(widget.TBase::GetMouseTarget()), m_widget(widget)
        {
        }
        void OnLeftButtonDown(const IMouseEvent& event) override
        {
            m_widget.m_capture.BeginCapture();
            m_last = event.GetPosition();
            m_dragging = true;
        }
        void OnLeftButtonUp(const IMouseEvent&) override
        {
            m_dragging = false;
            m_widget.m_capture.EndCapture();
        }
        void OnRightButtonDown(const IMouseEvent&) override
        {
            m_widget.m_capture.BeginCapture();
            m_widget.ResetView();
            m_widget.m_capture.EndCapture();
        }
        void OnMouseWheel(const IMouseWheelEvent& event) override
        {
            m_widget.m_capture.BeginCapture();
            float step = event.IsModifierDown(1) ? 0.03f : 0.3f;
            float z = m_widget.m_translation[2] - float(event.GetDelta()) * step;
            z = std::min(std::max(z, -10.0f), 0.0f);
            m_widget.SetTranslationZ(z);
            m_widget.m_capture.EndCapture();
        }
        void OnMouseDrag(const IMouseEvent& event) override
        {
            if (!m_dragging)
                return;
            Core::C2DPoint cur = event.GetPosition();
            Core::C2DSize size = m_widget.GetSize();
            if (size.cx > 1 && size.cy > 1) {
                int viewport[4];
                double projection[16];
                m_widget.MakeCurrent();
                glGetIntegerv(GL_VIEWPORT, viewport);
                glGetDoublev(GL_PROJECTION_MATRIX, projection);
                Clear();
                if (event.IsModifierDown(2) || (event.IsButtonDown(0) && event.IsButtonDown(1)))
                    m_widget.MoveBy(m_last, cur, viewport, projection);
                else
                    m_widget.TurnBy(m_last, cur, viewport, projection, size);
            }
            m_last = cur;
        }

    private:
        TOpenGLWidget& m_widget;
        bool m_dragging = false;
        Core::C2DPoint m_last;
    };

    static float ToRadians(float degrees) { return float(double(degrees) * 0.017453292519943295); }
    static float ToDegrees(float radians) { return float(double(180.0f * radians) * 0.3183098861837907); }

    void SetValue(float& field, float value, EValue which)
    {
        if (!(value < field) && !(value > field))
            return;
        field = value;
        this->Invalidate();
        m_changed[which].Notify();
    }

    void MoveBy(Core::C2DPoint last, Core::C2DPoint cur, const int viewport[4], const double projection[16])
    {
        float z = m_translation[2];
        CVector3 p = UnprojectToPlane(float(last.x), float(last.y), viewport, projection, z);
        CVector3 c = UnprojectToPlane(float(cur.x), float(cur.y), viewport, projection, z);
        float x = m_translation[0] + (c.x - p.x);
        float y = m_translation[1] + (p.y - c.y);
        bool xChanged = x != m_translation[0], yChanged = y != m_translation[1];
        if (xChanged)
            m_translation[0] = x;
        if (yChanged)
            m_translation[1] = y;
        if (xChanged) {
            this->Invalidate();
            m_changed[eTranslationX].Notify();
        }
        if (yChanged) {
            this->Invalidate();
            m_changed[eTranslationY].Notify();
        }
    }

    void TurnBy(
        Core::C2DPoint last, Core::C2DPoint cur, const int viewport[4], const double projection[16], Core::C2DSize size)
    {
        static const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        double wx, wy, wz;
        gluProject(m_translation[0], m_translation[1], m_translation[2], identity, projection, viewport, &wx, &wy, &wz);
        float cx = float(wx), cy = float(double(size.cy) - wy);
        CVector3 p = MapToSphere(float(last.x), float(last.y), cx, cy, size.cx, size.cy);
        CVector3 c = MapToSphere(float(cur.x), float(cur.y), cx, cy, size.cx, size.cy);
        float d = std::min(std::max(p.x * c.x + p.y * c.y + p.z * c.z, -1.0f), 1.0f);
        float angle = float(std::acos(double(d)) * 180.0 / 3.141592653589793);
        CVector3 axis;
        axis.x = p.y * c.z - p.z * c.y;
        axis.y = p.z * c.x - p.x * c.z;
        axis.z = p.x * c.y - p.y * c.x;
        float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
        if (!(double(length) > 4.37114e-05))
            return;
        this->MakeCurrent();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glRotatef(angle, axis.x / length, axis.y / length, axis.z / length);
        float rotation[16];
        ComputeRotationMatrix(m_rotation[0], m_rotation[1], m_rotation[2], rotation);
        glMultMatrixf(rotation);
        float modelView[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
        CVector3 angles = ExtractEulerAngles(modelView);
        m_rotation[0] = angles.x;
        m_rotation[1] = angles.y;
        m_rotation[2] = angles.z;
        glPopMatrix();
        Clear();
        this->Invalidate();
        m_changed[eRotationX].Notify();
        m_changed[eRotationY].Notify();
        m_changed[eRotationZ].Notify();
    }

    float m_translation[3] = {0, 0, 0};
    float m_defaultTranslation[3] = {0, 0, 0};
    float m_scale[3] = {1, 1, 1};
    float m_rotation[3] = {0, 0, 0};
    float m_defaultRotation[3] = {0, 0, 0};
    CGLMouseTarget m_mouseTarget;
    Core::CEventProvider m_changed[6];
    Core::CCapture m_capture;
};

} // namespace OpenGL
} // namespace GUI
} // namespace Morvik
