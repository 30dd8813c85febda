/*
 * Shows a screen's items and the variables its templates use in two tables, and keeps the sample
 * values typed for those variables. SetScreen and SetSamples fill the tables from the values they
 * are given. The user's row choice and typed samples leave only through the itemSelected and
 * samplesChanged signals. Every fill made in code runs under a Quietly guard on m_quiet, so the
 * selection and itemChanged handlers ignore it and no signal echoes a fill back.
 * SampleValueDelegate edits the sample cells and commits on every key, so each value reaches the
 * owner while it is typed, and Esc restores the value the edit began with.
 */
#include "window/items/ItemsWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// Column order of the items table. kItemColumns is the column count, and the header labels and the
// width list follow this order.
enum ItemColumn
{
    kNumber,
    kKind,
    kContent,
    kX,
    kY,
    kWidth,
    kHeight,
    kNote,
    kItemColumns
};

// Column order of the variables table; kVariableColumns is its count.
enum VariableColumn
{
    kName,
    kSample,
    kUsedBy,
    kVariableColumns
};

// Shown in an empty sample cell in place of its empty text.
const char* const kNoValue = "no value";

// While the window fills its tables, what changes in them is not the user's doing.
class Quietly
{
public:
    // Keeps the flag's earlier value and puts it back on destruction, so nested guards leave the
    // flag set until the outermost one ends.
    explicit Quietly(bool& quiet) : m_quiet(quiet), m_was(std::exchange(quiet, true)) {}
    ~Quietly() { m_quiet = m_was; }
    Quietly(const Quietly&) = delete;
    Quietly& operator=(const Quietly&) = delete;

private:
    bool& m_quiet;
    bool m_was;
};

// A text or data in one line of a cell: line breaks and other control characters shown by
// their pictures, so that a row stays one row and nothing typed is hidden.
QString ShownText(const std::string& text)
{
    // Each UTF-16 unit is replaced in place, so the length does not change. A tab (0x09), for
    // example, becomes 0x2409, its symbol in the Control Pictures block.
    QString shown = QString::fromUtf8(text);
    for (QChar& c : shown) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            c = QChar(0x21B5); // a return arrow
        else if (u < 0x20)
            c = QChar(0x2400 + u);
        else if (u == 0x7F)
            c = QChar(0x2421);
    }
    return shown;
}

QTableWidgetItem* ReadOnly(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Without the editable flag a cell cannot be edited, whatever edit triggers its table has.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidgetItem* Number(int value)
{
    QTableWidgetItem* item = ReadOnly(QString::number(value));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// A sample value's cell: what was typed, or "no value" (in grey italics) when nothing was;
// editing it starts from what was typed.
class SampleItem : public QTableWidgetItem
{
public:
    explicit SampleItem(const QString& value) : QTableWidgetItem(value) {}

    // Reads the text stored in the base class, which the data override below would hide behind the
    // placeholder when it is empty.
    QString Value() const { return QTableWidgetItem::data(Qt::EditRole).toString(); }

    QVariant data(int role) const override
    {
        // For an empty value only the display text, font and colour change. The edit role still
        // returns the empty text, so an editor opens empty.
        const bool none = Value().isEmpty();
        if (none && role == Qt::DisplayRole) return QString::fromLatin1(kNoValue);
        if (none && role == Qt::FontRole) {
            // With no table the default font is used, and the placeholder colour is then left to
            // the base class.
            QFont font = tableWidget() ? tableWidget()->font() : QFont();
            font.setItalic(true);
            return font;
        }
        if (none && role == Qt::ForegroundRole && tableWidget())
            return tableWidget()->palette().brush(QPalette::PlaceholderText);
        return QTableWidgetItem::data(role);
    }
};

} // namespace

// Edits a sample value in place and hands it on with every key, so that the preview follows
// the typing; Esc puts back the value the edit began with.
class SampleValueDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        // The row is kept on the editor so that the closeEditor handler can restore that row's
        // sample once the edit ends.
        edit->setProperty("row", index.row());
        auto* self = const_cast<SampleValueDelegate*>(this);
        // Emitting commitData on each edited key makes the view call setModelData at once, which
        // sets the cell and reaches SampleEdited through itemChanged. A setText made in code does
        // not emit textEdited.
        connect(edit, &QLineEdit::textEdited, self, [self, edit] { emit self->commitData(edit); });
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* edit = static_cast<QLineEdit*>(editor);
        const QString value = index.data(Qt::EditRole).toString();
        // Recorded only on the first call, when the edit begins; the later calls made while typing
        // must not overwrite it.
        if (!edit->property("original").isValid()) edit->setProperty("original", value);
        // Each key typed comes back here as the value changes: setting the same text again
        // would move the cursor to the end under the user's hands.
        if (edit->text() != value) edit->setText(value);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }
};

