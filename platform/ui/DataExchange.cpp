/*
 * Moves values between dialog controls and variables in either direction through a CDataExchange
 * that holds the direction, the last control touched and whether a check failed. Each DDX_ call
 * records its control with PrepareControl first, so a following DDV_ range check or Fail refers to
 * that control; once Fail has run, every later call returns at once. Parsing is strict, allowing
 * only blanks around the value and a leading plus, and float text uses six significant digits,
 * independent of locale.
 */
#include "platform/ui/DataExchange.h"

#include "platform/ui/DialogBuilder.h"
#include "platform/ui/Prompts.h"

#include <QAbstractButton>
#include <QAnyStringView>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

std::string_view Trimmed(std::string_view text)
{
    // Only space, tab, carriage return and line feed count as blanks.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A leading '+' is accepted as well as a '-'.
std::string_view WithoutPlus(std::string_view text)
{
    // "+5" becomes "5"; "+-5" and a lone "+" keep the plus, so the parse then rejects them.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

template <typename T> bool ParseWhole(const std::string& text, T& value)
{
    const std::string_view s = WithoutPlus(Trimmed(text));
    if (s.empty()) return false;
    T parsed{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    // Requiring the parse to reach the end rejects "12abc"; on any failure value keeps what it
    // held.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    value = parsed;
    return true;
}

std::string FormatBound(double v)
{
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string ControlText(QWidget* w)
{
    // Line edits are tried before labels and buttons; any other widget reads as empty text.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().toStdString();
    return {};
}

void SetControlText(QWidget* w, const std::string& text)
{
    // Only a real change is written, so the caret and the selection stay where they are.
    // An unchanged text is recognised without converting it (the window writes every
    // control whenever a screen is stored).
    const QUtf8StringView utf8(text.data(), static_cast<qsizetype>(text.size()));
    auto update = [&](const QString& current, auto write) {
        // equal compares the UTF-8 bytes with the QString without building a new string; the
        // second comparison, after conversion, catches text that differs as bytes but converts to
        // the current string.
        if (QAnyStringView::equal(current, utf8)) return;
        const QString q = QString::fromStdString(text);
        if (current != q) write(q);
    };
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        update(edit->text(), [edit](const QString& q) { edit->setText(q); });
    else if (auto* label = qobject_cast<QLabel*>(w))
        update(label->text(), [label](const QString& q) { label->setText(q); });
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        update(button->text(), [button](const QString& q) { button->setText(q); });
}

} // namespace

QWidget* CDataExchange::PrepareControl(int id)
{
    // The id is recorded even when it has no widget, so LastControl reports the control the caller
    // asked for.
    m_idLastControl = id;
    return m_controls.Find(id);
}

void CDataExchange::Fail(const std::string& message)
{
    // Only the first failure is reported and given the focus.
    if (m_bFailed) return;
    m_bFailed = true;
    m_prompts.MessageBox(message, MB_OK);
    if (QWidget* w = m_controls.Find(m_idLastControl)) {
        w->setFocus(Qt::OtherFocusReason);
        // Selecting the whole text lets the user type over the rejected value at once.
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    }
}

QWidget* ExchangeControlWidget(CDataExchange& dx, int id)
{
    return dx.PrepareControl(id);
}

bool ParseExchangeInt(const std::string& text, int& value)
{
    return ParseWhole(text, value);
}

bool ParseExchangeUnsigned(const std::string& text, unsigned& value)
{
    return ParseWhole(text, value);
}

bool ParseExchangeFloat(const std::string& text, float& value)
{
    const std::string_view s = WithoutPlus(Trimmed(text));
    if (s.empty()) return false;
    double parsed = 0;
    // The general format accepts fixed and exponent notation but not hexadecimal.
    const auto [end, ec] =
        std::from_chars(s.data(), s.data() + s.size(), parsed, std::chars_format::general);
    // "inf" and "nan" are not voltages; a NaN would also slip through every range check.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(parsed)) return false;
    value = static_cast<float>(parsed);
    return true;
}

std::string FormatExchangeFloat(float value)
{
    return FormatBound(static_cast<double>(value));
}

void DDX_Text(CDataExchange& dx, int id, std::string& value)
{
    if (dx.Failed()) return;
    QWidget* w = dx.PrepareControl(id);
    // A control that is not in the dialog is skipped without failing the exchange.
    if (!w) return;
    if (dx.m_bSaveAndValidate)
        value = ControlText(w);
    else
        SetControlText(w, value);
}

void DDX_Text(CDataExchange& dx, int id, int& value)
{
    if (dx.Failed()) return;
    QWidget* w = dx.PrepareControl(id);
    if (!w) return;
    // When reading, text that does not parse leaves value unchanged and stops the exchange.
    if (!dx.m_bSaveAndValidate) {
        SetControlText(w, std::to_string(value));
    } else if (!ParseExchangeInt(ControlText(w), value)) {
        dx.Fail("Please enter a whole number.");
    }
}

void DDX_Text(CDataExchange& dx, int id, unsigned& value)
{
    if (dx.Failed()) return;
    QWidget* w = dx.PrepareControl(id);
    if (!w) return;
    // from_chars into unsigned rejects a minus sign, so "-1" fails instead of wrapping.
    if (!dx.m_bSaveAndValidate) {
        SetControlText(w, std::to_string(value));
    } else if (!ParseExchangeUnsigned(ControlText(w), value)) {
        dx.Fail("Please enter a whole number of 0 or more.");
    }
}

void DDX_Text(CDataExchange& dx, int id, float& value)
{
    if (dx.Failed()) return;
    QWidget* w = dx.PrepareControl(id);
    if (!w) return;
    if (!dx.m_bSaveAndValidate) {
        SetControlText(w, FormatExchangeFloat(value));
    } else if (!ParseExchangeFloat(ControlText(w), value)) {
        dx.Fail("Please enter a number.");
    }
}

void DDX_Radio(CDataExchange& dx, int id, int& value)
{
    if (dx.Failed()) return;
    QButtonGroup* group = nullptr;
    if (QWidget* first = ExchangeControlWidget(dx, id))
        if (auto* button = qobject_cast<QAbstractButton*>(first)) group = button->group();
    if (!group) return;
    // value is a position in the group's buttons() list, not a control id; if several are checked,
    // the last one wins.
    const QList<QAbstractButton*> buttons = group->buttons();
    if (dx.m_bSaveAndValidate) {
        value = -1;
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked()) value = i;
        return;
    }
    // No index (-1 or out of range) leaves every button of the group unchecked.
    const bool exclusive = group->exclusive();
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // while the new state is set and then restored.
    group->setExclusive(false);
    for (int i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(i == value);
    group->setExclusive(exclusive);
}

void DDV_MinMaxInt(CDataExchange& dx, int value, int minVal, int maxVal)
{
    // Range checks run only when reading, and not after a failed parse, since value then still
    // holds the old field.
    if (dx.Failed() || !dx.m_bSaveAndValidate) return;
    if (value < minVal || value > maxVal)
        dx.Fail("Please enter a whole number from " + std::to_string(minVal) + " to " +
                std::to_string(maxVal) + ".");
}

void DDV_MinMaxFloat(CDataExchange& dx, float value, float minVal, float maxVal)
{
    if (dx.Failed() || !dx.m_bSaveAndValidate) return;
    if (value < minVal || value > maxVal)
        dx.Fail("Please enter a number from " + FormatBound(minVal) + " to " + FormatBound(maxVal) +
                ".");
}
