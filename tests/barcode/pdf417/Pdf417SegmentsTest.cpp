/*
 * Tests SplitSegments, which cuts input into runs typed T (text), N (numeric) or B (bytes) as
 * half-open [start, end) ranges and merges short runs into neighbours. A table checks hand-picked
 * splits, and a random test compares the splitter with ReferenceMerges applied to Runs, a slower
 * version of the same rules that restarts after every merge, over 3000 generated inputs. Describe
 * turns each list into a short string so a failure shows both lists.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "barcode/pdf417/Pdf417Segments.h"

namespace {

std::vector<Pdf417Segment> Split(const std::string& text)
{
    return SplitSegments(reinterpret_cast<const unsigned char*>(text.data()),
                         static_cast<int>(text.size()));
}

// "T0-3 N3-16" style, for readable failures.
std::string Describe(const std::vector<Pdf417Segment>& list)
{
    std::string out;
    for (const Pdf417Segment& s : list) {
        if (!out.empty()) out += ' ';
        // A char plus a std::string builds a string, giving entries such as T0-3.
        out += s.m_cType + std::to_string(s.m_nStart) + '-' + std::to_string(s.m_nEnd);
    }
    return out;
}

struct SplitCase
{
    const char* name;
    std::string text;
    const char* segments;
};

TEST(Pdf417Segments, SplitsAndMergesAsTheRulesSay)
{
    // Rules these cases pin down: digits turn numeric at 13 or more, or at 8 or more when they are
    // the whole input; a lone byte between text runs totalling three or more joins the text; text
    // of five or more takes neighbouring text and lone bytes; bytes take bytes and text shorter
    // than five; numeric runs are never absorbed.
    const SplitCase cases[] = {
        {"plain text", "ABC", "T0-3"},
        {"seven digits stay text", "1234567", "T0-7"},
        {"eight digits alone are numeric", "12345678", "N0-8"},
        {"twelve digits alone are numeric", "123456789012", "N0-12"},
        {"thirteen digits are numeric", "1234567890123", "N0-13"},
        {"short digit run inside text", "AB12345678CD", "T0-12"},
        {"twelve digits inside text", "x123456789012", "T0-13"},
        {"long digit run inside text", "AB1234567890123CD", "T0-2 N2-15 T15-17"},
        {"long runs at both ends", "1234567890123-9876543210987", "N0-13 T13-14 N14-27"},
        {"lone byte joins text of 3",
         std::string("AB\x80"
                     "C"),
         "T0-4"},
        {"lone byte between 1 and 1 taken by bytes",
         std::string("A\x80"
                     "B"),
         "B0-3"},
        {"chained lone bytes",
         std::string("ab\x80"
                     "cd\x81"
                     "ef"),
         "T0-8"},
        {"six bytes", std::string("\x80\x81\x82\x83\x84\x85"), "B0-6"},
        {"two bytes between long text", std::string("Hello\x80\x81World"), "T0-5 B5-7 T7-12"},
        {"long text takes a trailing byte", std::string("Hello\x80"), "T0-6"},
        {"long text takes a leading byte", std::string("\x80Hello"), "T0-6"},
        {"bytes take short text", std::string("AB\x80\x81"), "B0-4"},
        {"bytes take short text on both sides", std::string("abcd\x80\x81wxyz"), "B0-10"},
        {"numeric run is never absorbed",
         std::string("\x80"
                     "1234567890123"),
         "B0-1 N1-14"},
        {"digits with a byte are not numeric", std::string("12345678\x80"), "T0-9"},
        {"control bytes are not text", std::string("ab\x01\x02", 4), "B0-4"},
        {"CR LF HT are text", "a\r\nb\tc", "T0-6"},
        {"empty", "", ""},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(Describe(Split(c.text)), c.segments) << c.name;
}

// The merge passes written the plain way: after every merge, walk again from the start.
std::vector<Pdf417Segment> ReferenceMerges(std::vector<Pdf417Segment> list)
{
    auto len = [](const Pdf417Segment& s) { return s.m_nEnd - s.m_nStart; };
    // First pass: a single byte between two text runs whose lengths sum to at least 3 joins them
    // into one text run, the left run extended and the byte and right run erased; each merge
    // restarts the scan from index 1.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 1; i + 1 < list.size(); ++i) {
            if (list[i].m_cType == 'B' && len(list[i]) == 1 && list[i - 1].m_cType == 'T' &&
                list[i + 1].m_cType == 'T' && len(list[i - 1]) + len(list[i + 1]) >= 3) {
                list[i - 1].m_nEnd = list[i + 1].m_nEnd;
                list.erase(list.begin() + static_cast<long>(i),
                           list.begin() + static_cast<long>(i) + 2);
                again = true;
                break;
            }
        }
    }
    // Repeats whole scans until one changes nothing: a qualifying segment takes its left
    // neighbour, then its right, when absorbs accepts them, and any merge ends the scan so the
    // next one starts from the front.
    auto pass = [&](auto qualifies, auto absorbs) {
        for (bool again = true; again;) {
            again = false;
            for (size_t i = 0; i < list.size() && !again; ++i) {
                if (!qualifies(list[i])) continue;
                if (i > 0 && absorbs(list[i - 1])) {
                    list[i].m_nStart = list[i - 1].m_nStart;
                    list.erase(list.begin() + static_cast<long>(i) - 1);
                    // The merged segment now sits one slot earlier, so the right-hand check below
                    // tests its new neighbour.
                    --i;
                    again = true;
                }
                if (i + 1 < list.size() && absorbs(list[i + 1])) {
                    list[i].m_nEnd = list[i + 1].m_nEnd;
                    list.erase(list.begin() + static_cast<long>(i) + 1);
                    again = true;
                }
            }
        }
    };
    // Second pass: text of five or more takes in neighbouring text and lone bytes.
    pass([&](const Pdf417Segment& s) { return s.m_cType == 'T' && len(s) >= 5; },
         [&](const Pdf417Segment& s) {
             return s.m_cType == 'T' || (s.m_cType == 'B' && len(s) == 1);
         });
    // Third pass: any byte run takes in byte runs and text shorter than five; it runs after the
    // text pass, so long text has already claimed its lone bytes.
    pass([&](const Pdf417Segment& s) { return s.m_cType == 'B'; },
         [&](const Pdf417Segment& s) {
             return s.m_cType == 'B' || (s.m_cType == 'T' && len(s) < 5);
         });
    return list;
}

// Unmerged runs: every byte classed as numeric (inside 13 or more digits), text or byte,
// and each run of one class a segment.
std::vector<Pdf417Segment> Runs(const std::string& text)
{
    const int n = static_cast<int>(text.size());
    auto at = [&](int i) { return static_cast<unsigned char>(text[i]); };
    auto isDigit = [&](int i) { return at(i) >= '0' && at(i) <= '9'; };
    std::string kind(text.size(), 'B');
    for (int i = 0; i < n; ++i) {
        const unsigned char c = at(i);
        // Printable ASCII plus CR, LF and HT are text; every other byte stays B.
        if ((c >= 0x20 && c <= 0x7E) || c == '\r' || c == '\n' || c == '\t') kind[i] = 'T';
    }
    for (int i = 0; i < n;) {
        int j = i;
        while (j < n && isDigit(j)) ++j;
        // Only digit runs of 13 or more become N here; the whole-input rule for 8 to 12 digits is
        // applied by the caller.
        if (j - i >= 13) kind.replace(i, j - i, j - i, 'N');
        // Skips past the digit run, or by one byte when i is not a digit.
        i = j > i ? j : i + 1;
    }
    std::vector<Pdf417Segment> list;
    for (int i = 0; i < n; ++i) {
        // A byte of the same class as the last segment extends it; a change of class opens a new
        // segment.
        if (list.empty() || list.back().m_cType != kind[i])
            list.push_back({kind[i], i, i + 1});
        else
            list.back().m_nEnd = i + 1;
    }
    return list;
}

// The merges resume where a merge can have changed something instead of starting over; on
// random mixtures of short text, bytes and digits they must agree with the plain walk.
TEST(Pdf417Segments, MergesAgreeWithRestartingFromTheStart)
{
    std::mt19937 random(417);
    const std::string pieces[] = {"a",        "Ab",   "Hello",         "xy z", "\x80",
                                  "\x81\x82", "\x01", "1234567890123", "42"};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int count = 1 + static_cast<int>(random() % 14);
        // The pieces mix short and long text, single and paired bytes, a control byte, a 13-digit
        // run and a short number, so the merge rules meet many neighbour combinations.
        for (int k = 0; k < count; ++k) text += pieces[random() % std::size(pieces)];
        std::vector<Pdf417Segment> expected = ReferenceMerges(Runs(text));
        const std::vector<Pdf417Segment> actual = Split(text);
        // The reference has no whole-input numeric rule, so an input of 8 or more digits and
        // nothing else, which it leaves as one text run, is retyped N to match the splitter.
        if (expected.size() == 1 && expected[0].m_cType == 'T' && text.size() >= 8 &&
            text.find_first_not_of("0123456789") == std::string::npos)
            expected[0].m_cType = 'N';
        ASSERT_EQ(Describe(actual), Describe(expected)) << "round " << round;
    }
}

} // namespace
