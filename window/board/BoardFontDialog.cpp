/*
 * Chooses, previews and stores the font that gets sent to the board. The choice can be built-in
 * glyphs, an installed family converted at a size and weight, or a glyph font file. The setting is
 * loaded from the settings at construction and written back only on OK. Each control change runs
 * ReadControls, then Convert, then ShowFont, so the glyph sheet, the cut-glyph text and the OK
 * button always follow the current m_setting. m_showing mutes these handlers while ShowSetting
 * fills the controls. A file font is read once into m_fileFont and reused until another file is
 * opened.
 */
#include "window/board/BoardFontDialog.h"

#include "platform/settings/SettingsStore.h"
#include "platform/ui/Prompts.h"
#include "text/GlyphFontFile.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The capital height, in board rows, that picks an installed font's size when the setting holds no
// size.
constexpr int kDefaultCapRows = 16;
// The glyph sheet: 19 cells a row, each cell 32 x 23 pixels and a pixel of frame, doubled.
constexpr int kSheetColumns = 19;
// Five rows of 19 give 95 cells, one per glyph; before doubling, the sheet is 19 x 34 = 646 by 5 x
// 25 = 125 pixels.
constexpr int kSheetRows = 5;
constexpr int kCellWidth = 34;
constexpr int kCellHeight = 25;
constexpr int kSheetScale = 2;

// Gives the Source values that LoadBoardFontSetting reads back; BuiltIn and any value outside the
// enum both give "builtin".
std::string SourceName(BoardFontSource source)
{
    switch (source) {
    case BoardFontSource::Installed:
        return "installed";
    case BoardFontSource::File:
        return "file";
    case BoardFontSource::BuiltIn:
        break;
    }
    return "builtin";
}

// The 95 glyphs as the board stores them: each cell's columns up to the width on white, the
// rest of the cell grey; cut glyphs on a red ground.
QImage GlyphSheet(const BoardFont& font)
{
    QImage sheet(kSheetColumns * kCellWidth, kSheetRows * kCellHeight, QImage::Format_RGB32);
    sheet.fill(qRgb(160, 160, 160));
    for (int i = 0; i < kFontGlyphCount; ++i) {
        const auto& record = font.glyphs[i];
        // Glyph i is the character i + 32, so index 0 is the space and index 33 is 'A'; cutGlyphs
        // lists such characters.
        const bool cut = font.cutGlyphs.find(static_cast<char>(i + 32)) != std::string::npos;
        // For example, i = 20 falls in column 1, row 1, so left = 35 and top = 26; the +1 skips
        // the cell's frame pixel.
        const int left = (i % kSheetColumns) * kCellWidth + 1;
        const int top = (i / kSheetColumns) * kCellHeight + 1;
        const QRgb paper = cut ? qRgb(255, 200, 200) : qRgb(255, 255, 255);
        // record[0] holds the glyph's width in columns and is clamped, so a larger value cannot
        // run past the cell.
        const int width = std::min<int>(record[0], kBoardCellColumns);
        for (int row = 0; row < kBoardCellRows; ++row) {
            // Each pixel row is 4 bytes from byte 4 on, least significant byte first; bit 31 is
            // the leftmost column, so x = 0 tests the top bit of byte 3.
            const std::uint8_t* word = record.data() + 4 + 4 * row;
            const std::uint32_t bits = word[0] | (word[1] << 8) | (word[2] << 16) |
                                       (static_cast<std::uint32_t>(word[3]) << 24);
            for (int x = 0; x < kBoardCellColumns; ++x) {
                const bool ink = (bits << x) & 0x80000000u;
                // Past the width, blank columns are light grey and inked ones dark red, which
                // shows ink the board drops.
                QRgb colour = x < width ? paper : qRgb(220, 220, 220);
                if (ink) colour = x < width ? qRgb(0, 0, 0) : qRgb(200, 0, 0);
                sheet.setPixel(left + x, top + row, colour);
            }
        }
    }
    // Doubling turns 646 x 125 into 1292 x 250.
    return sheet.scaled(sheet.width() * kSheetScale, sheet.height() * kSheetScale);
}

} // namespace

