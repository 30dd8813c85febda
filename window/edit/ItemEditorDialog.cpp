/*
 * Edits one screen item in a dialog whose controls depend on the item's kind, and shows each
 * change on the canvas while the dialog is open. The item as given is kept in m_given. Every
 * control change goes through Changed, which rebuilds m_item from m_given and the controls in
 * ReadControls, marks the fields in ShowMarks and emits itemChanged. OK accepts only when
 * ItemProblem finds nothing and then stores m_chosen. Cancel emits the given item again if the
 * preview moved away from it. m_showing keeps Changed and ShowMarks out of the way while the
 * controls are being built and torn down.
 */
#include "window/edit/ItemEditorDialog.h"

#include "barcode/symbols/DataRules.h"
#include "barcode/symbols/OptionLimits.h"
#include "screen/Variables.h"
#include "text/TextLayout.h"
#include "window/barcode/DataMark.h"
#include "window/picture/ImportPictureDialog.h"
#include "window/text/FontChoiceWidget.h"
#include "window/text/TextFormatWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Positions as far as the panel's size again on every side, and any position an item came
// with: opening the editor never moves an item.
constexpr int kPositionReach = 9999;

// Passing the size converts every byte of the string, so the conversion does not stop at the first
// zero byte.
QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What a box holds: the text as given while it shows it unchanged (a box shows UTF-8, so that
// bytes that are not, which the built-in font draws, stay as they were), else what was typed.
std::string Typed(const QString& shown, const std::string& given)
{
    // Any edit in the box gives up the given bytes for the whole text, not only for the part that
    // was edited: what is returned is then the box's UTF-8.
    return shown == FromUtf8(given) ? given : shown.toStdString();
}

QSpinBox* CoordinateBox(QWidget* parent, int value)
{
    auto* box = new QSpinBox(parent);
    // The range is widened to take in the value, so setValue never clamps it. For example, 12000
    // gives a range of -9999 to 12000, and -20000 gives -20000 to 9999.
    box->setRange(std::min(-kPositionReach, value), std::max(kPositionReach, value));
    box->setValue(value);
    return box;
}

QWidget* Pair(QWidget* parent, QWidget* first, QWidget* second)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first);
    layout->addWidget(second);
    // The stretch keeps the two boxes together at the left of the row.
    layout->addStretch(1);
    return row;
}

// kShapes and kShapeNames run in the same order: index i of the shape box, ShapeIndex and
// kShapeNames all name kShapes[i].
constexpr FigureShape kShapes[] = {FigureShape::Rectangle, FigureShape::FilledRectangle,
                                   FigureShape::Ellipse, FigureShape::FilledEllipse,
                                   FigureShape::Line};
constexpr const char* kShapeNames[] = {"Rectangle", "Filled rectangle", "Ellipse", "Filled ellipse",
                                       "Line"};

int ShapeIndex(FigureShape shape)
{
    // A listed shape gives its position, 0 to 4.
    return static_cast<int>(std::find(std::begin(kShapes), std::end(kShapes), shape) -
                            std::begin(kShapes));
}

