#pragma once
// Turns a dialog table into Qt widgets: each control at its place converted from dialog
// units, in table order (which is also the Tab order), radio buttons gathered into their
// groups.
#include "platform/ui/DialogTemplate.h"

#include <QFont>
#include <QRect>
#include <map>
#include <vector>

class QButtonGroup;
class QWidget;

struct BuiltControl
{
    const ControlTemplate* control;
    QWidget* widget;
};

struct DialogControls
{
    std::vector<BuiltControl> controls;       // table order, labels included
    std::map<int, QWidget*> byId;             // controls with an id of their own
    std::map<int, QButtonGroup*> radioGroups; // by the id of the group's first button

    QWidget* Find(int id) const;
    QButtonGroup* RadioGroup(int firstId) const;
    // The group a radio button belongs to, or null.
    QButtonGroup* GroupOf(int radioId) const;
};

// The dialog font: a sans-serif face at the size the dialog units are measured in.
QFont DialogFont();

// A control's place in pixels.
QRect ControlRectPixels(const ControlTemplate& control);
// The dialog's client size in pixels.
QSize DialogSizePixels(const DialogTemplate& dialog);

// Creates the controls of the table as children of dialog, sets the dialog's font, caption
// and fixed client size. Control ids are kept in the widget property "controlId".
DialogControls BuildDialog(const DialogTemplate& dialog, QWidget* target);