// An unknown Source keeps BuiltIn, an empty Family keeps the fallback family, and a Size that is
// out of range or unreadable keeps 0.
BoardFontSetting LoadBoardFontSetting(const SettingsStore& settings)
{
    BoardFontSetting setting;
    const std::string source = settings.GetProfileString(kBoardFontSection, "Source");
    if (source == "installed") setting.source = BoardFontSource::Installed;
    if (source == "file") setting.source = BoardFontSource::File;
    const std::string family = settings.GetProfileString(kBoardFontSection, "Family");
    if (!family.empty()) setting.family = family;
    const std::string size = settings.GetProfileString(kBoardFontSection, "Size");
    try {
        // std::stoi throws when the text does not start with a number, hence the try.
        const int value = size.empty() ? 0 : std::stoi(size);
        if (value >= kMinFontPixels && value <= kMaxFontPixels) setting.size = value;
    } catch (...) {
        // A size that cannot be read gives the default.
    }
    // Any Weight other than "bold" reads as regular.
    setting.bold = settings.GetProfileString(kBoardFontSection, "Weight") == "bold";
    setting.file = settings.GetProfileString(kBoardFontSection, "File");
    return setting;
}

bool SaveBoardFontSetting(SettingsStore& settings, const BoardFontSetting& setting)
{
    // The && stops at the first failed write, so later keys keep their old values. A size of 0 is
    // written as empty, which the loader reads back as 0.
    return settings.WriteProfileString(kBoardFontSection, "Source", SourceName(setting.source)) &&
           settings.WriteProfileString(kBoardFontSection, "Family", setting.family) &&
           settings.WriteProfileString(kBoardFontSection, "Size",
                                       setting.size ? std::to_string(setting.size) : "") &&
           settings.WriteProfileString(kBoardFontSection, "Weight",
                                       setting.bold ? "bold" : "regular") &&
           settings.WriteProfileString(kBoardFontSection, "File", setting.file);
}

BoardFont BoardFontOfSetting(const BoardFontSetting& setting)
{
    switch (setting.source) {
    case BoardFontSource::BuiltIn:
        break;
    case BoardFontSource::Installed: {
        // Size 0 asks SizeForCapHeight for the size whose capitals are 16 rows; if that also gives
        // 0, the smallest allowed size is used.
        int size = setting.size
                       ? setting.size
                       : SizeForCapHeight(FontChoice::Installed(setting.family, 0, setting.bold),
                                          kDefaultCapRows);
        if (!size) size = kMinFontPixels;
        return ConvertToBoardFont(FontChoice::Installed(setting.family, size, setting.bold));
    }
    case BoardFontSource::File: {
        BoardFont font;
        const GlyphFontRead read = LoadGlyphFontFile(setting.file);
        if (!read.ok) {
            font.message = read.message;
            return font;
        }
        font.ok = true;
        // A file font without a name takes its file path as its name.
        font.name = read.font.name.empty() ? setting.file : read.font.name;
        font.glyphs = read.font.glyphs;
        return font;
    }
    }
    // Both BuiltIn and a source outside the enum end here.
    return BuiltInBoardFont();
}

