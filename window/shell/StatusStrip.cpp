/*
 * Builds a row of four sunken labels that cannot be selected: pointer position, chosen tool or
 * mode, link, and last command. Each Show method sets its label's text only when it differs from
 * the text already shown. The getters read those texts back, and the object names let each label
 * be looked up by name.
 */
#include "window/shell/StatusStrip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QLabel* Field(QHBoxLayout* row, int stretch, int minimumWidth)
{
    auto* label = new QLabel;
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(minimumWidth);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // A stretch of 0 keeps a field at its own width; the fields given stretch share the spare
    // width in the ratio of their stretch.
    row->addWidget(label, stretch);
    return label;
}

} // namespace

StatusStrip::StatusStrip(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(3);
    m_pointer = Field(row, 0, 90);
    m_choice = Field(row, 0, 140);
    // The pointer and choice fields keep their widths, while link and last command share any extra
    // width in the ratio 1:2.
    m_link = Field(row, 1, 100);
    m_lastCommand = Field(row, 2, 100);
    m_pointer->setObjectName("pointer");
    m_choice->setObjectName("choice");
    m_link->setObjectName("link");
    m_lastCommand->setObjectName("lastCommand");
}

void StatusStrip::ShowPointer(std::optional<Point> panelPixel)
{
    // An empty optional gives an empty string, which clears the field; Point{12, 5} gives "x 12, y
    // 5".
    const QString text =
        panelPixel ? QStringLiteral("x %1, y %2").arg(panelPixel->x).arg(panelPixel->y) : QString();
    if (m_pointer->text() != text) m_pointer->setText(text);
}

void StatusStrip::ShowChoice(const QString& text)
{
    if (m_choice->text() != text) m_choice->setText(text);
}

void StatusStrip::ShowLink(const QString& text)
{
    if (m_link->text() == text) return;
    m_link->setText(text);
    // The tooltip repeats the text, so the whole text can still be read when the field is too
    // narrow to show it.
    m_link->setToolTip(text);
}

void StatusStrip::ShowLastCommand(const QString& text)
{
    if (m_lastCommand->text() == text) return;
    m_lastCommand->setText(text);
    m_lastCommand->setToolTip(text);
}

QString StatusStrip::PointerText() const
{
    return m_pointer->text();
}

QString StatusStrip::ChoiceText() const
{
    return m_choice->text();
}

QString StatusStrip::LinkText() const
{
    return m_link->text();
}

QString StatusStrip::LastCommandText() const
{
    return m_lastCommand->text();
}
