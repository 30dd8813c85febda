/*
 * Converts between an item's kind and the symbol choice the editor edits, and judges whether an
 * item can be taken. SymbolOfItem and KindWithSymbol work in opposite directions around the
 * options dialog. SampleData fills a template's data for judging. ItemProblem runs the template
 * check first, then the symbol or text check, and returns the first problem it meets.
 */
#include "window/edit/ItemEdits.h"

#include "barcode/symbols/DataRules.h"
#include "barcode/symbols/OptionLimits.h"
#include "screen/ItemSymbols.h"
#include "screen/Overloaded.h"
#include "screen/Variables.h"
#include "text/TextLayout.h"

#include <algorithm>
#include <vector>

std::optional<SymbolChoice> SymbolOfItem(const ScreenItem& item)
{
    // The window's own kinds carry only their data, so each gets a description built from its
    // symbology and data alone, with a default-constructed font; every non-symbol kind falls to
    // the last case.
    return std::visit(
        Overloaded{
            [](const SymbolItem& y) -> std::optional<SymbolChoice> {
                return SymbolChoice{y.spec, y.textFont};
            },
            [](const Pdf417Item& p) -> std::optional<SymbolChoice> {
                return SymbolChoice{MakeSymbolDescription(Symbology::Pdf417, p.data), {}};
            },
            [](const QrItem& q) -> std::optional<SymbolChoice> {
                return SymbolChoice{MakeSymbolDescription(Symbology::QrCode, q.data), {}};
            },
            [](const ItfItem& i) -> std::optional<SymbolChoice> {
                return SymbolChoice{MakeSymbolDescription(Symbology::Itf, i.digits), {}};
            },
            [](const auto&) -> std::optional<SymbolChoice> { return std::nullopt; },
        },
        item.kind);
}

ItemKind KindWithSymbol(const ItemKind& kind, const SymbolChoice& choice)
{
    const SymbolDescription& spec = choice.spec;
    // A kind stays its own only when it was not already a SymbolItem, its options equal the
    // defaults and its font is built in. For example, a QrItem whose options change becomes a
    // SymbolItem, and a SymbolItem stays one even when its options return to the defaults.
    const bool own = !std::holds_alternative<SymbolItem>(kind) &&
                     spec.options == DefaultOptions(spec.symbology) && choice.textFont.IsBuiltIn();
    if (own) {
        if (std::holds_alternative<Pdf417Item>(kind)) return Pdf417Item{spec.data, {}};
        if (std::holds_alternative<QrItem>(kind)) return QrItem{spec.data, {}};
        if (std::holds_alternative<ItfItem>(kind)) return ItfItem{spec.data, {}};
    }
    SymbolItem symbol;
    symbol.spec = spec;
    symbol.textFont = choice.textFont;
    return symbol;
}

std::optional<std::string> SampleData(const std::string& data, const SampleValues& samples)
{
    std::vector<TemplatePart> parts;
    std::string error;
    // A malformed template gives nothing here, the same as missing values; ItemProblem reports the
    // malformed case through TemplateProblem before it gets this far.
    if (!ParseTemplate(data, parts, error)) return std::nullopt;
    std::vector<std::string> missing;
    std::string filled = FillTemplate(data, samples, &missing);
    // One unfilled variable, e.g. {lot} when only serial has a value, leaves the data unjudged.
    if (!missing.empty()) return std::nullopt;
    return filled;
}

namespace {

std::string TemplateProblem(const ScreenItem& item)
{
    const std::string* field = TemplateField(item);
    // Only template items that have a template field are checked here; every other item passes.
    if (!item.isTemplate || !field) return {};
    std::vector<TemplatePart> parts;
    std::string error;
    if (ParseTemplate(*field, parts, error)) return {};
    return std::string("the ") + TemplateFieldName(item) + ": " + error;
}

std::string SymbolProblem(const ScreenItem& item, const SymbolChoice& choice,
                          const SampleValues& samples)
{
    SymbolDescription spec = choice.spec;
    if (item.isTemplate) {
        const std::optional<std::string> filled = SampleData(spec.data, samples);
        if (!filled) {
            // Judged once filled; the options are judged now.
            return CheckOptions(spec);
        }
        spec.data = *filled;
    }
    const DataVerdict verdict = JudgeData(spec);
    // The order is data, then options, then a full encode, and the encode runs only when both
    // earlier checks pass.
    if (verdict.state != DataState::Complete) return verdict.message;
    const std::string options = CheckOptions(spec);
    if (!options.empty()) return options;
    // What only drawing finds: the text under the bars in a font too large for them.
    const SymbolResult result = EncodeSymbol(spec, LineRendererFor(choice.textFont));
    return result.Ok() ? std::string() : result.message;
}

} // namespace

std::string ItemProblem(const ScreenItem& item, const SampleValues& samples)
{
    std::string problem = TemplateProblem(item);
    if (!problem.empty()) return problem;
    // A symbol's verdict is final; only texts go on to layout.
    if (const auto symbol = SymbolOfItem(item)) return SymbolProblem(item, *symbol, samples);
    if (const auto* text = std::get_if<TextItem>(&item.kind)) {
        const LaidOutText laid = LayOutText(text->text, text->font, text->options);
        if (!laid.drawable) return laid.message;
    }
    return {};
}

std::string VariablesText(const std::string& text, const SampleValues& samples)
{
    std::vector<TemplatePart> parts;
    std::string error;
    if (!ParseTemplate(text, parts, error)) return error;
    std::vector<std::string> seen;
    std::string shown;
    for (const TemplatePart& part : parts) {
        // Literal parts and repeated names are skipped, so "{a}-{b}-{a}" lists a and b once each.
        if (!part.variable || std::find(seen.begin(), seen.end(), part.text) != seen.end())
            continue;
        seen.push_back(part.text);
        if (!shown.empty()) shown += ", ";
        shown += "{" + part.text + "}";
        const auto value = samples.find(part.text);
        // With samples {serial: 4711}, "{serial}{lot}" gives "{serial} = 4711, {lot} (no value)".
        shown += value == samples.end() ? " (no value)" : " = " + value->second;
    }
    return shown.empty() ? "none" : shown;
}
