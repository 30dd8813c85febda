#pragma once

#include "barcode/GlyphRecord.h"

// The built-in font covers the printable ASCII codes 32 to 126.
constexpr int GlyphFirstCode = 32;
constexpr int GlyphLastCode = 126;
constexpr int GlyphCount = GlyphLastCode - GlyphFirstCode + 1;

// Fills bytes 0, 1, 2 and 4..95 of record with the glyph of c and returns the record.
// Only the low 8 bits of c count; a code without a glyph gives width 0, height 0 and no ink.
GlyphRecord& GetGlyph(GlyphRecord& record, int c);

// The same, into a fresh zero-filled record.
GlyphRecord GetGlyph(int c);
