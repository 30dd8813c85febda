#pragma once
// A push button drawn from four pictures: up, down (pressed), focused and disabled. The
// pictures are found by a base name: base + "U", "D", "F", "X". Until they are there the
// button draws a plain raised square of the same size.
#include <QAbstractButton>
#include <QPixmap>

class BitmapButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit BitmapButton(QWidget* parent = nullptr);

    // Loads <directory>/<baseName>{U,D,F,X}.png (or .pbm) and sizes the button to the up
    // picture; a missing picture falls back to the up one. Without an up picture the button
    // keeps the plain look at placeholderSize. Returns whether the up picture was found.
    bool AutoLoad(const QString& directory, const QString& baseName, QSize placeholderSize);

    bool HasPictures() const { return !m_up.isNull(); }
    QSize sizeHint() const override;

    // A button that stands for a choice (a drawing tool) stays down while the choice holds.
    // Only the program changes this; a click never toggles it.
    void SetChosen(bool chosen);
    bool IsChosen() const { return isChecked(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    QPixmap m_up;
    QPixmap m_down;
    QPixmap m_focus;
    QPixmap m_disabled;
    QSize m_size{23, 23};
};
