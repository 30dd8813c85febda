// Variables in templates: how a text splits into text and names, and a screen filled from
// values, with the names that have none.
#include "screen/Variables.h"
#include "screen/ScreenSamples.h"

#include <gtest/gtest.h>

// Each case pairs a text either with the parts it splits into or, for a refused text, with the
// start of its error message.
TEST(Variables, TemplatesSplitIntoTextAndNames)
{
    struct Case
    {
        std::string text;
        std::vector<TemplatePart> parts; // empty with error: refused
        std::string error;
    };
    // The cases show that "{{" and "}}" stand for literal braces, and that neighbouring literal
    // text merges into one part: "{{a}} }}{{" gives the single part "{a} }{". A name may hold '.',
    // '-', '_' and digits, but it may not start with a digit, hold a space or be empty. Error
    // positions count bytes from 1, so "x}" reports byte 2.
    const Case cases[] = {
        {"plain", {{false, "plain"}}, ""},
        {"S-{serial}!", {{false, "S-"}, {true, "serial"}, {false, "!"}}, ""},
        {"{a}{b.c-d_9}", {{true, "a"}, {true, "b.c-d_9"}}, ""},
        {"{{a}} }}{{", {{false, "{a} }{"}}, ""},
        {"{{{a}}}", {{false, "{"}, {true, "a"}, {false, "}"}}, ""},
        {"{}", {}, "a '{' at byte 1 opens no {name}"},
        {"{9a}", {}, "a '{' at byte 1 opens no {name}"},
        {"{a b}", {}, "a '{' at byte 1 opens no {name}"},
        {"x}", {}, "a '}' at byte 2 closes no {name}"},
        {"{a", {}, "a '{' at byte 1 opens no {name}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<TemplatePart> parts;
        std::string error;
        const bool ok = ParseTemplate(c.text, parts, error);
        // Only the return value signals a refusal. The error is then matched with find, so the
        // full message may carry more than the expected text.
        EXPECT_EQ(ok, c.error.empty());
        if (ok) {
            EXPECT_EQ(parts, c.parts);
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(Variables, FillingGivesPlainItemsAndNamesWhatHasNoValue)
{
    Screen screen;
    // The QR text keeps "{{x}}" as a literal, so after filling it reads "{x}" and does not count
    // as a variable.
    ScreenItem qr = Item({10, 10}, QrItem{"https://q/{serial}?{{x}}", {}});
    qr.isTemplate = true;
    ScreenItem text = Item({0, 0}, TextItem{"{lot}/{serial}/{lot}"});
    text.isTemplate = true;
    const ScreenItem typed = Item({0, 100}, TextItem{"{serial} as typed"});
    for (const ScreenItem& item : {qr, text, typed}) screen.items.push_back(ShareItem(item));

    // Uses are listed by item index, in item order and then in order of first appearance. Item 1
    // names lot twice but is listed once. Item 2 is left out because isTemplate is false, even
    // though it contains "{serial}".
    EXPECT_EQ(VariablesOf(screen),
              (std::vector<VariableUse>{{0, "serial"}, {1, "lot"}, {1, "serial"}}));

    const FilledScreen filled = FillTemplates(screen, {{"serial", "A7"}, {"lot", "42"}});
    ASSERT_TRUE(filled.Ok());
    EXPECT_EQ(*filled.screen.items[0], Item({10, 10}, QrItem{"https://q/A7?{x}", {}}));
    EXPECT_EQ(*filled.screen.items[1], Item({0, 0}, TextItem{"42/A7/42"}));
    // An item that is no template is the very same item.
    EXPECT_EQ(filled.screen.items[2], screen.items[2]);

    // With only serial given, missing lists lot alone, the one name that has no value.
    const FilledScreen partial = FillTemplates(screen, {{"serial", "A7"}});
    ASSERT_EQ(partial.missing, (std::vector<VariableUse>{{1, "lot"}}));
    // The message counts items from 1, so index 1 is shown as "item 2".
    EXPECT_EQ(MissingVariableText(screen, partial.missing[0]),
              "item 2 (text), field \"text\": the variable {lot} has no value");
}

TEST(Variables, AFilledItemKeepsItsFontAndSymbolOptions)
{
    TextItem price{"{price} EUR"};
    price.font = FontChoice::Installed("DejaVu Sans", 30, true);
    price.options.align = TextAlign::Right;
    SymbolItem ean;
    ean.spec = MakeSymbolDescription(Symbology::Ean13, "{gtin}");
    ean.spec.options.moduleWidth = 1;
    ean.textFont = FontChoice::Installed("Liberation Sans", 10);
    Screen screen;
    // The loop takes each item by value, so isTemplate is set on a copy that is then moved into
    // the shared item.
    for (ScreenItem item : {Item({5, 5}, price), Item({5, 100}, ean, Blend::Opaque)}) {
        item.isTemplate = true;
        screen.items.push_back(ShareItem(std::move(item)));
    }
    const FilledScreen filled =
        FillTemplates(screen, {{"price", "2.49"}, {"gtin", "590123412345"}});
    ASSERT_TRUE(filled.Ok());
    // The expected items are the originals with only the text or data changed. The test therefore
    // fails if filling drops the font, the alignment, the module width or the text font.
    TextItem priceFilled = price;
    priceFilled.text = "2.49 EUR";
    SymbolItem eanFilled = ean;
    eanFilled.spec.data = "590123412345";
    EXPECT_EQ(*filled.screen.items[0], Item({5, 5}, priceFilled));
    EXPECT_EQ(*filled.screen.items[1], Item({5, 100}, eanFilled, Blend::Opaque));
}
