#pragma once
// "Options..." of a symbology: the options that apply to it (module width; the bar height of
// linear symbols or the row height of PDF417; rotation; the text under linear bars and its
// font; error correction of PDF417, QR Code and Aztec; PDF417's columns; QR Code's least
// version). Options that could never give a symbol on the panel are refused at OK with the
// limit they break; the dialog stays open with the field to change focused. The symbol's data
// and the options that do not apply to its symbology come back as they were given.
//
// Use: construct with the symbol and the font of its text, exec(); after OK, Chosen() holds
// the edited symbol. Cancel and Esc give nothing. optionsChanged follows every change that
// gives a symbol, for the canvas's preview.
#include "barcode/symbols/SymbolDescription.h"
#include "text/FontChoice.h"

#include <QDialog>

#include <optional>
#include <string>

class FontChoiceWidget;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QSpinBox;

// What the dialog edits: the symbol and the font of the text under linear bars.
struct SymbolChoice
{
    SymbolDescription spec;
    FontChoice textFont;

    friend bool operator==(const SymbolChoice&, const SymbolChoice&) = default;
};

class SymbolOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    SymbolOptionsDialog(const SymbolDescription& spec, const FontChoice& textFont,
                        QWidget* parent = nullptr);
    ~SymbolOptionsDialog() override;

    // The symbol as the controls show it now.
    const SymbolChoice& Choice() const { return m_choice; }
    // After OK, the edited symbol; nothing after Cancel or while still open.
    std::optional<SymbolChoice> Chosen() const;
    // Why the options shown cannot give a symbol; empty when they can.
    std::string Problem() const;

    // The controls, for the window that wires the dialog and for tests. Those that do not
    // apply to the symbology are hidden.
    QSpinBox* ModuleBox() const { return m_module; }
    QSpinBox* BarHeightBox() const { return m_barHeight; }
    QSpinBox* RowHeightBox() const { return m_rowHeight; }
    QComboBox* RotationBox() const { return m_rotation; }
    QComboBox* CorrectionBox() const { return m_correction; }
    QSpinBox* ColumnsBox() const { return m_columns; }
    QSpinBox* VersionBox() const { return m_version; }
    QCheckBox* TextBox() const { return m_text; }
    FontChoiceWidget* TextFontRow() const { return m_font; }
    QLabel* MessageText() const { return m_message; }
    QDialogButtonBox* Buttons() const { return m_buttons; }

    void accept() override;

signals:
    void optionsChanged(const SymbolDescription& spec, const FontChoice& textFont);

private:
    void AddCorrectionLevels();
    void ShowChoice();
    void ReadControls();
    void Changed(QWidget* edited);
    void RestoreDefaults();
    QWidget* FieldToChange() const;

    SymbolChoice m_choice;
    bool m_accepted = false;
    bool m_showing = false;
    QWidget* m_lastEdited = nullptr;

    QFormLayout* m_form = nullptr;
    QSpinBox* m_module = nullptr;
    QSpinBox* m_barHeight = nullptr;
    QSpinBox* m_rowHeight = nullptr;
    QComboBox* m_rotation = nullptr;
    QComboBox* m_correction = nullptr;
    QSpinBox* m_columns = nullptr;
    QSpinBox* m_version = nullptr;
    QCheckBox* m_text = nullptr;
    FontChoiceWidget* m_font = nullptr;
    QLabel* m_message = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
