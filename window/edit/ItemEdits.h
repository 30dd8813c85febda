#pragma once
// What the item editor does to an item's value, apart from its controls: the symbol an item
// holds and the item that holds an edited one, the problem that keeps an item from being
// taken, and the variables a template uses as the editor lists them.
#include "screen/ScreenItem.h"
#include "window/barcode/SymbolOptionsDialog.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

using SampleValues = std::map<std::string, std::string, std::less<>>;

// The symbol of a symbol item (the window's own PDF417, QR Code and Interleaved 2 of 5 with
// the options they have always been drawn with); nothing for the other kinds.
std::optional<SymbolChoice> SymbolOfItem(const ScreenItem& item);

// The kind that holds choice in place of kind's symbol. The window's own symbols stay what
// they are while their options are the defaults, and become a symbol with options otherwise.
// A new value gets a cache of its own.
ItemKind KindWithSymbol(const ItemKind& kind, const SymbolChoice& choice);

// The data a template symbol is judged by: its variables filled with the sample values when
// each has one; nothing when some have none (it is judged when it is filled) or when the
// template is malformed.
std::optional<std::string> SampleData(const std::string& data, const SampleValues& samples);

// Why the item is not to be taken, in the model's words; empty when it can be. A template
// must be well formed; a symbol's data must meet its symbology's rules (a template's once
// filled with the samples), its options must give a symbol; a text must be one that can be
// set.
std::string ItemProblem(const ScreenItem& item, const SampleValues& samples = {});

// The variables the text or data uses, as the editor lists them: "{serial} = 4711, {lot}
// (no value)"; "none" when it uses none; the template's fault when it is malformed.
std::string VariablesText(const std::string& text, const SampleValues& samples);
