/*
 * Splits a template's text into literal runs and {name} variables, fills them from a map of
 * values, and rebuilds a screen with its template items replaced by plain ones. ParseTemplate
 * underlies FillTemplate, VariablesOf and FillTemplates. HasVariable scans on its own, sharing
 * only NameAt's name rule. WithTemplateField builds each filled item from scratch, so no derived
 * cache of the template is carried over.
 */
#include "screen/Variables.h"

#include "screen/Overloaded.h"

#include <algorithm>

namespace {

// Letters here are ASCII only: a UTF-8 byte never starts or continues a name.
bool NameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool NameChar(char c)
{
    return NameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The length of the name of a variable that starts with the '{' at text[at], or 0 when no
// well-formed {name} starts there.
std::size_t NameAt(std::string_view text, std::size_t at)
{
    // end is the index just past the '{'. A '{' as the last byte, or followed by a digit, '-' or
    // '.', starts no name. Example: for "{a-1}" at 0, end runs from 1 to the '}' at 4, and the
    // result is 4 - 0 - 1 = 3, the name "a-1".
    std::size_t end = at + 1;
    if (end >= text.size() || !NameStart(text[end])) return 0;
    while (end < text.size() && NameChar(text[end])) ++end;
    // A name that runs to the end of the text, or stops at any byte other than '}' (as in "{a
    // b}"), is no variable.
    if (end >= text.size() || text[end] != '}') return 0;
    return end - at - 1;
}

void AddText(std::vector<TemplatePart>& parts, char c)
{
    // Consecutive literal bytes, escaped braces included, gather into one part. A new literal part
    // begins only after a variable or at the start.
    if (parts.empty() || parts.back().variable) parts.push_back({false, {}});
    parts.back().text += c;
}

} // namespace

bool ParseTemplate(std::string_view text, std::vector<TemplatePart>& parts, std::string& error)
{
    // Cleared first. On failure, parts keep what was parsed before the offending brace.
    parts.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '}') {
            // A doubled brace is checked before any name. "{{a}}" is the literal "{a}", but in
            // "{{a}" the closing '}' stands alone and fails at byte 4.
            if (i + 1 < text.size() && text[i + 1] == c) {
                AddText(parts, c);
                ++i;
                continue;
            }
            // A '}' never starts a name, so a single '}' is always an error here. The '}' that
            // closes a variable is skipped past below and never reaches this test.
            const std::size_t name = c == '{' ? NameAt(text, i) : 0;
            if (name == 0) {
                // Bytes are counted from 1 in the message.
                error = std::string(c == '{' ? "a '{' at byte " : "a '}' at byte ") +
                        std::to_string(i + 1) +
                        (c == '{' ? " opens no {name} (a name is a letter or _ followed by "
                                    "letters, digits, _, - or .; write {{ for a brace)"
                                  : " closes no {name} (write }} for a brace)");
                return false;
            }
            parts.push_back({true, std::string(text.substr(i + 1, name))});
            // Lands i on the closing '}', and the loop's ++i steps past it. For "{ab}" at 0: name
            // is 2, i becomes 3, then 4.
            i += name + 1;
            continue;
        }
        AddText(parts, c);
    }
    return true;
}

std::string FillTemplate(std::string_view text,
                         const std::map<std::string, std::string, std::less<>>& values,
                         std::vector<std::string>* missing)
{
    std::vector<TemplatePart> parts;
    std::string error;
    // The error is not read: the text is expected to parse.
    ParseTemplate(text, parts, error);
    std::string filled;
    for (const TemplatePart& part : parts) {
        if (!part.variable) {
            filled += part.text;
            continue;
        }
        // A variable without a value adds nothing to filled, so its place is left empty.
        const auto found = values.find(part.text);
        if (found != values.end())
            filled += found->second;
        else if (missing &&
                 std::find(missing->begin(), missing->end(), part.text) == missing->end())
            missing->push_back(part.text);
    }
    return filled;
}

bool HasVariable(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        // A doubled '{' is skipped as a pair, so "{{a}}" holds no variable. Stray '}' bytes are
        // not checked: "} {a}" reports true although it does not parse.
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        if (NameAt(text, i) > 0) return true;
    }
    return false;
}

std::string ItemName(std::size_t index, std::string_view kind)
{
    // Index counted from 1: index 1 with kind "qr" gives "item 2 (qr)".
    return "item " + std::to_string(index + 1) + " (" + std::string(kind) + ")";
}

std::string ItemFieldName(std::size_t index, std::string_view kind, std::string_view field)
{
    return ItemName(index, kind) + ", field \"" + std::string(field) + "\"";
}

