/*
 * Makes the files the random user is given to load and the places it is given to save to, all
 * inside the object's folder m_dir. Files come in several kinds: documents written with
 * WriteZelFile, damaged documents, raw panel files, bitmaps and pictures saved through QImage,
 * random bytes, paths that do not exist, folders, and files with no read permission. The
 * constructor prepares the fixed obstacles once: a read-only folder holding kept.zel, a plain file
 * to save below, and folders named like files. FileToLoad and PlaceToSave then choose among these
 * and fresh files, using the caller's generator. Fresh files take their names from a counter
 * modulo 64, so a name is used again later together with whatever permissions it was left with.
 */
#include "soak/SoakFiles.h"

#include "drawing/ZelFile.h"
#include "panel/PanelFormats.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <fstream>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Names are reused after this many files, so that a long run keeps a small folder.
constexpr unsigned kNames = 64;

// Both ends are included.
int Uniform(std::mt19937_64& rng, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(rng);
}

bool OneIn(std::mt19937_64& rng, int n)
{
    return Uniform(rng, 1, n) == 1;
}

Bytes RandomBytes(std::mt19937_64& rng, std::size_t count)
{
    Bytes bytes(count);
    // Each byte is the low eight bits of a 64-bit draw.
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(rng());
    return bytes;
}

