#pragma once
// "Font..." of Text mode: the font and the setting of the lines of the text being placed, with
// a sample of it in one bit at the panel's scale, as the canvas will show it. The built-in
// glyph font is the first family and the default.
//
// Use: construct with the format to start from and the text typed, exec(); after OK,
// Chosen() holds the format. Cancel and Esc give nothing. formatChanged follows every change
// while the dialog is open, for the canvas's preview.
#include "window/text/TextFormatWidget.h"

#include <QDialog>

#include <optional>
#include <string>

class QDialogButtonBox;
class QLabel;

// The sample's field: the panel's width and a few lines.
constexpr int kSampleWidth = 320;
constexpr int kSampleHeight = 100;

class TextFontDialog : public QDialog
{
    Q_OBJECT
public:
    // text is what the sample shows (UTF-8, '\n' between lines); an empty text shows a
    // sample of letters and digits.
    TextFontDialog(const TextFormat& format, const std::string& text, QWidget* parent = nullptr);

    TextFormat Format() const { return m_block->Format(); }
    // After OK, the format; nothing after Cancel or while still open.
    std::optional<TextFormat> Chosen() const;

    TextFormatWidget* Block() const { return m_block; }
    QLabel* SampleView() const { return m_sample; }
    QLabel* MessageText() const { return m_message; }
    QDialogButtonBox* Buttons() const { return m_buttons; }

    void accept() override;

signals:
    void formatChanged(const TextFormat& format);

private:
    void ShowSample();

    std::string m_text;
    bool m_accepted = false;
    TextFormatWidget* m_block = nullptr;
    QLabel* m_sample = nullptr;
    QLabel* m_message = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
