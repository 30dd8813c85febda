#pragma once
// "Import Picture": a picture and its one-bit result side by side at the panel's scale, with
// the fitting, the dithering, the threshold, brightness, contrast and inversion, and below
// them the size, sharpening, serpentine scanning and linear light; the result follows every
// change at once, also while a slider moves. "Reset" brings every choice back to its default
// (and says so, so that the remembered choices follow). OK hands back the one-bit picture
// shown and the choices; Cancel hands back nothing.
#include <QDialog>

#include <optional>
#include <utility>

#include "picture/MonoPicture.h"
#include "picture/PictureImport.h"
#include "picture/PictureOptions.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

// What OK gives.
struct ImportedPicture
{
    MonoPicture picture; // in the panel's bit layout, at most 320 x 240
    PictureOptions options;
};

class ImportPictureDialog : public QDialog
{
    Q_OBJECT
public:
    // picture must have been read (picture.Ok()); options are the choices to start with.
    ImportPictureDialog(PictureImport picture, const PictureOptions& options,
                        QWidget* parent = nullptr);

    // The choices and the one-bit picture as they show now.
    const PictureOptions& Options() const { return m_options; }
    const MonoPicture& Result() const { return m_result; }
    // After OK, the picture and the choices; nothing after Cancel or while still open.
    std::optional<ImportedPicture> Chosen() const;
    // The picture as it was opened (its file's name and bytes).
    PictureImport& Picture() { return m_picture; }

    // The controls, for the window that wires the dialog and for tests.
    QComboBox* FitBox() const { return m_fit; }
    QComboBox* DitherBox() const { return m_dither; }
    QSlider* ThresholdSlider() const { return m_threshold; }
    QSlider* BrightnessSlider() const { return m_brightness; }
    QSlider* ContrastSlider() const { return m_contrast; }
    QCheckBox* InvertBox() const { return m_invert; }
    QComboBox* SizeBox() const { return m_size; }
    QSpinBox* WidthBox() const { return m_width; }
    QSpinBox* HeightBox() const { return m_height; }
    QSpinBox* PercentBox() const { return m_percent; }
    QSlider* SharpenSlider() const { return m_sharpen; }
    QCheckBox* SerpentineBox() const { return m_serpentine; }
    QCheckBox* LinearBox() const { return m_linear; }
    QPushButton* ResetButton() const { return m_reset; }
    QLabel* OriginalView() const { return m_original; }
    QLabel* ResultView() const { return m_resultView; }
    QDialogButtonBox* Buttons() const { return m_buttons; }

signals:
    // "Reset" was pressed: every choice is back at its default.
    void optionsReset();

private:
    struct Row
    {
        QSlider* slider;
        QSpinBox* spin;
    };
    Row AddSliderRow(class QFormLayout* form, const QString& label, const char* name, int min,
                     int max);
    void AddSizeRow(class QFormLayout* form);
    // Puts options into the controls without a change being taken for each.
    void ShowOptions(const PictureOptions& options);
    void ResetOptions();
    void ReadControls();
    void ShowFit();
    void ShowResult();

    PictureImport m_picture;
    PictureOptions m_options;
    MonoPicture m_result;
    std::optional<std::pair<FitMode, PictureSize>> m_shownFit;
    bool m_showing = false; // ShowOptions is filling the controls

    QLabel* m_original = nullptr;
    QLabel* m_resultView = nullptr;
    class QGroupBox* m_resultBox = nullptr;
    QComboBox* m_fit = nullptr;
    QComboBox* m_dither = nullptr;
    QSlider* m_threshold = nullptr;
    QSpinBox* m_thresholdValue = nullptr;
    QSlider* m_brightness = nullptr;
    QSlider* m_contrast = nullptr;
    QCheckBox* m_invert = nullptr;
    QComboBox* m_size = nullptr;
    QSpinBox* m_width = nullptr;
    QSpinBox* m_height = nullptr;
    QSpinBox* m_percent = nullptr;
    QSlider* m_sharpen = nullptr;
    QSpinBox* m_sharpenValue = nullptr;
    QCheckBox* m_serpentine = nullptr;
    QCheckBox* m_linear = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QPushButton* m_reset = nullptr;
};
