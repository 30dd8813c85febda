/*
 * The options dialog of one symbology: a form of pixel boxes, lists, a check box and a font
 * chooser, with only the rows the symbology takes shown. ShowChoice writes m_choice into the
 * controls while m_showing is set, so their change signals are ignored. Each real edit goes
 * through Changed, which reads the controls back into m_choice, checks the options and then the
 * text, and emits optionsChanged only for a choice that gives a symbol. OK runs the same check
 * and, on a problem, stays open with the message and the focus on a field to change; Chosen
 * returns the choice only after an OK that passed.
 */
#include "window/barcode/SymbolOptionsDialog.h"

#include "barcode/symbols/DataRules.h"
#include "barcode/symbols/EncodeSymbol.h"
#include "barcode/symbols/OptionLimits.h"
#include "screen/ItemSymbols.h"
#include "window/text/FontChoiceWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <vector>

namespace {

// The rotation list's items carry these degrees as their data, so SelectData and currentData work
// by value, not by position.
constexpr int kRotations[] = {0, 90, 180, 270};

// The range is inclusive at both ends, and the suffix is only shown, never part of the value read.
QSpinBox* PixelBox(QWidget* parent, int low, int high)
{
    auto* box = new QSpinBox(parent);
    box->setRange(low, high);
    box->setSuffix(" px");
    return box;
}

void SelectData(QComboBox* box, int value)
{
    // findData gives -1 for a value no item carries, and index -1 leaves the list with nothing
    // chosen; ReadControls then keeps the option as it was.
    box->setCurrentIndex(box->findData(value));
}

// The values a field can take, to find the field whose change alone gives a symbol.
std::vector<int> ValuesOf(const QSpinBox* box)
{
    std::vector<int> values;
    // Every whole value from minimum to maximum inclusive, so a wide range gives a long list for
    // FieldToChange to try.
    for (int v = box->minimum(); v <= box->maximum(); ++v) values.push_back(v);
    return values;
}

std::vector<int> ValuesOf(const QComboBox* box)
{
    std::vector<int> values;
    // The items' data rather than their positions: for PDF417 that is kEcAutomatic followed by
    // levels 0 to kMaxPdf417Level.
    for (int i = 0; i < box->count(); ++i) values.push_back(box->itemData(i).toInt());
    return values;
}

// Why a linear symbol's bars with its text under them cannot be drawn when the options pass
// and the data is complete; empty when they can, or when it is not the text that stops them.
std::string TextProblem(const SymbolChoice& choice)
{
    const SymbolDescription& spec = choice.spec;
    // Only a linear symbol with text under its bars can fail because of its text.
    if (!IsLinear(spec.symbology) || !spec.options.humanReadable) return {};
    // Data that is not complete fails on its own account and is reported elsewhere, so it is not
    // blamed on the text.
    if (CheckDataRules(spec.symbology, spec.data).state != DataState::Complete) return {};
    // Encoded with the text drawn in the chosen font, as the preview would draw it.
    const SymbolResult result = EncodeSymbol(spec, LineRendererFor(choice.textFont));
    if (result.Ok()) return {};
    // The same symbol without its text: when that one encodes, the text is what stops it and its
    // message is returned; when it fails too, something else stops it and nothing is returned.
    SymbolDescription bare = spec;
    bare.options.humanReadable = false;
    return EncodeSymbol(bare).Ok() ? result.message : std::string();
}

} // namespace