const char* TemplateFieldName(const ScreenItem& item)
{
    // The same kinds as TemplateField, so a field name is given exactly when a field is.
    if (std::holds_alternative<TextItem>(item.kind)) return "text";
    if (std::holds_alternative<Pdf417Item>(item.kind) ||
        std::holds_alternative<QrItem>(item.kind) || std::holds_alternative<ItfItem>(item.kind) ||
        std::holds_alternative<SymbolItem>(item.kind))
        return "data";
    return nullptr;
}

const std::string* TemplateField(const ScreenItem& item)
{
    // Points into the item's own variant; valid only as long as the item is.
    return std::visit(Overloaded{
                          [](const TextItem& t) -> const std::string* { return &t.text; },
                          [](const Pdf417Item& p) -> const std::string* { return &p.data; },
                          [](const QrItem& q) -> const std::string* { return &q.data; },
                          [](const ItfItem& i) -> const std::string* { return &i.digits; },
                          [](const SymbolItem& y) -> const std::string* { return &y.spec.data; },
                          [](const auto&) -> const std::string* { return nullptr; },
                      },
                      item.kind);
}

ScreenItem WithTemplateField(const ScreenItem& item, std::string value)
{
    // Starts from a default item: isTemplate stays false and the kind's derived cache starts
    // empty.
    ScreenItem filled;
    filled.at = item.at;
    filled.blend = item.blend;
    // A new value has its own cache: the template's encoded symbol stays with the template.
    filled.kind = std::visit(Overloaded{
                                 [&](const TextItem& t) -> ItemKind {
                                     TextItem text{value};
                                     text.font = t.font;
                                     text.options = t.options;
                                     return text;
                                 },
                                 [&](const SymbolItem& y) -> ItemKind {
                                     SymbolItem symbol;
                                     symbol.spec = y.spec;
                                     symbol.spec.data = value;
                                     symbol.textFont = y.textFont;
                                     return symbol;
                                 },
                                 [&](const Pdf417Item&) -> ItemKind {
                                     return Pdf417Item{value, {}};
                                 },
                                 [&](const QrItem&) -> ItemKind {
                                     return QrItem{value, {}};
                                 },
                                 [&](const ItfItem&) -> ItemKind {
                                     return ItfItem{value, {}};
                                 },
                                 [&](const auto& other) -> ItemKind { return other; },
                             },
                             item.kind);
    return filled;
}

std::vector<VariableUse> VariablesOf(const Screen& screen)
{
    std::vector<VariableUse> uses;
    for (std::size_t i = 0; i < screen.items.size(); ++i) {
        const ScreenItem& item = *screen.items[i];
        // Items not marked as templates are skipped even when their text holds braces.
        const std::string* field = item.isTemplate ? TemplateField(item) : nullptr;
        if (!field) continue;
        std::vector<TemplatePart> parts;
        std::string error;
        // A template whose text does not parse contributes no uses.
        if (!ParseTemplate(*field, parts, error)) continue;
        // Names are deduplicated per item only: a name used in two items is listed once for each.
        std::vector<std::string> seen;
        for (const TemplatePart& part : parts) {
            if (!part.variable || std::find(seen.begin(), seen.end(), part.text) != seen.end())
                continue;
            seen.push_back(part.text);
            uses.push_back({i, part.text});
        }
    }
    return uses;
}

FilledScreen FillTemplates(const Screen& screen,
                           const std::map<std::string, std::string, std::less<>>& values)
{
    FilledScreen filled;
    filled.screen.base = screen.base;
    filled.screen.items.reserve(screen.items.size());
    for (std::size_t i = 0; i < screen.items.size(); ++i) {
        const ItemRef& item = screen.items[i];
        const std::string* field = item->isTemplate ? TemplateField(*item) : nullptr;
        if (!field) {
            // An item without a template field is shared as it stands, the same ItemRef.
            filled.screen.items.push_back(item);
            continue;
        }
        std::vector<std::string> missing;
        std::string value = FillTemplate(*field, values, &missing);
        for (std::string& name : missing) filled.missing.push_back({i, std::move(name)});
        // The item is replaced even when names are missing; the result is drawable only if Ok().
        filled.screen.items.push_back(ShareItem(WithTemplateField(*item, std::move(value))));
    }
    return filled;
}

std::string MissingVariableText(const Screen& screen, const VariableUse& use)
{
    // at() throws std::out_of_range when use.item is not an index of the screen.
    const ScreenItem& item = *screen.items.at(use.item);
    const char* field = TemplateFieldName(item);
    // A kind without a template field gives the field name "".
    return ItemFieldName(use.item, ItemKindName(item), field ? field : "") + ": the variable {" +
           use.name + "} has no value";
}
