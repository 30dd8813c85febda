#pragma once
// Moving values between a dialog's controls and its fields, in both directions, with the
// checks a field makes when it is read. Reading stops at the first value that fails: the
// user is told why, the focus goes to that control, and the fields after it keep their
// values.
#include <string>

struct DialogControls;
class Prompts;
class QWidget;

class CDataExchange
{
public:
    // bSaveAndValidate: true reads the controls into the fields, false writes the fields.
    CDataExchange(const DialogControls& controls, bool bSaveAndValidate, Prompts& prompts)
        : m_bSaveAndValidate(bSaveAndValidate), m_controls(controls), m_prompts(prompts)
    {
    }

    const bool m_bSaveAndValidate;

    bool Failed() const { return m_bFailed; }
    // The control exchanged last (the one a range check refers to).
    int LastControl() const { return m_idLastControl; }

    QWidget* PrepareControl(int id);
    // Tells the user, puts the focus on the last control and stops the exchange.
    void Fail(const std::string& message);

private:
    const DialogControls& m_controls;
    Prompts& m_prompts;
    int m_idLastControl = 0;
    bool m_bFailed = false;
};

void DDX_Text(CDataExchange& dx, int id, std::string& value);
void DDX_Text(CDataExchange& dx, int id, int& value);
void DDX_Text(CDataExchange& dx, int id, unsigned& value);
void DDX_Text(CDataExchange& dx, int id, float& value);
// The index of the checked button of the radio group that starts at id; -1 for none.
void DDX_Radio(CDataExchange& dx, int id, int& value);
// Hands out the control's widget (kept in the member once it is known).
template <typename Widget> void DDX_Control(CDataExchange& dx, int id, Widget*& control);

// Range checks, run after the value's DDX_Text while reading.
void DDV_MinMaxInt(CDataExchange& dx, int value, int minVal, int maxVal);
void DDV_MinMaxFloat(CDataExchange& dx, float value, float minVal, float maxVal);

// Text conversions of the exchange: strict parsing (blanks around the value allowed,
// nothing else), locale-independent formatting.
bool ParseExchangeInt(const std::string& text, int& value);
bool ParseExchangeUnsigned(const std::string& text, unsigned& value);
bool ParseExchangeFloat(const std::string& text, float& value);
std::string FormatExchangeFloat(float value);

// --- template definition

QWidget* ExchangeControlWidget(CDataExchange& dx, int id);

template <typename Widget> void DDX_Control(CDataExchange& dx, int id, Widget*& control)
{
    if (dx.Failed()) return;
    if (!control) control = dynamic_cast<Widget*>(ExchangeControlWidget(dx, id));
}