QString KindTitle(const ScreenItem& item)
{
    // A kind that carries a symbol is titled by its symbology before any other kind is tried.
    if (const auto symbol = SymbolOfItem(item)) {
        const std::string_view name = SymbologyName(symbol->spec.symbology);
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    if (const auto* figure = std::get_if<FigureItem>(&item.kind))
        return kShapeNames[ShapeIndex(figure->shape)];
    if (std::holds_alternative<TextItem>(item.kind)) return "Text";
    if (std::holds_alternative<PictureItem>(item.kind)) return "Picture";
    // Kinds left after symbols, figures, text and pictures are taken as bitmaps and titled by
    // their source.
    switch (std::get<BitmapItem>(item.kind).source) {
    case BitmapSource::Document:
        return "Picture Document";
    case BitmapSource::Icon:
        return "Icon";
    case BitmapSource::BitmapFile:
        return "Bitmap File";
    case BitmapSource::RawPanel:
        return "Raw Panel Image";
    }
    return "Item";
}

std::string LevelText(Symbology s, int level)
{
    if (level == kEcAutomatic) return "automatic level";
    // The QR level is clamped to 0..3 and then picks its letter: level 2 gives "level Q", and
    // level 7 clamps to 3 and gives "level H".
    if (s == Symbology::QrCode) return std::string("level ") + "LMQH"[std::clamp(level, 0, 3)];
    return "level " + std::to_string(level);
}

// The options that apply to the symbology, in a line.
std::string OptionsSummary(const SymbolChoice& choice)
{
    const Symbology s = choice.spec.symbology;
    const SymbolOptions& o = choice.spec.options;
    // The module width is always shown, and each other option only when the symbology takes it.
    // For example, module 2 and bars 50 give "module 2 px, bars 50 px". The least version appears
    // only above 0, and the rotation only when it is non-zero.
    std::string text = "module " + std::to_string(o.moduleWidth) + " px";
    if (TakesOption(s, SymbolOption::BarHeight))
        text += ", bars " + std::to_string(o.barHeight) + " px";
    if (TakesOption(s, SymbolOption::RowHeight))
        text += ", rows " + std::to_string(o.rowHeight) + " px";
    if (TakesOption(s, SymbolOption::Columns))
        text += ", " + std::to_string(o.columns) + " columns";
    if (TakesOption(s, SymbolOption::ErrorCorrection))
        text += ", " + LevelText(s, o.errorCorrection);
    if (TakesOption(s, SymbolOption::LeastVersion) && o.leastVersion > 0)
        text += ", version " + std::to_string(o.leastVersion) + " or more";
    if (o.rotation != 0) text += ", turned " + std::to_string(o.rotation) + "\u00B0";
    if (TakesOption(s, SymbolOption::HumanReadableText))
        text += o.humanReadable ? ", text in " + FontChoiceText(choice.textFont) : ", no text";
    return text;
}

std::string PictureSummary(const PictureItem& picture, const PictureOptions& options)
{
    std::string text = picture.source.HasValue() && !picture.source->fileName.empty()
                           ? picture.source->fileName + ": "
                           : std::string();
    text += std::string(FitModeName(options.fit)) + ", size " + PictureSizeName(options.size) +
            ", dithering " + DitherChoiceName(options.dither);
    // The threshold is named only when it differs from a default-constructed PictureOptions, and
    // the other adjustments only when they are non-zero or set.
    const PictureOptions defaults;
    if (options.threshold != defaults.threshold)
        text += ", threshold " + std::to_string(options.threshold);
    if (options.brightness != 0) text += ", brightness " + std::to_string(options.brightness);
    if (options.contrast != 0) text += ", contrast " + std::to_string(options.contrast);
    if (options.sharpen != 0) text += ", sharpen " + std::to_string(options.sharpen) + " %";
    if (options.invert) text += ", inverted";
    if (options.serpentine) text += ", serpentine";
    if (options.linear) text += ", linear light";
    return text;
}

std::string BitmapSummary(const BitmapItem& bitmap)
{
    // A document's size comes from its header bounds: left 10 and right 110 give 100 pixels
    // across.
    if (bitmap.document.HasValue()) {
        const ZelHeader& h = bitmap.document->header;
        return std::to_string(h.right - h.left) + " x " + std::to_string(h.bottom - h.top) +
               " pixels";
    }
    if (bitmap.pixels.HasValue())
        return std::to_string(bitmap.pixels->Width()) + " x " +
               std::to_string(bitmap.pixels->Height()) + " pixels";
    return "no pixels";
}

} // namespace

// Both copies start as the item; m_item then follows the controls while m_given stays as it came.
ItemEditorDialog::ItemEditorDialog(const ScreenItem& item, QWidget* parent)
    : QDialog(parent), m_given(item), m_item(item)
{
    setWindowTitle("Edit " + KindTitle(item));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    // While this is set, the initial setValue, setCurrentIndex and setChecked calls may signal
    // Changed, which returns at once. ShowMarks also waits until m_message exists.
    m_showing = true;
    // Every kind other than text, figure, picture and bitmap goes to BuildSymbol, which
    // dereferences SymbolOfItem(m_given): such kinds must carry a symbol.
    std::visit(
        [&](const auto& kind) {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, TextItem>)
                BuildText(form, kind);
            else if constexpr (std::is_same_v<Kind, FigureItem>)
                BuildFigure(form, kind);
            else if constexpr (std::is_same_v<Kind, PictureItem>)
                BuildPicture(form, kind);
            else if constexpr (std::is_same_v<Kind, BitmapItem>)
                BuildBitmap(form, kind);
            else
                BuildSymbol(form);
        },
        item.kind);
    if (TemplateField(item)) BuildTemplate(form);
    BuildPosition(form);

    // m_message is made before the first ShowMarks, which reads its text.
    m_message = new QLabel(this);
    m_message->setObjectName("message");
    m_message->setWordWrap(true);
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, QColor(170, 0, 0));
    m_message->setPalette(palette);
    layout->addWidget(m_message);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &ItemEditorDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &ItemEditorDialog::reject);
    m_showing = false;
    // The fields are marked for the first time only once every control exists.
    ShowMarks();

    // m_x is always there, since BuildPosition runs for every kind.
    if (m_text)
        m_text->setFocus();
    else if (m_data)
        m_data->setFocus();
    else
        m_x->setFocus();
}

