/*
 * Turns a screen into a quillon-cli render command. RenderCommandOf feeds the base and then each
 * item, in order, to a CommandBuilder. The builder's Finish puts the collected words behind
 * "render --output=..." and quotes each one with ShellQuoted into a single shell line. Each item's
 * words are gathered in a local Words list and join the command only once every check for that
 * item has passed, so a refused item adds no option and its reason goes to the unsaid list.
 * Content the command line cannot carry (the base raster, picture files, documents and pixel
 * bitmaps) is encoded into byte buffers and listed as files the command names.
 */
#include "screen/RenderCommandLine.h"

#include "barcode/symbols/Symbology.h"
#include "panel/RawPanelFile.h"
#include "picture/PictureOptions.h"
#include "screen/Overloaded.h"
#include "screen/RenderScreen.h"
#include "screen/Variables.h"

#include <algorithm>
#include <optional>

namespace {

// The widest a position may lie off the panel for `--at`.
constexpr int kFarthestAt = 1'000'000;

// The command's reasons for leaving an item out are told as this, as the command would
// refuse it.
struct Unsaid
{
    // The sentence that follows the item's name in the command's unsaid list, as RenderCommandOf
    // joins them.
    std::string why;
};

// Collects command-line words in order; each value is joined to its option with '=' into one word,
// e.g. Add("--at", "3,4") stores --at=3,4, so a value starting with '-' cannot be read as an
// option of its own.
class Words
{
public:
    void Add(std::string word) { m_words.push_back(std::move(word)); }
    void Add(std::string_view option, std::string_view value)
    {
        m_words.push_back(std::string(option) + "=" + std::string(value));
    }
    // Integers go through std::to_string, so Add("--size", 12) stores --size=12.
    void Add(std::string_view option, int value) { Add(option, std::to_string(value)); }
    // Handed out by reference so callers can move the words out; the list then holds moved-from
    // strings.
    std::vector<std::string>& All() { return m_words; }

private:
    std::vector<std::string> m_words;
};

// Two integers as the command's comma pair: Pair(-5, 30) gives "-5,30"; Figure joins two pairs for
// its four numbers.
std::string Pair(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

// A --text value: the command reads "\n" as a new line and "\\" as a backslash.
std::string EscapedText(std::string_view text)
{
    std::string out;
    // Backslashes are doubled as they are met, so a typed backslash followed by n becomes three
    // characters (backslash, backslash, n), which the command reads back as a backslash and an n
    // rather than a new line.
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Writes the low 16 bits of v as two bytes, low byte first: 0x1234 gives 0x34 then 0x12; higher
// bits are dropped.
void PutU16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
// Little-endian too, low half first: 0x00010002 gives the bytes 02 00 01 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// A one-bit Windows bitmap file of the pixels: black index 0, white index 1, rows bottom up.
std::vector<std::uint8_t> MonoBmpBytes(const Bitmap& pixels)
{
    // All rows are read as a packed one-bit buffer, stride bytes for each row, before any header
    // is written.
    const int stride = pixels.MonoDIBStride();
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * pixels.Height());
    pixels.GetMonoDIBits(0, pixels.Height(), rows.data());
    // File header (14 bytes), info header (40) and a two-entry palette of 4 bytes each (8), so the
    // pixel rows start at offset 62.
    constexpr std::uint32_t kHeaders = 14 + 40 + 8;
    std::vector<std::uint8_t> out;
    out.reserve(kHeaders + rows.size());
    out.push_back('B');
    out.push_back('M');
    // File size: the headers plus every row.
    PutU32(out, static_cast<std::uint32_t>(kHeaders + rows.size()));
    // The two reserved 16-bit fields, both zero.
    PutU32(out, 0);
    // Offset of the first pixel row.
    PutU32(out, kHeaders);
    // The info header opens with its own size.
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(pixels.Width()));
    // A positive height marks the rows as stored bottom up, the order the loop below writes.
    PutU32(out, static_cast<std::uint32_t>(pixels.Height()));
    PutU16(out, 1); // planes
    PutU16(out, 1); // bits a pixel
    PutU32(out, 0); // no compression
    // Size of the pixel data alone.
    PutU32(out, static_cast<std::uint32_t>(rows.size()));
    PutU32(out, 2835); // 72 dpi
    PutU32(out, 2835);
    // Palette entries used and important: both colours.
    PutU32(out, 2);
    PutU32(out, 2);
    // Entry 0 is black and entry 1 white, so a clear bit shows black and a set bit white.
    for (const std::uint32_t colour : {0x00000000u, 0x00FFFFFFu}) PutU32(out, colour);
    // Copies the buffer's rows from the last to the first, one stride each, so the buffer's last
    // row comes first in the file.
    for (int y = pixels.Height() - 1; y >= 0; --y)
        out.insert(out.end(), rows.begin() + static_cast<std::ptrdiff_t>(y) * stride,
                   rows.begin() + static_cast<std::ptrdiff_t>(y + 1) * stride);
    return out;
}

// A picture document as it would be saved: its header, then its packed rows.
std::vector<std::uint8_t> DocumentBytes(const ZelDocument& document)
{
    // Works on a copy so the document keeps its own header; the type and header length are forced
    // to the packed form so that the header matches the packed rows written after it.
    ZelHeader header = document.header;
    header.type = ZEL_TYPE_PACKED;
    header.headerLength = kZelHeaderBytes;
    const std::array<std::uint8_t, kZelHeaderBytes> head = EncodeZelHeader(header);
    std::vector<std::uint8_t> out;
    out.reserve(head.size() + document.packed.size());
    for (const std::uint8_t b : head) out.push_back(b);
    for (const std::uint8_t b : document.packed) out.push_back(b);
    return out;
}

// The picture file's extension as its name gives it (it tells the command its type); "img"
// lets the content decide.
std::string ExtensionOf(const std::string& fileName)
{
    // A dot counts only when it lies after the last slash or backslash and is not the last
    // character: "dir.v2/photo" and "photo." both give "img".
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
        dot + 1 == fileName.size())
        return "img";
    std::string ext = fileName.substr(dot + 1);
    // Each character must be an ASCII letter or digit, or the whole name falls back to "img";
    // letters are lowered on the way, so "Logo.PNG" gives "png" while "scan.tar-gz" gives "img".
    for (char& c : ext) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return "img";
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // Those the command reads as a document or a whole screen, not as a picture.
    if (ext == "zel" || ext == "bin") return "img";
    return ext;
}

