#pragma once
// Stand-in for the mutable shapes of the HIShape service: an exact set of
// pixels kept as disjoint integer rectangles.
#include <cstdint>

typedef struct NativeShape* NativeShapeRef;

// Bounds of a shape.
struct NativeShapeRect
{
    double x, y, width, height;
};

// A shape covering the rectangle (empty for a width or height of 0 or less;
// coordinates are taken as whole pixels).
NativeShapeRef NativeShapeCreateWithRect(const NativeShapeRect& rect);
// An independent copy; null for null.
NativeShapeRef NativeShapeCreateCopy(NativeShapeRef shape);
// Frees the shape. Null is ignored.
void NativeShapeRelease(NativeShapeRef shape);
// The bounding rectangle; (0, 0, 0, 0) for an empty shape.
NativeShapeRect NativeShapeGetBounds(NativeShapeRef shape);
// True for an empty shape or null.
bool NativeShapeIsEmpty(NativeShapeRef shape);
// Moves the shape (whole pixels).
void NativeShapeOffset(NativeShapeRef shape, double dx, double dy);
// result = a ∩ b; result may be a or b.
void NativeShapeIntersect(NativeShapeRef a, NativeShapeRef b, NativeShapeRef result);
// result = a ∪ b; result may be a or b.
void NativeShapeUnion(NativeShapeRef a, NativeShapeRef b, NativeShapeRef result);
// The number of disjoint rectangles the shape is made of.
int32_t NativeShapeGetRectCount(NativeShapeRef shape);
