// Design files: every kind of item written and read back equal and drawn the same, a file
// written by hand read with its defaults, and every fault of a design named by its item and
// field with no screen given.
#include "screen/DesignFile.h"
#include "screen/RenderScreen.h"
#include "screen/ScreenSamples.h"
#include "screen/Variables.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

// Views the string's bytes without copying, so the span is valid only while the string lives; Read
// passes it straight to ReadDesign.
std::span<const std::uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

DesignRead Read(const std::string& text)
{
    return ReadDesign(Bytes(text));
}

// Base64 as a design file holds picture bytes, so tests can put a real picture into the JSON they
// write by hand.
std::string Base64(const std::vector<std::uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()))
        .toBase64()
        .toStdString();
}

// The CRC of a PNG chunk.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes)
{
    // The standard reflected CRC-32: "0u - (crc & 1u)" is all ones when the low bit is set and
    // zero otherwise, so the polynomial is XORed in only when a 1 bit is shifted out.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A design of one item, written as a user would.
std::string OneItem(const std::string& item)
{
    // OneItem("3") gives {"version": 1, "items": [3]}, so each fault case changes only the item
    // under test.
    return R"({"version": 1, "items": [)" + item + "]}";
}

} // namespace

TEST(DesignFile, EveryKindOfItemComesBackEqualAndDrawsTheSame)
{
    // Starts from a raster base, so the base picture is written and read back along with the
    // items.
    Screen screen = Screen::OfRaster(BusyFrame());
    for (ScreenItem item : EveryKind()) screen.items.push_back(ShareItem(std::move(item)));
    // Opaque items, templates, a text and data that are not UTF-8, a picture with settings.
    PictureOptions options;
    options.fit = FitMode::Fill;
    options.dither = DitherMode::Atkinson;
    options.threshold = 90;
    options.brightness = -20;
    options.contrast = 35;
    options.invert = true;
    options.size.kind = SizeKind::Percent;
    options.size.percent = 60;
    options.size.width = 100; // kept from another choice of size
    options.sharpen = 150;
    options.serpentine = true;
    options.linear = true;
    ScreenItem picture = Item({5, 6}, Picture(PhotoBytes(90, 70), options), Blend::Opaque);
    ScreenItem qr = Item({200, 20}, QrItem{"S-{serial} {{x}}", {}}, Blend::Opaque);
    qr.isTemplate = true;
    ScreenItem latin = Item({3, 200}, TextItem{"caf\xe9 \x01\""});
    // The explicit length 8 keeps the leading zero byte and stops before the final '}', so the
    // data holds an unclosed '{' that is written and read back as typed.
    ScreenItem raw = Item({24, 100}, Pdf417Item{std::string("\x00\xff\x80 {not}", 8), {}});
    // Pushed as copies of the items built above.
    for (ScreenItem* item : {&picture, &qr, &latin, &raw}) screen.items.push_back(ShareItem(*item));
    // Symbols of any symbology with their options, the text under bars in a font; texts in
    // installed fonts with their options; the window's own symbols at their default options.
    SymbolItem code128;
    code128.spec = MakeSymbolDescription(Symbology::Code128, "LOT-{lot}");
    code128.spec.options.humanReadable = true;
    code128.spec.options.barHeight = 40;
    code128.spec.options.rotation = 90;
    code128.textFont = FontChoice::Installed("DejaVu Sans", 12, true, false);
    ScreenItem lot = Item({10, 10}, code128);
    lot.isTemplate = true;
    SymbolItem aztec;
    aztec.spec = MakeSymbolDescription(Symbology::Aztec, "Ticket 12");
    aztec.spec.options.errorCorrection = 3;
    aztec.spec.options.moduleWidth = 2;
    SymbolItem qrLevel;
    qrLevel.spec = MakeSymbolDescription(Symbology::QrCode, "hello");
    qrLevel.spec.options.errorCorrection = kQrLevelL;
    qrLevel.spec.options.leastVersion = 3;
    SymbolItem pdf417Defaults;
    pdf417Defaults.spec = MakeSymbolDescription(Symbology::Pdf417, "same as the window's");
    SymbolItem ean;
    ean.spec = MakeSymbolDescription(Symbology::Ean13, "590123412345");
    ean.spec.options.humanReadable = false;
    TextItem price{"Rye Bread\n500 g"};
    price.font = FontChoice::Installed("Liberation Serif", 24, false, true);
    price.options.align = TextAlign::Right;
    price.options.wrapWidth = 150;
    price.options.lineSpacing = 120;
    for (ScreenItem item :
         {lot, Item({150, 150}, aztec, Blend::Opaque), Item({200, 60}, qrLevel),
          Item({30, 160}, pdf417Defaults), Item({60, 100}, ean), Item({160, 20}, price)})
        screen.items.push_back(ShareItem(std::move(item)));

    // Write, read, compare: the screen, then each item's template flag with its index in the
    // message, then the pixels of both renders.
    const std::string text = WriteDesign(screen);
    const DesignRead read = Read(text);
    ASSERT_TRUE(read.Ok()) << read.error << "\n" << text;
    EXPECT_EQ(read.screen, screen) << text;
    ASSERT_EQ(read.screen.items.size(), screen.items.size());
    for (std::size_t i = 0; i < screen.items.size(); ++i)
        EXPECT_EQ(read.screen.items[i]->isTemplate, screen.items[i]->isTemplate) << i;
    EXPECT_EQ(RenderScreen(read.screen).pixels, RenderScreen(screen).pixels);
    // Written again, the same text.
    EXPECT_EQ(WriteDesign(read.screen), text);
}

