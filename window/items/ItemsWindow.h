#pragma once
// The Items window: the screen's items in the order they are drawn, one row each with its
// kind, its text or data as typed, its box on the panel (x, y, width, height in panel pixels)
// and a mark when the panel's edge cuts it; below them the variables the screen's templates
// use, each with a sample value the user types in place for the preview (a name without one
// says so).
//
// It is given values (the screen, the sample values) and says what the user did through its
// signals: it never reaches into the main window.
#include "screen/Screen.h"
#include "window/items/ItemRows.h"

#include <QDialog>

#include <vector>

class QLabel;
class QTableWidget;
class SampleValueDelegate;

class ItemsWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ItemsWindow(QWidget* parent = nullptr);

    // Shows screen's items and variables. The row selected stays selected while there is one
    // of its number; no signal is sent.
    void SetScreen(const Screen& screen);
    // Takes these sample values in place of the ones held (an empty one is no value); no
    // signal is sent.
    void SetSamples(const SampleValues& samples);
    // Every sample value held, those of names no item uses now included, so that a value
    // typed is not lost when its item goes and comes back.
    const SampleValues& Samples() const { return m_samples; }

    // The item of the row selected; -1 for none.
    int SelectedItem() const;

    QTableWidget* ItemsTable() const { return m_items; }
    QTableWidget* VariablesTable() const { return m_variables; }
    // "No value yet: {lot}, {serial}", hidden when every name has a value.
    QLabel* MissingLabel() const { return m_missingLabel; }

public slots:
    // Selects the item's row (none for -1 or a number without a row); no signal is sent.
    void SelectItem(int index);

signals:
    // The user selected the row of this item.
    void itemSelected(int index);
    // The user changed a sample value (key by key as it is typed); all of them.
    void samplesChanged(const SampleValues& samples);

private:
    void ShowItemRows();
    void ShowItemRow(int row, const ItemRow& item);
    void ShowVariables();
    void ShowSampleValues();
    void SampleEdited(int row);
    void RestoreSample(int row, const QString& value);
    void UserSelectedRow();

    Screen m_screen;
    SampleValues m_samples;
    std::vector<VariableRow> m_variableRows;
    QTableWidget* m_items;
    QTableWidget* m_variables;
    QLabel* m_missingLabel;
    SampleValueDelegate* m_sampleDelegate;
    bool m_quiet = false; // filling the tables: what changes is not the user's doing
};
