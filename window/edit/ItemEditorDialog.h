#pragma once
// The editor of one placed item, opened by the Select tool (Enter, or a double click on a
// selected item). It edits what the item's kind has: a text's lines, font and setting; a
// symbol's data, marked as it is typed with the check digits the symbology adds, and its
// options ("Options..."); a figure's shape and corners; a picture's import settings ("Import
// Settings..." opens "Import Picture" on the item's own file); and every item's position and
// blend. Texts and symbols also carry the template check box: with it, {name} in the text or
// data is a variable, and the variables found are listed (with their sample values when the
// window gives them).
//
// Use: construct with the item, exec(); after OK, Chosen() holds the edited item (a value: the
// item given is not touched). Cancel and Esc give nothing. OK refuses an item that cannot be
// drawn (data its symbology cannot take, an empty text, a malformed template) with the rule's
// message, and stays open on the field to change. itemChanged follows every change while the
// dialog is open, for the canvas's preview.
#include "screen/ScreenItem.h"
#include "window/edit/ItemEdits.h"

#include <QDialog>
#include <QPalette>

#include <functional>
#include <map>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TextFormatWidget;

class ItemEditorDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ItemEditorDialog(const ScreenItem& item, QWidget* parent = nullptr);
    ~ItemEditorDialog() override;

    // The sample values the window previews templates with: shown beside the variables found,
    // and used to judge a template symbol's data once every variable it uses has one.
    void SetSampleValues(const SampleValues& values);

    // The item as the controls show it now.
    const ScreenItem& Item() const { return m_item; }
    // After OK, the edited item; nothing after Cancel or while still open.
    const std::optional<ScreenItem>& Chosen() const { return m_chosen; }
    // Why the item shown would not be taken at OK; empty when it would.
    std::string Problem() const;

    // The controls, for the window that wires the dialog and for tests. Those of other kinds
    // are null.
    QPlainTextEdit* TextEditor() const { return m_text; }
    TextFormatWidget* FormatBlock() const { return m_format; }
    QLineEdit* DataBox() const { return m_data; }
    QLabel* CheckDigitsText() const { return m_checkDigits; }
    QPushButton* OptionsButton() const { return m_options; }
    QLabel* OptionsText() const { return m_optionsText; }
    QComboBox* ShapeBox() const { return m_shape; }
    QSpinBox* ToXBox() const { return m_toX; }
    QSpinBox* ToYBox() const { return m_toY; }
    QPushButton* PictureButton() const { return m_picture; }
    QLabel* PictureText() const { return m_pictureText; }
    QCheckBox* TemplateBox() const { return m_template; }
    QLabel* VariablesText() const { return m_variables; }
    // Every kind.
    QSpinBox* XBox() const { return m_x; }
    QSpinBox* YBox() const { return m_y; }
    QComboBox* BlendBox() const { return m_blend; }
    QLabel* MessageText() const { return m_message; }
    QDialogButtonBox* Buttons() const { return m_buttons; }

    void accept() override;
    // Cancel and Esc: when the preview was told of changes, it is told of the item as given.
    void reject() override;

signals:
    void itemChanged(const ScreenItem& item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildText(class QFormLayout* form, const TextItem& text);
    void BuildSymbol(class QFormLayout* form);
    void BuildFigure(class QFormLayout* form, const FigureItem& figure);
    void BuildPicture(class QFormLayout* form, const PictureItem& picture);
    void BuildBitmap(class QFormLayout* form, const BitmapItem& bitmap);
    void BuildTemplate(class QFormLayout* form);
    void BuildPosition(class QFormLayout* form);

    void EditOptions();
    void EditPicture();
    // Takes the controls into the item and tells the preview when it changed.
    void Changed();
    void ReadControls();
    std::string Data() const;
    void ShowMarks();
    void ShowOptionsText();
    void ShowPictureText();
    QWidget* FieldToChange() const;

    ScreenItem m_given;
    ScreenItem m_item;
    SymbolChoice m_symbol;           // symbols: the options as chosen (the data is the box's)
    PictureOptions m_pictureOptions; // pictures
    SampleValues m_samples;
    std::optional<ScreenItem> m_chosen;
    bool m_showing = false;

    QPlainTextEdit* m_text = nullptr;
    TextFormatWidget* m_format = nullptr;
    QLineEdit* m_data = nullptr;
    QPalette m_dataPalette; // the box's own, unmarked
    QLabel* m_checkDigits = nullptr;
    QPushButton* m_options = nullptr;
    QLabel* m_optionsText = nullptr;
    QComboBox* m_shape = nullptr;
    QSpinBox* m_toX = nullptr;
    QSpinBox* m_toY = nullptr;
    QPushButton* m_picture = nullptr;
    QLabel* m_pictureText = nullptr;
    QCheckBox* m_template = nullptr;
    QLabel* m_variables = nullptr;
    QSpinBox* m_x = nullptr;
    QSpinBox* m_y = nullptr;
    QComboBox* m_blend = nullptr;
    QLabel* m_message = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
