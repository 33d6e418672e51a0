/*
 * Holds the attributes of a font and notifies listeners when they change. The single setters
 * compare first and fire only on a real difference, while Assign and Reset copy the whole set
 * through CopyFrom and fire once at the end. CopyFrom itself is silent, which lets the
 * constructors share it.
 */
#include "framework/graphics/CFontDescription.h"

#include <cstring>

namespace Morvik {
namespace Graphics {

namespace {

// Stores the value and fires when it differs.
template <class T>
void Change(T& field, T value, Core::CEventProvider& changed)
{
    if (field == value)
        return;
    // Stored before firing, so that a listener reading the description sees the new value.
    field = value;
    changed.Notify();
}

} // namespace

// Reset tests width 0 and quality 1 as literals, so a change to those defaults must be made there
// too.
CFontDescription::CFontDescription()
    : m_faceName("")
    , m_width(0)
    , m_height(0)
    , m_quality(1)
    , m_weight(400)
    , m_italic(false)
    , m_underline(false)
    , m_strikeOut(false)
    , m_escapement(0.0f)
{
}

// Only the attributes are taken over; listeners of the other description are not carried along.
CFontDescription::CFontDescription(const CFontDescription& other) : CFontDescription()
{
    CopyFrom(other);
}

CFontDescription::CFontDescription(const IFontDescription& other) : CFontDescription()
{
    CopyFrom(other);
}

CFontDescription::~CFontDescription()
{
}

CFontDescription& CFontDescription::operator=(const CFontDescription& other)
{
    Assign(other);
    return *this;
}

// Writes the fields directly, without the setters, so listeners never see a half-copied
// description; a caller whose listeners must know fires afterwards.
void CFontDescription::CopyFrom(const IFontDescription& source)
{
    m_escapement = source.GetEscapement();
    m_faceName.Set(source.GetFaceName());
    m_height = source.GetHeight();
    m_italic = source.IsItalic();
    m_quality = source.GetQuality();
    m_strikeOut = source.IsStrikeOut();
    m_underline = source.IsUnderline();
    m_weight = source.GetWeight();
    m_width = source.GetWidth();
}

void CFontDescription::SetFaceName(const char* name)
{
    // Null counts as the empty name, which keeps strcmp valid and makes null on an unnamed font no
    // change.
    if (!name)
        name = "";
    if (std::strcmp(name, GetFaceName()) == 0)
        return;
    m_faceName.Set(name);
    m_changed.Notify();
}

const char* CFontDescription::GetFaceName() const
{
    const char* name = m_faceName.GetString();
    // Never null, so callers here can pass the result straight to strcmp.
    return name ? name : "";
}

void CFontDescription::SetWidth(int width)
{
    Change(m_width, width, m_changed);
}
int CFontDescription::GetWidth() const
{
    return m_width;
}
void CFontDescription::SetHeight(int height)
{
    Change(m_height, height, m_changed);
}
int CFontDescription::GetHeight() const
{
    return m_height;
}
void CFontDescription::SetQuality(int quality)
{
    Change(m_quality, quality, m_changed);
}
int CFontDescription::GetQuality() const
{
    return m_quality;
}
void CFontDescription::SetWeight(int weight)
{
    Change(m_weight, weight, m_changed);
}
int CFontDescription::GetWeight() const
{
    return m_weight;
}
void CFontDescription::SetItalic(bool italic)
{
    Change(m_italic, italic, m_changed);
}
bool CFontDescription::IsItalic() const
{
    return m_italic;
}
void CFontDescription::SetUnderline(bool underline)
{
    Change(m_underline, underline, m_changed);
}
bool CFontDescription::IsUnderline() const
{
    return m_underline;
}
void CFontDescription::SetStrikeOut(bool strikeOut)
{
    Change(m_strikeOut, strikeOut, m_changed);
}
bool CFontDescription::IsStrikeOut() const
{
    return m_strikeOut;
}

void CFontDescription::SetEscapement(float escapement)
{
    // Only a value strictly less or greater counts, so NaN is ignored.
    if (escapement < m_escapement || escapement > m_escapement) {
        m_escapement = escapement;
        m_changed.Notify();
    }
}

float CFontDescription::GetEscapement() const
{
    return m_escapement;
}

void CFontDescription::Assign(const IFontDescription& source)
{
    if (IsSameFont(*this, source))
        return;
    CopyFrom(source);
    // One notification covers the whole copy, however many attributes differ; a CFont is thus
    // marked stale once.
    m_changed.Notify();
}

void CFontDescription::Assign(const CFontDescription& source)
{
    Assign(static_cast<const IFontDescription&>(source));
}

void CFontDescription::Reset()
{
    const CFontDescription defaults;
    // IsSameFont leaves out width, quality, underline and strike-out, so they are tested here as
    // well. With a width of 5 and all else at its default, the first test alone would return early
    // and the width would stay 5.
    if (IsSameFont(*this, defaults) && m_width == 0 && m_quality == 1 && !m_underline && !m_strikeOut)
        return;
    CopyFrom(defaults);
    m_changed.Notify();
}

// Compares face name, height, weight, italic and escapement. Names match byte for byte, so a
// difference in letter case makes two fonts differ.
bool CFontDescription::IsSameFont(const IFontDescription& a, const IFontDescription& b)
{
    return std::strcmp(a.GetFaceName(), b.GetFaceName()) == 0 && a.GetHeight() == b.GetHeight()
        && a.GetWeight() == b.GetWeight() && a.IsItalic() == b.IsItalic() && a.GetEscapement() == b.GetEscapement();
}

} // namespace Graphics
} // namespace Morvik
