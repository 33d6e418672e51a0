#pragma once
// Base of every concrete view: the bevelled "plate" look in seven colour
// schemes, and two background patterns shared by all live views.
#include "host/library/CPlugInView.h"

class CDescriptionParser;

class CCustomView : public CPlugInView
{
public:
    // Loads the shared patterns when they are missing.
    CCustomView();
    // The last live view frees the shared patterns.
    ~CCustomView() override;

    // A plate's face colour, else the parent's.
    void GetBackColor(RGBColor* out) override;
    // A plate's light or dark pattern, else the parent's.
    PixPatHandle GetBackPattern() override;
    // A plate draws itself; other views erase as a plain view.
    void EraseBackground(Rect* area) override;

    // Reads the first argument group of a description: id, "plate", "inversePlate", scheme.
    virtual void Configure(CDescriptionParser* parser);
    // Plate look, scheme and ridge flags; redraws when the view has a port.
    virtual void SetPlate(bool plate, int16_t scheme, int16_t ridges);
    // The scheme in use: 1 when highlighted, the host highlight's scheme, else the own.
    virtual int16_t GetSchemeIndex();
    // Paints the bevelled plate over the frame.
    virtual void DrawPlate(Rect* area);

    // Colour c (0 lightest .. 5 darkest) of a scheme (0 .. 6).
    static RGBColor SchemeColour(int16_t scheme, int index);
    // Whether the shared patterns are loaded, and how many views share them.
    static PixPatHandle GetLightPattern();
    static PixPatHandle GetDarkPattern();
    static int32_t GetSharingCount();

    bool IsPlate() const { return m_plate; }
    void SetInverse(bool inverse) { m_inverse = inverse; }

protected:
    // The fore colour of editors and texts: c4 of the host colour's scheme when hostHighlighted,
    // else blue for scheme 1, dark blue for scheme 4, otherwise the plain fore colour.
    void SchemeForeColor(bool hostHighlighted, RGBColor* out);
    // The scheme of a host highlight colour code, -1 for an unknown code.
    static int16_t SchemeForHostColour(int16_t colour);

private:
    void LoadSharedPatterns();
    void DrawRidges(int pass);

    int16_t m_scheme;
    bool m_plate;
    bool m_inverse;
    int16_t m_ridges;
    bool m_counted;
};
