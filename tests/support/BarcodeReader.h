#pragma once

#include <ZXing/BarcodeFormat.h>

#include <cstdint>
#include <string>
#include <vector>

class QImage;

// Reads symbols that the program draws with a real barcode reader, so that tests check what
// a scanner would see rather than restating the encoders.

// An 8-bit grey picture, 0 black, 255 white, rows top first.
struct GreyImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// A bit matrix: rows of bytesPerRow bytes, the leftmost module in bit 7 of a row's first
// byte. darkBit tells which bit value is a bar (PDF417 matrices: 1; panel rows: 0).
struct ModuleRows
{
    const unsigned char* bits = nullptr;
    int bytesPerRow = 0;
    int modules = 0; // modules used in each row
    int rows = 0;
    int darkBit = 1;
};

// Scales every module to moduleWidth x rowHeight pixels and surrounds the symbol with a white
// quiet zone of quietModules module widths on every side.
GreyImage RenderModules(const ModuleRows& matrix, int moduleWidth, int rowHeight, int quietModules);

struct ReadResult
{
    bool found = false;
    ZXing::BarcodeFormat format = ZXing::BarcodeFormat::None;
    std::string bytes;               // the symbol's content, byte for byte
    std::string text;                // the content as UTF-8, decoded by its ECI or else as Latin-1
    std::string symbologyIdentifier; // "]C1" for GS1-128, "]d2" for GS1 Data Matrix, ...
    std::string error;               // why nothing was read, for test messages
};

// tryRotate also looks for linear symbols drawn turned by a quarter turn.
ReadResult ReadWithZxing(const GreyImage& image, ZXing::BarcodeFormats formats,
                         bool tryRotate = false);
// Any QImage format; converted to grey first.
ReadResult ReadWithZxing(const QImage& image, ZXing::BarcodeFormats formats);
