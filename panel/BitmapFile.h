#pragma once
// Windows bitmap files as one-bit bitmaps. Each pixel becomes the nearer of black and white
// by its luminance (0.299 R + 0.587 G + 0.114 B against half of full scale), with no
// dithering, as a monochrome load of a bitmap file gives it.
#include <span>
#include <string>

#include "platform/raster/Bitmap.h"

class QImage;
class QIODevice;

// The one-bit form of an image; an empty bitmap for a null image.
Bitmap MonoBitmapFromImage(const QImage& image);

// Reads a Windows bitmap file (its content must be a bitmap, whatever its name); an empty
// bitmap when the file is missing, unreadable or not a bitmap.
Bitmap LoadMonoBitmapFile(const std::string& path);

// The same for a file's bytes already read, and for an open device.
Bitmap DecodeMonoBitmapFile(std::span<const std::uint8_t> bytes);
Bitmap DecodeMonoBitmapFile(QIODevice& device);

// The last bitmap file read, read again only when the file has changed since: another path,
// or another size, modification or status-change time, device or inode. Asking again for
// an unchanged file touches nothing but its status, so a repaint that draws the file every
// time neither decodes it nor allocates.
class BitmapFileCache
{
public:
    // The file's one-bit bitmap; null when it cannot be read as a bitmap.
    Bitmap* Load(const std::string& path);
    // Forgets the file read last.
    void Clear();

private:
    struct Identity
    {
        long long size = -1;
        long long modifiedSec = 0, modifiedNsec = 0;
        long long changedSec = 0, changedNsec = 0;
        unsigned long long device = 0, inode = 0;
        friend bool operator==(const Identity&, const Identity&) = default;
    };

    bool m_bRead = false;
    std::string m_path;
    Identity m_identity;
    Bitmap m_bitmap;
};
