// QR Code from libqrencode, as the placement has always made it, with the level and the
// least version chosen.
#include "barcode/symbols/SymbolEncoders.h"

#include <qrencode.h>

#include <memory>
#include <string>

namespace {

// What version 40 holds in 8-bit mode at each level.
constexpr int kMostBytes[] = {2953, 2331, 1663, 1273};

} // namespace

EncodedGrid EncodeQrGrid(std::string_view data, const SymbolOptions& options)
{
    const int level = options.errorCorrection;
    if (level < kQrLevelL || level > kQrLevelH) return GridError("QR Code needs a level");
    if (data.empty()) return GridError("QR Code needs data");
    // The library reads a zero-terminated string: a zero byte would end the data early.
    if (data.find('\0') != std::string_view::npos)
        return GridError("QR Code text cannot hold a zero byte");

    const std::string text(data);
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(text.c_str(), options.leastVersion, static_cast<QRecLevel>(level),
                            QR_MODE_8, 1),
        &QRcode_free);
    if (!code)
        return GridError("The data is too long for QR Code at level " +
                         std::string(1, "LMQH"[level]) + ": it holds at most " +
                         std::to_string(kMostBytes[level]) + " bytes");

    EncodedGrid result;
    const int width = code->width;
    result.grid.Resize(width, width);
    for (int r = 0; r < width; ++r)
        for (int c = 0; c < width; ++c)
            if (code->data[static_cast<std::size_t>(r) * width + c] & 1) result.grid.SetDark(c, r);
    result.ok = true;
    return result;
}
