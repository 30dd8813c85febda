#pragma once
// "Board Font...": the font "Write Font to Target" sends. The built-in font (the default), an
// installed family at a size and weight converted into the board's 95 glyph records, or a
// glyph font saved before. All 95 glyphs show as the board stores them, with the ones the
// 32 x 23 cell cuts marked and named, so that a size can be chosen before anything is sent.
// The choice is kept in the settings (section "BoardFont") and comes back the next time.
//
// Use: construct, exec(); after OK, Chosen() holds the glyphs to send (Glyphs() always holds
// those shown). Cancel and Esc keep the settings as they were.
#include "board/BoardExchanges.h"
#include "text/BoardFont.h"

#include <QDialog>

#include <optional>
#include <string>

class Prompts;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class SettingsStore;

constexpr const char* kBoardFontSection = "BoardFont";

// Where the board's font comes from.
enum class BoardFontSource
{
    BuiltIn,
    Installed,
    File,
};

// The choice as the settings keep it: "Source" (builtin, installed, file), "Family", "Size",
// "Weight" (regular, bold) and "File".
struct BoardFontSetting
{
    BoardFontSource source = BoardFontSource::BuiltIn;
    std::string family = kFallbackFamily;
    int size = 0; // 0: the size whose capitals are 16 rows
    bool bold = false;
    std::string file;
    friend bool operator==(const BoardFontSetting&, const BoardFontSetting&) = default;
};

BoardFontSetting LoadBoardFontSetting(const SettingsStore& settings);
bool SaveBoardFontSetting(SettingsStore& settings, const BoardFontSetting& setting);

// The font a choice stands for, as "Write Font to Target" sends it: the built-in font, the
// installed family converted at its size (or the size whose capitals are 16 rows), or the
// glyph font file read; not ok, with the message why, when it cannot be made.
BoardFont BoardFontOfSetting(const BoardFontSetting& setting);

class BoardFontDialog : public QDialog
{
    Q_OBJECT
public:
    // Starts with the choice kept in settings; prompts asks for glyph font files and shows
    // why one cannot be read.
    BoardFontDialog(SettingsStore& settings, Prompts& prompts, QWidget* parent = nullptr);

    // The font shown now: its glyphs, name, the glyphs cut and any message.
    const BoardFont& Font() const { return m_font; }
    const FontGlyphs& Glyphs() const { return m_font.glyphs; }
    const BoardFontSetting& Setting() const { return m_setting; }
    // After OK, the glyphs to send; nothing after Cancel or while still open.
    std::optional<FontGlyphs> Chosen() const;

    // The controls, for the window that wires the dialog and for tests.
    QRadioButton* BuiltInButton() const { return m_builtIn; }
    QRadioButton* InstalledButton() const { return m_installed; }
    QRadioButton* FileButton() const { return m_fromFile; }
    QComboBox* FamilyBox() const { return m_family; }
    QSpinBox* SizeBox() const { return m_size; }
    QComboBox* WeightBox() const { return m_weight; }
    QPushButton* OpenButton() const { return m_open; }
    QPushButton* SaveButton() const { return m_save; }
    QLabel* GlyphView() const { return m_glyphs; }
    QLabel* CutText() const { return m_cut; }
    QLabel* MessageText() const { return m_message; }
    QDialogButtonBox* Buttons() const { return m_buttons; }

    void accept() override;

private:
    void ShowSetting();
    void ReadControls();
    void Convert();
    void ShowFont();
    void OpenFile();
    void SaveFile();

    SettingsStore& m_settings;
    Prompts& m_prompts;
    BoardFontSetting m_setting;
    BoardFont m_font;
    BoardFont m_fileFont; // the glyph font file last read
    bool m_accepted = false;
    bool m_showing = false;

    QRadioButton* m_builtIn = nullptr;
    QRadioButton* m_installed = nullptr;
    QRadioButton* m_fromFile = nullptr;
    QComboBox* m_family = nullptr;
    QSpinBox* m_size = nullptr;
    QComboBox* m_weight = nullptr;
    QLabel* m_fileName = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_glyphs = nullptr;
    QLabel* m_cut = nullptr;
    QLabel* m_message = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