// Both tables, the label and the delegate are children of the dialog, so they are deleted with it.
ItemsWindow::ItemsWindow(QWidget* parent)
    : QDialog(parent, Qt::Window), m_items(new QTableWidget(0, kItemColumns, this)),
      m_variables(new QTableWidget(0, kVariableColumns, this)), m_missingLabel(new QLabel(this)),
      m_sampleDelegate(new SampleValueDelegate(this))
{
    setWindowTitle(QStringLiteral("Items"));
    resize(760, 480);

    m_items->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Kind"),
                                        QStringLiteral("Text or data"), QStringLiteral("X"),
                                        QStringLiteral("Y"), QStringLiteral("Width"),
                                        QStringLiteral("Height"), QStringLiteral("Note")});
    m_items->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_items->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_items->setSelectionMode(QAbstractItemView::SingleSelection);
    m_items->setWordWrap(false);
    m_items->verticalHeader()->hide();
    m_items->horizontalHeader()->setStretchLastSection(true);
    const int itemWidths[] = {30, 110, 200, 44, 44, 50, 50};
    // Widths are set for every column before kNote; the note column stretches to the table's edge
    // instead.
    for (int c = 0; c < kNote; ++c) m_items->setColumnWidth(c, itemWidths[c]);
    connect(m_items, &QTableWidget::itemSelectionChanged, this, [this] { UserSelectedRow(); });

    m_variables->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Sample value"), QStringLiteral("Used by")});
    // AnyKeyPressed lets a key typed on a sample cell start the edit with that key.
    m_variables->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_variables->setSelectionMode(QAbstractItemView::SingleSelection);
    m_variables->setWordWrap(false);
    m_variables->verticalHeader()->hide();
    m_variables->horizontalHeader()->setStretchLastSection(true);
    m_variables->setColumnWidth(kName, 140);
    m_variables->setColumnWidth(kSample, 220);
    m_variables->setItemDelegateForColumn(kSample, m_sampleDelegate);
    // The cursor stays on the sample values, so that typing on a row fills its value.
    connect(m_variables, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // A row of -1 means the table has no current cell, so nothing is moved.
        if (row >= 0 && column != kSample) m_variables->setCurrentCell(row, kSample);
    });
    connect(m_variables, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Only sample cells count as an edit, and only outside fills.
        if (!m_quiet && item->column() == kSample) SampleEdited(item->row());
    });
    connect(m_sampleDelegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
                // Esc ends the edit with RevertModelCache. The value was already committed key by
                // key, so the cell holds the typed text and has to be set back explicitly.
                if (hint == QAbstractItemDelegate::RevertModelCache)
                    RestoreSample(editor->property("row").toInt(),
                                  editor->property("original").toString());
            });

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    // Enter on a row must not close the window.
    close->setAutoDefault(false);
    // Close only hides the dialog, so the window and its samples stay for the next time it is
    // shown.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_missingLabel, 1);
    buttons->addWidget(close);

    auto* variablesTitle = new QLabel(QStringLiteral("Variables and their sample values"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_items, 3);
    layout->addWidget(variablesTitle);
    layout->addWidget(m_variables, 2);
    layout->addLayout(buttons);

    // Fills the variables side for the empty screen, so the label starts with the text for no
    // variables.
    ShowVariables();
}

