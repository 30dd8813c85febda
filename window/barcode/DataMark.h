#pragma once
// The mark the barcode text box carries while data is typed: fine, not complete yet (an EAN-13
// of five digits is no error), or wrong (a letter in an EAN-13), with the rule of the
// symbology in its words, and the check digits the symbology adds to what was typed.
#include "barcode/symbols/DataVerdict.h"
#include "barcode/symbols/SymbolDescription.h"

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>

#include <string>
#include <string_view>

class QLabel;
class QLineEdit;

struct DataMark
{
    DataState state = DataState::Incomplete;
    std::string message;     // the rule not met yet or broken; empty when complete
    std::string checkDigits; // "check digit 7"; empty when the symbology adds none

    friend bool operator==(const DataMark&, const DataMark&) = default;
};

// The mark of the symbol's data: its symbology's rules, and when they pass what only a trial
// encoding at the options finds (more data than the largest symbol holds, GS1's rules).
DataMark MarkData(const SymbolDescription& spec);

// "check digit 7", "check digits 12"; empty for none.
std::string CheckDigitsText(std::string_view added);

// The grounds the text box shows: incomplete and wrong data.
inline const QColor kIncompleteGround(255, 243, 200);
inline const QColor kWrongGround(255, 210, 210);

// Keeps a text box marked as it is typed into: its ground, its tooltip (the rule) and, when
// given, a label beside it with the check digits. An empty box is not marked: nothing was
// typed yet. The box's own tooltip comes back once the data is fine.
class DataMarker : public QObject
{
    Q_OBJECT
public:
    // box must outlive the marker or own it; checkDigits may be null.
    DataMarker(QLineEdit* box, QLabel* checkDigits = nullptr, QObject* parent = nullptr);

    // The symbology and options the box's text is for (spec.data is not used: the box's text
    // is); marks the box at once.
    void SetSymbol(const SymbolDescription& spec);
    const SymbolDescription& Symbol() const { return m_spec; }

    // The mark of the box's text now.
    const DataMark& Mark() const { return m_mark; }

    // A box that takes other text besides a symbol's data (the placement's, in its other
    // modes) is marked only while it holds data: an inactive marker gives the box back its
    // own ground and tooltip, empties the check digits and judges nothing typed.
    void SetActive(bool active);
    bool Active() const { return m_active; }

signals:
    void markChanged(const DataMark& mark);

private:
    void Remark();
    void Show();

    QPointer<QLineEdit> m_box;
    QPointer<QLabel> m_checkDigits;
    SymbolDescription m_spec;
    DataMark m_mark;
    bool m_marked = false; // the box shows a mark; its own tooltip and palette are kept
    bool m_active = true;
    QString m_ownTip;
    QPalette m_ownPalette;
};