// Call Base first, then Item once for each item in screen order, then Finish once; Finish puts
// "render" and --output before everything gathered, and a second call would append them again. The
// builder keeps references to the names and the output, which must outlive it.
class CommandBuilder
{
public:
    CommandBuilder(const RenderCommandNames& names, RenderCommandLine& out)
        : m_names(names), m_out(out)
    {
    }

    void Base(const Screen& screen)
    {
        // No base and an all-white base both leave --base out, so a fresh screen's command names
        // no base file.
        if (!screen.base.HasValue() || *screen.base == WhiteFrame()) return;
        // With the default prefix this is screen-base.bin, encoded from the whole raster.
        const std::string name = m_names.filePrefix + "-base.bin";
        m_out.files.push_back({name, EncodeRawPanelFile(*screen.base)});
        m_words.Add("--base", name);
    }

    // The item's words, or why it cannot be said.
    std::optional<Unsaid> Item(std::size_t index, const ScreenItem& item)
    {
        // The item is measured first; one that would draw nothing is refused with the measuring
        // error before any word is made.
        const ItemReport report = MeasureItem(item);
        if (!report.Drawn()) return Unsaid{"it draws nothing: " + report.error};
        // Words go into this local list first, and any refusal returns before they reach m_words,
        // so the command never holds part of an item.
        Words layer;
        // Dispatches on the item's kind. Pdf417, QR and ITF items share Data and differ only in
        // their option name; picture and bitmap layers take the index to name their files.
        const std::optional<Unsaid> unsaid = std::visit(
            Overloaded{
                [&](const FigureItem& k) { return Figure(layer, item, k); },
                [&](const TextItem& k) { return Text(layer, item, k); },
                [&](const Pdf417Item& k) { return Data(layer, "--pdf417", k.data, item); },
                [&](const QrItem& k) { return Data(layer, "--qr", k.data, item); },
                [&](const ItfItem& k) { return Data(layer, "--itf", k.digits, item); },
                [&](const SymbolItem& k) { return Symbol(layer, item, k); },
                [&](const PictureItem& k) { return Picture(layer, index, item, k); },
                [&](const BitmapItem& k) { return BitmapLayer(layer, index, item, k); },
            },
            item.kind);
        if (unsaid) return unsaid;
        // --opaque follows the kind's own words, e.g. --qr=ABC --at=10,20 --opaque.
        if (item.blend == Blend::Opaque) layer.Add("--opaque");
        for (std::string& word : layer.All()) m_words.Add(std::move(word));
        // The item's queued files join the output together with its words.
        for (CommandFile& file : m_pending) m_out.files.push_back(std::move(file));
        m_pending.clear();
        return std::nullopt;
    }