void ItemsWindow::SetScreen(const Screen& screen)
{
    m_screen = screen;
    ShowItemRows();
    ShowVariables();
}

void ItemsWindow::SetSamples(const SampleValues& samples)
{
    m_samples = samples;
    // An empty value is no value, as an emptied cell is.
    std::erase_if(m_samples, [](const auto& sample) { return sample.second.empty(); });
    ShowSampleValues();
    // Item rows are shown again because the content of a template item depends on the sample
    // values.
    ShowItemRows();
}

int ItemsWindow::SelectedItem() const
{
    const QList<QTableWidgetItem*> selected = m_items->selectedItems();
    // Selection is single and by whole rows, so the row of any selected cell is the selected item.
    return selected.isEmpty() ? -1 : selected.front()->row();
}

void ItemsWindow::SelectItem(int index)
{
    // The guard keeps UserSelectedRow from emitting itemSelected for a selection made in code.
    const Quietly quietly(m_quiet);
    if (index >= 0 && index < m_items->rowCount()) {
        m_items->setCurrentCell(index, kKind,
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_items->scrollToItem(m_items->item(index, kKind));
    } else {
        m_items->clearSelection();
    }
}

void ItemsWindow::UserSelectedRow()
{
    if (m_quiet) return;
    const int row = SelectedItem();
    if (row >= 0) emit itemSelected(row);
}

void ItemsWindow::ShowItemRows()
{
    const Quietly quietly(m_quiet);
    // Read before the row count changes and selected again afterwards; a number past the new count
    // makes SelectItem clear the selection.
    const int selected = SelectedItem();
    m_items->setRowCount(static_cast<int>(m_screen.items.size()));
    const std::vector<ItemRow> rows = ItemRowsOf(m_screen, m_samples);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        ShowItemRow(row, rows[static_cast<std::size_t>(row)]);
    if (selected >= 0) SelectItem(selected);
}

void ItemsWindow::ShowItemRow(int row, const ItemRow& item)
{
    m_items->setItem(row, kNumber, Number(row + 1));
    m_items->setItem(row, kKind,
                     ReadOnly(QString::fromUtf8(item.kind) +
                              (item.isTemplate ? QStringLiteral(" (template)") : QString())));
    QTableWidgetItem* content = ReadOnly(ShownText(item.content));
    content->setToolTip(QString::fromUtf8(item.content));
    m_items->setItem(row, kContent, content);

    // Where it went and what it covers; the position it was given until it can be measured.
    const bool box = item.measured && item.report.Drawn();
    // A measured, drawn item whose box has left 10 and top 20 shows X 10 and Y 20, whatever
    // position it was given. A drawn item with an empty box shows its placed point, and an
    // unmeasured one shows its given position with blank width and height.
    Point at = item.at;
    if (box)
        at = item.report.box.IsEmpty() ? item.report.placed
                                       : Point{item.report.box.left, item.report.box.top};
    m_items->setItem(row, kX, Number(at.x));
    m_items->setItem(row, kY, Number(at.y));
    m_items->setItem(row, kWidth, box ? Number(item.report.box.Width()) : ReadOnly({}));
    m_items->setItem(row, kHeight, box ? Number(item.report.box.Height()) : ReadOnly({}));

    QTableWidgetItem* note = ReadOnly(QString::fromStdString(item.Note()));
    note->setToolTip(note->text());
    // The warning icon marks an item cut by the panel's edge, or one that was measured but not
    // drawn.
    const bool trouble = item.Cut() || (item.measured && !item.report.Drawn());
    if (trouble) note->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    m_items->setItem(row, kNote, note);
}

void ItemsWindow::ShowVariables()
{
    std::vector<VariableRow> rows = VariableRowsOf(m_screen);
    const auto sameNames = [&] {
        if (rows.size() != m_variableRows.size()) return false;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].name != m_variableRows[i].name) return false;
        return true;
    };
    const Quietly quietly(m_quiet);
    // When the names match row for row, the sample cells stay as they are, so an open editor
    // survives a new screen.
    if (sameNames()) {
        // The same names: a value being typed keeps its editor.
        for (std::size_t i = 0; i < rows.size(); ++i)
            m_variables->item(static_cast<int>(i), kUsedBy)
                ->setText(QString::fromStdString(UsedByText(m_screen, rows[i])));
    } else {
        // Otherwise every row is rebuilt, and each setItem replaces the cell that was there.
        m_variables->setRowCount(static_cast<int>(rows.size()));
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            const VariableRow& variable = rows[static_cast<std::size_t>(row)];
            m_variables->setItem(
                row, kName,
                ReadOnly(QStringLiteral("{%1}").arg(QString::fromStdString(variable.name))));
            const auto value = m_samples.find(variable.name);
            m_variables->setItem(row, kSample,
                                 new SampleItem(value == m_samples.end()
                                                    ? QString()
                                                    : QString::fromStdString(value->second)));
            m_variables->setItem(row, kUsedBy,
                                 ReadOnly(QString::fromStdString(UsedByText(m_screen, variable))));
        }
    }
    // Stored after the fill so that the next sameNames compares against what the table shows.
    m_variableRows = std::move(rows);
    ShowSampleValues();
}

