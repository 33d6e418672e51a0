#pragma once

namespace Morvik {
namespace Graphics {

// The nine properties that describe a font. Heights and widths are pixels;
// quality 0 default, 1 anti-aliased, 2 sub-pixel, 3 not anti-aliased;
// weight 400 normal, 700 bold; escapement is the text angle in degrees.
class IFontDescription
{
public:
    // Face name (UTF-8); null is taken as empty.
    virtual void SetFaceName(const char* name) = 0;
    // Face name, never null.
    virtual const char* GetFaceName() const = 0;
    // Character width in pixels.
    virtual void SetWidth(int width) = 0;
    // Character width in pixels.
    virtual int GetWidth() const = 0;
    // Character height in pixels.
    virtual void SetHeight(int height) = 0;
    // Character height in pixels.
    virtual int GetHeight() const = 0;
    // Rendering quality.
    virtual void SetQuality(int quality) = 0;
    // Rendering quality.
    virtual int GetQuality() const = 0;
    // Weight.
    virtual void SetWeight(int weight) = 0;
    // Weight.
    virtual int GetWeight() const = 0;
    // Italic style.
    virtual void SetItalic(bool italic) = 0;
    // Italic style.
    virtual bool IsItalic() const = 0;
    // Underlined text.
    virtual void SetUnderline(bool underline) = 0;
    // Underlined text.
    virtual bool IsUnderline() const = 0;
    // Struck-out text (kept, not drawn).
    virtual void SetStrikeOut(bool strikeOut) = 0;
    // Struck-out text.
    virtual bool IsStrikeOut() const = 0;
    // Text angle in degrees.
    virtual void SetEscapement(float escapement) = 0;
    // Text angle in degrees.
    virtual float GetEscapement() const = 0;
    // Destroys the description.
    virtual ~IFontDescription() { }
};

} // namespace Graphics
} // namespace Morvik
