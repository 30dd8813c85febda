#pragma once
// "Import Picture": a picture and its one-bit result side by side at the panel's scale, with
// the fitting, the dithering, the threshold, brightness, contrast and inversion; the result
// follows every change at once, also while a slider moves. OK hands back the one-bit
// picture shown and the choices; Cancel hands back nothing.
#include <QDialog>

#include <optional>

#include "picture/MonoPicture.h"
#include "picture/PictureImport.h"
#include "picture/PictureOptions.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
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

    // The controls, for the window that wires the dialog and for tests.
    QComboBox* FitBox() const { return m_fit; }
    QComboBox* DitherBox() const { return m_dither; }
    QSlider* ThresholdSlider() const { return m_threshold; }
    QSlider* BrightnessSlider() const { return m_brightness; }
    QSlider* ContrastSlider() const { return m_contrast; }
    QCheckBox* InvertBox() const { return m_invert; }
    QLabel* OriginalView() const { return m_original; }
    QLabel* ResultView() const { return m_resultView; }
    QDialogButtonBox* Buttons() const { return m_buttons; }

private:
    struct Row
    {
        QSlider* slider;
        QSpinBox* spin;
    };
    Row AddSliderRow(class QFormLayout* form, const QString& label, const char* name, int min,
                     int max, int value);
    void ReadControls();
    void ShowFit();
    void ShowResult();

    PictureImport m_picture;
    PictureOptions m_options;
    MonoPicture m_result;
    std::optional<FitMode> m_shownFit;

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
    QDialogButtonBox* m_buttons = nullptr;
};