// The controls, deleted after this, may tell of changes on their way out: none is taken.
ItemEditorDialog::~ItemEditorDialog()
{
    m_showing = true;
}

void ItemEditorDialog::BuildText(QFormLayout* form, const TextItem& text)
{
    m_text = new QPlainTextEdit(this);
    m_text->setPlainText(FromUtf8(text.text));
    m_text->moveCursor(QTextCursor::End);
    // Tab moves the focus instead of typing a tab into the text.
    m_text->setTabChangesFocus(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The box is four lines high, plus 12 pixels.
    m_text->setFixedHeight(m_text->fontMetrics().lineSpacing() * 4 + 12);
    // The filter turns Ctrl+Enter in the text into OK (see eventFilter).
    m_text->installEventFilter(this);
    form->addRow("&Text:", m_text);
    m_format = new TextFormatWidget(this);
    m_format->SetFormat({text.font, text.options});
    form->addRow(m_format);
    connect(m_text, &QPlainTextEdit::textChanged, this, &ItemEditorDialog::Changed);
    connect(m_format, &TextFormatWidget::formatChanged, this, &ItemEditorDialog::Changed);
}

void ItemEditorDialog::BuildSymbol(QFormLayout* form)
{
    // m_symbol is the working symbol choice. The data is read from the box through Data() wherever
    // it is needed.
    m_symbol = *SymbolOfItem(m_given);
    const std::string_view name = SymbologyName(m_symbol.spec.symbology);
    form->addRow(
        "Symbology:",
        new QLabel(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), this));
    m_data = new QLineEdit(FromUtf8(m_symbol.spec.data), this);
    // The box's own palette is kept, so that ShowMarks tints a copy of it and can restore it.
    m_dataPalette = m_data->palette();
    m_checkDigits = new QLabel(this);
    m_checkDigits->setObjectName("checkDigits");
    m_checkDigits->setMinimumWidth(
        m_checkDigits->fontMetrics().horizontalAdvance("check digits 00 (with the samples)"));
    auto* dataRow = new QWidget(this);
    auto* dataLayout = new QHBoxLayout(dataRow);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    dataLayout->addWidget(m_data, 1);
    dataLayout->addWidget(m_checkDigits);
    form->addRow("&Data:", dataRow);
    m_options = new QPushButton("&Options...", this);
    // With auto-default off, Enter still goes to OK while this button has the focus.
    m_options->setAutoDefault(false);
    m_optionsText = new QLabel(this);
    m_optionsText->setObjectName("optionsText");
    m_optionsText->setWordWrap(true);
    auto* optionsRow = new QWidget(this);
    auto* optionsLayout = new QHBoxLayout(optionsRow);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    optionsLayout->addWidget(m_options);
    optionsLayout->addWidget(m_optionsText, 1);
    form->addRow("Symbol:", optionsRow);
    ShowOptionsText();
    connect(m_data, &QLineEdit::textChanged, this, &ItemEditorDialog::Changed);
    connect(m_options, &QPushButton::clicked, this, &ItemEditorDialog::EditOptions);
}

void ItemEditorDialog::BuildFigure(QFormLayout* form, const FigureItem& figure)
{
    m_shape = new QComboBox(this);
    for (const char* name : kShapeNames) m_shape->addItem(name);
    m_shape->setCurrentIndex(ShapeIndex(figure.shape));
    form->addRow("&Shape:", m_shape);
    connect(m_shape, &QComboBox::currentIndexChanged, this, &ItemEditorDialog::Changed);
}