void ItemsWindow::ShowSampleValues()
{
    const Quietly quietly(m_quiet);
    QStringList missing;
    for (int row = 0; row < static_cast<int>(m_variableRows.size()); ++row) {
        const std::string& name = m_variableRows[static_cast<std::size_t>(row)].name;
        const auto value = m_samples.find(name);
        const QString text =
            value == m_samples.end() ? QString() : QString::fromStdString(value->second);
        // ShowVariables gives every row of m_variableRows a SampleItem in this column, so the cast
        // holds.
        auto* sample = static_cast<SampleItem*>(m_variables->item(row, kSample));
        // Set only when the text differs, so a cell being edited is not rewritten with its own
        // value.
        if (sample->Value() != text) sample->setData(Qt::EditRole, text);
        if (text.isEmpty())
            missing.append(QStringLiteral("{%1}").arg(QString::fromStdString(name)));
    }
    // With variables lot and serial and only lot filled, the label reads "No value: {serial}".
    if (m_variableRows.empty())
        m_missingLabel->setText(QStringLiteral("The items use no variables."));
    else if (missing.isEmpty())
        m_missingLabel->setText(QStringLiteral("Every variable has a sample value."));
    else
        m_missingLabel->setText(QStringLiteral("No value: ") + missing.join(QStringLiteral(", ")));
}

void ItemsWindow::SampleEdited(int row)
{
    // A row from an editor left over from an older table is ignored.
    if (row < 0 || row >= static_cast<int>(m_variableRows.size())) return;
    const std::string& name = m_variableRows[static_cast<std::size_t>(row)].name;
    const std::string value =
        static_cast<SampleItem*>(m_variables->item(row, kSample))->Value().toStdString();
    // An emptied cell is a name without a value again.
    if (value.empty())
        m_samples.erase(name);
    else
        m_samples[name] = value;
    ShowSampleValues();
    {
        const Quietly quietly(m_quiet);
        // Only template items can change with a sample, so only their rows are shown again. The
        // guard keeps the replaced cells from raising a selection signal.
        for (std::size_t i = 0; i < m_screen.items.size(); ++i)
            if (m_screen.items[i] && m_screen.items[i]->isTemplate)
                ShowItemRow(static_cast<int>(i), ItemRowOf(*m_screen.items[i], m_samples));
    }
    // Sends the whole map, including values of names that no item uses now.
    emit samplesChanged(m_samples);
}

void ItemsWindow::RestoreSample(int row, const QString& value)
{
    // Checked against the table itself, since it may have been rebuilt while the editor was open.
    if (row < 0 || row >= m_variables->rowCount()) return;
    auto* sample = static_cast<SampleItem*>(m_variables->item(row, kSample));
    // Through itemChanged, as a typed value: the preview goes back with it.
    if (sample->Value() != value) sample->setData(Qt::EditRole, value);
}