TEST(DesignFile, AFileWrittenByHandTakesItsDefaults)
{
    // Fields left out take defaults: the qr and the itf item have no "at", the text and pdf417
    // items have none of "blend" or "template", and the rect gives "to" in place of a size.
    const std::string text = R"({
      "version": 1,
      "items": [
        {"kind": "qr", "data": "https://zelmont.invalid/{serial}"},
        {"kind": "text", "at": [10, 8], "text": "Serial {serial}, {{boxed}}"},
        {"kind": "pdf417", "at": [24, 150], "data": "{serial}", "blend": "opaque"},
        {"kind": "itf", "data": "0012", "template": false},
        {"kind": "rect", "at": [4, 4], "to": [316, 236]}
      ]
    })";
    const DesignRead read = Read(text);
    ASSERT_TRUE(read.Ok()) << read.error;
    ASSERT_EQ(read.screen.items.size(), 5u);
    const auto& items = read.screen.items;
    // The qr item and the itf item both lack "at", yet they land at different places, {118, 190}
    // and {118, 175}, so the default position depends on the kind.
    EXPECT_EQ(*items[0], ScreenItem({118, 190}, Blend::Ink,
                                    QrItem{"https://zelmont.invalid/{serial}", {}}, true));
    // "{serial}" makes the item a template even though the text also holds "{{boxed}}".
    EXPECT_EQ(*items[1],
              ScreenItem({10, 8}, Blend::Ink, TextItem{"Serial {serial}, {{boxed}}"}, true));
    EXPECT_EQ(*items[2], ScreenItem({24, 150}, Blend::Opaque, Pdf417Item{"{serial}", {}}, true));
    // "template": false wins over the "{serial}"-free data; the item stays plain.
    EXPECT_EQ(*items[3], ScreenItem({118, 175}, Blend::Ink, ItfItem{"0012", {}}, false));
    // A rect from [4, 4] to [316, 236] is stored as its size: 316 - 4 = 312 by 236 - 4 = 232.
    EXPECT_EQ(*items[4],
              ScreenItem({4, 4}, Blend::Ink, FigureItem{FigureShape::Rectangle, {312, 232}}));
    EXPECT_FALSE(read.screen.base.HasValue());

    // Without any variable no item is a template: braces are drawn as typed.
    const DesignRead plain = Read(OneItem(R"({"kind": "text", "text": "a {{b}} c}"})"));
    ASSERT_TRUE(plain.Ok()) << plain.error;
    EXPECT_FALSE(plain.screen.items[0]->isTemplate);
}