void ItemEditorDialog::BuildPicture(QFormLayout* form, const PictureItem& picture)
{
    // m_pictureOptions holds the options being edited; it starts from the picture's own.
    m_pictureOptions = picture.options;
    m_pictureText = new QLabel(this);
    m_pictureText->setObjectName("pictureText");
    m_pictureText->setWordWrap(true);
    form->addRow("Picture:", m_pictureText);
    m_picture = new QPushButton("Import &Settings...", this);
    m_picture->setAutoDefault(false);
    // The button is enabled only when the picture keeps its source, which EditPicture imports
    // again.
    m_picture->setEnabled(picture.source.HasValue());
    form->addRow("", m_picture);
    ShowPictureText();
    connect(m_picture, &QPushButton::clicked, this, &ItemEditorDialog::EditPicture);
}

void ItemEditorDialog::BuildBitmap(QFormLayout* form, const BitmapItem& bitmap)
{
    // A bitmap shows only its size: for a bitmap, ReadControls changes just the position, the
    // blend and the template flag.
    auto* size = new QLabel(FromUtf8(BitmapSummary(bitmap)), this);
    form->addRow("Size:", size);
}

void ItemEditorDialog::BuildTemplate(QFormLayout* form)
{
    m_template = new QCheckBox("&Use {name} variables", this);
    m_template->setChecked(m_given.isTemplate);
    form->addRow(m_template);
    m_variables = new QLabel(this);
    m_variables->setObjectName("variables");
    m_variables->setWordWrap(true);
    form->addRow(m_variables);
    connect(m_template, &QCheckBox::toggled, this, &ItemEditorDialog::Changed);
}

void ItemEditorDialog::BuildPosition(QFormLayout* form)
{
    m_x = CoordinateBox(this, m_given.at.x);
    m_y = CoordinateBox(this, m_given.at.y);
    m_x->setPrefix("x ");
    m_y->setPrefix("y ");
    const auto* figure = std::get_if<FigureItem>(&m_given.kind);
    const bool line = figure && figure->shape == FigureShape::Line;
    form->addRow(figure ? (line ? "Sta&rt:" : "Fi&rst corner:") : "Positio&n:",
                 Pair(this, m_x, m_y));
    if (figure) {
        // The figure stores its second point relative to at, while the boxes show it absolute. For
        // example, at (10, 20) and release (30, 5) show (40, 25); ReadControls subtracts at again.
        m_toX = CoordinateBox(this, m_given.at.x + figure->release.x);
        m_toY = CoordinateBox(this, m_given.at.y + figure->release.y);
        m_toX->setPrefix("x ");
        m_toY->setPrefix("y ");
        form->addRow(line ? "&End:" : "Se&cond corner:", Pair(this, m_toX, m_toY));
        connect(m_toX, &QSpinBox::valueChanged, this, &ItemEditorDialog::Changed);
        connect(m_toY, &QSpinBox::valueChanged, this, &ItemEditorDialog::Changed);
    }
    m_blend = new QComboBox(this);
    m_blend->addItem("Ink: its black over what is beneath");
    m_blend->addItem("Opaque: its box whitened first");
    // Index 1 is Opaque; any other blend shows as Ink.
    m_blend->setCurrentIndex(m_given.blend == Blend::Opaque ? 1 : 0);
    form->addRow("B&lend:", m_blend);
    connect(m_x, &QSpinBox::valueChanged, this, &ItemEditorDialog::Changed);
    connect(m_y, &QSpinBox::valueChanged, this, &ItemEditorDialog::Changed);
    connect(m_blend, &QComboBox::currentIndexChanged, this, &ItemEditorDialog::Changed);
}

void ItemEditorDialog::SetSampleValues(const SampleValues& values)
{
    // New samples change the template's marks and check digits, so the fields are marked again.
    m_samples = values;
    ShowMarks();
}

std::string ItemEditorDialog::Problem() const
{
    // An empty text means the item may be accepted.
    return ItemProblem(m_item, m_samples);
}

void ItemEditorDialog::accept()
{
    // The controls are read again here, since a Ctrl+Enter arrives straight from the key filter.
    ReadControls();
    const std::string problem = Problem();
    // A refused item keeps the dialog open: the message ends with a period and the focus goes to
    // the field blamed.
    if (!problem.empty()) {
        m_message->setText(FromUtf8(problem) + ".");
        if (QWidget* field = FieldToChange()) field->setFocus(Qt::OtherFocusReason);
        return;
    }
    // m_chosen is set only here, once the item has passed.
    m_chosen = m_item;
    QDialog::accept();
}

