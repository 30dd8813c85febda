#pragma once
// How a text is set, in one block: its font (FontChoiceWidget), the alignment of its lines,
// the spacing between them and the width they wrap at. For Text mode's "Font..." dialog and
// for a text item's editor alike.
#include "text/FontChoice.h"
#include "text/TextOptions.h"

#include <QWidget>

class FontChoiceWidget;
class QComboBox;
class QSpinBox;

// A text's font and the setting of its lines.
struct TextFormat
{
    FontChoice font;
    TextOptions options;

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

class TextFormatWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TextFormatWidget(QWidget* parent = nullptr);
    ~TextFormatWidget() override;

    void SetFormat(const TextFormat& format);
    // The format as the controls show it; options that were given out of range come back
    // within it.
    TextFormat Format() const;

    FontChoiceWidget* FontRow() const { return m_font; }
    QComboBox* AlignBox() const { return m_align; }
    QSpinBox* SpacingBox() const { return m_spacing; }
    QSpinBox* WrapBox() const { return m_wrap; }

signals:
    // Every change the user makes, as it is made (not for SetFormat).
    void formatChanged(const TextFormat& format);

private:
    bool m_showing = false;
    TextFormat m_told; // the format last set or told
    FontChoiceWidget* m_font = nullptr;
    QComboBox* m_align = nullptr;
    QSpinBox* m_spacing = nullptr;
    QSpinBox* m_wrap = nullptr;
};
