/*
 * Builds Qt widgets from a DialogTemplate: MakeControl creates one widget for each control kind,
 * and BuildDialog sets window flags, caption, font and a fixed size on the target, then places
 * every control in table order, converting dialog units to pixels. Radio buttons are gathered into
 * QButtonGroups run by run. The returned DialogControls finds widgets by id and groups by the id
 * of their first button, and its BuiltControl entries point into the template's control span,
 * which must outlive them.
 */
#include "platform/ui/DialogBuilder.h"

#include "platform/ui/BitmapButton.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "res/AppIcon.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kIconPixels = 32;

QWidget* MakeControl(const ControlTemplate& c, QWidget* parent)
{
    const QString text = QString::fromUtf8(c.text);
    switch (c.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(text, parent);
        // Default makes Enter press this button.
        if (c.kind == ControlKind::DefPushButton) button->setDefault(true);
        return button;
    }
    case ControlKind::BitmapButton: {
        auto* button = new BitmapButton(parent);
        button->setText(text); // names the pictures; not drawn
        return button;
    }
    case ControlKind::Edit: {
        auto* edit = new EditBox(parent);
        if (c.style & CS_READONLY) {
            edit->setReadOnly(true);
            // Read-only boxes show on the window's face colour, as status lines.
            QPalette palette = edit->palette();
            // Base, the colour behind the text, takes the window's face colour.
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            edit->setPalette(palette);
        }
        return edit;
    }
    case ControlKind::Text: {
        auto* label = new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Heights are in dialog units, where 8 is one line of the dialog font, so taller statics
        // wrap.
        label->setWordWrap(c.h > 8); // a static of more than one line wraps its text
        return label;
    }
    case ControlKind::Icon: {
        auto* label = new QLabel(parent);
        label->setPixmap(LoadAppIcon().pixmap(kIconPixels, kIconPixels));
        return label;
    }
    case ControlKind::AutoRadio:
        return new QRadioButton(text, parent);
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::UpDown:
        return new SpinButtonCtrl((c.style & CS_HORZ) ? SpinButtonCtrl::Arrows::Horizontal
                                                      : SpinButtonCtrl::Arrows::Vertical,
                                  parent);
    case ControlKind::ComboBox:
        return new QComboBox(parent);
    }
    // Reached only for a kind value outside the enumerators; an empty widget keeps the caller's
    // loop working.
    return new QWidget(parent);
}

Qt::WindowFlags WindowFlagsFor(unsigned style)
{
    // CustomizeWindowHint turns off the default decorations, so only the hints added below appear.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (style & DS_CAPTION) flags |= Qt::WindowTitleHint;
    if (style & DS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & DS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

} // namespace

QWidget* DialogControls::Find(int id) const
{
    const auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

QButtonGroup* DialogControls::RadioGroup(int firstId) const
{
    const auto it = radioGroups.find(firstId);
    return it == radioGroups.end() ? nullptr : it->second;
}

QButtonGroup* DialogControls::GroupOf(int radioId) const
{
    QWidget* w = Find(radioId);
    auto* radio = qobject_cast<QRadioButton*>(w);
    return radio ? radio->group() : nullptr;
}

QFont DialogFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // The dialog units assume a font about 6 pixels wide on average and 13 high. This face
    // at 10 pixels, semi-condensed, keeps every caption inside its control.
    font.setPixelSize(10);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

QRect ControlRectPixels(const ControlTemplate& c)
{
    // With integer division, x 10 and y 10 become 15 and 16 pixels (10*6/4 = 15, 10*13/8 = 16).
    return QRect(DialogUnitsToPixelsX(c.x), DialogUnitsToPixelsY(c.y), DialogUnitsToPixelsX(c.w),
                 DialogUnitsToPixelsY(c.h));
}

QSize DialogSizePixels(const DialogTemplate& d)
{
    return QSize(DialogUnitsToPixelsX(d.width), DialogUnitsToPixelsY(d.height));
}

DialogControls BuildDialog(const DialogTemplate& dialog, QWidget* target)
{
    target->setWindowFlags(WindowFlagsFor(dialog.style));
    target->setWindowTitle(QString::fromUtf8(dialog.caption));
    target->setFont(DialogFont());
    // A fixed size keeps the window from being resized, because every control sits at an absolute
    // position.
    target->setFixedSize(DialogSizePixels(dialog));

    DialogControls built;
    QButtonGroup* group = nullptr;
    int groupFirstId = 0;
    for (const ControlTemplate& c : dialog.controls) {
        QWidget* w = MakeControl(c, target);
        w->setProperty("controlId", c.id);
        if (c.kind == ControlKind::Icon) {
            // An icon ignores the template's size and takes the 32 by 32 pixels of its picture.
            w->setGeometry(DialogUnitsToPixelsX(c.x), DialogUnitsToPixelsY(c.y), kIconPixels,
                           kIconPixels);
        } else {
            w->setGeometry(ControlRectPixels(c));
        }
        // Radios 101 (with the group style), 102 and 103, then a label, then radio 201 give groups
        // keyed 101 and 201, since the label clears group.
        if (c.kind == ControlKind::AutoRadio) {
            // A radio with the group style, or one after a control that is not a radio,
            // starts a group; the rest of the run joins it.
            if (!group || (c.style & CS_GROUP)) {
                group = new QButtonGroup(target);
                groupFirstId = c.id;
                built.radioGroups[groupFirstId] = group;
            } else {
                // Only the group's first button is a Tab stop; arrows move within the group.
                w->setFocusPolicy(Qt::ClickFocus);
            }
            // The control id also serves as the button's id within the QButtonGroup.
            group->addButton(static_cast<QRadioButton*>(w), c.id);
        } else {
            group = nullptr;
        }
        // A control that is not a Tab stop can still take the focus by a click, but widgets that
        // never take focus, such as labels, keep NoFocus; radios follow the group rule above
        // instead.
        if (!(c.style & CS_TABSTOP) && c.kind != ControlKind::AutoRadio)
            w->setFocusPolicy(w->focusPolicy() == Qt::NoFocus ? Qt::NoFocus : Qt::ClickFocus);
        if (c.style & CS_HIDDEN) w->hide();
        built.controls.push_back({&c, w});
        // Id -1 marks controls without an id of their own; when ids repeat, the first control
        // wins, as in FindControlTemplate.
        if (c.id != -1 && !built.byId.count(c.id)) built.byId[c.id] = w;
    }
    return built;
}

const ControlTemplate* FindControlTemplate(const DialogTemplate& dialog, int id)
{
    // Linear scan in table order.
    for (const ControlTemplate& c : dialog.controls)
        if (c.id == id) return &c;
    return nullptr;
}
