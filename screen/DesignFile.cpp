/*
 * Writes a Screen as a JSON design text and reads one back into a Screen. On writing, each item
 * becomes one flat object built by ItemWriter, with kind and position first and then the members
 * of the item's variant from WriteKind. Options equal to their defaults are left out. On reading,
 * Qt's JSON parser checks the syntax, then DesignReader walks the top object and each item in
 * turn, checking keys, ranges and encodings. The first failure is kept in m_error and ends the
 * read with an empty screen. The reader's m_index, m_kind and m_prefix track where the current
 * field lies, so each message can name it.
 */
#include "screen/DesignFile.h"

#include "barcode/Placement.h"
#include "barcode/symbols/OptionLimits.h"
#include "barcode/symbols/Symbology.h"
#include "picture/PictureImport.h"
#include "picture/PictureLimits.h"
#include "platform/text/Coords.h"
#include "screen/BitmapItems.h"
#include "screen/ItemSymbols.h"
#include "screen/Overloaded.h"
#include "screen/Variables.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>

namespace {

// The farthest a position may lie off the panel, as render's --at takes it.
constexpr int kFarthest = 1'000'000;

// Design names of the figure kinds. FigureOf looks a kind up here, and a name absent from this
// table reads as an unknown kind.
constexpr std::array<std::pair<const char*, FigureShape>, 5> kFigures{{
    {"rect", FigureShape::Rectangle},
    {"fill-rect", FigureShape::FilledRectangle},
    {"ellipse", FigureShape::Ellipse},
    {"fill-ellipse", FigureShape::FilledEllipse},
    {"line", FigureShape::Line},
}};

// Shown in messages about the kind field; parsing never reads it, so a kind added to the reader
// has to be added here by hand.
constexpr const char* kKinds =
    "text, qr, pdf417, itf, code128, gs1-128, ean13, ean8, upca, upce, datamatrix, "
    "gs1-datamatrix, aztec, code39, rect, fill-rect, ellipse, fill-ellipse, line, picture, "
    "document, icon, bitmap-file, raw-panel";

// ---- writing ----------------------------------------------------------------------------

bool IsUtf8(std::string_view text)
{
    // Round-trips the bytes through QString. Invalid UTF-8 comes back as replacement characters,
    // so the bytes differ and the caller writes base64 instead.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8() ==
           QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                static const char* hex = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += ch;
            }
        }
    }
    return out + '"';
}

std::string Base64(const std::uint8_t* bytes, std::size_t count)
{
    // fromRawData wraps the bytes without copying, so they only need to live through this call;
    // toBase64 returns its own copy.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes),
                                   static_cast<qsizetype>(count))
        .toBase64()
        .toStdString();
}

// For example, Pair(3, -4) gives "[3, -4]".
std::string Pair(int a, int b)
{
    return "[" + std::to_string(a) + ", " + std::to_string(b) + "]";
}

bool IsWhite(const PanelFrame& frame)
{
    // True only when every byte is 0xFF. WriteDesign leaves such a base out, and a design read
    // without a base leaves screen.base unset.
    for (const std::uint8_t b : frame)
        if (b != 0xFF) return false;
    return true;
}

