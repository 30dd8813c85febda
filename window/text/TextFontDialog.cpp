#include "window/text/TextFontDialog.h"

#include "text/TextLayout.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr const char* kSampleText = "Sample Text 123";

} // namespace

TextFontDialog::TextFontDialog(const TextFormat& format, const std::string& text, QWidget* parent)
    : QDialog(parent), m_text(text.empty() ? kSampleText : text)
{
    setWindowTitle("Text Font");
    auto* layout = new QVBoxLayout(this);
    m_block = new TextFormatWidget(this);
    m_block->SetFormat(format);
    layout->addWidget(m_block);
    m_sample = new QLabel(this);
    m_sample->setObjectName("sample");
    m_sample->setFixedSize(kSampleWidth, kSampleHeight);
    m_sample->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_sample);
    m_message = new QLabel(this);
    m_message->setObjectName("message");
    m_message->setWordWrap(true);
    layout->addWidget(m_message);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(m_buttons);
    ShowSample();

    connect(m_block, &TextFormatWidget::formatChanged, this, [this](const TextFormat& changed) {
        ShowSample();
        emit formatChanged(changed);
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &TextFontDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &TextFontDialog::reject);
}

std::optional<TextFormat> TextFontDialog::Chosen() const
{
    if (!m_accepted) return std::nullopt;
    return Format();
}

void TextFontDialog::accept()
{
    m_accepted = true;
    QDialog::accept();
}

// The text set as the canvas sets it, black on white at one screen pixel a panel pixel, its
// top-left corner at the field's; what does not fit the field is cut.
void TextFontDialog::ShowSample()
{
    const TextFormat format = Format();
    const LaidOutText laid = LayOutText(m_text, format.font, format.options);
    QImage image(kSampleWidth, kSampleHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (laid.drawable && !laid.ink.IsEmpty()) {
        for (int y = std::max(0, laid.ink.top); y < std::min(kSampleHeight, laid.ink.bottom); ++y)
            for (int x = std::max(0, laid.ink.left); x < std::min(kSampleWidth, laid.ink.right);
                 ++x)
                if (laid.InkAt(x, y)) image.setPixel(x, y, qRgb(0, 0, 0));
    }
    m_sample->setPixmap(QPixmap::fromImage(image));
    // The font row names a family that is missing; anything else that stops the text is said
    // here.
    m_message->setText(
        laid.drawable || laid.message.empty() ? QString() : QString::fromStdString(laid.message));
}
