/*
 * Shows the shared board log in a six-column table, with copy, save, clear and hide. The window
 * listens to the log only while shown. Each log change schedules a single deferred Refresh, which
 * reloads the model and keeps the view at the bottom if it was there. The model reads lines from
 * the log on demand and caches one formatted row. Hiding or destroying the window removes the
 * listener, so the log never calls into a hidden or deleted window.
 */
#include "window/board/BoardLogWindow.h"

#include "board/BoardLog.h"
#include "platform/files/AtomicSave.h"
#include "platform/ui/Prompts.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

class BoardLogModel : public QAbstractTableModel
{
public:
    explicit BoardLogModel(const BoardLog& log, QObject* parent)
        : QAbstractTableModel(parent), m_log(log)
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The count comes from the last Reload, so lines logged since then stay out of view until
        // the next Reload.
        return parent.isValid() ? 0 : static_cast<int>(m_rows);
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : 6;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Checked against the live size too, because the log can shrink through Clear before the
        // view reloads.
        if (role != Qt::DisplayRole || !index.isValid() ||
            static_cast<std::size_t>(index.row()) >= m_log.Size())
            return {};
        // A row's six cells are drawn one after the other: format the row once.
        if (m_cachedRow != index.row()) {
            m_cached = m_log.Line(static_cast<std::size_t>(index.row()));
            m_cachedRow = index.row();
        }
        // This order must match the header names and the column widths set by the window.
        const std::string* columns[] = {&m_cached.time,     &m_cached.command,  &m_cached.sent,
                                        &m_cached.received, &m_cached.duration, &m_cached.status};
        return QString::fromStdString(*columns[index.column()]);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
        static const char* const names[] = {"Time",     "Command",  "Sent",
                                            "Received", "Duration", "Status"};
        return QString::fromLatin1(names[section]);
    }

    // Takes in what the log holds now.
    void Reload()
    {
        beginResetModel();
        m_rows = m_log.Size();
        // A cached row may hold a line that was since cleared, so each reload drops it.
        m_cachedRow = -1;
        endResetModel();
    }

private:
    const BoardLog& m_log;
    std::size_t m_rows = 0;
    // Mutable, because data() is const but fills the cache.
    mutable int m_cachedRow = -1;
    mutable BoardLogLine m_cached;
};

BoardLogWindow::BoardLogWindow(BoardLog& log, Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Window), m_log(log), m_prompts(prompts),
      m_model(new BoardLogModel(log, this)), m_table(new QTableView(this))
{
    setWindowTitle(QStringLiteral("Board Log"));
    resize(940, 360);

    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    // Word wrap is off, so rows get a fixed height of one text line plus 4 pixels.
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setWordWrap(false);
    // Widths for the first five columns only; Status stretches to fill the rest.
    const int widths[] = {96, 110, 310, 220, 70};
    for (int c = 0; c < 5; ++c) m_table->setColumnWidth(c, widths[c]);

    auto* copy = new QPushButton(QStringLiteral("&Copy"), this);
    auto* save = new QPushButton(QStringLiteral("&Save As..."), this);
    auto* clear = new QPushButton(QStringLiteral("C&lear"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    copy->setToolTip(QStringLiteral("Copy the selected rows, or all of them, as text"));
    save->setToolTip(QStringLiteral("Save the whole log as a text file"));
    connect(copy, &QPushButton::clicked, this, [this] { CopyToClipboard(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveAs(); });
    connect(clear, &QPushButton::clicked, this, [this] { ClearLog(); });
    // Close only hides, so the window and its table can be shown again.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(save);
    buttons->addWidget(clear);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
}

BoardLogWindow::~BoardLogWindow()
{
    // Removes the log's callback so the log cannot call a deleted window.
    Listen(false);
}

QString BoardLogWindow::CopiedText() const
{
    // The set sorts and drops duplicate rows, so copied lines follow the table's order whatever
    // order they were selected in.
    std::set<int> rows;
    if (const QItemSelectionModel* selection = m_table->selectionModel())
        for (const QModelIndex& index : selection->selectedRows()) rows.insert(index.row());
    if (rows.empty()) return QString::fromStdString(m_log.Text());
    std::string text;
    for (int row : rows)
        if (static_cast<std::size_t>(row) < m_log.Size())
            text += m_log.Line(static_cast<std::size_t>(row)).Joined() + '\n';
    return QString::fromStdString(text);
}

void BoardLogWindow::CopyToClipboard()
{
    QApplication::clipboard()->setText(CopiedText());
}

void BoardLogWindow::SaveAs()
{
    FileDialogRequest request;
    request.open = false;
    request.title = "Save Board Log";
    request.defaultExt = "txt";
    request.initialName = "board-log.txt";
    request.filters = {{"Text Files (*.txt)", "*.txt"}, {"All Files (*.*)", "*.*"}};
    const std::optional<std::string> path = m_prompts.AskFile(request);
    if (!path) return;
    const std::string text = m_log.Text();
    const SaveResult saved = SaveFileAtomically(
        *path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (!saved.ok) m_prompts.MessageBox("Could not save the board log: " + saved.error);
}

void BoardLogWindow::ClearLog()
{
    m_log.Clear();
    Refresh();
}

void BoardLogWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window that was hidden missed changes, so it catches up with a Refresh as soon as it
    // listens.
    Listen(true);
    Refresh();
}

void BoardLogWindow::hideEvent(QHideEvent* event)
{
    // A hidden window stops listening and does no refresh work.
    Listen(false);
    QDialog::hideEvent(event);
}

void BoardLogWindow::Listen(bool listen)
{
    if (listen)
        m_log.SetChanged([this] { ScheduleRefresh(); });
    else
        m_log.SetChanged({});
}

void BoardLogWindow::ScheduleRefresh()
{
    // Coalesces changes: a burst of log lines within one pass of the event loop gives one Reload
    // through a zero-delay timer.
    if (m_refreshPending) return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] { Refresh(); });
}

void BoardLogWindow::Refresh()
{
    m_refreshPending = false;
    QScrollBar* bar = m_table->verticalScrollBar();
    // Measured before Reload, because the model reset changes the scroll maximum.
    const bool atEnd = bar->value() == bar->maximum();
    m_model->Reload();
    // Following the newest step, unless the user scrolled back to read.
    if (atEnd) m_table->scrollToBottom();
}