BoardFontDialog::BoardFontDialog(SettingsStore& settings, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_prompts(prompts),
      m_setting(LoadBoardFontSetting(settings))
{
    setWindowTitle("Board Font");
    auto* layout = new QVBoxLayout(this);
    auto* choices = new QGridLayout;
    m_builtIn = new QRadioButton("&Built-in font", this);
    m_installed = new QRadioButton("&Installed font:", this);
    m_fromFile = new QRadioButton("Glyph font &file:", this);
    // Typed or picked: a family name completes as it is typed.
    m_family = new QComboBox(this);
    m_family->setEditable(true);
    // NoInsert keeps typed text out of the list of families.
    m_family->setInsertPolicy(QComboBox::NoInsert);
    m_family->addItems(QFontDatabase::families());
    m_size = new QSpinBox(this);
    m_size->setRange(kMinFontPixels, kMaxFontPixels);
    m_size->setSuffix(" px");
    // With keyboard tracking, valueChanged fires on each keystroke, so the sheet is reconverted as
    // digits are typed.
    m_size->setKeyboardTracking(true);
    m_weight = new QComboBox(this);
    m_weight->addItems({"Regular", "Bold"});
    m_fileName = new QLabel(this);
    m_open = new QPushButton("&Open...", this);
    m_save = new QPushButton("&Save As...", this);
    // Enter stays OK after a file was opened or saved.
    m_open->setAutoDefault(false);
    m_save->setAutoDefault(false);
    choices->addWidget(m_builtIn, 0, 0);
    choices->addWidget(m_installed, 1, 0);
    choices->addWidget(m_family, 1, 1);
    choices->addWidget(m_size, 1, 2);
    choices->addWidget(m_weight, 1, 3);
    choices->addWidget(m_fromFile, 2, 0);
    choices->addWidget(m_fileName, 2, 1, 1, 2);
    choices->addWidget(m_open, 2, 3);
    layout->addLayout(choices);

    m_glyphs = new QLabel(this);
    m_glyphs->setObjectName("glyphs");
    layout->addWidget(m_glyphs);
    m_cut = new QLabel(this);
    m_cut->setObjectName("cut");
    m_cut->setWordWrap(true);
    layout->addWidget(m_cut);
    m_message = new QLabel(this);
    m_message->setObjectName("message");
    m_message->setWordWrap(true);
    layout->addWidget(m_message);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_save);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    bottom->addWidget(m_buttons);
    layout->addLayout(bottom);

    // Reading the kept file here fills m_fileFont, which Convert uses for the File source without
    // reading the file again.
    std::string fileProblem;
    if (m_setting.source == BoardFontSource::File) {
        const GlyphFontRead read = LoadGlyphFontFile(m_setting.file);
        if (read.ok) {
            m_fileFont.ok = true;
            m_fileFont.name = read.font.name.empty() ? m_setting.file : read.font.name;
            m_fileFont.glyphs = read.font.glyphs;
        } else {
            // The file kept is gone or damaged: back to the built-in font, saying why.
            m_setting.source = BoardFontSource::BuiltIn;
            fileProblem = read.message;
        }
    }
    ShowSetting();
    Convert();
    // Set after Convert, because ShowFont overwrites the message label with the font's own
    // message.
    if (!fileProblem.empty()) m_message->setText(QString::fromStdString(fileProblem));

    // Runs for every change the user makes. It is skipped while ShowSetting fills the controls, so
    // ReadControls never reads half-updated controls.
    const auto changed = [this] {
        if (m_showing) return;
        ReadControls();
        Convert();
    };
    for (QRadioButton* button : {m_builtIn, m_installed, m_fromFile})
        connect(button, &QRadioButton::toggled, this, [changed](bool on) {
            if (on) changed();
        });
    // Each typed character of a family name reconverts.
    connect(m_family, &QComboBox::currentTextChanged, this, changed);
    connect(m_weight, &QComboBox::currentIndexChanged, this, changed);
    connect(m_size, &QSpinBox::valueChanged, this, changed);
    connect(m_open, &QPushButton::clicked, this, &BoardFontDialog::OpenFile);
    connect(m_save, &QPushButton::clicked, this, &BoardFontDialog::SaveFile);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &BoardFontDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &BoardFontDialog::reject);
}

std::optional<FontGlyphs> BoardFontDialog::Chosen() const
{
    // Only accept sets m_accepted, so Cancel and Esc give nothing.
    if (!m_accepted) return std::nullopt;
    return m_font.glyphs;
}

void BoardFontDialog::accept()
{
    // OK is refused while the shown font could not be made; ShowFont also disables the button.
    if (!m_font.ok) return;
    // The only place the settings are written, so Cancel leaves them as they were.
    SaveBoardFontSetting(m_settings, m_setting);
    m_accepted = true;
    QDialog::accept();
}

void BoardFontDialog::ShowSetting()
{
    m_showing = true;
    m_builtIn->setChecked(m_setting.source == BoardFontSource::BuiltIn);
    m_installed->setChecked(m_setting.source == BoardFontSource::Installed);
    m_fromFile->setChecked(m_setting.source == BoardFontSource::File);
    // MatchFixedString matches regardless of case; a family not in the list falls back to
    // kFallbackFamily.
    int family = m_family->findText(QString::fromStdString(m_setting.family), Qt::MatchFixedString);
    if (family < 0) family = m_family->findText(kFallbackFamily);
    m_family->setCurrentIndex(family);
    const int size =
        m_setting.size
            ? m_setting.size
            : SizeForCapHeight(FontChoice::Installed(m_setting.family, 0, m_setting.bold),
                               kDefaultCapRows);
    // A size of 0 shows the computed size, or the smallest size if none could be computed.
    m_size->setValue(size ? size : kMinFontPixels);
    m_weight->setCurrentIndex(m_setting.bold ? 1 : 0);
    m_fileName->setText(QString::fromStdString(m_setting.file));
    m_showing = false;
}

