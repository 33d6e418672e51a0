#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CSkinCollection.h"
#include "framework/foundation/core/Limits.h"

namespace Morvik {
namespace SkinEngine {

// A COLLECTION of a skin or model file: its count stays within the element's
// "min_count" and "max_count" and never exceeds kMaxItems, whoever sets it
// (the link pass, its count parameter, a restored state).
class CBoundedSkinCollection : public CSkinCollection
{
public:
    // The most items a collection may have: every item builds a model (and in
    // a skin its widgets) of its own, so a count from a file is bounded.
    static constexpr int kMaxItems = Limits::kCollectionItems;

    // An empty collection named id, counting from min to max.
    CBoundedSkinCollection(const char* id, int min, int max);

    // count raised to the minimum (never below 0), then lowered to the
    // maximum: a minimum above the maximum gives the maximum.
    int ClampToRange(int count) const;
    // ClampToRange, and at most kMaxItems.
    int Clamp(int count) const;
    // The least count of the range, within 0..kMaxItems.
    int GetMinCount() const { return Clamp(m_min); }
    // The greatest count of the range, within 0..kMaxItems.
    int GetMaxCount() const { return Clamp(m_max); }

    // Brings the items to the clamped count.
    void SetCount(int count) override;

private:
    int m_min;
    int m_max;
};

} // namespace SkinEngine
} // namespace Morvik
