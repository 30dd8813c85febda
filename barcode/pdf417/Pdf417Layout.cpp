/*
 * Picks the error-correction level and the grid of columns and rows for a count of data codewords.
 * The level starts from the requested or automatic value, capped so that data plus correction fit
 * in 928. The grid is then kept, sized from the aspect ratio, or sized from fixed columns or fixed
 * rows, and any grid over 928 is replaced by one of exactly 928. Last, the level becomes the
 * largest whose correction fits what the grid leaves after the data.
 */
#include "barcode/pdf417/Pdf417Layout.h"

#include <cmath>

namespace {

int Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

int AutomaticLevel(int dataCount)
{
    // 40 data codewords get level 2 (8 correction codewords); 41 get level 3 (16).
    if (dataCount < 41) return 2;
    if (dataCount < 161) return 3;
    if (dataCount < 321) return 4;
    return 5;
}

// A grid over 928 codewords is replaced by one of exactly 928.
void SquareRule(int& columns, int& rows)
{
    // Both replacement grids hold exactly 928: 29 x 32 and 16 x 58.
    if (columns > 21) {
        columns = 29;
        rows = 32;
    } else {
        columns = 16;
        rows = 58;
    }
}

// Columns for a symbol whose height / width is about the wanted aspect ratio.
int AspectColumns(Pdf417Symbol& symbol, int need)
{
    float& aspect = symbol.m_fAspectRatio;
    // The clamped value is written back into the symbol's aspect ratio.
    if (aspect < 0.001f) aspect = 0.001f;
    if (aspect > 1000.0f) aspect = 1000.0f;
    const double a = aspect;
    const double h = a * 73 - 4;
    // This is the positive root of a quadratic in the column count; adding 0.5 makes the later
    // truncation round to nearest.
    const double columns =
        (std::sqrt(a * 68 * need * symbol.m_fRowHeight + h * h) - h) / (a * 34) + 0.5;
    // Tested before the conversion: a row height that is negative, infinite or not a number
    // must not reach an out-of-range float-to-int conversion.
    if (!(columns >= Pdf417MinColumns)) return Pdf417MinColumns;
    if (columns >= Pdf417MaxColumns) return Pdf417MaxColumns;
    return static_cast<int>(columns);
}

void RowsRule(int need, int& columns, int& rows)
{
    // With need 100 and rows 3 this gives 34 columns, over 30, so the grid becomes 30 columns and
    // 4 rows.
    columns = (need - 1) / rows + 1;
    if (columns > Pdf417MaxColumns) {
        columns = Pdf417MaxColumns;
        rows = (need - 1) / Pdf417MaxColumns + 1;
    }
}

void ColumnsRule(int need, int& columns, int& rows)
{
    // With need 100 and 1 column this gives 100 rows, over 90, so the grid becomes 90 rows and 2
    // columns.
    rows = (need - 1) / columns + 1;
    if (rows < Pdf417MinRows) {
        rows = Pdf417MinRows;
    } else if (rows > Pdf417MaxRows) {
        rows = Pdf417MaxRows;
        columns = (need - 1) / Pdf417MaxRows + 1;
    }
}

} // namespace

int LargestLevelFitting(int room)
{
    int level = 0;
    for (int l = 1; l <= 8; ++l) {
        if ((2 << l) <= room) level = l;
    }
    return level;
}

void ChooseLevelAndGrid(Pdf417Symbol& symbol, int dataCount)
{
    const int options = symbol.m_nOptions;
    const int maxLevel = LargestLevelFitting(Pdf417MaxCodewords - dataCount);
    int level = (options & P417_LEVEL_GIVEN) ? symbol.m_nErrorLevel : AutomaticLevel(dataCount);
    level = Clamp(level, 0, maxLevel);

    int columns = Clamp(symbol.m_nColumns, Pdf417MinColumns, Pdf417MaxColumns);
    int rows = Clamp(symbol.m_nRows, Pdf417MinRows, Pdf417MaxRows);
    const int need = dataCount + (2 << level);

    bool keepRows = (options & P417_KEEP_ROWS) != 0;
    bool sized = false;
    if (options & P417_KEEP_GRID) {
        if (columns * rows > Pdf417MaxCodewords) SquareRule(columns, rows);
        sized = columns * rows >= need;
    } else if (!(options & (P417_KEEP_COLUMNS | P417_KEEP_ROWS))) {
        columns = AspectColumns(symbol, need);
        keepRows = false;
    }
    if (!sized) {
        if (keepRows)
            RowsRule(need, columns, rows);
        else
            ColumnsRule(need, columns, rows);
    }
    if (columns * rows > Pdf417MaxCodewords) SquareRule(columns, rows);

    symbol.m_nColumns = columns;
    symbol.m_nRows = rows;
    symbol.m_nErrorLevel = LargestLevelFitting(columns * rows - dataCount);
}
