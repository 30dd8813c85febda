#pragma once

#include <cstdint>

// Bar-space patterns of the PDF417 codewords: [cluster index][codeword value]. Cluster index
// 0, 1 and 2 stand for clusters 0, 3 and 6. Each pattern is 17 modules, the most significant
// of the 17 bits leftmost, 1 = bar.
extern const uint32_t Pdf417Patterns[3][929];