    void Finish()
    {
        // The arguments come out as render, --output=NAME, then the base and each said item's
        // layer in order.
        m_out.arguments.push_back("render");
        m_out.arguments.push_back("--output=" + m_names.output);
        for (std::string& word : m_words.All()) m_out.arguments.push_back(std::move(word));
        // The shown line quotes each argument separately; arguments stays unquoted for callers
        // that run the program directly.
        m_out.line = "quillon-cli";
        for (const std::string& word : m_out.arguments) m_out.line += " " + ShellQuoted(word);
    }

private:
    // Each coordinate may lie at most kFarthestAt from zero either way: (-1000000, 5) is accepted
    // and (1000001, 5) refused.
    static std::optional<Unsaid> At(Words& layer, Point at)
    {
        if (std::abs(at.x) > kFarthestAt || std::abs(at.y) > kFarthestAt)
            return Unsaid{"its position lies farther off the panel than --at reaches"};
        layer.Add("--at", Pair(at.x, at.y));
        return std::nullopt;
    }

    // A zero byte would end the word where the program reads its arguments, losing the rest of the
    // value.
    static std::optional<Unsaid> NoZeroByte(std::string_view value)
    {
        if (value.find('\0') != std::string_view::npos)
            return Unsaid{"it holds a zero byte, which no command-line word can"};
        return std::nullopt;
    }

    static std::optional<Unsaid> Figure(Words& layer, const ScreenItem& item,
                                        const FigureItem& figure)
    {
        // Indexed by the shape's underlying value, so this order must follow the FigureShape
        // enumeration: rectangle, filled rectangle, ellipse, filled ellipse, line.
        static constexpr const char* kOptions[] = {"--rect", "--fill-rect", "--ellipse",
                                                   "--fill-ellipse", "--line"};
        // The far corner is the position plus the release offset, added in long long so that large
        // offsets cannot overflow int.
        const long long x2 = static_cast<long long>(item.at.x) + figure.release.x;
        const long long y2 = static_cast<long long>(item.at.y) + figure.release.y;
        const auto onCanvas = [](long long x, long long y) {
            return x >= 0 && x <= kPanelWidth && y >= 0 && y <= kPanelHeight;
        };
        // Both corners must lie within 0 and the panel's width and height, edges included; a
        // rectangle at (10, 20) with release (-5, 30) gives --rect=10,20,5,50.
        if (!onCanvas(item.at.x, item.at.y) || !onCanvas(x2, y2))
            return Unsaid{"its corners lie off the canvas, where a drag cannot reach"};
        layer.Add(kOptions[static_cast<int>(figure.shape)],
                  Pair(item.at.x, item.at.y) + "," +
                      Pair(static_cast<int>(x2), static_cast<int>(y2)));
        return std::nullopt;
    }

    static void Font(Words& layer, const FontChoice& font)
    {
        // The built-in font needs no option; an installed one is given by family and pixel size,
        // with --bold and --italic only when set.
        if (font.IsBuiltIn()) return;
        layer.Add("--font", font.family);
        layer.Add("--size", font.pixelSize);
        if (font.bold) layer.Add("--bold");
        if (font.italic) layer.Add("--italic");
    }

