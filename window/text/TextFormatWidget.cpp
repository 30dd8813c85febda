/*
 * Combines a font row with alignment, line-spacing and wrap controls into one TextFormat. Format()
 * reads the controls each time it is called. m_told holds the last format set or emitted, and the
 * shared change handler emits formatChanged only when the format read differs from it. SetFormat
 * writes every control with m_showing raised, then records what the controls show as told.
 */
#include "window/text/TextFormatWidget.h"

#include "window/text/FontChoiceWidget.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

namespace {

// Item i of the alignment box is kAligns[i], labelled kAlignTexts[i]; the two arrays must keep the
// same order, and AlignIndex assumes three entries.
constexpr TextAlign kAligns[] = {TextAlign::Left, TextAlign::Centre, TextAlign::Right};
constexpr const char* kAlignTexts[] = {"Left", "Centre", "Right"};

int AlignIndex(TextAlign align)
{
    for (int i = 0; i < 3; ++i)
        if (kAligns[i] == align) return i;
    // An alignment not in the table is shown as Left.
    return 0;
}

} // namespace

TextFormatWidget::TextFormatWidget(QWidget* parent) : QWidget(parent)
{
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    m_font = new FontChoiceWidget(this);
    form->addRow("&Font:", m_font);
    m_align = new QComboBox(this);
    for (const char* text : kAlignTexts) m_align->addItem(text);
    form->addRow("&Alignment:", m_align);
    m_spacing = new QSpinBox(this);
    m_spacing->setRange(kMinLineSpacing, kMaxLineSpacing);
    m_spacing->setSingleStep(10);
    m_spacing->setSuffix(" %");
    // The spacing box starts at TextOptions' default line spacing.
    m_spacing->setValue(TextOptions{}.lineSpacing);
    form->addRow("Line &spacing:", m_spacing);
    m_wrap = new QSpinBox(this);
    m_wrap->setRange(0, kMaxWrapWidth);
    m_wrap->setSingleStep(10);
    m_wrap->setSuffix(" px");
    // 0 breaks lines only where the text does.
    m_wrap->setSpecialValueText("No wrap");
    form->addRow("&Wrap at:", m_wrap);

    // A spin box tells its value again when Enter is pressed in it: only changes are told.
    const auto changed = [this] {
        // Comparing the whole format drops repeats, such as a spin box re-sending its value or a
        // font-row signal that leaves the format unchanged.
        if (m_showing || Format() == m_told) return;
        m_told = Format();
        emit formatChanged(m_told);
    };
    connect(m_font, &FontChoiceWidget::choiceChanged, this, changed);
    connect(m_align, &QComboBox::currentIndexChanged, this, changed);
    connect(m_spacing, &QSpinBox::valueChanged, this, changed);
    connect(m_wrap, &QSpinBox::valueChanged, this, changed);
}

// The controls, deleted after this, may tell of changes on their way out: none is taken.
TextFormatWidget::~TextFormatWidget()
{
    m_showing = true;
}

void TextFormatWidget::SetFormat(const TextFormat& format)
{
    m_showing = true;
    // SetChoice emits nothing, but the align, spacing and wrap setters below still fire
    // valueChanged, which m_showing suppresses.
    m_font->SetChoice(format.font);
    m_align->setCurrentIndex(AlignIndex(format.options.align));
    m_spacing->setValue(format.options.lineSpacing);
    m_wrap->setValue(format.options.wrapWidth);
    // m_told is read back rather than copied, because the spin boxes clamp: a spacing above
    // kMaxLineSpacing becomes kMaxLineSpacing, and m_told then matches the controls.
    m_told = Format();
    m_showing = false;
}

TextFormat TextFormatWidget::Format() const
{
    TextFormat format;
    format.font = m_font->Choice();
    // An index of -1, with no item current, reads as Left rather than indexing out of the array.
    format.options.align = kAligns[std::max(0, m_align->currentIndex())];
    format.options.lineSpacing = m_spacing->value();
    format.options.wrapWidth = m_wrap->value();
    return format;
}
