/*
 * Keeps one FontChoice in step with a row of controls: a family box, a size box, bold and italic,
 * plus a note shown below them. Every user edit goes through one handler, which reads the controls
 * into m_choice (ReadControls), updates which controls are enabled and the note (ShowState), then
 * emits choiceChanged. SetChoice writes the controls with m_showing raised, so the handler ignores
 * the signals that writing causes. In the family box, index 0 is always the built-in entry; a
 * match at a later index is an installed family, and any other text is kept as typed.
 */
#include "window/text/FontChoiceWidget.h"

#include "text/FontLookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

FontChoiceWidget::FontChoiceWidget(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    // Typed or picked: a family name completes as it is typed.
    m_family = new QComboBox(this);
    m_family->setEditable(true);
    // NoInsert keeps a typed family that is not installed out of the list, so the list holds only
    // the database's families.
    m_family->setInsertPolicy(QComboBox::NoInsert);
    // Index 0 is the built-in entry, which is why lookups below accept only an index above 0 as an
    // installed family.
    m_family->addItem(kBuiltInFontEntry);
    m_family->addItems(QFontDatabase::families());
    m_family->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_family->setMinimumContentsLength(16);
    m_size = new QSpinBox(this);
    m_size->setRange(kMinFontPixels, kMaxFontPixels);
    m_size->setSuffix(" px");
    // SetChoice leaves the size box alone for the built-in font, so this is the size shown on a
    // first switch to an installed family.
    m_size->setValue(kFirstInstalledPixels);
    m_bold = new QCheckBox("&Bold", this);
    m_italic = new QCheckBox("&Italic", this);
    row->addWidget(m_family, 1);
    row->addWidget(m_size);
    row->addWidget(m_bold);
    row->addWidget(m_italic);
    layout->addLayout(row);
    m_note = new QLabel(this);
    m_note->setObjectName("note");
    m_note->setWordWrap(true);
    layout->addWidget(m_note);
    // This runs before the handlers are connected, so it shows the default choice and emits
    // nothing.
    ShowState();

    const auto changed = [this] {
        // Signals caused by SetChoice or by teardown in the destructor are dropped here.
        if (m_showing) return;
        ReadControls();
        ShowState();
        emit choiceChanged(m_choice);
    };
    connect(m_family, &QComboBox::currentTextChanged, this, changed);
    connect(m_size, &QSpinBox::valueChanged, this, changed);
    connect(m_bold, &QCheckBox::toggled, this, changed);
    connect(m_italic, &QCheckBox::toggled, this, changed);
}

// The family box, deleted after this, tells of its text going: nothing is taken from it then.
FontChoiceWidget::~FontChoiceWidget()
{
    m_showing = true;
}

void FontChoiceWidget::SetChoice(const FontChoice& font)
{
    m_showing = true;
    m_choice = font;
    if (font.IsBuiltIn()) {
        m_family->setCurrentIndex(0);
    } else {
        const int index =
            m_family->findText(QString::fromStdString(font.family), Qt::MatchFixedString);
        // A case-insensitive match selects the listed entry, so "arial" shows the database's
        // spelling.
        if (index > 0)
            m_family->setCurrentIndex(index);
        else
            m_family->setEditText(QString::fromStdString(font.family));
        m_size->setValue(font.pixelSize);
    }
    m_bold->setChecked(font.bold);
    m_italic->setChecked(font.italic);
    // A size out of range comes back within it, as the box shows it.
    if (!font.IsBuiltIn()) m_choice.pixelSize = m_size->value();
    m_showing = false;
    ShowState();
}

void FontChoiceWidget::ReadControls()
{
    // Trimming makes " Arial " read as "Arial", and a box holding only spaces means the built-in
    // font.
    const QString typed = m_family->currentText().trimmed();
    if (typed.isEmpty() || typed.compare(kBuiltInFontEntry, Qt::CaseInsensitive) == 0) {
        // Size and styles are dropped: the built-in choice takes nothing from the other controls.
        m_choice = FontChoice::BuiltIn();
        return;
    }
    // A family typed in another case is the installed one's name.
    const int index = m_family->findText(typed, Qt::MatchFixedString);
    const QString family = index > 0 ? m_family->itemText(index) : typed;
    m_choice = FontChoice::Installed(family.toStdString(), m_size->value(), m_bold->isChecked(),
                                     m_italic->isChecked());
}

void FontChoiceWidget::ShowState()
{
    // The disabled controls keep their values, so switching back to an installed family restores
    // them.
    const bool installed = !m_choice.IsBuiltIn();
    m_size->setEnabled(installed);
    m_bold->setEnabled(installed);
    m_italic->setEnabled(installed);
    const bool missing = installed && !IsFamilyInstalled(m_choice.family);
    QString note;
    if (missing) {
        // The appended full stop keeps note non-empty, so note[0] exists even when the message is
        // empty.
        note = QString::fromStdString(FallbackMessage(m_choice.family)) + ".";
        note[0] = note[0].toUpper();
    }
    m_note->setText(note);
    // The note is hidden for the built-in font and for installed families, so it takes no room
    // then.
    m_note->setVisible(missing);
}
