/*
 * Builds the "Import Picture" dialog and keeps its two pictures in step with its controls. The
 * constructor lays out two panel-sized views and a form of combos, slider rows, spin boxes and
 * check boxes. It then wires every change to one handler, which reads all controls into m_options,
 * redraws the fitted colour picture when fitting or size changed, and converts the picture again.
 * ShowOptions fills the controls under the m_showing flag, so that handler does nothing meanwhile;
 * its callers work the pictures out once afterwards. Chosen hands out the last converted result
 * only after OK, and only when that result is not empty.
 */
#include "window/picture/ImportPictureDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "panel/PanelFormats.h"
#include "picture/MonoImage.h"

namespace {

// The combo entries, in order; the dithering's first entry leaves the choice to the picture.
constexpr FitMode kFits[] = {FitMode::Fit, FitMode::Fill, FitMode::Stretch, FitMode::Original};
// Each text array runs parallel to its value array: combo index i shows kFitTexts[i] and stands
// for kFits[i], and the same holds for the sizes.
constexpr const char* kFitTexts[] = {"Fit", "Fill", "Stretch", "Original size"};
// The dithering combo is shifted by one for its extra first entry, so its index 2 stands for
// kDithers[1].
constexpr DitherMode kDithers[] = {DitherMode::Threshold, DitherMode::Bayer,
                                   DitherMode::FloydSteinberg, DitherMode::Atkinson};
constexpr const char* kDitherTexts[] = {"Threshold", "Bayer 8 x 8", "Floyd-Steinberg", "Atkinson"};
constexpr SizeKind kSizes[] = {SizeKind::Panel, SizeKind::Pixels, SizeKind::Percent};
constexpr const char* kSizeTexts[] = {"Panel", "Pixels", "Percent"};

// Both pictures sit on a panel-sized field, centred, so that their size shows.
const QColor kFieldColour(0xC8, 0xC8, 0xC8);

// Returns a panel-sized pixmap filled with the field colour, with the picture's centre on the
// field's centre. A picture 100 pixels narrower than the field starts 50 pixels in. One larger
// than the field gets a negative offset, so only its middle shows. A null picture leaves the bare
// field.
QPixmap OnPanelField(const QImage& picture)
{
    QPixmap field(kPanelWidth, kPanelHeight);
    field.fill(kFieldColour);
    if (!picture.isNull()) {
        QPainter painter(&field);
        painter.drawImage((kPanelWidth - picture.width()) / 2,
                          (kPanelHeight - picture.height()) / 2, picture);
    }
    return field;
}

// The label is fixed at the panel's size, so the view neither grows nor shrinks with the pixmap
// set into it.
QLabel* PanelView(const char* name)
{
    auto* view = new QLabel;
    view->setObjectName(name);
    view->setFixedSize(kPanelWidth, kPanelHeight);
    view->setAlignment(Qt::AlignCenter);
    return view;
}

} // namespace

