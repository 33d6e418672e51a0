#pragma once
// Reference-counted cursor handles of the offscreen desktop.
#include <cstdint>

namespace Platform {
namespace Desktop {

/** The system cursor kinds. */
enum CursorKind : int32_t
{
    kCursorArrow = 0,
    kCursorPointingHand,
    kCursorCrosshair,
    kCursorResizeUp,
    kCursorResizeLeftRight,
    kCursorResizeUpDown,
    kCursorOperationNotAllowed,
    kCursorIBeam,
    kCursorOpenHand
};

/** A cursor: a kind and a reference count; freed when the count reaches 0. */
class Cursor
{
public:
    /** A new cursor of that kind with one reference held by the caller. */
    static Cursor* Create(CursorKind kind);
    /** Adds a reference; answers the cursor. */
    Cursor* Retain();
    /** Drops a reference; the last one frees the cursor. */
    void Release();
    /** The kind. */
    CursorKind GetKind() const { return m_kind; }
    /** The references held now. */
    int32_t GetRetainCount() const { return m_count; }
    /** Cursors alive in the process (for leak checks in tests). */
    static int32_t LiveCount();

private:
    explicit Cursor(CursorKind kind) : m_kind(kind) { }
    ~Cursor() = default;

    CursorKind m_kind;
    int32_t m_count = 1;
};

} // namespace Desktop
} // namespace Platform
