#include "panel/BitmapFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdlib>

#include <sys/stat.h>

namespace {

// Nearer white than black: luminance above half of 255, in thousandths.
constexpr int kMaxBitmapSide = 32767;

bool IsLumaWhite(QRgb rgb)
{
    return 299 * qRed(rgb) + 587 * qGreen(rgb) + 114 * qBlue(rgb) > 127500;
}

} // namespace

Bitmap MonoBitmapFromImage(const QImage& image)
{
    if (image.isNull()) return {};
    // Alpha is not part of a bitmap file's picture: the colour alone decides.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Bitmap mono(rgb.width(), rgb.height(), 1);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        std::uint8_t* dst = mono.Row(y);
        for (int x = 0; x < rgb.width(); ++x)
            if (IsLumaWhite(src[x])) dst[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
    }
    return mono;
}

Bitmap DecodeMonoBitmapFile(QIODevice& device)
{
    QImageReader reader(&device, "bmp");
    // A file named .bmp that holds another format is not a bitmap file.
    reader.setDecideFormatFromContent(false);
    // Only a corner of the panel's size is ever shown; a header that claims more than
    // 32767 pixels a side is damaged, and decoding it would hold the window for seconds.
    // (A top-down bitmap's header gives its height as a negative number.)
    const QSize size = reader.size();
    if (std::abs(size.width()) > kMaxBitmapSide || std::abs(size.height()) > kMaxBitmapSide)
        return {};
    QImage image;
    if (!reader.read(&image)) return {};
    return MonoBitmapFromImage(image);
}

Bitmap DecodeMonoBitmapFile(std::span<const std::uint8_t> bytes)
{
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    return DecodeMonoBitmapFile(buffer);
}

Bitmap LoadMonoBitmapFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return DecodeMonoBitmapFile(file);
}

Bitmap* BitmapFileCache::Load(const std::string& path)
{
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        Clear();
        return nullptr;
    }
    const Identity identity{
        static_cast<long long>(st.st_size),         static_cast<long long>(st.st_mtim.tv_sec),
        static_cast<long long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_ctim.tv_sec),
        static_cast<long long>(st.st_ctim.tv_nsec), static_cast<unsigned long long>(st.st_dev),
        static_cast<unsigned long long>(st.st_ino)};
    if (!m_bRead || identity != m_identity || path != m_path) {
        m_bitmap = LoadMonoBitmapFile(path);
        m_path = path;
        m_identity = identity;
        m_bRead = true;
    }
    return m_bitmap.IsEmpty() ? nullptr : &m_bitmap;
}

void BitmapFileCache::Clear()
{
    m_bRead = false;
    m_bitmap = Bitmap();
}
