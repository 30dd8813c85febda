#pragma once
// A font chosen in one row: the family ("Built-in font" first, then every family Qt's font
// database knows), the size in pixels, bold and italic. The built-in glyph font has one size
// and no styles, so those controls are off while it is chosen. A family typed that is not
// installed is kept (a design may name a font of another machine) and the note under the row
// says which family draws instead.
#include "text/FontChoice.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

// The family entry that stands for the built-in glyph font.
constexpr const char* kBuiltInFontEntry = "Built-in font";
// The size an installed family starts at when the built-in font was chosen before.
constexpr int kFirstInstalledPixels = 24;

class FontChoiceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FontChoiceWidget(QWidget* parent = nullptr);
    ~FontChoiceWidget() override;

    void SetChoice(const FontChoice& font);
    const FontChoice& Choice() const { return m_choice; }

    // The controls, for the dialogs that hold the row and for tests.
    QComboBox* FamilyBox() const { return m_family; }
    QSpinBox* SizeBox() const { return m_size; }
    QCheckBox* BoldBox() const { return m_bold; }
    QCheckBox* ItalicBox() const { return m_italic; }
    QLabel* NoteText() const { return m_note; }

signals:
    // Every change the user makes, as it is made (not for SetChoice).
    void choiceChanged(const FontChoice& font);

private:
    void ReadControls();
    void ShowState();

    FontChoice m_choice;
    bool m_showing = false;
    QComboBox* m_family = nullptr;
    QSpinBox* m_size = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QLabel* m_note = nullptr;
};