SymbolOptionsDialog::SymbolOptionsDialog(const SymbolDescription& spec, const FontChoice& textFont,
                                         QWidget* parent)
    : QDialog(parent), m_choice{spec, textFont}
{
    const Symbology s = spec.symbology;
    // The name is converted with its explicit size, so it needs no terminator.
    setWindowTitle(QString::fromUtf8(SymbologyName(s).data(),
                                     static_cast<qsizetype>(SymbologyName(s).size())) +
                   " Options");
    auto* layout = new QVBoxLayout(this);
    m_form = new QFormLayout;
    layout->addLayout(m_form);

    m_module = PixelBox(this, kMinModuleWidth, kMaxModuleWidth);
    m_form->addRow("&Module width:", m_module);
    m_barHeight = PixelBox(this, kMinBarHeight, kMaxBarHeight);
    m_form->addRow("Bar &height:", m_barHeight);
    // The least a row is at the narrowest module; wider modules ask more, refused at OK.
    m_rowHeight = PixelBox(this, kPdf417MinRowModules * kMinModuleWidth, kMaxPdf417RowHeight);
    m_form->addRow("&Row height:", m_rowHeight);
    m_columns = new QSpinBox(this);
    m_columns->setRange(1, kMaxPdf417Columns);
    m_form->addRow("&Columns:", m_columns);
    m_correction = new QComboBox(this);
    AddCorrectionLevels();
    m_form->addRow("&Error correction:", m_correction);
    m_version = new QSpinBox(this);
    m_version->setRange(0, kMaxQrVersion);
    // At the minimum, 0, the box shows "Any" instead of the number.
    m_version->setSpecialValueText("Any");
    m_form->addRow("Least &version:", m_version);
    m_rotation = new QComboBox(this);
    for (const int degrees : kRotations)
        m_rotation->addItem(QString::number(degrees) + QChar(0x00B0), degrees);
    m_form->addRow("R&otation (clockwise):", m_rotation);
    m_text = new QCheckBox("&Text under the bars", this);
    m_form->addRow(m_text);
    m_font = new FontChoiceWidget(this);
    m_form->addRow("Text &font:", m_font);

    // Every row is built, and only those the symbology takes are shown; the module width and
    // rotation rows are never hidden, and the check box and font row share one option.
    m_form->setRowVisible(m_barHeight, TakesOption(s, SymbolOption::BarHeight));
    m_form->setRowVisible(m_rowHeight, TakesOption(s, SymbolOption::RowHeight));
    m_form->setRowVisible(m_columns, TakesOption(s, SymbolOption::Columns));
    m_form->setRowVisible(m_correction, TakesOption(s, SymbolOption::ErrorCorrection));
    m_form->setRowVisible(m_version, TakesOption(s, SymbolOption::LeastVersion));
    m_form->setRowVisible(m_text, TakesOption(s, SymbolOption::HumanReadableText));
    m_form->setRowVisible(m_font, TakesOption(s, SymbolOption::HumanReadableText));

    m_message = new QLabel(this);
    m_message->setObjectName("message");
    m_message->setWordWrap(true);
    QPalette palette = m_message->palette();
    // The message appears in dark red, and is cleared whenever the choice gives a symbol again.
    palette.setColor(QPalette::WindowText, QColor(170, 0, 0));
    m_message->setPalette(palette);
    layout->addWidget(m_message);

    m_buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    m_buttons->button(QDialogButtonBox::RestoreDefaults)->setText("&Defaults");
    // With auto-default off, Enter pressed while Defaults has the focus goes to OK and does not
    // reset the options.
    m_buttons->button(QDialogButtonBox::RestoreDefaults)->setAutoDefault(false);
    layout->addWidget(m_buttons);

    // The controls are filled before their signals are connected, so the first values are not
    // taken as edits.
    ShowChoice();

    // Each control passes itself to Changed, which lets m_lastEdited say which field was touched.
    for (QSpinBox* box : {m_module, m_barHeight, m_rowHeight, m_columns, m_version})
        connect(box, &QSpinBox::valueChanged, this, [this, box] { Changed(box); });
    for (QComboBox* box : {m_correction, m_rotation})
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] { Changed(box); });
    connect(m_text, &QCheckBox::toggled, this, [this] { Changed(m_text); });
    connect(m_font, &FontChoiceWidget::choiceChanged, this, [this] { Changed(m_font); });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &SymbolOptionsDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &SymbolOptionsDialog::reject);
    connect(m_buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            &SymbolOptionsDialog::RestoreDefaults);
}

// The controls, deleted after this, may tell of changes on their way out: none is taken.
SymbolOptionsDialog::~SymbolOptionsDialog()
{
    // Changed returns at once while m_showing is set.
    m_showing = true;
}

