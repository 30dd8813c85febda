/*
 * Turns the fixed list kAllSymbologies into a flat list model that a combo box can show. Each row
 * shows a symbology's name, gives a tooltip for the symbologies that take GS1 data, and returns
 * the enum as an int under kSymbologyRole. The free helpers fill a box and read its choice back by
 * row number, so a row's index is always the symbology's position in kAllSymbologies.
 */
#include "window/barcode/SymbologyList.h"

#include <QComboBox>

SymbologyListModel::SymbologyListModel(QObject* parent) : QAbstractListModel(parent) {}

int SymbologyListModel::rowCount(const QModelIndex& parent) const
{
    // A list has no children, so any valid parent gets zero rows.
    return parent.isValid() ? 0 : static_cast<int>(kAllSymbologies.size());
}

QVariant SymbologyListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    const Symbology symbology = SymbologyAt(index.row());
    switch (role) {
    case Qt::DisplayRole: {
        const std::string_view name = SymbologyName(symbology);
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    case Qt::ToolTipRole:
        if (TakesGs1Data(symbology))
            return QStringLiteral("GS1 data with each application identifier in brackets, "
                                  "for example [01]09501101530003[17]250101");
        return {};
    case kSymbologyRole:
        return static_cast<int>(symbology);
    default:
        return {};
    }
}

Symbology SymbologyListModel::SymbologyAt(int row)
{
    // An out-of-range row, such as -1 from a box with nothing chosen, gives the first symbology
    // instead of an error.
    if (row < 0 || row >= static_cast<int>(kAllSymbologies.size())) return kAllSymbologies[0];
    return kAllSymbologies[static_cast<std::size_t>(row)];
}

int SymbologyListModel::RowOf(Symbology symbology)
{
    for (std::size_t i = 0; i < kAllSymbologies.size(); ++i)
        if (kAllSymbologies[i] == symbology) return static_cast<int>(i);
    // A symbology missing from the list selects row 0.
    return 0;
}

void ShowSymbologies(QComboBox* box, Symbology symbology)
{
    box->setModel(new SymbologyListModel(box));
    box->setCurrentIndex(SymbologyListModel::RowOf(symbology));
}

Symbology ChosenSymbology(const QComboBox* box)
{
    return SymbologyListModel::SymbologyAt(box->currentIndex());
}