// The members of one item, in the order a reader expects them: kind, position, the rest.
class ItemWriter
{
public:
    // The first member opens the brace. A writer given nothing yields just "}" from Text(), which
    // callers test for to mean "no options".
    void Add(const char* key, const std::string& json)
    {
        m_text += (m_text.empty() ? "{" : ", ") + Quoted(key) + ": " + json;
    }
    // A text or data: as a JSON string when it is UTF-8, else its bytes in base64.
    void AddText(const char* key, const std::string& text)
    {
        // Text that is not UTF-8 goes under the key with "64" appended (data becomes data64). The
        // reader's Text accepts that in place of the plain key.
        if (IsUtf8(text))
            Add(key, Quoted(text));
        else
            Add((std::string(key) + "64").c_str(),
                Quoted(Base64(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
    }
    std::string Text() const { return m_text + "}"; }

private:
    std::string m_text;
};

// Compares each field with a default-built PictureOptions and writes only those that differ.
// invert, serpentine and linear are written only when true; the reader leaves an absent flag at
// its default.
std::string PictureOptionsJson(const PictureOptions& options)
{
    const PictureOptions defaults;
    ItemWriter o;
    if (options.fit != defaults.fit) o.Add("fit", Quoted(FitModeName(options.fit)));
    if (options.dither != defaults.dither)
        o.Add("dither", Quoted(DitherChoiceName(options.dither)));
    if (options.threshold != defaults.threshold)
        o.Add("threshold", std::to_string(options.threshold));
    if (options.brightness != defaults.brightness)
        o.Add("brightness", std::to_string(options.brightness));
    if (options.contrast != defaults.contrast) o.Add("contrast", std::to_string(options.contrast));
    if (options.invert) o.Add("invert", "true");
    // A size's name may not carry all three of width, height and percent. Parsing the name back
    // and comparing shows what it would lose, and kept-size then stores all three so the reader's
    // KeptSize can restore the ones the name's kind does not set.
    if (!(options.size == defaults.size)) {
        o.Add("size", Quoted(PictureSizeName(options.size)));
        // The numbers a size of another kind keeps, when the name does not give them.
        PictureSize named;
        ParsePictureSize(PictureSizeName(options.size), named);
        if (!(named == options.size))
            o.Add("kept-size", "[" + std::to_string(options.size.width) + ", " +
                                   std::to_string(options.size.height) + ", " +
                                   std::to_string(options.size.percent) + "]");
    }
    if (options.sharpen != defaults.sharpen) o.Add("sharpen", std::to_string(options.sharpen));
    if (options.serpentine) o.Add("serpentine", "true");
    if (options.linear) o.Add("linear", "true");
    const std::string text = o.Text();
    // An empty result tells WriteKind to write no options member at all.
    return text == "}" ? std::string() : text;
}

// The font of a text, or of the text under a symbol's bars, among its options.
void AddFontOptions(ItemWriter& o, const FontChoice& font)
{
    // The built-in font writes nothing. An installed font always writes family and size, since
    // ReadFont refuses a family without a size, and a size or style without a family.
    if (font.IsBuiltIn()) return;
    o.Add("font", Quoted(font.family));
    o.Add("size", std::to_string(font.pixelSize));
    if (font.bold) o.Add("bold", "true");
    if (font.italic) o.Add("italic", "true");
}

std::string TextOptionsJson(const TextItem& text)
{
    ItemWriter o;
    AddFontOptions(o, text.font);
    const TextOptions defaults;
    if (text.options.align != defaults.align)
        o.Add("align", Quoted(TextAlignName(text.options.align)));
    if (text.options.wrapWidth != defaults.wrapWidth)
        o.Add("width", std::to_string(text.options.wrapWidth));
    if (text.options.lineSpacing != defaults.lineSpacing)
        o.Add("spacing", std::to_string(text.options.lineSpacing));
    if (text.oneLine) o.Add("one-line", "true");
    const std::string json = o.Text();
    // An empty result tells WriteKind to write no options member.
    return json == "}" ? std::string() : json;
}

std::string LevelName(Symbology symbology, int level)
{
    // QR levels are written as the letter at that index of "LMQH" (level 2 gives "Q"); ReadLevel
    // maps a letter back through the same string. Other symbologies write the number.
    if (level == kEcAutomatic) return Quoted("auto");
    if (symbology == Symbology::QrCode && level >= kQrLevelL && level <= kQrLevelH)
        return Quoted(std::string(1, "LMQH"[level]));
    return std::to_string(level);
}

// A symbol's options that differ from its symbology's defaults. PDF417, QR Code and
// Interleaved 2 of 5 always name their module width: with no option they are read as the
// window's own symbols.
std::string SymbolOptionsJson(const SymbolItem& symbol)
{
    const Symbology s = symbol.spec.symbology;
    const SymbolOptions& given = symbol.spec.options;
    const SymbolOptions defaults = DefaultOptions(s);
    ItemWriter o;
    // For these three, module is written even at its default. Any option at all makes the reader
    // build a SymbolItem rather than the window's own item kind, so this keeps a SymbolItem from
    // reading back as a plain one.
    const bool own = s == Symbology::Pdf417 || s == Symbology::QrCode || s == Symbology::Itf;
    if (given.moduleWidth != defaults.moduleWidth || own)
        o.Add("module", std::to_string(given.moduleWidth));
    if (given.rotation != defaults.rotation) o.Add("rotate", std::to_string(given.rotation));
    // Options the symbology does not take are skipped even when they differ, since
    // ReadSymbolOptions would refuse them.
    if (TakesOption(s, SymbolOption::ErrorCorrection) &&
        given.errorCorrection != defaults.errorCorrection)
        o.Add("ec", LevelName(s, given.errorCorrection));
    if (TakesOption(s, SymbolOption::Columns) && given.columns != defaults.columns)
        o.Add("columns", std::to_string(given.columns));
    if (TakesOption(s, SymbolOption::BarHeight) && given.barHeight != defaults.barHeight)
        o.Add("height", std::to_string(given.barHeight));
    // Row height shares the key "height" with bar height. The reader decides which one is meant by
    // which option the symbology takes, trying bar height first.
    if (TakesOption(s, SymbolOption::RowHeight) && given.rowHeight != defaults.rowHeight)
        o.Add("height", std::to_string(given.rowHeight));
    if (TakesOption(s, SymbolOption::LeastVersion) && given.leastVersion != defaults.leastVersion)
        o.Add("least-version", std::to_string(given.leastVersion));
    if (TakesOption(s, SymbolOption::HumanReadableText) &&
        given.humanReadable != defaults.humanReadable)
        o.Add("hrt", given.humanReadable ? "true" : "false");
    AddFontOptions(o, symbol.textFont);
    const std::string json = o.Text();
    return json == "}" ? std::string() : json;
}

void WriteKind(ItemWriter& w, const ScreenItem& item)
{
    // Each variant adds its own members after kind, at and blend. Figures keep their far end
    // relative to at but write it as an absolute point: at [10, 20] with release [5, -3] writes to
    // [15, 17], and ReadFigure subtracts at again.
    std::visit(
        Overloaded{
            [&](const FigureItem& f) {
                w.Add("to", Pair(item.at.x + f.release.x, item.at.y + f.release.y));
            },
            [&](const TextItem& t) {
                w.AddText("text", t.text);
                const std::string options = TextOptionsJson(t);
                if (!options.empty()) w.Add("options", options);
            },
            [&](const SymbolItem& y) {
                w.AddText("data", y.spec.data);
                const std::string options = SymbolOptionsJson(y);
                if (!options.empty()) w.Add("options", options);
            },
            [&](const Pdf417Item& p) { w.AddText("data", p.data); },
            [&](const QrItem& q) { w.AddText("data", q.data); },
            [&](const ItfItem& i) { w.AddText("data", i.digits); },
            [&](const PictureItem& p) {
                // The name is left out when empty. The bytes are the original file, which the
                // reader converts again using the options.
                if (p.source.HasValue()) {
                    if (!p.source->fileName.empty()) w.AddText("name", p.source->fileName);
                    w.Add("bytes", Quoted(Base64(p.source->bytes.data(), p.source->bytes.size())));
                }
                const std::string options = PictureOptionsJson(p.options);
                if (!options.empty()) w.Add("options", options);
            },
            [&](const BitmapItem& b) {
                if (b.document.HasValue()) {
                    const ZelHeader& h = b.document->header;
                    // Rect holds the header's four edges, and rows holds the packed body
                    // unchanged. ReadDocument needs both.
                    w.Add("rect", "[" + std::to_string(h.left) + ", " + std::to_string(h.top) +
                                      ", " + std::to_string(h.right) + ", " +
                                      std::to_string(h.bottom) + "]");
                    w.Add("rows",
                          Quoted(Base64(b.document->packed.data(), b.document->packed.size())));
                }
                if (b.pixels.HasValue()) {
                    // A raw panel's size is always the panel's own, so only other bitmaps write a
                    // size; ReadBitmap takes the panel's for raw items.
                    if (b.source != BitmapSource::RawPanel)
                        w.Add("size", Pair(b.pixels->Width(), b.pixels->Height()));
                    w.Add("bits", Quoted(Base64(b.pixels->Bits(), b.pixels->SizeInBytes())));
                }
            },
        },
        item.kind);
}

// ---- reading ----------------------------------------------------------------------------

std::optional<std::vector<std::uint8_t>> FromBase64(const QJsonValue& value)
{
    // Anything but a string, or base64 containing a stray character, gives nullopt. toLatin1 is
    // enough: valid base64 is ASCII, and a character outside Latin-1 becomes '?', which makes the
    // abort mode fail.
    if (!value.isString()) return std::nullopt;
    const QByteArray text = value.toString().toLatin1();
    const auto decoded =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return std::vector<std::uint8_t>(decoded.decoded.begin(), decoded.decoded.end());
}

// Reads one design; the first fault ends it.
class DesignReader
{
public:
    // Keeps the options by reference; ReadDesign builds the reader inside the call that holds
    // them.
    explicit DesignReader(const DesignReadOptions& options) : m_options(options) {}

    DesignRead Read(std::span<const std::uint8_t> bytes)
    {
        DesignRead read;
        // The size is tested before parsing, so oversized input never reaches the parser.
        if (bytes.size() > kMaxDesignFileBytes) {
            read.error =
                "longer than " + std::to_string(kMaxDesignFileBytes) + " bytes: not a design file";
            return read;
        }
        QJsonParseError parsed;
        const QJsonDocument document = QJsonDocument::fromJson(
            QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<qsizetype>(bytes.size())),
            &parsed);
        if (parsed.error != QJsonParseError::NoError) {
            read.error = "not valid JSON: " + parsed.errorString().toStdString() + " at byte " +
                         std::to_string(parsed.offset + 1);
            return read;
        }
        if (!document.isObject()) {
            read.error = "not a design: it holds no JSON object";
            return read;
        }
        // Any failure swaps the partly filled screen for an empty one, so a caller gets either the
        // whole design or nothing.
        if (!ReadTop(document.object(), read.screen)) read.error = m_error;
        if (!read.Ok()) read.screen = Screen{};
        return read;
    }

private:
    // Keeps only the first message and returns false, so a call chain can end with return
    // Fail(...). A later failure caused by the first does not replace the real cause.
    bool Fail(std::string message)
    {
        if (m_error.empty()) m_error = std::move(message);
        return false;
    }

    // How the current item's field is named in messages.
    std::string Field(std::string_view field) const
    {
        // Before the kind is known, names the item by its position counted from 1; after that,
        // ItemFieldName builds the name from index, kind and field.
        return m_kind.empty() ? "item " + std::to_string(m_index + 1) + ", field \"" +
                                    std::string(field) + "\""
                              : ItemFieldName(m_index, m_kind, field);
    }

    bool OnlyKeys(const QJsonObject& object, std::initializer_list<const char*> keys,
                  const std::string& owner, const char* prefix = "")
    {
        // QJsonObject iterates its keys in sorted order, so the key reported is the alphabetically
        // first unknown one. The prefix puts the key back into its path, as in options.zoom.
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == QLatin1String(k);
            if (known) continue;
            const std::string name = prefix + it.key().toStdString();
            // Outside the items list there is no item to name, so the plain field form is used.
            return Fail((m_inItems ? Field(name) : "field \"" + name + "\"") + ": not a field of " +
                        owner);
        }
        return true;
    }

    bool ReadTop(const QJsonObject& top, Screen& screen)
    {
        if (!OnlyKeys(top, {"version", "base", "items"}, "a design (version, base, items)"))
            return false;
        const QJsonValue version = top.value("version");
        if (version.isUndefined())
            return Fail("field \"version\": missing (this program reads version " +
                        std::to_string(kDesignVersion) + ")");
        int number = 0;
        // Any whole number from 1 up to kDesignVersion is read with today's rules; only a newer
        // one is refused.
        if (!WholeNumber(version, 1, 1'000'000, number))
            return Fail("field \"version\": not a version number");
        if (number > kDesignVersion)
            return Fail("field \"version\": " + std::to_string(number) +
                        " is newer than this program reads (" + std::to_string(kDesignVersion) +
                        ")");
        const QJsonValue base = top.value("base");
        if (!base.isUndefined()) {
            const auto bits = FromBase64(base);
            // The decoded base must be exactly kPanelFrameBytes long, the amount memcpy copies
            // into the frame.
            if (!bits || bits->size() != kPanelFrameBytes)
                return Fail("field \"base\": not the base64 of a screen's 9600 bytes");
            PanelFrame frame;
            std::memcpy(frame.data(), bits->data(), frame.size());
            screen.base = SharedValue<PanelFrame>(frame);
        }
        const QJsonValue items = top.value("items");
        // A design with no items list is an empty screen, not a fault.
        if (items.isUndefined()) return true;
        if (!items.isArray()) return Fail("field \"items\": not a list of items");
        const QJsonArray list = items.toArray();
        m_inItems = true;
        // Items that do not say whether they are templates are when the design uses
        // variables anywhere.
        bool usesVariables = false;
        // Runs before any item is checked. An item with a boolean template flag counts only
        // through that flag; others count when their plain text or data holds a variable.
        // Non-objects and non-strings read as empty here and are caught by the main loop.
        for (const QJsonValue& v : list) {
            const QJsonObject o = v.toObject();
            const QJsonValue flag = o.value("template");
            if (flag.isBool()) {
                usesVariables = usesVariables || flag.toBool();
                continue;
            }
            for (const char* key : {"text", "data"})
                if (HasVariable(o.value(key).toString().toStdString())) usesVariables = true;
        }
        for (m_index = 0; m_index < static_cast<std::size_t>(list.size()); ++m_index) {
            // Cleared for each item, so messages raised before its kind is read use the index
            // form.
            m_kind.clear();
            const QJsonValue v = list.at(static_cast<qsizetype>(m_index));
            if (!v.isObject())
                return Fail("item " + std::to_string(m_index + 1) + ": not an object");
            std::optional<ScreenItem> item = ReadItem(v.toObject(), usesVariables);
            if (!item) return false;
            screen.items.push_back(ShareItem(std::move(*item)));
        }
        return true;
    }

    // Accepts only a JSON number that is integral and lies within [lowest, highest]: 2.0 passes,
    // while 2.5 and "2" fail. The range is tested on the double before the cast, so a value like
    // 1e12 fails instead of being cast.
    static bool WholeNumber(const QJsonValue& value, long long lowest, long long highest,
                            int& number)
    {
        if (!value.isDouble()) return false;
        const double d = value.toDouble();
        if (!(d >= static_cast<double>(lowest) && d <= static_cast<double>(highest)) ||
            std::floor(d) != d)
            return false;
        number = static_cast<int>(d);
        return true;
    }

    bool Number(const QJsonObject& o, const char* key, int lowest, int highest, int& number)
    {
        const QJsonValue value = o.value(key);
        // An absent key leaves number as it was, so the caller's preset default stands. m_prefix
        // adds the options path to the message.
        if (value.isUndefined()) return true;
        if (WholeNumber(value, lowest, highest, number)) return true;
        return Fail(Field(std::string(m_prefix) + key) + ": not a whole number from " +
                    std::to_string(lowest) + " to " + std::to_string(highest));
    }

    bool Flag(const QJsonObject& o, const char* key, bool& flag)
    {
        const QJsonValue value = o.value(key);
        // An absent key leaves flag at the caller's default, as in Number.
        if (value.isUndefined()) return true;
        if (!value.isBool())
            return Fail(Field(std::string(m_prefix) + key) + ": not true or false");
        flag = value.toBool();
        return true;
    }

    // [a, b, ...] of count whole numbers within [lowest, highest].
    bool Numbers(const QJsonObject& o, const char* key, std::size_t count, int lowest, int highest,
                 std::vector<int>& numbers, const char* shape)
    {
        // Unlike Number, a missing key here is a fault. A non-array reads as an empty list.
        const QJsonValue value = o.value(key);
        if (value.isUndefined()) return Fail(Field(std::string(m_prefix) + key) + ": missing");
        const QJsonArray list = value.toArray();
        numbers.clear();
        for (const QJsonValue& v : list) {
            int n = 0;
            // Stops at the first bad element. The test below needs the count of good numbers and
            // the list's length both to equal count, which catches a bad element, too few elements
            // and too many.
            if (!WholeNumber(v, lowest, highest, n)) break;
            numbers.push_back(n);
        }
        if (value.isArray() && numbers.size() == count &&
            static_cast<std::size_t>(list.size()) == count)
            return true;
        return Fail(Field(std::string(m_prefix) + key) + ": not " + shape +
                    " with whole numbers from " + std::to_string(lowest) + " to " +
                    std::to_string(highest));
    }

    bool Point(const QJsonObject& o, const char* key, ::Point& point)
    {
        std::vector<int> xy;
        // Each coordinate may lie up to kFarthest off either side of the panel.
        if (!Numbers(o, key, 2, -kFarthest, kFarthest, xy, "[x, y]")) return false;
        point = {xy[0], xy[1]};
        return true;
    }

    // A text or data: a string, or its bytes in base64 under key + "64".
    bool Text(const QJsonObject& o, const char* key, std::string& text)
    {
        const std::string key64 = std::string(key) + "64";
        const QJsonValue plain = o.value(key);
        const QJsonValue coded = o.value(QString::fromStdString(key64));
        // Exactly one of key and key + "64" must be present; both or neither is a fault.
        if (!plain.isUndefined() && !coded.isUndefined())
            return Fail(Field(key) + ": given twice, as \"" + key + "\" and \"" + key64 + "\"");
        if (!plain.isUndefined()) {
            if (!plain.isString()) return Fail(Field(key) + ": not a text");
            text = plain.toString().toStdString();
            return true;
        }
        if (!coded.isUndefined()) {
            const auto bytes = FromBase64(coded);
            if (!bytes) return Fail(Field(key64) + ": not base64");
            text.assign(bytes->begin(), bytes->end());
            return true;
        }
        return Fail(Field(key) + ": missing");
    }

    // No length limit applies here; ReadPicture and ReadDocument check the size of what comes
    // back.
    bool Bytes(const QJsonObject& o, const char* key, std::vector<std::uint8_t>& bytes)
    {
        const QJsonValue value = o.value(key);
        if (value.isUndefined()) return Fail(Field(key) + ": missing");
        auto decoded = FromBase64(value);
        if (!decoded) return Fail(Field(key) + ": not base64");
        bytes = std::move(*decoded);
        return true;
    }

    // The options object: present or not, an object, with known keys only.
    bool Options(const QJsonObject& o, std::initializer_list<const char*> keys,
                 QJsonObject& options)
    {
        const QJsonValue value = o.value("options");
        // With no options, the object stays empty, and ReadSymbolOrText reads that as "no options
        // given". Figures, documents and bitmaps pass an empty key list, so any option there is a
        // fault.
        if (value.isUndefined()) return true;
        if (!value.isObject()) return Fail(Field("options") + ": not an object");
        options = value.toObject();
        return OnlyKeys(options, keys, "the options of " + m_kind + " items", "options.");
    }

    std::optional<ScreenItem> ReadItem(const QJsonObject& o, bool usesVariables)
    {
        // Checks the kind, picks the keys that kind allows, then passes the item to that kind's
        // reader. Blend is read last, for every kind.
        const QJsonValue kindValue = o.value("kind");
        if (kindValue.isUndefined()) {
            Fail(Field("kind") + ": missing (" + kKinds + ")");
            return std::nullopt;
        }
        if (!kindValue.isString()) {
            Fail(Field("kind") + ": not a text (" + kKinds + ")");
            return std::nullopt;
        }
        const std::string kind = kindValue.toString().toStdString();
        ScreenItem item;
        bool ok = false;
        // Set before the key check, so that messages already use the kind form of the field name.
        m_kind = kind;
        if (kind == "text" || SymbologyOfKey(kind)) {
            const bool known =
                kind == "text"
                    ? OnlyKeys(o, {"kind", "at", "blend", "options", "template", "text", "text64"},
                               "a text item")
                    : OnlyKeys(o, {"kind", "at", "blend", "options", "template", "data", "data64"},
                               "a " + kind + " item");
            // ReadTemplateFlag runs after the item is built, since TemplateField finds the text or
            // data through item.kind.
            ok = known && ReadSymbolOrText(o, kind, item) &&
                 ReadTemplateFlag(o, usesVariables, item);
        } else if (const auto shape = FigureOf(kind)) {
            ok = OnlyKeys(o, {"kind", "at", "blend", "options", "to"}, "a " + kind + " item") &&
                 ReadFigure(o, *shape, item);
        } else if (kind == "picture") {
            ok = OnlyKeys(o, {"kind", "at", "blend", "options", "name", "name64", "bytes"},
                          "a picture item") &&
                 ReadPicture(o, item);
        } else if (kind == "document" || kind == "icon") {
            ok = OnlyKeys(o, {"kind", "at", "blend", "options", "rect", "rows"},
                          "a " + kind + " item") &&
                 ReadDocument(o, kind == "icon", item);
        } else if (kind == "bitmap-file" || kind == "raw-panel") {
            const bool raw = kind == "raw-panel";
            // A raw panel has no size key: its size is always the panel's own.
            ok = OnlyKeys(o,
                          raw ? std::initializer_list<const char*>{"kind", "at", "blend", "options",
                                                                   "bits"}
                              : std::initializer_list<const char*>{"kind", "at", "blend", "options",
                                                                   "size", "bits"},
                          "a " + kind + " item") &&
                 ReadBitmap(o, raw, item);
        } else {
            // An unknown kind cannot name the field, so the message goes back to the index form.
            m_kind.clear();
            Fail(Field("kind") + ": unknown kind \"" + kind + "\" (" + kKinds + ")");
            return std::nullopt;
        }
        if (!ok || !ReadBlend(o, item)) return std::nullopt;
        return item;
    }

    static std::optional<FigureShape> FigureOf(const std::string& kind)
    {
        for (const auto& [name, shape] : kFigures)
            if (kind == name) return shape;
        return std::nullopt;
    }

    bool ReadBlend(const QJsonObject& o, ScreenItem& item)
    {
        const QJsonValue blend = o.value("blend");
        if (blend.isUndefined()) return true;
        // Only the exact strings "ink" and "opaque" are accepted. An absent blend keeps the item's
        // default, and WriteDesign writes blend only when it is not Ink.
        if (blend == QJsonValue("ink")) {
            item.blend = Blend::Ink;
            return true;
        }
        if (blend == QJsonValue("opaque")) {
            item.blend = Blend::Opaque;
            return true;
        }
        return Fail(Field("blend") + ": not \"ink\" or \"opaque\"");
    }

    bool ReadAt(const QJsonObject& o, ::Point start, ScreenItem& item)
    {
        // A missing at takes start. Text and symbols pass their mode's default coordinates,
        // documents pass their rect's top-left corner, and the rest pass the origin.
        item.at = start;
        return o.value("at").isUndefined() || Point(o, "at", item.at);
    }

    bool ReadFont(const QJsonObject& options, FontChoice& font)
    {
        const QJsonValue family = options.value("font");
        // Without a family the built-in font is used. It has only one size and style, so size,
        // bold or italic given alone is a fault.
        if (family.isUndefined()) {
            for (const char* key : {"size", "bold", "italic"})
                if (options.contains(key))
                    return Fail(Field(std::string("options.") + key) +
                                ": a size or style of an installed font: give \"font\" too "
                                "(the built-in font has one)");
            return true;
        }
        if (!family.isString() || family.toString().isEmpty())
            return Fail(Field("options.font") + ": not a family name");
        font.family = family.toString().toStdString();
        // A family needs its size in pixels, within kMinFontPixels to kMaxFontPixels; bold and
        // italic stay optional.
        if (!options.contains("size"))
            return Fail(Field("options.size") + ": missing (a font needs its size in pixels)");
        return Number(options, "size", kMinFontPixels, kMaxFontPixels, font.pixelSize) &&
               Flag(options, "bold", font.bold) && Flag(options, "italic", font.italic);
    }

    bool ReadTextOptions(const QJsonObject& options, TextItem& text)
    {
        if (!ReadFont(options, text.font)) return false;
        const QJsonValue align = options.value("align");
        if (!align.isUndefined() &&
            !(align.isString() &&
              ParseTextAlign(align.toString().toStdString(), text.options.align)))
            return Fail(Field("options.align") + ": not \"left\", \"centre\" or \"right\"");
        // Wrap width runs from 1 to kMaxWrapWidth. Any absent option keeps the TextOptions
        // default.
        return Number(options, "width", 1, kMaxWrapWidth, text.options.wrapWidth) &&
               Number(options, "spacing", kMinLineSpacing, kMaxLineSpacing,
                      text.options.lineSpacing) &&
               Flag(options, "one-line", text.oneLine);
    }

    bool ReadLevel(const QJsonObject& options, Symbology s, int& level)
    {
        const QJsonValue value = options.value("ec");
        if (value.isUndefined()) return true;
        // "auto" is taken for every symbology except QR. For QR even "auto" fails, because it is
        // not a single letter.
        if (value == QJsonValue("auto") && s != Symbology::QrCode) {
            level = kEcAutomatic;
            return true;
        }
        if (s == Symbology::QrCode) {
            // Case does not matter, so "q" gives index 2. A value that is not a string converts to
            // empty text and fails the single-letter test.
            const std::string name = value.toString().toUpper().toStdString();
            const std::string levels = "LMQH";
            if (value.isString() && name.size() == 1 && levels.find(name[0]) != std::string::npos) {
                level = static_cast<int>(levels.find(name[0]));
                return true;
            }
            return Fail(Field("options.ec") + ": not \"L\", \"M\", \"Q\" or \"H\"");
        }
        // PDF417 takes 0 to its maximum. Any other symbology reaching here uses the Aztec range;
        // ReadSymbolOptions has already refused ec for symbologies that do not take it.
        const int lowest = s == Symbology::Pdf417 ? 0 : kMinAztecLevel;
        const int highest = s == Symbology::Pdf417 ? kMaxPdf417Level : kMaxAztecLevel;
        if (WholeNumber(value, lowest, highest, level)) return true;
        return Fail(Field("options.ec") + ": not \"auto\" or a level from " +
                    std::to_string(lowest) + " to " + std::to_string(highest));
    }

    // A symbol's options; the ones its symbology does not take are faults.
    bool ReadSymbolOptions(const QJsonObject& options, Symbology s, SymbolItem& symbol)
    {
        // Keys only some symbologies take. font goes with human-readable text because it sets the
        // font under the bars. size, bold and italic need font, which ReadFont enforces.
        const std::pair<const char*, SymbolOption> applies[] = {
            {"ec", SymbolOption::ErrorCorrection},         {"columns", SymbolOption::Columns},
            {"least-version", SymbolOption::LeastVersion}, {"hrt", SymbolOption::HumanReadableText},
            {"font", SymbolOption::HumanReadableText},
        };
        const std::string name(SymbologyName(s));
        for (const auto& [key, option] : applies)
            if (options.contains(key) && !TakesOption(s, option))
                return Fail(Field(std::string("options.") + key) + ": " + name +
                            " does not take it");
        SymbolOptions& o = symbol.spec.options;
        // Read into a local so that a value that is in range but not a right angle is never
        // stored; 45, for example, passes the range test and then fails the test below.
        int rotation = o.rotation;
        if (!Number(options, "module", kMinModuleWidth, kMaxModuleWidth, o.moduleWidth) ||
            !Number(options, "rotate", 0, 270, rotation))
            return false;
        if (rotation % 90 != 0) return Fail(Field("options.rotate") + ": not 0, 90, 180 or 270");
        o.rotation = rotation;
        // One key serves two options: bar height for symbologies that take it, otherwise PDF417
        // row height. A symbology taking neither has square modules, so height is refused.
        if (options.contains("height")) {
            if (TakesOption(s, SymbolOption::BarHeight)) {
                if (!Number(options, "height", kMinBarHeight, kMaxBarHeight, o.barHeight))
                    return false;
            } else if (TakesOption(s, SymbolOption::RowHeight)) {
                if (!Number(options, "height", 1, kMaxPdf417RowHeight, o.rowHeight)) return false;
            } else {
                return Fail(Field("options.height") + ": " + name +
                            " has square modules (their size is \"module\")");
            }
        }
        // The order sets which fault is reported first, since Fail keeps only the first.
        return ReadLevel(options, s, o.errorCorrection) &&
               Number(options, "columns", 1, kMaxPdf417Columns, o.columns) &&
               Number(options, "least-version", 1, kMaxQrVersion, o.leastVersion) &&
               Flag(options, "hrt", o.humanReadable) && ReadFont(options, symbol.textFont);
    }

    bool ReadSymbolOrText(const QJsonObject& o, const std::string& kind, ScreenItem& item)
    {
        QJsonObject options;
        const bool text = kind == "text";
        if (!Options(o,
                     text ? std::initializer_list<const char*>{"font", "size", "bold", "italic",
                                                               "align", "width", "spacing",
                                                               "one-line"}
                          : std::initializer_list<const char*>{"module", "rotate", "ec", "columns",
                                                               "height", "least-version", "hrt",
                                                               "font", "size", "bold", "italic"},
                     options))
            return false;
        // ReadItem calls this only for text or for a kind SymbologyOfKey knows, so the dereference
        // has a value. For text, the symbology is a placeholder that nothing later reads.
        const Symbology symbology = text ? Symbology::Pdf417 : *SymbologyOfKey(kind);
        const int mode = text                             ? kModeText
                         : symbology == Symbology::Pdf417 ? kModePdf417
                         : symbology == Symbology::Itf    ? kModeItf
                                                          : kModeQrCode;
        // The mode's default coordinates give the position used when at is absent.
        if (!ReadAt(o, ParseCoords(DefaultCoords(mode)), item)) return false;
        std::string value;
        if (!Text(o, text ? "text" : "data", value)) return false;
        if (text) {
            TextItem textItem{std::move(value)};
            // The prefix makes Number and Flag name fields as options.width and the like. It is
            // reset afterwards so later item-level fields do not carry it, and the reset happens
            // before any early return.
            m_prefix = "options.";
            const bool read = ReadTextOptions(options, textItem);
            m_prefix = "";
            if (!read) return false;
            item.kind = std::move(textItem);
            return true;
        }
        // The window's own symbols, unless an option asks for more.
        const bool own = symbology == Symbology::Pdf417 || symbology == Symbology::QrCode ||
                         symbology == Symbology::Itf;
        // For these three symbologies, an absent or empty options object gives the window's own
        // plain item. Any option, even one equal to its default, gives a SymbolItem, which is why
        // the writer always writes module for them.
        if (own && options.isEmpty()) {
            if (symbology == Symbology::QrCode)
                item.kind = QrItem{std::move(value), {}};
            else if (symbology == Symbology::Pdf417)
                item.kind = Pdf417Item{std::move(value), {}};
            else
                item.kind = ItfItem{std::move(value), {}};
            return true;
        }
        SymbolItem symbol;
        symbol.spec = MakeSymbolDescription(symbology, std::move(value));
        m_prefix = "options.";
        const bool read = ReadSymbolOptions(options, symbology, symbol);
        m_prefix = "";
        if (!read) return false;
        item.kind = std::move(symbol);
        return true;
    }

    bool ReadTemplateFlag(const QJsonObject& o, bool usesVariables, ScreenItem& item)
    {
        // Defaults to the design-wide answer from ReadTop; an explicit template flag overrides it.
        item.isTemplate = usesVariables;
        if (!Flag(o, "template", item.isTemplate)) return false;
        if (!item.isTemplate) return true;
        std::vector<TemplatePart> parts;
        std::string error;
        // A template's text or data must parse as a template. When the flag was implied rather
        // than given, the message adds how to turn it off.
        if (ParseTemplate(*TemplateField(item), parts, error)) return true;
        return Fail(Field(TemplateFieldName(item)) + ": " + error +
                    (o.contains("template") ? "" : " (or say \"template\": false)"));
    }

    bool ReadFigure(const QJsonObject& o, FigureShape shape, ScreenItem& item)
    {
        QJsonObject options;
        ::Point to;
        if (!Options(o, {}, options) || !ReadAt(o, {0, 0}, item) || !Point(o, "to", to))
            return false;
        // Stores the far end relative to at: at [10, 20] with to [15, 17] keeps [5, -3]. Moving
        // the item then moves both ends together.
        item.kind = FigureItem{shape, {to.x - item.at.x, to.y - item.at.y}};
        return true;
    }

    bool ReadPictureOptions(const QJsonObject& options, PictureOptions& picture)
    {
        m_prefix = "options.";
        // A named option must be a string that its parser accepts; an absent one leaves the
        // default in place.
        const auto named = [&](const char* key, auto parse) {
            const QJsonValue value = options.value(key);
            if (value.isUndefined()) return true;
            if (value.isString() && parse(value.toString().toStdString())) return true;
            return Fail(Field(std::string("options.") + key) + ": not one of its names");
        };
        const bool ok =
            named("fit",
                  [&](const std::string& n) {
                      const auto fit = ParseFitMode(n);
                      if (fit) picture.fit = *fit;
                      return fit.has_value();
                  }) &&
            named("dither",
                  [&](const std::string& n) { return ParseDitherChoice(n, picture.dither); }) &&
            Number(options, "threshold", 0, 255, picture.threshold) &&
            Number(options, "brightness", kMinToneShift, kMaxToneShift, picture.brightness) &&
            Number(options, "contrast", kMinToneShift, kMaxToneShift, picture.contrast) &&
            Flag(options, "invert", picture.invert) &&
            named("size",
                  [&](const std::string& n) { return ParsePictureSize(n, picture.size); }) &&
            Number(options, "sharpen", 0, kMaxSharpen, picture.sharpen) &&
            Flag(options, "serpentine", picture.serpentine) &&
            Flag(options, "linear", picture.linear) && KeptSize(options, picture.size);
        // Reset even when the chain stopped early, because && only short-circuits and does not
        // return.
        m_prefix = "";
        return ok;
    }

    bool KeptSize(const QJsonObject& options, PictureSize& size)
    {
        // Puts back the numbers the size's kind does not set itself. A Percent size with kept-size
        // [200, 100, 50] takes width 200 and height 100 but keeps its own percent. A Pixels size
        // keeps its own width and height and takes only the percent.
        if (options.value("kept-size").isUndefined()) return true;
        std::vector<int> kept;
        if (!Numbers(options, "kept-size", 3, 1, kMaxSizePercent, kept, "[width, height, percent]"))
            return false;
        // All three numbers are first held to 1..kMaxSizePercent, then width and height are held
        // to the panel's limits.
        if (kept[0] > kMaxSizeWidth || kept[1] > kMaxSizeHeight)
            return Fail(Field("options.kept-size") + ": a width or height larger than the panel");
        if (size.kind != SizeKind::Pixels) {
            size.width = kept[0];
            size.height = kept[1];
        }
        if (size.kind != SizeKind::Percent) size.percent = kept[2];
        return true;
    }

    bool ReadPicture(const QJsonObject& o, ScreenItem& item)
    {
        QJsonObject options;
        PictureOptions settings;
        std::string name;
        std::vector<std::uint8_t> bytes;
        if (!Options(o,
                     {"fit", "dither", "threshold", "brightness", "contrast", "invert", "size",
                      "sharpen", "serpentine", "linear", "kept-size"},
                     options) ||
            !ReadPictureOptions(options, settings) || !ReadAt(o, {0, 0}, item))
            return false;
        // The name is optional, but once given it must be valid text or base64.
        if ((o.contains("name") || o.contains("name64")) && !Text(o, "name", name)) return false;
        if (!Bytes(o, "bytes", bytes)) return false;
        // The file size is capped before beforePicture and the import see the bytes.
        if (bytes.size() > kMaxPictureFileBytes)
            return Fail(Field("bytes") + ": a picture file of " + std::to_string(bytes.size()) +
                        " bytes, more than the " + std::to_string(kMaxPictureFileBytes) +
                        " a picture may have");
        // Called with the raw bytes and the name before the import takes ownership of them.
        if (m_options.beforePicture) m_options.beforePicture(bytes, name);
        PictureImport import =
            PictureImport::FromBytes(std::move(bytes), name, settings, m_options.limits);
        // Two stages can fail, the import and then the conversion. Both are reported on the bytes
        // field.
        if (!import.Ok()) return Fail(Field("bytes") + ": " + import.ProblemMessage());
        PictureItem picture = MakePictureItem(import, settings);
        if (!ConvertedOf(picture)->error.empty())
            return Fail(Field("bytes") + ": " + ConvertedOf(picture)->error);
        item.kind = std::move(picture);
        return true;
    }

    bool ReadDocument(const QJsonObject& o, bool icon, ScreenItem& item)
    {
        QJsonObject options;
        std::vector<int> rect;
        ZelDocument document;
        if (!Options(o, {}, options) ||
            !Numbers(o, "rect", 4, 0, 65535, rect, "[left, top, right, bottom]") ||
            !Bytes(o, "rows", document.packed))
            return false;
        // The packed body is capped at kZelMaxPackedBody bytes; there is no check against the
        // rect's size.
        if (document.packed.size() > kZelMaxPackedBody)
            return Fail(Field("rows") + ": more than the " + std::to_string(kZelMaxPackedBody) +
                        " bytes a document holds");
        document.status = LoadStatus::Loaded;
        document.header.left = static_cast<std::uint16_t>(rect[0]);
        document.header.top = static_cast<std::uint16_t>(rect[1]);
        document.header.right = static_cast<std::uint16_t>(rect[2]);
        document.header.bottom = static_cast<std::uint16_t>(rect[3]);
        // The file size is derived as header plus body; the design does not store it.
        document.fileSize = kZelHeaderBytes + document.packed.size();
        // With no at, the document is placed at its own rect's top-left corner.
        if (!ReadAt(o, {rect[0], rect[1]}, item)) return false;
        BitmapItem bitmap = DocumentItem(std::move(document));
        if (icon) bitmap.source = BitmapSource::Icon;
        item.kind = std::move(bitmap);
        return true;
    }

    bool ReadBitmap(const QJsonObject& o, bool raw, ScreenItem& item)
    {
        QJsonObject options;
        // Preset to the panel's size, which a raw panel keeps because it never reads size.
        std::vector<int> size{kPanelWidth, kPanelHeight};
        std::vector<std::uint8_t> bits;
        if (!Options(o, {}, options) ||
            (!raw && !Numbers(o, "size", 2, 1, 65535, size, "[width, height]")) ||
            !ReadAt(o, {0, 0}, item) || !Bytes(o, "bits", bits))
            return false;
        // Multiplied in 64 bits, so 65535 × 65535 cannot overflow before being compared with the
        // limit.
        if (static_cast<std::int64_t>(size[0]) * size[1] > kMaxPicturePixels)
            return Fail(Field("size") + ": more than the " + std::to_string(kMaxPicturePixels) +
                        " pixels a picture may have");
        // Rows are padded to whole 16-bit words: width 100 gives (100 + 15) / 16 = 7 words, that
        // is 14 bytes. Height 50 then needs 700 bytes.
        const std::size_t stride = static_cast<std::size_t>((size[0] + 15) / 16 * 2);
        const std::size_t expected = stride * static_cast<std::size_t>(size[1]);
        if (bits.size() != expected)
            return Fail(Field("bits") + ": " + std::to_string(bits.size()) + " bytes, not the " +
                        std::to_string(expected) + " of " + std::to_string(size[1]) + " rows of " +
                        std::to_string(stride) + " bytes");
        // The Bitmap is built from the bits at one bit a pixel.
        BitmapItem bitmap = BitmapFileItem(Bitmap(size[0], size[1], 1, bits.data()));
        if (raw) bitmap.source = BitmapSource::RawPanel;
        item.kind = std::move(bitmap);
        return true;
    }

    // Supplies the picture limits and the optional beforePicture callback passed in by ReadDesign.
    const DesignReadOptions& m_options;
    // The first failure message; once set, Fail leaves it unchanged.
    std::string m_error;
    // The index of the item being read, counted from zero, used in field names.
    std::size_t m_index = 0;
    // The current item's kind, empty until it is known; it selects the form of field names.
    std::string m_kind;
    // Set once the items list begins, from which point unknown keys are named as item fields.
    bool m_inItems = false;
    // Either empty or "options." while an options object is being read; it goes in front of keys
    // in messages.
    const char* m_prefix = "";
};

} // namespace