void BoardFontDialog::ReadControls()
{
    if (m_builtIn->isChecked()) m_setting.source = BoardFontSource::BuiltIn;
    if (m_installed->isChecked()) m_setting.source = BoardFontSource::Installed;
    if (m_fromFile->isChecked()) m_setting.source = BoardFontSource::File;
    m_setting.family = m_family->currentText().toStdString();
    // From the first change on, the shown size is stored, so a setting that held 0 becomes an
    // explicit size.
    m_setting.size = m_size->value();
    m_setting.bold = m_weight->currentIndex() == 1;
}

void BoardFontDialog::Convert()
{
    switch (m_setting.source) {
    case BoardFontSource::BuiltIn:
        m_font = BuiltInBoardFont();
        break;
    case BoardFontSource::Installed:
        // Uses the spin box, which ShowSetting filled with the computed size when the setting
        // holds 0.
        m_font = ConvertToBoardFont(
            FontChoice::Installed(m_setting.family, m_size->value(), m_setting.bold));
        break;
    case BoardFontSource::File:
        // Shows the last file read without reading it again; when that font is not ok, asks for a
        // file instead.
        m_font = m_fileFont;
        if (!m_font.ok) m_font.message = "Open a glyph font file.";
        break;
    }
    ShowFont();
}

void BoardFontDialog::ShowFont()
{
    const bool installed = m_setting.source == BoardFontSource::Installed;
    // Family, size and weight matter only for an installed font.
    m_family->setEnabled(installed);
    m_size->setEnabled(installed);
    m_weight->setEnabled(installed);
    m_glyphs->setPixmap(QPixmap::fromImage(GlyphSheet(m_font)));
    if (!m_font.ok) {
        m_cut->clear();
    } else if (m_font.cutGlyphs.empty()) {
        m_cut->setText(QString::fromStdString(m_font.name) +
                       ": all 95 glyphs fit the 32 x 23 cell.");
    } else {
        std::string text = CutGlyphsMessage(m_font.cutGlyphs);
        // The first character of CutGlyphsMessage is replaced with a capital T, so the text reads
        // as a sentence after the font name.
        text[0] = 'T';
        m_cut->setText(QString::fromStdString(m_font.name + ": " + text +
                                              ". A smaller size keeps them whole."));
    }
    m_message->setText(QString::fromStdString(m_font.message));
    // OK and Save As are enabled only for a font that was made.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(m_font.ok);
    m_save->setEnabled(m_font.ok);
}

void BoardFontDialog::OpenFile()
{
    FileDialogRequest request;
    request.open = true;
    request.title = "Open Glyph Font";
    request.defaultExt = kGlyphFontExtension;
    request.filters = {{"Glyph Fonts (*.qgf)", "*.qgf"}};
    const std::optional<std::string> path = m_prompts.AskFile(request);
    if (!path) return;
    const GlyphFontRead read = LoadGlyphFontFile(*path);
    // An unreadable file leaves the dialog as it was, including the earlier file font.
    if (!read.ok) {
        m_prompts.MessageBox(read.message);
        return;
    }
    // Starting from a fresh BoardFont drops any cut glyphs or message left from the earlier file
    // font.
    m_fileFont = BoardFont{};
    m_fileFont.ok = true;
    m_fileFont.name = read.font.name.empty() ? *path : read.font.name;
    m_fileFont.glyphs = read.font.glyphs;
    m_setting.file = *path;
    m_setting.source = BoardFontSource::File;
    // Checks File and shows the new name with the handlers muted, then converts once.
    ShowSetting();
    Convert();
}

void BoardFontDialog::SaveFile()
{
    if (!m_font.ok) return;
    FileDialogRequest request;
    request.open = false;
    request.title = "Save Glyph Font";
    request.defaultExt = kGlyphFontExtension;
    // Saves whatever is shown, so an installed font's conversion can be kept as a glyph font file
    // and opened later.
    request.initialName = m_font.name + "." + kGlyphFontExtension;
    request.filters = {{"Glyph Fonts (*.qgf)", "*.qgf"}};
    const std::optional<std::string> path = m_prompts.AskFile(request);
    if (!path) return;
    const std::string error = SaveGlyphFontFile(*path, {m_font.name, m_font.glyphs});
    // An empty error means the file was written.
    if (!error.empty()) m_prompts.MessageBox("The glyph font could not be saved: " + error);
}
