#pragma once
// Small fixtures for the picture tests: grays from rows of numbers, one-bit pictures as rows
// of 'B' and 'W', and picture files written into a temporary folder.
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture/GrayPicture.h"
#include "picture/MonoPicture.h"

inline GrayPicture GrayOfRows(const std::vector<std::vector<int>>& rows)
{
    GrayPicture gray(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < gray.height; ++y)
        for (int x = 0; x < gray.width; ++x) gray.Row(y)[x] = static_cast<std::uint8_t>(rows[y][x]);
    return gray;
}

inline GrayPicture FlatGray(int width, int height, int value)
{
    GrayPicture gray(width, height);
    std::fill(gray.pixels.begin(), gray.pixels.end(), static_cast<std::uint8_t>(value));
    return gray;
}

// Rows of 'B' (black) and 'W' (white).
inline std::vector<std::string> PatternOf(const MonoPicture& picture)
{
    std::vector<std::string> rows;
    for (int y = 0; y < picture.height; ++y) {
        std::string row;
        for (int x = 0; x < picture.width; ++x) row += picture.IsWhite(x, y) ? 'W' : 'B';
        rows.push_back(row);
    }
    return rows;
}

inline MonoPicture MonoOfPattern(const std::vector<std::string>& rows)
{
    MonoPicture picture(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (rows[y][x] == 'W')
                picture.Row(y)[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
    return picture;
}

inline int WhiteCount(const MonoPicture& picture)
{
    int n = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) n += picture.IsWhite(x, y);
    return n;
}

// A one-bit picture with something in every corner and edge: a frame, a diagonal and
// noise-like bits, so that a shifted, flipped or scaled copy differs from it.
inline MonoPicture MarkedMono(int width, int height)
{
    MonoPicture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool frame = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const bool black = frame || x == y || ((x * 7 + y * 13) % 11 == 0);
            if (!black) picture.Row(y)[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
        }
    return picture;
}

// A colour picture with smooth gradients and a few shapes, as a photograph has.
inline QImage PhotoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int r = 255 * x / std::max(1, width - 1);
            const int g = 255 * y / std::max(1, height - 1);
            const int b = ((x - width / 2) * (x - width / 2) +
                           (y - height / 2) * (y - height / 2)) < (width * width) / 16
                              ? 220
                              : 40;
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

// Writes image into dir under name in format; the path.
inline std::string WritePicture(const QTemporaryDir& dir, const QString& name, const QImage& image,
                                const char* format, int quality = -1)
{
    const QString path = dir.filePath(name);
    QImageWriter writer(path, format);
    if (quality >= 0) writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
    return path.toStdString();
}

inline std::string WriteBytes(const QTemporaryDir& dir, const QString& name,
                              const std::vector<std::uint8_t>& bytes)
{
    const std::string path = dir.filePath(name).toStdString();
    FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (f) {
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    std::uint8_t buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}
