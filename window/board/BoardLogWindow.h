#pragma once
// The board log's window: one row a step, newest at the bottom, with Copy (the selected
// rows, or all of them), Save As (a text file) and Clear. Rows are formatted only as they are
// drawn, and only while the window is shown does the log tell it about new steps: a closed
// log window costs the link nothing but the recording.
#include <QDialog>

class BoardLog;
class Prompts;
class QTableView;
class BoardLogModel;

class BoardLogWindow : public QDialog
{
public:
    BoardLogWindow(BoardLog& log, Prompts& prompts, QWidget* parent);
    ~BoardLogWindow() override;

    // The rows as copied: the selected ones, or every one when none is selected.
    QString CopiedText() const;
    void CopyToClipboard();
    void SaveAs();
    void ClearLog();
    QTableView* Table() const { return m_table; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Listen(bool listen);
    void ScheduleRefresh();
    void Refresh();

    BoardLog& m_log;
    Prompts& m_prompts;
    BoardLogModel* m_model;
    QTableView* m_table;
    bool m_refreshPending = false;
};
