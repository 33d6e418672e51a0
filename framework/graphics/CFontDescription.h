#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/graphics/IFontDescription.h"

namespace Morvik {
namespace Graphics {

// A font described by value; every effective change fires the change event.
// Identity (IsSameFont) is face name, height, weight, italic and escapement.
class CFontDescription : public virtual IFontDescription
{
public:
    // The defaults: empty face, sizes 0, quality 1, weight 400, no styles, escapement 0.
    CFontDescription();
    // A copy of the nine properties (no listeners).
    CFontDescription(const CFontDescription& other);
    // A copy of the nine properties of any description.
    explicit CFontDescription(const IFontDescription& other);
    ~CFontDescription() override;
    // Assign.
    CFontDescription& operator=(const CFontDescription& other);

    // The properties of IFontDescription; setters fire only on a change (the
    // escapement only when strictly less or greater, so NaN is ignored).
    void SetFaceName(const char* name) override;
    const char* GetFaceName() const override;
    void SetWidth(int width) override;
    int GetWidth() const override;
    void SetHeight(int height) override;
    int GetHeight() const override;
    void SetQuality(int quality) override;
    int GetQuality() const override;
    void SetWeight(int weight) override;
    int GetWeight() const override;
    void SetItalic(bool italic) override;
    bool IsItalic() const override;
    void SetUnderline(bool underline) override;
    bool IsUnderline() const override;
    void SetStrikeOut(bool strikeOut) override;
    bool IsStrikeOut() const override;
    void SetEscapement(float escapement) override;
    float GetEscapement() const override;

    // Copies all nine properties and fires once, unless the source is the same font.
    void Assign(const IFontDescription& source);
    // The same.
    void Assign(const CFontDescription& source);
    // Resets the nine properties to the defaults, firing once when anything changed.
    void Reset();
    // Fires after a property changed.
    Core::IEventProvider& GetChangeEventProvider() { return m_changed; }
    // True when face name, height, weight, italic and escapement are equal.
    static bool IsSameFont(const IFontDescription& a, const IFontDescription& b);

private:
    // Copies without firing.
    void CopyFrom(const IFontDescription& source);

    Core::CCharString m_faceName;
    int m_width;
    int m_height;
    int m_quality;
    int m_weight;
    bool m_italic;
    bool m_underline;
    bool m_strikeOut;
    float m_escapement;
    Core::CEventProvider m_changed;
};

} // namespace Graphics
} // namespace Morvik
