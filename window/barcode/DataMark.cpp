/*
 * Turns a symbology's verdict on typed data into a mark and keeps a line edit dressed in it. Each
 * text change, new symbol or activity change runs Remark, which judges the box's text and hands
 * the mark to Show. Show colours the box, swaps its tooltip and fills the check-digit label. It
 * saves the box's own palette and tooltip when a mark first appears and puts them back once the
 * mark goes.
 */
#include "window/barcode/DataMark.h"

#include "barcode/symbols/DataRules.h"

#include <QLabel>
#include <QLineEdit>

DataMark MarkData(const SymbolDescription& spec)
{
    const DataVerdict verdict = JudgeData(spec);
    return {verdict.state, verdict.message, CheckDigitsText(verdict.added)};
}

std::string CheckDigitsText(std::string_view added)
{
    if (added.empty()) return {};
    return (added.size() == 1 ? "check digit " : "check digits ") + std::string(added);
}

// With no parent given, the marker is parented to the box and so is deleted with it. It marks the
// box's text at once.
DataMarker::DataMarker(QLineEdit* box, QLabel* checkDigits, QObject* parent)
    : QObject(parent ? parent : box), m_box(box), m_checkDigits(checkDigits)
{
    connect(box, &QLineEdit::textChanged, this, &DataMarker::Remark);
    Remark();
}

void DataMarker::SetSymbol(const SymbolDescription& spec)
{
    m_spec = spec;
    Remark();
}

void DataMarker::SetActive(bool active)
{
    // An unchanged state returns early, so repeated calls neither re-mark nor emit.
    if (active == m_active) return;
    m_active = active;
    Remark();
}

void DataMarker::Remark()
{
    if (!m_box) return;
    if (!m_active) {
        // markChanged is emitted only when the default mark replaces a different one.
        const bool changed = !(m_mark == DataMark{});
        m_mark = {};
        Show();
        if (changed) emit markChanged(m_mark);
        return;
    }
    m_spec.data = m_box->text().toStdString();
    const DataMark mark = MarkData(m_spec);
    const bool changed = !(mark == m_mark);
    m_mark = mark;
    Show();
    if (changed) emit markChanged(m_mark);
}

void DataMarker::Show()
{
    const bool typed = m_active && !m_box->text().isEmpty();
    const bool marked = typed && m_mark.state != DataState::Complete;
    if (marked && !m_marked) {
        // Saved only when going from unmarked to marked, so a mark's own look never overwrites the
        // box's.
        m_ownTip = m_box->toolTip();
        m_ownPalette = m_box->palette();
    }
    QPalette palette = m_ownPalette;
    const QColor ground = !marked                                 ? QColor()
                          : m_mark.state == DataState::Incomplete ? kIncompleteGround
                                                                  : kWrongGround;
    if (ground.isValid()) {
        palette.setColor(QPalette::Base, ground);
        m_box->setPalette(palette);
        m_box->setToolTip(QString::fromStdString(m_mark.message));
    } else if (m_marked) {
        // Back to the box's own ground and tooltip.
        m_box->setPalette(m_ownPalette);
        m_box->setToolTip(m_ownTip);
    }
    m_marked = marked;
    if (m_checkDigits)
        m_checkDigits->setText(typed ? QString::fromStdString(m_mark.checkDigits) : QString());
}
