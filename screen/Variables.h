#pragma once
// Variables in the text or data of a template item: {name} stands for a value given when the
// screen is filled (a --set, a column of a row of data), and {{ and }} stand for the braces
// themselves. A name is a letter or '_' followed by letters, digits, '_', '-' or '.'. Items
// that are not templates are drawn as typed, braces included.
#include "screen/Screen.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A piece of a template: text as it stands, or the name of a variable.
struct TemplatePart
{
    bool variable = false;
    std::string text;

    friend bool operator==(const TemplatePart&, const TemplatePart&) = default;
};

// Splits text into its parts. False, with error set (what is wrong, and at which byte), for
// a brace that opens no well-formed variable and is not doubled.
bool ParseTemplate(std::string_view text, std::vector<TemplatePart>& parts, std::string& error);

// The text with each variable replaced by its value and the doubled braces made single;
// the names without a value are added to missing (and left empty). The text must parse.
std::string FillTemplate(std::string_view text,
                         const std::map<std::string, std::string, std::less<>>& values,
                         std::vector<std::string>* missing = nullptr);

// Whether text holds a well-formed {name}: what makes a design that does not say whether an
// item is a template use variables.
bool HasVariable(std::string_view text);

// How messages name an item and one of its fields: `item 2 (qr)`, `item 2 (qr), field "data"`
// (items counted from 1).
std::string ItemName(std::size_t index, std::string_view kind);
std::string ItemFieldName(std::size_t index, std::string_view kind, std::string_view field);

// The field of an item that may hold variables: "text" for a text, "data" for a symbol; null
// for the other kinds.
const char* TemplateFieldName(const ScreenItem& item);
// Its value; null for the other kinds.
const std::string* TemplateField(const ScreenItem& item);
// The item with that field set to value (kept as a plain item: no longer a template).
ScreenItem WithTemplateField(const ScreenItem& item, std::string value);

// A variable a template item uses.
struct VariableUse
{
    std::size_t item = 0; // its index in the screen's items
    std::string name;

    friend bool operator==(const VariableUse&, const VariableUse&) = default;
};

// Every variable the screen's templates use, item by item, each name once an item.
std::vector<VariableUse> VariablesOf(const Screen& screen);

// The screen with its templates filled from values; the uses whose name has no value are
// listed in missing, and the screen is then not to be drawn.
struct FilledScreen
{
    Screen screen;
    std::vector<VariableUse> missing;

    bool Ok() const { return missing.empty(); }
};
FilledScreen FillTemplates(const Screen& screen,
                           const std::map<std::string, std::string, std::less<>>& values);

// What is said of a variable without a value: `item 1 (qr), field "data": the variable
// {serial} has no value`.
std::string MissingVariableText(const Screen& screen, const VariableUse& use);
