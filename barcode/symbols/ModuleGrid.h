#pragma once
// A symbol as its encoder gives it: a grid of modules, dark or light, before it is scaled to
// panel pixels. A linear symbol is one row; PDF417 one row a symbol row; the 2D symbols
// square modules.
#include <cstdint>
#include <string>
#include <vector>

struct ModuleGrid
{
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> dark; // rows x columns, top row first; 1 a bar or dark module

    bool Dark(int column, int row) const
    {
        return dark[static_cast<std::size_t>(row) * columns + column] != 0;
    }
    void Resize(int newColumns, int newRows)
    {
        columns = newColumns;
        rows = newRows;
        dark.assign(static_cast<std::size_t>(columns) * rows, 0);
    }
    void SetDark(int column, int row)
    {
        dark[static_cast<std::size_t>(row) * columns + column] = 1;
    }

    friend bool operator==(const ModuleGrid&, const ModuleGrid&) = default;
};

// An encoder's answer: the grid and the text a reader of the symbol sees under linear bars
// (check digits the symbology adds included), or why there is no symbol.
struct EncodedGrid
{
    bool ok = false;
    ModuleGrid grid;
    std::string text;
    std::string error;
};

inline EncodedGrid GridError(std::string message)
{
    EncodedGrid result;
    result.error = std::move(message);
    return result;
}
