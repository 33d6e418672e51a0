#pragma once
// A line or block of text in a fixed font (font 3, size 9).
#include "host/library/CCustomView.h"

class CStaticTextView : public CCustomView
{
public:
    CStaticTextView();

    // The active flag only; no sub-views are visited.
    void Activate() override;
    void Deactivate() override;
    bool AcceptsFocus() override;
    // The host highlight's colour while highlighted, else by scheme.
    void GetForeColor(RGBColor* out) override;
    void Draw(Rect* area) override;
    // After the id group: (["left" / "right" / "center" / "default"] [text]).
    void Configure(CDescriptionParser* parser) override;

    virtual int16_t GetFontID();
    virtual int16_t GetFontSize();
    virtual int16_t GetFontStyle();
    // Narrows a rectangle to where one line of text goes.
    virtual void GetTextRect(Rect* r);
    // Draws the text in the frame inset by 3 with the view's colours and font.
    virtual void DrawText();
    // Wrapped text when r holds a line, else lines fitted into one-line bands.
    virtual void DrawTextInRect(const char* text, int16_t length, const Rect* r, int16_t justification);

    // Replaces the text (Pascal string) and redraws it.
    void SetText(const unsigned char* text);
    // The first 255 characters of a C string.
    void SetTextString(const char* text);
    // The text as a Pascal string.
    void GetText(unsigned char* out) const;
    int16_t GetJustification() const { return m_justification; }
    void SetJustification(int16_t justification) { m_justification = justification; }

private:
    void DrawFittedLine(const char* text, int16_t length, const Rect& band, int16_t justification);

    unsigned char m_text[256];
    int16_t m_justification;
};
