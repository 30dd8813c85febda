/*
 * Draws a button from pictures: AutoLoad reads up to four pixmaps and sets the button's size, and
 * paintEvent picks one by state, or paints a bevelled square from the palette when there is no up
 * picture. The checked state changes only through SetChosen, since nextCheckState does nothing.
 */
#include "platform/ui/BitmapButton.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

BitmapButton::BitmapButton(QWidget* parent) : QAbstractButton(parent)
{
    // Strong focus lets both Tab and a click give the button focus, so the focus picture or frame
    // can show.
    setFocusPolicy(Qt::StrongFocus);
}

bool BitmapButton::AutoLoad(const QString& directory, const QString& baseName,
                            QSize placeholderSize)
{
    // A picture may be kept as PNG or as a plain one-bit PBM.
    const auto load = [&](const char* suffix) {
        const QString stem = directory + '/' + baseName + QLatin1String(suffix);
        QPixmap picture(stem + ".png");
        // The PBM is tried only when no PNG loads.
        if (picture.isNull()) picture = QPixmap(stem + ".pbm");
        return picture;
    };
    m_up = load("U");
    m_down = load("D");
    m_focus = load("F");
    m_disabled = load("X");
    m_size = m_up.isNull() ? placeholderSize : m_up.size();
    // updateGeometry makes layouts ask sizeHint again; update repaints with the new pictures.
    resize(m_size);
    updateGeometry();
    update();
    return !m_up.isNull();
}

QSize BitmapButton::sizeHint() const
{
    return m_size;
}

void BitmapButton::SetChosen(bool chosen)
{
    // setChecked has no effect on a button that is not checkable, so the flag is turned on first;
    // unchoosing leaves it checkable.
    if (chosen && !isCheckable()) setCheckable(true);
    setChecked(chosen);
}

void BitmapButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    if (HasPictures()) {
        const QPixmap* pic = &m_up;
        // Disabled outranks pressed or chosen, which outranks focused; each missing picture falls
        // back to the up one.
        if (!isEnabled() && !m_disabled.isNull())
            pic = &m_disabled;
        else if ((isDown() || isChecked()) && !m_down.isNull())
            pic = &m_down;
        else if (hasFocus() && !m_focus.isNull())
            pic = &m_focus;
        p.drawPixmap(0, 0, *pic);
        return;
    }
    // Plain raised square: light face, white top-left edge, dark bottom-right edge;
    // the edges swap while pressed.
    const QColor face = palette().color(QPalette::Button);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor shadow = palette().color(QPalette::Shadow);
    p.fillRect(r, face);
    const bool down = isDown() || isChecked();
    p.setPen(down ? shadow : light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(down ? light : shadow);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    if (!down) {
        p.setPen(dark);
        // The dark inner line along the bottom and right gives depth only while raised.
        p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // The 3-pixel inset keeps the focus frame inside the bevel.
        option.rect = r.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}
