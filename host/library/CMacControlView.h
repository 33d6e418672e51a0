#pragma once
// A Control Manager control on the view's port: shown and clicked, bound to
// no control view.
#include <string>

#include "host/library/CCustomView.h"
#include "platform/controls/Controls.h"

class CMacControlView : public CCustomView
{
public:
    CMacControlView();
    // Disposes of the control when it still exists.
    ~CMacControlView() override;

    // Creates the control with a port, disposes of it without one.
    void SetPort(CGrafPtr port) override;
    // Moves the control with the view.
    void Offset(int16_t dh, int16_t dv) override;
    // Shows the control the first time, draws it afterwards.
    void Draw(Rect* area) override;
    // The Control Manager tracks the click.
    void Click(EventRecord* event) override;
    // After the id group: (title, minimum, maximum, value).
    void Configure(CDescriptionParser* parser) override;

    // The control definition; CDAEError -7400 here (a subclass answers).
    virtual int16_t GetProcID();
    // A new invisible control at the frame.
    virtual ControlRef CreateControl();

    void SetTitle(const unsigned char* title);
    // Titles longer than 255 characters are cut.
    void SetTitleString(const char* title);
    void SetRange(int16_t minimum, int16_t maximum, int16_t value);
    ControlRef GetControl() const { return m_control; }
    const std::string& GetTitle() const { return m_title; }
    int16_t GetMinimum() const { return m_minimum; }
    int16_t GetMaximum() const { return m_maximum; }
    int16_t GetControlValue() const { return m_value; }

protected:
    // The title as a Pascal string.
    void PascalTitle(unsigned char* out) const;

private:
    ControlRef m_control;
    std::string m_title;
    int16_t m_minimum;
    int16_t m_maximum;
    int16_t m_value;
    bool m_notYetShown;
};