// The options are clamped before any control shows them, so every control starts inside its range.
ImportPictureDialog::ImportPictureDialog(PictureImport picture, const PictureOptions& options,
                                         QWidget* parent)
    : QDialog(parent), m_picture(std::move(picture)), m_options(ClampOptions(options))
{
    setWindowTitle(QStringLiteral("Import Picture"));

    // The left frame's title names the file and its source size, e.g. "photo.png, 640 x 480".
    auto* originalBox =
        new QGroupBox(QString::fromStdString(m_picture.FileName()) +
                      QStringLiteral(", %1 x %2").arg(m_picture.Width()).arg(m_picture.Height()));
    m_original = PanelView("original");
    (new QVBoxLayout(originalBox))->addWidget(m_original);
    auto* resultBox = new QGroupBox;
    m_resultView = PanelView("result");
    (new QVBoxLayout(resultBox))->addWidget(m_resultView);
    // Kept because ShowResult rewrites this title after every conversion.
    m_resultBox = resultBox;

    auto* views = new QHBoxLayout;
    views->addWidget(originalBox);
    views->addWidget(resultBox);

    auto* form = new QFormLayout;
    m_fit = new QComboBox;
    m_fit->setObjectName("fit");
    for (const char* text : kFitTexts) m_fit->addItem(QString::fromLatin1(text));
    form->addRow(QStringLiteral("&Fitting:"), m_fit);

    m_dither = new QComboBox;
    m_dither->setObjectName("dither");
    // The empty first entry gets its "Automatic (...)" text in ShowResult, once the picture's own
    // dither is known.
    m_dither->addItem(QString());
    for (const char* text : kDitherTexts) m_dither->addItem(QString::fromLatin1(text));
    form->addRow(QStringLiteral("&Dithering:"), m_dither);

    // The threshold's number box is kept so that ShowResult can disable it together with the
    // slider.
    const Row threshold = AddSliderRow(form, QStringLiteral("&Threshold:"), "threshold", 0, 255);
    m_threshold = threshold.slider;
    m_thresholdValue = threshold.spin;
    m_brightness = AddSliderRow(form, QStringLiteral("&Brightness:"), "brightness", kMinToneShift,
                                kMaxToneShift)
                       .slider;
    m_contrast =
        AddSliderRow(form, QStringLiteral("&Contrast:"), "contrast", kMinToneShift, kMaxToneShift)
            .slider;
    m_invert = new QCheckBox(QStringLiteral("&Invert"));
    m_invert->setObjectName("invert");
    // A fixed size policy makes the check box take only its box and text, not the whole width of
    // the field column.
    m_invert->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form->addRow(QString(), m_invert);

    // The later choices go below the first ones, which keep their places.
    AddSizeRow(form);
    // The sharpen number box is kept only to give it a percent suffix.
    const Row sharpen = AddSliderRow(form, QStringLiteral("S&harpen:"), "sharpen", 0, kMaxSharpen);
    m_sharpen = sharpen.slider;
    m_sharpenValue = sharpen.spin;
    m_sharpenValue->setSuffix(QStringLiteral(" %"));
    m_serpentine = new QCheckBox(QStringLiteral("&Serpentine scanning"));
    m_serpentine->setObjectName("serpentine");
    m_serpentine->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form->addRow(QString(), m_serpentine);
    m_linear = new QCheckBox(QStringLiteral("Tone in &linear light"));
    m_linear->setObjectName("linear");
    m_linear->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form->addRow(QString(), m_linear);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                     QDialogButtonBox::Reset);
    // Reset has the reset role, which emits neither accepted nor rejected, so pressing it only
    // calls ResetOptions and the dialog stays open.
    m_reset = m_buttons->button(QDialogButtonBox::Reset);
    m_reset->setText(QStringLiteral("&Reset"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_reset, &QPushButton::clicked, this, &ImportPictureDialog::ResetOptions);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(views);
    layout->addLayout(form);
    layout->addWidget(m_buttons);
    // The dialog is pinned to its layout's size hint, so the user cannot resize it, and it resizes
    // itself when a title grows.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // This runs before the connections below exist, so filling the controls here converts nothing;
    // the explicit call at the end does the first conversion.
    ShowOptions(m_options);
    // Every control funnels into this one lambda. While ShowOptions is filling the controls it
    // returns at once, since each set value would otherwise convert the picture again with
    // half-updated choices.
    const auto changed = [this] {
        if (m_showing) return;
        ReadControls();
        ShowFit();
        ShowResult();
    };
    connect(m_fit, &QComboBox::currentIndexChanged, this, changed);
    connect(m_dither, &QComboBox::currentIndexChanged, this, changed);
    // Only the slider of each slider row is connected; a typed number reaches the result through
    // the slider it sets.
    connect(m_threshold, &QSlider::valueChanged, this, changed);
    connect(m_brightness, &QSlider::valueChanged, this, changed);
    connect(m_contrast, &QSlider::valueChanged, this, changed);
    connect(m_invert, &QCheckBox::toggled, this, changed);
    connect(m_size, &QComboBox::currentIndexChanged, this, changed);
    connect(m_width, &QSpinBox::valueChanged, this, changed);
    connect(m_height, &QSpinBox::valueChanged, this, changed);
    connect(m_percent, &QSpinBox::valueChanged, this, changed);
    connect(m_sharpen, &QSlider::valueChanged, this, changed);
    connect(m_serpentine, &QCheckBox::toggled, this, changed);
    connect(m_linear, &QCheckBox::toggled, this, changed);
    // On this first pass m_shownFit is still empty, so ShowFit always draws the left view.
    changed();
}

