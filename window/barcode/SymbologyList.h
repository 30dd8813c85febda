#pragma once
// The symbologies as a list for a combo box: the three the placement has always drawn
// (PDF417, QR Code, Interleaved 2 of 5) first, then the ones libzint encodes, each by the name
// users read ("EAN-13", "Data Matrix", ...).
#include "barcode/symbols/Symbology.h"

#include <QAbstractListModel>

class QComboBox;

class SymbologyListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // The role that holds a row's symbology, as an int of the enum.
    static constexpr int kSymbologyRole = Qt::UserRole;

    explicit SymbologyListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static Symbology SymbologyAt(int row);
    static int RowOf(Symbology symbology);
};

// Gives box the list (owned by the box), with symbology chosen.
void ShowSymbologies(QComboBox* box, Symbology symbology = Symbology::Pdf417);
// The symbology chosen in a box that ShowSymbologies filled.
Symbology ChosenSymbology(const QComboBox* box);