    static std::optional<Unsaid> Text(Words& layer, const ScreenItem& item, const TextItem& text)
    {
        // Checks run in this order, so a text holding a zero byte is reported for that byte even
        // if it would fail a later check.
        if (auto zero = NoZeroByte(text.text)) return zero;
        if (text.text.empty()) return Unsaid{"it is empty"};
        if (text.oneLine && text.text.find('\n') != std::string::npos)
            return Unsaid{"it is one line holding a line break, which --text begins a new "
                          "line at"};
        // With the built-in font only printable ASCII (space to tilde) and the line break pass; a
        // tab or any byte of 0x80 and up is refused.
        if (text.font.IsBuiltIn())
            for (const char c : text.text)
                if (c != '\n' && (c < ' ' || c > '~'))
                    return Unsaid{"the built-in font's text holds a byte other than printable "
                                  "ASCII, which --text refuses"};
        layer.Add("--text", EscapedText(text.text));
        // --at comes after --text; a refused position drops both, because Item discards layer.
        if (auto far = At(layer, item.at)) return far;
        Font(layer, text.font);
        // Options are compared with a default-built TextOptions and only those that differ are
        // written, so a plain text gives just --text and --at.
        const TextOptions plain;
        if (text.options.align != plain.align)
            layer.Add("--align", TextAlignName(text.options.align));
        if (text.options.wrapWidth != plain.wrapWidth) layer.Add("--width", text.options.wrapWidth);
        if (text.options.lineSpacing != plain.lineSpacing)
            layer.Add("--spacing", text.options.lineSpacing);
        return std::nullopt;
    }

    static std::optional<Unsaid> Data(Words& layer, const char* option, const std::string& data,
                                      const ScreenItem& item)
    {
        // Data is written as typed, with no escaping; only a zero byte is refused.
        if (auto zero = NoZeroByte(data)) return zero;
        layer.Add(option, data);
        return At(layer, item.at);
    }

    static std::optional<Unsaid> Symbol(Words& layer, const ScreenItem& item,
                                        const SymbolItem& symbol)
    {
        const Symbology s = symbol.spec.symbology;
        // The option is -- plus the symbology's key, and the data and position checks are those of
        // the preview kinds.
        if (auto said =
                Data(layer, ("--" + std::string(SymbologyKey(s))).c_str(), symbol.spec.data, item))
            return said;
        const SymbolOptions& o = symbol.spec.options;
        // Options equal to this symbology's defaults are left out, so the command falls back to
        // those same defaults.
        const SymbolOptions d = DefaultOptions(s);
        // The layers --pdf417, --qr and --itf are the placement previews' symbols unless an
        // option is given: the module width is always given for them.
        const bool ownKind =
            s == Symbology::Pdf417 || s == Symbology::QrCode || s == Symbology::Itf;
        if (o.moduleWidth != d.moduleWidth || ownKind) layer.Add("--module", o.moduleWidth);
        if (o.rotation != d.rotation) layer.Add("--rotate", o.rotation);
        if (TakesOption(s, SymbolOption::ErrorCorrection) &&
            o.errorCorrection != d.errorCorrection) {
            // QR levels are written as a letter picked from "LMQH" by the clamped value: 0 gives
            // L, 2 gives Q, and anything above 3 gives H.
            if (s == Symbology::QrCode)
                layer.Add("--ec", std::string(1, "LMQH"[std::clamp(o.errorCorrection, 0, 3)]));
            else if (o.errorCorrection == kEcAutomatic)
                layer.Add("--ec", "auto");
            else
                layer.Add("--ec", o.errorCorrection);
        }
        if (TakesOption(s, SymbolOption::Columns) && o.columns != d.columns)
            layer.Add("--columns", o.columns);
        // Bar height and row height both go out as --height.
        if (TakesOption(s, SymbolOption::BarHeight) && o.barHeight != d.barHeight)
            layer.Add("--height", o.barHeight);
        if (TakesOption(s, SymbolOption::RowHeight) && o.rowHeight != d.rowHeight)
            layer.Add("--height", o.rowHeight);
        if (TakesOption(s, SymbolOption::LeastVersion) && o.leastVersion != d.leastVersion) {
            // A least version of 0 that differs from the default cannot be written, so the item is
            // refused and Item drops the words already in layer.
            if (o.leastVersion == 0)
                return Unsaid{"its least version is any, which --least-version cannot say "
                              "over this symbology's own"};
            layer.Add("--least-version", o.leastVersion);
        }
        // --hrt or --no-hrt is written only when it differs from the default; the font follows
        // whenever the text is shown, default or not.
        if (TakesOption(s, SymbolOption::HumanReadableText)) {
            if (o.humanReadable != d.humanReadable)
                layer.Add(o.humanReadable ? "--hrt" : "--no-hrt");
            // The font of the text under the bars matters only where there is such a text.
            if (o.humanReadable) Font(layer, symbol.textFont);
        }
        return std::nullopt;
    }