// Builds a slider and a number box over the same range as one form row, and returns both so that
// the caller can keep the number box.
ImportPictureDialog::Row ImportPictureDialog::AddSliderRow(QFormLayout* form, const QString& label,
                                                           const char* name, int min, int max)
{
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(name);
    slider->setRange(min, max);
    slider->setSingleStep(1);
    slider->setPageStep(10);
    slider->setMinimumWidth(360);
    auto* spin = new QSpinBox;
    spin->setObjectName(QByteArray(name) + "Value");
    spin->setRange(min, max);
    // The two show one value; the slider's change is the one that updates the picture.
    connect(slider, &QSlider::valueChanged, spin, &QSpinBox::setValue);
    // The two connections do not loop, because setValue with the value already held emits nothing.
    // Typing 40 sets the slider to 40, whose signal sets the box to 40, which it already holds,
    // and the chain stops.
    connect(spin, &QSpinBox::valueChanged, slider, &QSlider::setValue);
    auto* row = new QHBoxLayout;
    row->addWidget(slider, 1);
    row->addWidget(spin);
    form->addRow(label, row);
    // With the slider as buddy, the label's mnemonic (Alt+T for "&Threshold:") focuses the slider
    // rather than the number box.
    if (auto* text = qobject_cast<QLabel*>(form->labelForField(row))) text->setBuddy(slider);
    return {slider, spin};
}

// A kind combo and three spin boxes share one row; ShowResult enables only the boxes that the
// chosen kind uses.
void ImportPictureDialog::AddSizeRow(QFormLayout* form)
{
    m_size = new QComboBox;
    m_size->setObjectName("size");
    for (const char* text : kSizeTexts) m_size->addItem(QString::fromLatin1(text));
    const auto spin = [](const char* name, int max, const QString& prefix, const QString& suffix) {
        auto* box = new QSpinBox;
        box->setObjectName(name);
        // The minimum is 1, so no size box can hold zero.
        box->setRange(1, max);
        box->setPrefix(prefix);
        box->setSuffix(suffix);
        return box;
    };
    m_width = spin("width", kMaxSizeWidth, QString(), QStringLiteral(" px"));
    m_height = spin("height", kMaxSizeHeight, QStringLiteral("x "), QStringLiteral(" px"));
    m_percent = spin("percent", kMaxSizePercent, QString(), QStringLiteral(" %"));
    auto* row = new QHBoxLayout;
    row->addWidget(m_size);
    row->addWidget(m_width);
    row->addWidget(m_height);
    row->addWidget(m_percent);
    row->addStretch(1);
    form->addRow(QStringLiteral("Si&ze:"), row);
    if (auto* text = qobject_cast<QLabel*>(form->labelForField(row))) text->setBuddy(m_size);
}

void ImportPictureDialog::ShowOptions(const PictureOptions& options)
{
    // The controls' own connections (a slider and its number box) still follow; the
    // picture is worked out once, afterwards.
    m_showing = true;
    // A fit not found in kFits matches no entry and leaves the combo where it was.
    for (int i = 0; i < 4; ++i)
        if (kFits[i] == options.fit) m_fit->setCurrentIndex(i);
    // The combo is first set to the automatic entry: an empty dither, or one not in kDithers,
    // matches nothing in the loop and stays automatic. Bayer matches i = 1 and sets index 2.
    m_dither->setCurrentIndex(0);
    for (int i = 0; i < 4; ++i)
        if (options.dither == kDithers[i]) m_dither->setCurrentIndex(i + 1);
    m_threshold->setValue(options.threshold);
    m_brightness->setValue(options.brightness);
    m_contrast->setValue(options.contrast);
    m_invert->setChecked(options.invert);
    for (int i = 0; i < 3; ++i)
        if (kSizes[i] == options.size.kind) m_size->setCurrentIndex(i);
    m_width->setValue(options.size.width);
    m_height->setValue(options.size.height);
    m_percent->setValue(options.size.percent);
    m_sharpen->setValue(options.sharpen);
    m_serpentine->setChecked(options.serpentine);
    m_linear->setChecked(options.linear);
    m_showing = false;
}

