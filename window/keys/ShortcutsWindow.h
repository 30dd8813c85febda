#pragma once
// "Keyboard Shortcuts": every key of the window in a window of its own, one row a command
// (its keys, what it does, where the focus must be), made from the window's key table.
#include "window/keys/WindowKeys.h"

#include <QDialog>

#include <span>

class QTableWidget;

class ShortcutsWindow : public QDialog
{
public:
    explicit ShortcutsWindow(QWidget* parent = nullptr,
                             std::span<const WindowKey> keys = WindowKeyTable());

    QTableWidget* Table() const { return m_table; }

private:
    QTableWidget* m_table;
};