void ItemEditorDialog::reject()
{
    // The canvas is sent the given item only if the preview had changed it; an untouched dialog
    // emits nothing.
    if (!(m_item == m_given)) {
        m_item = m_given;
        emit itemChanged(m_given);
    }
    QDialog::reject();
}

bool ItemEditorDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter begins a line of the text; Ctrl+Enter is OK, as in the text's own editor.
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Return and keypad Enter both count; without Ctrl, the key reaches the text box as a new
        // line.
        if (enter && (key->modifiers() & Qt::ControlModifier)) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ItemEditorDialog::ReadControls()
{
    // Each read starts again from m_given, so a kind left untouched keeps its given value exactly.
    ScreenItem item = m_given;
    item.at = {m_x->value(), m_y->value()};
    item.blend = m_blend->currentIndex() == 1 ? Blend::Opaque : Blend::Ink;
    if (m_template) item.isTemplate = m_template->isChecked();

    if (m_text) {
        const auto& given = std::get<TextItem>(m_given.kind);
        TextItem text{Typed(m_text->toPlainText(), given.text)};
        const TextFormat format = m_format->Format();
        text.font = format.font;
        text.options = format.options;
        // A line break typed here is a new line, even in a text placed from the one-line box.
        text.oneLine =
            given.oneLine && (text.text == given.text || text.text.find('\n') == std::string::npos);
        if (!(text == given)) item.kind = std::move(text);
    } else if (m_data) {
        SymbolChoice choice = m_symbol;
        choice.spec.data = Data();
        // The kind is rebuilt with the symbol only when the choice, data included, differs from
        // the given one.
        if (!(choice == *SymbolOfItem(m_given))) item.kind = KindWithSymbol(m_given.kind, choice);
    } else if (m_shape) {
        FigureItem figure;
        // The index is held at 0 or more, for a box that reports -1 with no entry chosen.
        figure.shape = kShapes[std::max(0, m_shape->currentIndex())];
        // The second corner is stored relative to the first: x 40 with at.x 10 gives release.x 30.
        figure.release = {m_toX->value() - item.at.x, m_toY->value() - item.at.y};
        item.kind = figure;
    } else if (const auto* picture = std::get_if<PictureItem>(&m_given.kind)) {
        // The picture is rebuilt only when its options changed, keeping its source and leaving its
        // third member empty.
        if (!(m_pictureOptions == picture->options))
            item.kind = PictureItem{picture->source, m_pictureOptions, {}};
    }
    m_item = std::move(item);
}

std::string ItemEditorDialog::Data() const
{
    return Typed(m_data->text(), SymbolOfItem(m_given)->spec.data);
}

void ItemEditorDialog::Changed()
{
    // Signals sent while the controls are built or deleted are not taken as edits.
    if (m_showing) return;
    const ScreenItem before = m_item;
    ReadControls();
    ShowMarks();
    // itemChanged is emitted only when the read made a different item.
    if (m_item == before) return;
    emit itemChanged(m_item);
}

void ItemEditorDialog::ShowMarks()
{
    if (m_showing) return;
    const std::string* field = TemplateField(m_item);
    if (m_variables)
        m_variables->setText(m_item.isTemplate && field
                                 ? "Variables: " + FromUtf8(::VariablesText(*field, m_samples))
                                 : QString("Braces are drawn as typed."));
    if (m_data) {
        // The data is marked as it is typed; a template's once its samples fill it.
        SymbolDescription spec = m_symbol.spec;
        spec.data = Data();
        // A template's data is judged only once the samples fill it. When SampleData gives
        // nothing, or the data is empty, the mark stays Complete and the box is left untinted.
        std::optional<std::string> judged = spec.data;
        if (m_item.isTemplate) judged = SampleData(spec.data, m_samples);
        DataMark mark{DataState::Complete, {}, {}};
        if (judged && !spec.data.empty()) {
            spec.data = *judged;
            mark = MarkData(spec);
        }
        // Complete gives an invalid QColor, which restores the box's own palette below.
        const QColor ground = mark.state == DataState::Complete     ? QColor()
                              : mark.state == DataState::Incomplete ? kIncompleteGround
                                                                    : kWrongGround;
        if (ground.isValid()) {
            QPalette palette = m_dataPalette;
            palette.setColor(QPalette::Base, ground);
            m_data->setPalette(palette);
        } else {
            m_data->setPalette(m_dataPalette);
        }
        m_data->setToolTip(FromUtf8(mark.message));
        QString digits = FromUtf8(mark.checkDigits);
        // The note tells that the digits were worked from the data with the samples put in.
        if (!digits.isEmpty() && m_item.isTemplate && HasVariable(Data()))
            digits += " (with the samples)";
        m_checkDigits->setText(digits);
    }
    // A refusal shown follows the changes, and goes once they are right.
    if (!m_message->text().isEmpty()) {
        const std::string problem = Problem();
        m_message->setText(problem.empty() ? QString() : FromUtf8(problem) + ".");
    }
}

