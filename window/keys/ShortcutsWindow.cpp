/*
 * Lists a key table in a read-only table, one row per entry, with the keys, the action and the
 * focus place where they act. It then sizes the dialog to fit the columns.
 */
#include "window/keys/ShortcutsWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ShortcutsWindow::ShortcutsWindow(QWidget* parent, std::span<const WindowKey> keys)
    : QDialog(parent, Qt::Window), m_table(new QTableWidget(static_cast<int>(keys.size()), 3, this))
{
    setWindowTitle(QStringLiteral("Keyboard Shortcuts"));

    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Keys"), QStringLiteral("What it does"), QStringLiteral("Where")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < static_cast<int>(keys.size()); ++row) {
        const WindowKey& key = keys[static_cast<std::size_t>(row)];
        m_table->setItem(row, 0, new QTableWidgetItem(KeysText(key)));
        m_table->setItem(row, 1, new QTableWidgetItem(QString::fromUtf8(key.does)));
        m_table->setItem(row, 2, new QTableWidgetItem(PlaceText(key.place)));
    }
    m_table->resizeColumnsToContents();
    // Each row is six pixels taller than one line of the dialog's font.
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    // Close only hides the dialog, so it is not destroyed.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addLayout(buttons);

    // Wide enough for every row without scrolling sideways.
    int width = 0;
    for (int c = 0; c < m_table->columnCount(); ++c) width += m_table->columnWidth(c);
    // The 60 pixels leave room beyond the columns' sum for the frame and margins; the height stays
    // fixed at 520.
    resize(width + 60, 520);
}
