#pragma once
// The strip below the dialog's controls: where the pointer is over the canvas (or the zoom
// view) in panel pixels, the drawing tool or placement mode chosen, the link the window talks
// to, and the result of the last board command with its time.
#include "platform/raster/RasterGeometry.h"

#include <QWidget>

#include <optional>

class QLabel;

class StatusStrip : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 22;

    explicit StatusStrip(QWidget* parent);

    // Nothing: the pointer is not over the canvas.
    void ShowPointer(std::optional<Point> panelPixel);
    void ShowChoice(const QString& text);
    void ShowLink(const QString& text);
    void ShowLastCommand(const QString& text);

    QString PointerText() const;
    QString ChoiceText() const;
    QString LinkText() const;
    QString LastCommandText() const;

private:
    QLabel* m_pointer;
    QLabel* m_choice;
    QLabel* m_link;
    QLabel* m_lastCommand;
};