void ItemEditorDialog::ShowOptionsText()
{
    m_optionsText->setText(FromUtf8(OptionsSummary(m_symbol)));
}

void ItemEditorDialog::ShowPictureText()
{
    m_pictureText->setText(
        FromUtf8(PictureSummary(std::get<PictureItem>(m_given.kind), m_pictureOptions)));
}

void ItemEditorDialog::EditOptions()
{
    // The choice before the options dialog is kept, to return to when that dialog ends without a
    // choice.
    const SymbolChoice before = m_symbol;
    SymbolDescription spec = m_symbol.spec;
    // The options dialog starts from the data as typed, not the data as given.
    spec.data = Data();
    SymbolOptionsDialog options(spec, m_symbol.textFont, this);
    // The canvas follows the options as they are chosen.
    connect(&options, &SymbolOptionsDialog::optionsChanged, this,
            [this](const SymbolDescription& changed, const FontChoice& textFont) {
                // Each option picked replaces m_symbol and goes through Changed, so the canvas
                // shows it at once.
                m_symbol = {changed, textFont};
                Changed();
            });
    options.exec();
    // After a cancel, Changed sends the restored choice, undoing what the live preview showed.
    m_symbol = options.Chosen() ? *options.Chosen() : before;
    Changed();
    ShowOptionsText();
    m_options->setFocus();
}

void ItemEditorDialog::EditPicture()
{
    const auto& picture = std::get<PictureItem>(m_given.kind);
    // The picture is imported again from its stored bytes with the options so far. A failure is
    // shown in the message line and leaves the options as they were.
    PictureImport import =
        PictureImport::FromBytes(picture.source->bytes, picture.source->fileName, m_pictureOptions);
    if (!import.Ok()) {
        m_message->setText(FromUtf8(import.ProblemMessage()));
        return;
    }
    ImportPictureDialog dialog(std::move(import), m_pictureOptions, this);
    // The options change only when that dialog is accepted with a choice.
    if (dialog.exec() == QDialog::Accepted && dialog.Chosen()) {
        m_pictureOptions = dialog.Chosen()->options;
        ShowPictureText();
        Changed();
    }
    m_picture->setFocus();
}

// The field to change for an item refused at OK.
QWidget* ItemEditorDialog::FieldToChange() const
{
    // The checks go in this order: a template that does not parse blames its text or data box; a
    // symbol whose options fail, whose samples do not fill the template, or whose data passes its
    // rules blames the Options button; any other symbol blames the data.
    const std::string* field = TemplateField(m_item);
    if (m_item.isTemplate && field) {
        std::vector<TemplatePart> parts;
        std::string error;
        if (!ParseTemplate(*field, parts, error))
            return m_text ? static_cast<QWidget*>(m_text) : static_cast<QWidget*>(m_data);
    }
    if (m_data) {
        SymbolDescription spec = m_symbol.spec;
        spec.data = Data();
        if (!CheckOptions(spec).empty()) return m_options;
        if (m_item.isTemplate) {
            const auto filled = SampleData(spec.data, m_samples);
            if (!filled) return m_options;
            spec.data = *filled;
        }
        // Data that passes its rules: it is the text under the bars that does not fit.
        if (JudgeData(spec).state == DataState::Complete) return m_options;
        return m_data;
    }
    if (m_text) {
        if (std::get<TextItem>(m_item.kind).text.empty()) return m_text;
        // A text that is not empty blames its size box.
        return m_format->FontRow()->SizeBox();
    }
    // Other kinds name no field, and accept leaves the focus where it is.
    return nullptr;
}