void Write(const std::string& path, const Bytes& bytes)
{
    // Owner read and write permission is restored first, because FileToLoad may have left a reused
    // name with no permissions at all.
    QFile::setPermissions(QString::fromStdString(path),
                          QFile::ReadOwner | QFile::WriteOwner); // a reused unreadable name
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A canvas with a few black blocks: something to recognise when it comes back.
PanelFrame RandomFrame(std::mt19937_64& rng)
{
    PanelFrame frame;
    // The frame starts with every byte set to 0xFF.
    frame.fill(0xFF);
    // There are up to six runs. Each run picks a start row and a length that stays within
    // kPanelHeight; a start in the last row gives a length of 1. In every row of the run, one byte
    // in columns 0 to 39 is set to the run's value, and that column is chosen again for each row.
    for (int blocks = Uniform(rng, 0, 6); blocks > 0; --blocks) {
        const int row = Uniform(rng, 0, kPanelHeight - 1);
        const int rows = Uniform(rng, 1, kPanelHeight - row);
        const std::uint8_t value = static_cast<std::uint8_t>(rng());
        for (int r = row; r < row + rows; ++r)
            frame[static_cast<std::size_t>(r) * kPanelFrameStride + Uniform(rng, 0, 39)] = value;
    }
    return frame;
}

Bytes DocumentBytes(std::mt19937_64& rng)
{
    std::optional<ZelSegment> segment;
    // Half the documents carry a 32 by 32 segment, with its corner x from 0 to 400 and y from 0 to
    // 300.
    if (OneIn(rng, 2)) segment = ZelSegment{Uniform(rng, 0, 400), Uniform(rng, 0, 300), 32, 32};
    return WriteZelFile(RandomFrame(rng), segment);
}

Bytes DamagedDocumentBytes(std::mt19937_64& rng)
{
    Bytes bytes = DocumentBytes(rng);
    // There are five kinds of damage, each chosen one time in five.
    switch (Uniform(rng, 0, 4)) {
    case 0: // cut anywhere, header included
        // The new length runs from 0 to the full size, so the cut file may be empty or left whole.
        bytes.resize(static_cast<std::size_t>(Uniform(rng, 0, static_cast<int>(bytes.size()))));
        break;
    case 1: // a header length the reader refuses or takes
        bytes[1] = static_cast<std::uint8_t>(Uniform(rng, 0, 20));
        break;
    case 2: // a rectangle that does not match the body
        // Each byte from 2 up to kZelHeaderBytes is replaced with odds one in two.
        for (int i = 2; i < kZelHeaderBytes; ++i)
            if (OneIn(rng, 2))
                bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(rng());
        break;
    case 3: // the wire layout, with a body of any length and any codes
        // The header is kept with its type set to ZEL_TYPE_WIRE, and the body is replaced by 0 to
        // 20000 random bytes.
        bytes[0] = ZEL_TYPE_WIRE;
        bytes.resize(kZelHeaderBytes);
        {
            const Bytes body = RandomBytes(rng, static_cast<std::size_t>(Uniform(rng, 0, 20000)));
            bytes.insert(bytes.end(), body.begin(), body.end());
        }
        break;
    default: // stray bytes anywhere
        // This makes 1 to 16 single-bit flips. Two flips of the same bit leave that bit as it was.
        for (int flips = Uniform(rng, 1, 16); flips > 0; --flips)
            bytes[static_cast<std::size_t>(Uniform(rng, 0, static_cast<int>(bytes.size()) - 1))] ^=
                static_cast<std::uint8_t>(1u << Uniform(rng, 0, 7));
        break;
    }
    return bytes;
}

Bytes RawPanelFileBytes(std::mt19937_64& rng, bool damaged)
{
    // Byte 1 holds the offset. An intact file uses 10, and a damaged one any value from 0 to 255.
    // The buffer has at least 2 bytes, so bytes[1] exists even for an offset of 0 or 1.
    const int offset = damaged ? Uniform(rng, 0, 255) : 10;
    Bytes bytes(static_cast<std::size_t>(std::max(offset, 2)), 0);
    bytes[1] = static_cast<std::uint8_t>(offset);
    std::size_t image = kWireImageBytes;
    if (damaged) {
        // A damaged file gets a short image, a longer one of 19201 to 26000 bytes, a file of 0 or
        // 1 bytes holding 10, or an image of full length behind its random offset.
        switch (Uniform(rng, 0, 3)) {
        case 0:
            image = static_cast<std::size_t>(Uniform(rng, 0, kWireImageBytes));
            break;
        case 1:
            image = static_cast<std::size_t>(Uniform(rng, 19201, 26000));
            break;
        case 2:
            return Bytes(static_cast<std::size_t>(Uniform(rng, 0, 1)), 10);
        default:
            break;
        }
    }
    // Wire codes mostly, any byte now and then.
    for (std::size_t i = 0; i < image; ++i)
        bytes.push_back(OneIn(rng, 50) ? static_cast<std::uint8_t>(rng())
                                       : (OneIn(rng, 2) ? kWireBlack4 : kWireWhite4));
    // After the offset come the image bytes: kWireBlack4 or kWireWhite4 at even odds, with one
    // byte in fifty drawn at random instead.
    return bytes;
}

void WriteBitmap(std::mt19937_64& rng, const std::string& path)
{
    // A quarter of the time each side has a size near 300 to 420 by 220 to 320; otherwise it is
    // from 1 to 64.
    const int width = OneIn(rng, 4) ? Uniform(rng, 300, 420) : Uniform(rng, 1, 64);
    const int height = OneIn(rng, 4) ? Uniform(rng, 220, 320) : Uniform(rng, 1, 64);
    QImage image(width, height, OneIn(rng, 2) ? QImage::Format_RGB32 : QImage::Format_Mono);
    image.fill(Qt::white);
    for (int blocks = Uniform(rng, 0, 5); blocks > 0; --blocks) {
        const int x = Uniform(rng, 0, width - 1), y = Uniform(rng, 0, height - 1);
        // Each block is 8 by 8 pixels, clipped at the right and bottom edges.
        for (int yy = y; yy < std::min(height, y + 8); ++yy)
            for (int xx = x; xx < std::min(width, x + 8); ++xx) image.setPixel(xx, yy, 0);
    }
    // Any old file under a reused name is removed before the save writes the new one.
    QFile::remove(QString::fromStdString(path));
    image.save(QString::fromStdString(path), "BMP");
}

// A photograph-like picture (grey ramps and a few blocks) in PNG or JPEG, of any size around
// the panel's.
void WritePicture(std::mt19937_64& rng, const std::string& path, const char* format)
{
    const int width = Uniform(rng, 8, 640), height = Uniform(rng, 8, 480);
    QImage image(width, height, QImage::Format_RGB32);
    const int slopeX = Uniform(rng, 0, 3), slopeY = Uniform(rng, 0, 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The grey wraps every 256: with slopeX 3, x 100 and y 0, the grey is 300 % 256 = 44.
            // Both slopes being 0 gives a flat black picture.
            const int grey = (x * slopeX + y * slopeY) % 256;
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    for (int blocks = Uniform(rng, 0, 4); blocks > 0; --blocks) {
        const int x = Uniform(rng, 0, width - 1), y = Uniform(rng, 0, height - 1);
        const QRgb colour = qRgb(Uniform(rng, 0, 255), Uniform(rng, 0, 255), Uniform(rng, 0, 255));
        // Each block spans a quarter of each side plus one pixel, clipped at the edges.
        for (int yy = y; yy < std::min(height, y + height / 4 + 1); ++yy)
            for (int xx = x; xx < std::min(width, x + width / 4 + 1); ++xx)
                image.setPixel(xx, yy, colour);
    }
    QFile::remove(QString::fromStdString(path));
    // The quality is set to 90 for every format that is saved.
    image.save(QString::fromStdString(path), format, 90);
}

// The last entry is an empty extension. Indices 0 to 7 reach all eight entries, and 0 to 2 only
// the first three.
const char* const kLoadExtensions[] = {".zel", ".bin", ".bmp", ".ZEL", ".Bmp", ".jpg", ".txt", ""};

} // namespace

SoakFiles::SoakFiles(Permissions permissions) : m_permissions(permissions)
{
    // When the folder is not valid, nothing is prepared and the obstacle paths stay empty.
    if (!m_dir.isValid()) return;
    m_readOnlyDir = Path("read-only");
    QDir().mkpath(QString::fromStdString(m_readOnlyDir));
    Write(m_readOnlyDir + "/kept.zel", Bytes(10, 0));
    // Only under Permissions::Used is the folder made read-only: the owner may list it and enter
    // it but not write to it.
    if (m_permissions == Permissions::Used)
        QFile::setPermissions(QString::fromStdString(m_readOnlyDir),
                              QFile::ReadOwner | QFile::ExeOwner);
    m_blockingFile = Path("plain-file");
    Write(m_blockingFile, Bytes{1, 2, 3});
    // These are folders whose names look like files, so a load or save aimed at them meets a
    // directory.
    for (const char* name : {"folder.zel", "folder.bin", "folder.bmp"})
        QDir().mkpath(QString::fromStdString(Path(name)));
}

std::string SoakFiles::Path(const std::string& name) const
{
    return m_dir.filePath(QString::fromStdString(name)).toStdString();
}

std::string SoakFiles::NextName(const char* extension)
{
    // After file63 comes file0 again, because the counter is taken modulo kNames.
    return Path("file" + std::to_string(m_counter++ % kNames) + extension);
}

SoakFiles::Pick SoakFiles::FileToLoad(std::mt19937_64& rng)
{
    // There are fourteen cases from 0 to 13. Cases 0 and 1 give documents, so a document comes up
    // two times in fourteen.
    switch (Uniform(rng, 0, 13)) {
    case 0:
    case 1: {
        const std::string path = NextName(OneIn(rng, 5) ? ".ZEL" : ".zel");
        Write(path, DocumentBytes(rng));
        return {path, "document"};
    }
    case 2:
    case 3: {
        const std::string path = NextName(".zel");
        Write(path, DamagedDocumentBytes(rng));
        return {path, "damaged document"};
    }
    case 4: {
        const std::string path = NextName(".zel");
        // A third of garbage documents are 24000 to 30000 bytes long; the rest are 0 to 300 bytes.
        Write(path,
              RandomBytes(rng, static_cast<std::size_t>(OneIn(rng, 3) ? Uniform(rng, 24000, 30000)
                                                                      : Uniform(rng, 0, 300))));
        return {path, "garbage document"};
    }
    case 5: {
        const std::string path = NextName(".bin");
        Write(path, RawPanelFileBytes(rng, false));
        return {path, "raw panel file"};
    }
    case 6: {
        const std::string path = NextName(OneIn(rng, 3) ? ".BIN" : ".bin");
        Write(path, RawPanelFileBytes(rng, true));
        return {path, "damaged raw panel file"};
    }
    case 7:
    case 8: {
        const std::string path = NextName(".bmp");
        WriteBitmap(rng, path);
        return {path, "bitmap file"};
    }
    case 9: {
        const std::string path = NextName(".bmp");
        Bytes bytes = RandomBytes(rng, static_cast<std::size_t>(Uniform(rng, 0, 200)));
        // When there are at least two bytes, half of these files start with 'B' and 'M'.
        if (bytes.size() >= 2 && OneIn(rng, 2)) bytes[0] = 'B', bytes[1] = 'M';
        Write(path, bytes);
        return {path, "damaged bitmap file"};
    }
    case 12: {
        const bool png = OneIn(rng, 2);
        const std::string path = NextName(png ? ".png" : ".jpg");
        WritePicture(rng, path, png ? "PNG" : "JPEG");
        return {path, "picture"};
    }
    case 13: {
        const std::string path = NextName(".png");
        Bytes bytes = RandomBytes(rng, static_cast<std::size_t>(Uniform(rng, 0, 300)));
        const char signature[] = "\x89PNG\r\n\x1a\n";
        // When there are at least eight bytes, half of these files get the signature's first eight
        // bytes; the trailing NUL is not copied.
        if (bytes.size() >= 8 && OneIn(rng, 2)) std::copy(signature, signature + 8, bytes.begin());
        Write(path, bytes);
        return {path, "damaged picture"};
    }
    case 10: {
        const char* extension = kLoadExtensions[Uniform(rng, 0, 7)];
        // The path is "missing" with any of the eight extensions, including none, and it is never
        // written.
        return {Path(std::string("missing") + extension), "missing file"};
    }
    // Only case 11 reaches here: half the time a folder, otherwise a fresh document with the
    // extension .zel, .bin or .bmp.
    default: {
        if (OneIn(rng, 2)) {
            const char* const folders[] = {"folder.zel", "folder.bin", "folder.bmp"};
            return {Path(folders[Uniform(rng, 0, 2)]), "folder"};
        }
        // No read permission (which only keeps out a user who is not the superuser).
        const std::string path = NextName(kLoadExtensions[Uniform(rng, 0, 2)]);
        Write(path, DocumentBytes(rng));
        // Under Permissions::Ignored the file keeps its permissions and is counted as "readable
        // file" instead.
        if (m_permissions == Permissions::Ignored) return {path, "readable file"};
        // An empty set removes every permission, including the owner's read permission.
        QFile::setPermissions(QString::fromStdString(path), {});
        return {path, "unreadable file"};
    }
    }
}

SoakFiles::Pick SoakFiles::PlaceToSave(std::mt19937_64& rng)
{
    // Each of the four fixed obstacles comes up one time in eight, and a writable place four times
    // in eight.
    switch (Uniform(rng, 0, 7)) {
    case 0:
        // This aims at the folder made in the constructor, which is read-only only under
        // Permissions::Used.
        return {m_readOnlyDir + "/saved" + std::to_string(Uniform(rng, 0, 3)) + ".zel",
                "read-only folder"};
    case 1:
        return {Path("no-such-folder/saved.zel"), "missing folder"};
    case 2:
        // The path goes below a plain file, as though that file were a folder.
        return {m_blockingFile + "/saved.zel", "below a plain file"};
    case 3:
        return {Path("folder.zel"), "a folder"};
    // Only eight names are used, so a later save often lands on a file saved before.
    default:
        // New names and names saved to before.
        return {Path("saved" + std::to_string(Uniform(rng, 0, 7)) + ".zel"), "writable folder"};
    }
}