// Shows the defaults, then works the pictures out once, since the handler was muted during
// ShowOptions. The signal lets a listener store the defaults at once, even if the dialog is
// cancelled afterwards.
void ImportPictureDialog::ResetOptions()
{
    ShowOptions(PictureOptions{});
    ReadControls();
    ShowFit();
    ShowResult();
    emit optionsReset();
}

void ImportPictureDialog::ReadControls()
{
    // std::max turns the -1 that a combo reports with no current entry into 0, so the array is
    // never indexed before its start.
    m_options.fit = kFits[std::max(0, m_fit->currentIndex())];
    const int dither = m_dither->currentIndex();
    // Index 0 is the automatic entry and gives no dither; an index i above it gives kDithers[i -
    // 1].
    m_options.dither = dither > 0 ? std::optional<DitherMode>(kDithers[dither - 1]) : std::nullopt;
    m_options.threshold = m_threshold->value();
    m_options.brightness = m_brightness->value();
    m_options.contrast = m_contrast->value();
    m_options.invert = m_invert->isChecked();
    m_options.size.kind = kSizes[std::max(0, m_size->currentIndex())];
    m_options.size.width = m_width->value();
    m_options.size.height = m_height->value();
    m_options.size.percent = m_percent->value();
    m_options.sharpen = m_sharpen->value();
    m_options.serpentine = m_serpentine->isChecked();
    m_options.linear = m_linear->isChecked();
}

// The colour picture is fitted again only when fit or size changed; tone, dither and the other
// choices leave the left view alone. m_shownFit starts empty, so the first call always draws.
void ImportPictureDialog::ShowFit()
{
    const std::pair shown{m_options.fit, m_options.size};
    if (m_shownFit == shown) return;
    m_shownFit = shown;
    m_original->setPixmap(OnPanelField(m_picture.FittedColour(m_options.fit, m_options.size)));
}

// Converts the picture with all current choices into m_result, then brings enabled states, the
// automatic entry's text and the result title in line with it.
void ImportPictureDialog::ShowResult()
{
    m_result = m_picture.Convert(m_options);
    m_resultView->setPixmap(OnPanelField(ImageOfMonoPicture(m_result)));

    // Say what the picture's own choice is, and offer the threshold only where it counts.
    const DitherMode used = m_picture.DitherFor(m_options);
    PictureOptions automatic = m_options;
    automatic.dither.reset();
    const DitherMode own = m_picture.DitherFor(automatic);
    for (int i = 0; i < 4; ++i)
        if (kDithers[i] == own)
            m_dither->setItemText(0, QStringLiteral("Automatic (%1)").arg(kDitherTexts[i]));
    m_threshold->setEnabled(used == DitherMode::Threshold);
    m_thresholdValue->setEnabled(used == DitherMode::Threshold);
    // Serpentine scanning is enabled only for a dither that DiffusesErrors accepts.
    m_serpentine->setEnabled(DiffusesErrors(used));
    // A percent size leaves the fitting out.
    m_fit->setEnabled(m_options.size.kind != SizeKind::Percent);
    m_width->setEnabled(m_options.size.kind == SizeKind::Pixels);
    m_height->setEnabled(m_options.size.kind == SizeKind::Pixels);
    m_percent->setEnabled(m_options.size.kind == SizeKind::Percent);

    // An empty result disables OK, and the result's title then gives the picture's problem message
    // instead of its size.
    const bool ok = !m_result.IsEmpty();
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(ok);
    m_resultBox->setTitle(
        ok ? QStringLiteral("On the panel, %1 x %2").arg(m_result.width).arg(m_result.height)
           : QString::fromStdString(m_picture.ProblemMessage()));
}

std::optional<ImportedPicture> ImportPictureDialog::Chosen() const
{
    // result() is Accepted only after accept(), so Cancel, the close box, or a call while the
    // dialog is open gives nothing.
    if (result() != QDialog::Accepted || m_result.IsEmpty()) return std::nullopt;
    return ImportedPicture{m_result, m_options};
}
