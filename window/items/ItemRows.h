#pragma once
// What the Items window shows of a screen, as plain values: a row an item (its kind, its text
// or data as typed, where it lies and whether the panel's edge cuts it) and a row a variable
// the screen's templates use. An item's box and fit are the composition's own measure
// (MeasureItem, the one quillon-cli's layer report uses), taken with the item's variables
// filled from the sample values, as the preview draws it.
#include "screen/RenderScreen.h"
#include "screen/Screen.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A sample value for each variable name the user gave one.
using SampleValues = std::map<std::string, std::string, std::less<>>;

struct ItemRow
{
    std::string kind; // ItemKindName
    bool isTemplate = false;
    std::string content; // a text's text or a symbol's data as typed, variables and all; a
                         // picture's file name; empty for figures and bitmaps
    Point at;            // the position the item was given
    // Its variables without a sample value, each once; the item is then not measured.
    std::vector<std::string> missing;
    // A template whose braces open no variable: what is wrong with it. Not measured either.
    std::string templateError;
    bool measured = false;
    ItemReport report; // where it went and what it covers, when measured

    // Said of the row beside its box: cut by the panel's edge, off the panel, not drawn, moved
    // onto the panel, drawn in another font, variables without a value; empty when none.
    std::string Note() const;
    // The panel's edge cuts it, or it lies off the panel.
    bool Cut() const { return measured && report.Drawn() && report.Clipped(); }
};

ItemRow ItemRowOf(const ScreenItem& item, const SampleValues& samples);
std::vector<ItemRow> ItemRowsOf(const Screen& screen, const SampleValues& samples);

struct VariableRow
{
    std::string name;
    std::vector<std::size_t> items; // the items that use it, by index

    friend bool operator==(const VariableRow&, const VariableRow&) = default;
};

// Every variable the screen's templates use, in the order they first appear.
std::vector<VariableRow> VariableRowsOf(const Screen& screen);

// The items a variable row names, as messages name items: "item 1 (qr), item 3 (text)".
std::string UsedByText(const Screen& screen, const VariableRow& row);