    std::optional<Unsaid> Picture(Words& layer, std::size_t index, const ScreenItem& item,
                                  const PictureItem& picture)
    {
        // A picture without a source file is refused before any file is queued.
        if (!picture.source.HasValue()) return Unsaid{"it holds no picture file"};
        // Files are numbered by the item's place in the screen plus one: a second item read from
        // "Logo.PNG" becomes screen-2.png with the default prefix, whatever the other items do.
        const std::string name = m_names.filePrefix + "-" + std::to_string(index + 1) + "." +
                                 ExtensionOf(picture.source->fileName);
        // The file's bytes are queued as they stand; the extension chosen above tells the command
        // how to read them.
        m_pending.push_back({name, picture.source->bytes});
        layer.Add("--image", name);
        if (auto far = At(layer, item.at)) return far;
        const PictureOptions& o = picture.options;
        const PictureOptions d;
        // Always one picture option: a Windows bitmap without any is placed as a bitmap file.
        layer.Add("--fit", FitModeName(o.fit));
        // Only options that differ from a default PictureOptions are written; invert, serpentine
        // and linear are flags written only when true.
        if (o.dither != d.dither) layer.Add("--dither", DitherChoiceName(o.dither));
        if (o.threshold != d.threshold) layer.Add("--threshold", o.threshold);
        if (o.brightness != d.brightness) layer.Add("--brightness", o.brightness);
        if (o.contrast != d.contrast) layer.Add("--contrast", o.contrast);
        if (o.invert) layer.Add("--invert");
        if (o.size != d.size) layer.Add("--size", PictureSizeName(o.size));
        if (o.sharpen != d.sharpen) layer.Add("--sharpen", o.sharpen);
        if (o.serpentine) layer.Add("--serpentine");
        if (o.linear) layer.Add("--linear");
        return std::nullopt;
    }

    std::optional<Unsaid> BitmapLayer(Words& layer, std::size_t index, const ScreenItem& item,
                                      const BitmapItem& bitmap)
    {
        const std::string stem = m_names.filePrefix + "-" + std::to_string(index + 1);
        std::string name;
        // A document is chosen over pixels when both are present; it is written as a .zel picture
        // document, and pixels as a one-bit .bmp.
        if (bitmap.document.HasValue()) {
            name = stem + ".zel";
            m_pending.push_back({name, DocumentBytes(*bitmap.document)});
        } else if (bitmap.pixels.HasValue()) {
            name = stem + ".bmp";
            m_pending.push_back({name, MonoBmpBytes(*bitmap.pixels)});
        } else {
            // With neither present the item is refused and no file is queued.
            return Unsaid{"it holds no pixels"};
        }
        layer.Add("--image", name);
        return At(layer, item.at);
    }

    const RenderCommandNames& m_names;
    RenderCommandLine& m_out;
    // Words of every item said so far, after the base's; Finish moves them into arguments.
    Words m_words;
    std::vector<CommandFile> m_pending; // the files of the item being said
};

// Letters, digits and _-+=,./:%@ are left bare by ShellQuoted, so --output=screen.png needs no
// quotes.
bool PlainShellCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_-+=,./:%@").find(c) != std::string_view::npos;
}

} // namespace

std::string ShellQuoted(std::string_view word)
{
    // An empty word is quoted as '' so it stays an argument; any character outside the plain set
    // quotes the whole word.
    if (!word.empty() && std::all_of(word.begin(), word.end(), PlainShellCharacter))
        return std::string(word);
    std::string out = "'";
    for (const char c : word) {
        // A quote closes the single-quoted run, adds an escaped quote and reopens the run: it's
        // becomes 'it'\''s'.
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// Adds the base file first, then each item in screen order, recording a refused item as its name
// and reason (ItemName's text, then ": it is empty"), and finishes the line last.
RenderCommandLine RenderCommandOf(const Screen& screen, const RenderCommandNames& names)
{
    RenderCommandLine out;
    CommandBuilder builder(names, out);
    builder.Base(screen);
    for (std::size_t i = 0; i < screen.items.size(); ++i) {
        const ScreenItem& item = *screen.items[i];
        if (const std::optional<Unsaid> unsaid = builder.Item(i, item))
            out.unsaid.push_back(ItemName(i, ItemKindName(item)) + ": " + unsaid->why);
    }
    builder.Finish();
    return out;
}