TEST(DesignFile, EveryFaultIsNamedByItsItemAndFieldAndGivesNoScreen)
{
    // A valid picture, so that the picture cases below fail on their options and not on their
    // bytes.
    const std::string png = Base64(PhotoBytes(40, 30));
    // A PNG header that promises 20000 x 20000 pixels: over the import's limits.
    std::vector<std::uint8_t> huge = PhotoBytes(4, 4);
    const std::uint8_t side[] = {0x00, 0x00, 0x4E, 0x20};
    // A PNG begins with an 8-byte signature and then the IHDR chunk's length and type, so its
    // width sits at bytes 16 to 19 and its height at bytes 20 to 23, both big-endian.
    std::copy(side, side + 4, huge.begin() + 16);
    std::copy(side, side + 4, huge.begin() + 20);
    // The chunk CRC covers the 4-byte type at byte 12 and the 13 data bytes, 17 bytes in all, and
    // ends up at bytes 29 to 32.
    const std::uint32_t crc = Crc32(std::span<const std::uint8_t>(huge).subspan(12, 17));
    // Stored big-endian: i = 0 writes the top byte, crc >> 24, to byte 29.
    for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    struct Case
    {
        std::string design;
        std::string message;
    };
    // Each message is looked for as a part of the error, so a case may give only the prefix when
    // the rest comes from a parser or decoder, as in "not valid JSON: " or "field \"bytes\": ".
    const Case cases[] = {
        {"{\"version\": 1, \"items\": [", "not valid JSON: "},
        {"[1, 2]", "not a design: it holds no JSON object"},
        {R"({"items": []})", "field \"version\": missing"},
        {R"({"version": 2, "items": []})", "field \"version\": 2 is newer than this program"},
        {R"({"version": 1, "colour": 1})", "field \"colour\": not a field of a design"},
        {R"({"version": 1, "items": {}})", "field \"items\": not a list of items"},
        {R"({"version": 1, "base": "AAAA"})", "field \"base\": not the base64 of a screen's"},
        {OneItem("3"), "item 1: not an object"},
        {OneItem(R"({"data": "x"})"), "item 1, field \"kind\": missing"},
        {OneItem(R"({"kind": "circle"})"), "item 1, field \"kind\": unknown kind \"circle\""},
        {OneItem(R"({"kind": "qr"})"), "item 1 (qr), field \"data\": missing"},
        {OneItem(R"({"kind": "qr", "data": 5})"), "item 1 (qr), field \"data\": not a text"},
        {OneItem(R"({"kind": "qr", "data": "x", "at": [1]})"),
         "item 1 (qr), field \"at\": not [x, y] with whole numbers"},
        {OneItem(R"({"kind": "qr", "data": "x", "at": [1.5, 2]})"), "item 1 (qr), field \"at\""},
        {OneItem(R"({"kind": "qr", "data": "x", "blend": "over"})"),
         "item 1 (qr), field \"blend\": not \"ink\" or \"opaque\""},
        {OneItem(R"({"kind": "qr", "data": "x", "colour": "red"})"),
         "item 1 (qr), field \"colour\": not a field of a qr item"},
        {OneItem(R"({"kind": "qr", "data": "x", "options": {"colour": "red"}})"),
         "item 1 (qr), field \"options.colour\": not a field of the options of qr items"},
        {OneItem(R"({"kind": "qr", "data": "x", "options": {"columns": 3}})"),
         "item 1 (qr), field \"options.columns\": QR Code does not take it"},
        {OneItem(R"({"kind": "qr", "data": "x", "options": {"ec": "X"}})"),
         "item 1 (qr), field \"options.ec\": not \"L\", \"M\", \"Q\" or \"H\""},
        {OneItem(R"({"kind": "aztec", "data": "x", "options": {"ec": 9}})"),
         "item 1 (aztec), field \"options.ec\": not \"auto\" or a level from 1 to 4"},
        {OneItem(R"({"kind": "code128", "data": "x", "options": {"rotate": 45}})"),
         "item 1 (code128), field \"options.rotate\": not 0, 90, 180 or 270"},
        {OneItem(R"({"kind": "code128", "data": "x", "options": {"module": 5}})"),
         "item 1 (code128), field \"options.module\": not a whole number from 1 to 4"},
        {OneItem(R"({"kind": "datamatrix", "data": "x", "options": {"height": 30}})"),
         "item 1 (datamatrix), field \"options.height\": Data Matrix has square modules"},
        {OneItem(R"({"kind": "text", "text": "x", "options": {"size": 20}})"),
         "item 1 (text), field \"options.size\": a size or style of an installed font"},
        {OneItem(R"({"kind": "text", "text": "x", "options": {"font": "DejaVu Sans"}})"),
         "item 1 (text), field \"options.size\": missing"},
        {OneItem(
             R"({"kind": "text", "text": "x", "options": {"font": "DejaVu Sans", "size": 300}})"),
         "item 1 (text), field \"options.size\": not a whole number from 6 to 200"},
        {OneItem(R"({"kind": "text", "text": "x", "options": {"align": "middle"}})"),
         "item 1 (text), field \"options.align\": not \"left\", \"centre\" or \"right\""},
        {OneItem(R"({"kind": "text", "text": "{lot} a {serial"})"),
         "item 1 (text), field \"text\": a '{' at byte 9 opens no {name}"},
        {OneItem(R"({"kind": "text", "text": "{n} b}", "template": true})"),
         "item 1 (text), field \"text\": a '}' at byte 6 closes no {name}"},
        {OneItem(R"({"kind": "text", "text": "x", "template": "yes"})"),
         "item 1 (text), field \"template\": not true or false"},
        {OneItem(R"({"kind": "line", "at": [0, 0]})"), "item 1 (line), field \"to\": missing"},
        {OneItem(R"({"kind": "picture"})"), "item 1 (picture), field \"bytes\": missing"},
        {OneItem(R"({"kind": "picture", "bytes": "%%"})"),
         "item 1 (picture), field \"bytes\": not base64"},
        {OneItem(R"({"kind": "picture", "bytes": ")" + png +
                 R"(", "options": {"threshold": 300}})"),
         "item 1 (picture), field \"options.threshold\": not a whole number from 0 to 255"},
        {OneItem(R"({"kind": "picture", "bytes": ")" + png + R"(", "options": {"fit": "zoom"}})"),
         "item 1 (picture), field \"options.fit\": not one of its names"},
        {OneItem(R"({"kind": "picture", "name": "a.png", "bytes": "AAAA"})"),
         "item 1 (picture), field \"bytes\": "},
        {OneItem(R"({"kind": "picture", "name": "big.png", "bytes": ")" + Base64(huge) + "\"}"),
         "item 1 (picture), field \"bytes\": Cannot import \"big.png\": the picture claims "
         "20000 x 20000 pixels"},
        {OneItem(R"({"kind": "document", "rect": [0, 0, 8, 1]})"),
         "item 1 (document), field \"rows\": missing"},
        {OneItem(R"({"kind": "bitmap-file", "size": [16, 2], "bits": "AAAA"})"),
         "item 1 (bitmap-file), field \"bits\": 3 bytes, not the 4 of 2 rows of 2 bytes"},
        {OneItem(R"({"kind": "bitmap-file", "size": [60000, 60000], "bits": ""})"),
         "item 1 (bitmap-file), field \"size\": more than the 100000000 pixels"},
        {OneItem(R"({"kind": "raw-panel", "bits": "AAAA"})"),
         "item 1 (raw-panel), field \"bits\": 3 bytes, not the 9600"},
        {R"({"version": 1, "items": [{"kind": "qr", "data": "a"}, {"kind": "itf"}]})",
         "item 2 (itf), field \"data\": missing"},
    };
    // Each bad design must fail with its message and leave an empty screen with no base, so a
    // faulty file never yields part of a design.
    for (const Case& c : cases) {
        // Only the first 120 characters are traced, since the design with a huge picture holds a
        // long base64 text.
        SCOPED_TRACE(c.design.substr(0, 120));
        const DesignRead read = Read(c.design);
        EXPECT_FALSE(read.Ok());
        EXPECT_NE(read.error.find(c.message), std::string::npos) << read.error;
        EXPECT_TRUE(read.screen.items.empty());
        EXPECT_FALSE(read.screen.base.HasValue());
    }
}
