/*
 * Builds the Items window's rows: one for each item, with its kind, its typed content and, when it
 * can be measured, its MeasureItem report; and one for each variable, with the indexes of the
 * items that use it. A template item is measured only when it parses and every variable has a
 * sample, and it is measured with the filled text in place of its field.
 */
#include "window/items/ItemRows.h"

#include "platform/text/Coords.h"
#include "screen/Overloaded.h"
#include "screen/Variables.h"

#include <algorithm>
#include <variant>

namespace {

std::string ContentOf(const ScreenItem& item)
{
    // Texts and symbols give their template field, pictures their file name, and figures and
    // bitmaps nothing.
    if (const std::string* field = TemplateField(item)) return *field;
    if (const auto* picture = std::get_if<PictureItem>(&item.kind))
        return picture->source.HasValue() ? picture->source->fileName : std::string();
    return {};
}

} // namespace

std::string ItemRow::Note() const
{
    std::vector<std::string> notes;
    // Notes keep a fixed order: the template fault, then missing values, then drawing notes,
    // joined with "; ".
    if (!templateError.empty()) notes.push_back(templateError);
    if (!missing.empty()) {
        std::string text = "no value for";
        for (std::size_t i = 0; i < missing.size(); ++i)
            text += (i ? ", {" : " {") + missing[i] + "}";
        notes.push_back(text);
    }
    if (measured) {
        // An item that was not drawn gets only its error, because fit, placement and the report's
        // own note apply only to a drawn item.
        if (!report.Drawn()) {
            notes.push_back("not drawn: " + report.error);
        } else {
            if (report.fit == PanelFit::Cut) notes.push_back("cut by the panel's edge");
            if (report.fit == PanelFit::Off) notes.push_back("off the panel");
            // The measured position differs from the given one when the measure moved the item
            // onto the panel.
            if (report.placed != at)
                notes.push_back("placed at " + FormatCoords(report.placed) +
                                " to stay on the panel");
            if (!report.note.empty()) notes.push_back(report.note);
        }
    }
    std::string joined;
    for (const std::string& note : notes) joined += (joined.empty() ? "" : "; ") + note;
    return joined;
}

ItemRow ItemRowOf(const ScreenItem& item, const SampleValues& samples)
{
    ItemRow row;
    row.kind = ItemKindName(item);
    row.isTemplate = item.isTemplate;
    row.content = ContentOf(item);
    row.at = item.at;

    // Non-template items, and templates without a field, are measured as they stand.
    const std::string* field = item.isTemplate ? TemplateField(item) : nullptr;
    if (!field) {
        row.measured = true;
        row.report = MeasureItem(item);
        return row;
    }
    std::vector<TemplatePart> parts;
    std::string error;
    if (!ParseTemplate(*field, parts, error)) {
        row.templateError = error;
        return row;
    }
    // Each name is recorded once, in first-use order; "{a}{b}{a}" with no samples gives a, b.
    for (const TemplatePart& part : parts)
        if (part.variable && !samples.contains(part.text) &&
            std::find(row.missing.begin(), row.missing.end(), part.text) == row.missing.end())
            row.missing.push_back(part.text);
    if (!row.missing.empty()) return row;
    row.measured = true;
    row.report = MeasureItem(WithTemplateField(item, FillTemplate(*field, samples)));
    return row;
}

std::vector<ItemRow> ItemRowsOf(const Screen& screen, const SampleValues& samples)
{
    std::vector<ItemRow> rows;
    rows.reserve(screen.items.size());
    for (const ItemRef& item : screen.items)
        rows.push_back(item ? ItemRowOf(*item, samples) : ItemRow{});
    return rows;
}

std::vector<VariableRow> VariableRowsOf(const Screen& screen)
{
    std::vector<VariableRow> rows;
    for (const VariableUse& use : VariablesOf(screen)) {
        auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const VariableRow& r) { return r.name == use.name; });
        // A linear search finds the row, which keeps names in order of first appearance.
        if (row == rows.end()) row = rows.insert(rows.end(), VariableRow{use.name, {}});
        row->items.push_back(use.item);
    }
    return rows;
}

std::string UsedByText(const Screen& screen, const VariableRow& row)
{
    std::string text;
    for (std::size_t index : row.items) {
        // Indexes past the end or pointing at null items are skipped, so a stale row names fewer
        // items.
        if (index >= screen.items.size() || !screen.items[index]) continue;
        if (!text.empty()) text += ", ";
        text += ItemName(index, ItemKindName(*screen.items[index]));
    }
    return text;
}
