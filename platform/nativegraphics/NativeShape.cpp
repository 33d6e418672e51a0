/*
 * Does set arithmetic on pixel areas held as lists of integer rectangles. Doubles are rounded once
 * on the way in, so the later work is exact integer arithmetic. No two rectangles of a shape
 * overlap: intersection and union rely on this in their inputs and keep it in their results.
 * Neighbouring rectangles are not merged, so the same area can be held as different lists.
 */
#include "platform/nativegraphics/NativeShape.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct CRect
{
    // Covers x up to but not including x + w, and likewise y, so rectangles that merely share an
    // edge do not overlap.
    int64_t x, y, w, h;
};

bool Overlap(const CRect& a, const CRect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The pieces of a that b does not cover (at most four, disjoint).
void Subtract(const CRect& a, const CRect& b, std::vector<CRect>& out)
{
    if (!Overlap(a, b)) {
        out.push_back(a);
        return;
    }
    // Full-width strips above and below b come first; the side pieces span only the rows shared
    // with b, so no corner is counted twice. Taking {2, 3, 4, 5} from {0, 0, 10, 10} leaves {0, 0,
    // 10, 3}, {0, 8, 10, 2}, {0, 3, 2, 5} and {6, 3, 4, 5}.
    const int64_t top = std::max(a.y, b.y);
    const int64_t bottom = std::min(a.y + a.h, b.y + b.h);
    if (b.y > a.y)
        out.push_back({a.x, a.y, a.w, b.y - a.y});
    if (b.y + b.h < a.y + a.h)
        out.push_back({a.x, b.y + b.h, a.w, a.y + a.h - (b.y + b.h)});
    if (b.x > a.x)
        out.push_back({a.x, top, b.x - a.x, bottom - top});
    if (b.x + b.w < a.x + a.w)
        out.push_back({b.x + b.w, top, a.x + a.w - (b.x + b.w), bottom - top});
}

int64_t Whole(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Halves round upwards for either sign: 2.5 gives 3, -2.5 gives -2.
    return static_cast<int64_t>(std::floor(v + 0.5));
}

} // namespace

struct NativeShape
{
    std::vector<CRect> rects;
};

NativeShapeRef NativeShapeCreateWithRect(const NativeShapeRect& rect)
{
    NativeShape* shape = new NativeShape;
    const CRect r{Whole(rect.x), Whole(rect.y), Whole(rect.width), Whole(rect.height)};
    if (r.w > 0 && r.h > 0)
        shape->rects.push_back(r);
    return shape;
}

NativeShapeRef NativeShapeCreateCopy(NativeShapeRef shape)
{
    return shape ? new NativeShape(*shape) : nullptr;
}

void NativeShapeRelease(NativeShapeRef shape)
{
    delete shape;
}

NativeShapeRect NativeShapeGetBounds(NativeShapeRef shape)
{
    if (!shape || shape->rects.empty())
        return {0, 0, 0, 0};
    // Starting from the first rectangle, not from zero, keeps the origin out of the bounds of a
    // shape lying elsewhere.
    int64_t left = shape->rects[0].x, top = shape->rects[0].y;
    int64_t right = left + shape->rects[0].w, bottom = top + shape->rects[0].h;
    for (const CRect& r : shape->rects) {
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.w);
        bottom = std::max(bottom, r.y + r.h);
    }
    return {static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left),
        static_cast<double>(bottom - top)};
}

bool NativeShapeIsEmpty(NativeShapeRef shape)
{
    return !shape || shape->rects.empty();
}

void NativeShapeOffset(NativeShapeRef shape, double dx, double dy)
{
    if (!shape)
        return;
    const int64_t x = Whole(dx), y = Whole(dy);
    for (CRect& r : shape->rects) {
        r.x += x;
        r.y += y;
    }
}

void NativeShapeIntersect(NativeShapeRef a, NativeShapeRef b, NativeShapeRef result)
{
    if (!a || !b || !result)
        return;
    std::vector<CRect> out;
    for (const CRect& p : a->rects)
        for (const CRect& q : b->rects)
            if (Overlap(p, q)) {
                const int64_t x = std::max(p.x, q.x), y = std::max(p.y, q.y);
                out.push_back({x, y, std::min(p.x + p.w, q.x + q.w) - x, std::min(p.y + p.h, q.y + q.h) - y});
            }
    // Swapped in only after both inputs are read, since result may be one of them.
    result->rects.swap(out);
}

void NativeShapeUnion(NativeShapeRef a, NativeShapeRef b, NativeShapeRef result)
{
    if (!a || !b || !result)
        return;
    std::vector<CRect> out = a->rects;
    // Add the parts of b that a does not cover yet, keeping the pieces disjoint.
    for (const CRect& q : b->rects) {
        // Each pass cuts one rectangle of a out of what remains of q; a q wholly covered by a ends
        // with no pieces.
        std::vector<CRect> pieces{q};
        for (const CRect& p : a->rects) {
            std::vector<CRect> next;
            for (const CRect& piece : pieces)
                Subtract(piece, p, next);
            pieces.swap(next);
        }
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    result->rects.swap(out);
}

int32_t NativeShapeGetRectCount(NativeShapeRef shape)
{
    return shape ? static_cast<int32_t>(shape->rects.size()) : 0;
}