std::string WriteDesign(const Screen& screen)
{
    // If any item is a template, the reader treats items with no flag as templates too, so the
    // writer has to know this before writing any item.
    bool anyTemplate = false;
    for (const ItemRef& item : screen.items) anyTemplate = anyTemplate || item->isTemplate;

    std::string text = "{\n  \"version\": " + std::to_string(kDesignVersion);
    // An absent base and an all-0xFF base are both left out; reading then leaves screen.base
    // unset.
    if (screen.base.HasValue() && !IsWhite(*screen.base))
        text += ",\n  \"base\": " + Quoted(Base64(screen.base->data(), screen.base->size()));
    text += ",\n  \"items\": [";
    for (std::size_t i = 0; i < screen.items.size(); ++i) {
        const ScreenItem& item = *screen.items[i];
        ItemWriter w;
        w.Add("kind", Quoted(ItemKindName(item)));
        w.Add("at", Pair(item.at.x, item.at.y));
        if (item.blend != Blend::Ink) w.Add("blend", Quoted(BlendName(item.blend)));
        WriteKind(w, item);
        // Said whenever the reader's default would be otherwise.
        if (const std::string* field = TemplateField(item)) {
            // In a design where one item is a template, a plain text item gets "template": false,
            // since the reader would otherwise take it as a template as well.
            if (item.isTemplate)
                w.Add("template", "true");
            else if (anyTemplate || HasVariable(*field))
                w.Add("template", "false");
        }
        text += (i == 0 ? "\n    " : ",\n    ") + w.Text();
    }
    // An empty list closes on the same line, as "items": []; otherwise each item sits on its own
    // indented line.
    text += screen.items.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

DesignRead ReadDesign(std::span<const std::uint8_t> bytes, const DesignReadOptions& options)
{
    // A fresh reader per call, because m_error, m_index and the other state are never reset
    // between reads.
    return DesignReader(options).Read(bytes);
}