void SymbolOptionsDialog::AddCorrectionLevels()
{
    // Only these three symbologies fill the list; for any other it stays empty, and its row is
    // shown only when the symbology takes the option.
    switch (m_choice.spec.symbology) {
    case Symbology::Pdf417:
        m_correction->addItem("Automatic", kEcAutomatic);
        for (int level = 0; level <= kMaxPdf417Level; ++level)
            m_correction->addItem("Level " + QString::number(level), level);
        break;
    case Symbology::QrCode:
        m_correction->addItem("L (7 %)", kQrLevelL);
        m_correction->addItem("M (15 %)", kQrLevelM);
        m_correction->addItem("Q (25 %)", kQrLevelQ);
        m_correction->addItem("H (30 %)", kQrLevelH);
        break;
    case Symbology::Aztec:
        m_correction->addItem("Automatic (23 %)", kEcAutomatic);
        m_correction->addItem("Level 1 (10 %)", 1);
        m_correction->addItem("Level 2 (23 %)", 2);
        m_correction->addItem("Level 3 (36 %)", 3);
        m_correction->addItem("Level 4 (50 %)", 4);
        break;
    default:
        break;
    }
}

std::optional<SymbolChoice> SymbolOptionsDialog::Chosen() const
{
    // Empty after Cancel, after Esc, and while each OK has been refused.
    if (!m_accepted) return std::nullopt;
    return m_choice;
}

std::string SymbolOptionsDialog::Problem() const
{
    // The options are checked first; the text is checked only once they pass.
    std::string problem = CheckOptions(m_choice.spec);
    if (problem.empty()) problem = TextProblem(m_choice);
    return problem;
}

