#pragma once
// GS1 element strings as they are typed: each application identifier (AI) of 2 to 4 digits
// in square brackets, followed by its data: [01]09501101530003[17]250101. The AIs' own
// rules (which exist, their lengths, their check digits) are libzint's to judge.
#include "barcode/symbols/DataVerdict.h"

#include <string_view>

// Incomplete while an AI is still being typed, when the last AI has no data yet, or when it
// is one of the AIs of fixed length (such as (01), 14 digits) and its data is still short.
DataVerdict CheckGs1Syntax(std::string_view data);