void SymbolOptionsDialog::accept()
{
    // The controls are read again, so OK sees the values as they stand even when no change signal
    // came.
    ReadControls();
    const std::string problem = Problem();
    // A refused OK leaves the dialog open with the message, a full stop added, and the focus on a
    // field to change.
    if (!problem.empty()) {
        m_message->setText(QString::fromStdString(problem) + ".");
        if (QWidget* field = FieldToChange()) field->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_accepted = true;
    QDialog::accept();
}

void SymbolOptionsDialog::ShowChoice()
{
    m_showing = true;
    const SymbolOptions& o = m_choice.spec.options;
    m_module->setValue(o.moduleWidth);
    m_barHeight->setValue(o.barHeight);
    m_rowHeight->setValue(o.rowHeight);
    m_columns->setValue(o.columns);
    SelectData(m_correction, o.errorCorrection);
    m_version->setValue(o.leastVersion);
    SelectData(m_rotation, o.rotation);
    m_text->setChecked(o.humanReadable);
    m_font->SetChoice(m_choice.textFont);
    // The font can be chosen only while text is drawn under the bars.
    m_font->setEnabled(o.humanReadable);
    m_showing = false;
}

// Only the options of the symbology are taken from the controls: the others stay as given.
void SymbolOptionsDialog::ReadControls()
{
    const Symbology s = m_choice.spec.symbology;
    SymbolOptions& o = m_choice.spec.options;
    o.moduleWidth = m_module->value();
    // With no rotation chosen, the one given is kept.
    if (m_rotation->currentIndex() >= 0) o.rotation = m_rotation->currentData().toInt();
    // The module width is always read; hidden fields are not, so their options keep the values
    // given.
    if (TakesOption(s, SymbolOption::BarHeight)) o.barHeight = m_barHeight->value();
    if (TakesOption(s, SymbolOption::RowHeight)) o.rowHeight = m_rowHeight->value();
    if (TakesOption(s, SymbolOption::Columns)) o.columns = m_columns->value();
    if (TakesOption(s, SymbolOption::ErrorCorrection) && m_correction->currentIndex() >= 0)
        o.errorCorrection = m_correction->currentData().toInt();
    if (TakesOption(s, SymbolOption::LeastVersion)) o.leastVersion = m_version->value();
    if (TakesOption(s, SymbolOption::HumanReadableText)) {
        o.humanReadable = m_text->isChecked();
        m_choice.textFont = m_font->Choice();
    }
}

void SymbolOptionsDialog::Changed(QWidget* edited)
{
    if (m_showing) return;
    // A spin box tells its value again when Enter is pressed in it: nothing changed then.
    const SymbolChoice before = m_choice;
    ReadControls();
    // The whole choice is compared, font included, so a font change alone counts as a change.
    if (m_choice == before) return;
    // Only a real change moves the field FieldToChange starts from.
    m_lastEdited = edited;
    m_font->setEnabled(m_choice.spec.options.humanReadable);
    const std::string problem = Problem();
    m_message->setText(problem.empty() ? QString() : QString::fromStdString(problem) + ".");
    // A choice that gives no symbol is not emitted, so the preview keeps showing the last one that
    // worked.
    if (problem.empty()) emit optionsChanged(m_choice.spec, m_choice.textFont);
}

void SymbolOptionsDialog::RestoreDefaults()
{
    // Defaults are emitted at once even when nothing differs, and the last edited field is
    // forgotten so FieldToChange starts from the dialog's order.
    m_choice.spec.options = DefaultOptions(m_choice.spec.symbology);
    m_choice.textFont = FontChoice::BuiltIn();
    ShowChoice();
    m_lastEdited = nullptr;
    m_message->clear();
    emit optionsChanged(m_choice.spec, m_choice.textFont);
}

// The field to change for options that give no symbol: the one last edited when a value of
// it alone gives one, else the first such field in the dialog's order; for text that does not
// fit, the text's own controls or the bar height.
QWidget* SymbolOptionsDialog::FieldToChange() const
{
    const Symbology s = m_choice.spec.symbology;
    // When the options pass, the text is what fails: the font's size box if a font other than the
    // built-in one was last edited, the rotation or the check box if one of them was, else the bar
    // height.
    if (CheckOptions(m_choice.spec).empty()) {
        if (m_lastEdited == m_font && !m_choice.textFont.IsBuiltIn()) return m_font->SizeBox();
        if (m_lastEdited == m_rotation || m_lastEdited == m_text) return m_lastEdited;
        return m_barHeight;
    }
    struct Field
    {
        QWidget* widget;
        SymbolOption option;
        std::vector<int> values;
        int SymbolOptions::*member;
    };
    // Listed in the dialog's order; the text check box and font are not among them.
    const std::vector<Field> fields = {
        {m_module, SymbolOption::ModuleWidth, ValuesOf(m_module), &SymbolOptions::moduleWidth},
        {m_barHeight, SymbolOption::BarHeight, ValuesOf(m_barHeight), &SymbolOptions::barHeight},
        {m_rowHeight, SymbolOption::RowHeight, ValuesOf(m_rowHeight), &SymbolOptions::rowHeight},
        {m_columns, SymbolOption::Columns, ValuesOf(m_columns), &SymbolOptions::columns},
        {m_correction, SymbolOption::ErrorCorrection, ValuesOf(m_correction),
         &SymbolOptions::errorCorrection},
        {m_version, SymbolOption::LeastVersion, ValuesOf(m_version), &SymbolOptions::leastVersion},
        {m_rotation, SymbolOption::Rotation, ValuesOf(m_rotation), &SymbolOptions::rotation},
    };
    // True when the symbology takes the field and at least one of its values, all other options
    // left as they stand, passes CheckOptions.
    const auto fixes = [&](const Field& field) {
        if (!TakesOption(s, field.option)) return false;
        SymbolDescription trial = m_choice.spec;
        for (const int value : field.values) {
            trial.options.*field.member = value;
            if (CheckOptions(trial).empty()) return true;
        }
        return false;
    };
    // The last edited field comes first, when it can fix the options on its own.
    for (const Field& field : fields)
        if (field.widget == m_lastEdited && fixes(field)) return field.widget;
    // Otherwise the first field, in the dialog's order, that can fix them on its own.
    for (const Field& field : fields)
        if (fixes(field)) return field.widget;
    // When no single field can fix them: the last edited field, or the module width when none was
    // edited.
    return m_lastEdited ? m_lastEdited : m_module;
}
