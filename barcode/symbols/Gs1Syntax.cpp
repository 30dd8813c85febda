/*
 * Walks a bracketed GS1 element string one AI at a time, with at always on an opening bracket. It
 * takes the digits up to ']', then the data up to the next '['. FixedLengthOf lets a short last
 * value of a fixed-length AI count as Incomplete.
 */
#include "barcode/symbols/Gs1Syntax.h"

#include <string>

namespace {

const char* const kForm = "GS1 data is written as [AI]data, for example [01]09501101530003";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The AIs whose data has a length fixed by their first two digits (the GS1 General
// Specifications' table of predefined lengths), as the AI's digits and the data's.
struct FixedLength
{
    int aiDigits;
    int dataDigits;
};

FixedLength FixedLengthOf(std::string_view ai)
{
    // Callers pass only AIs of 2 to 4 digits, so both leading characters exist: "3103" gives
    // prefix 31 and {4, 6}.
    const int prefix = (ai[0] - '0') * 10 + (ai[1] - '0');
    if (prefix == 0) return {2, 18};
    if (prefix >= 1 && prefix <= 3) return {2, 14};
    if (prefix == 4) return {2, 16};
    if (prefix >= 11 && prefix <= 19) return {2, 6};
    if (prefix == 20) return {2, 2};
    if (prefix >= 31 && prefix <= 36) return {4, 6};
    if (prefix == 41) return {3, 13};
    // {0, 0} matches no AI's length, so AIs outside the table are never held Incomplete here.
    return {0, 0};
}

} // namespace

DataVerdict CheckGs1Syntax(std::string_view data)
{
    if (data.empty()) return Incomplete(kForm);
    if (data[0] != '[') return Invalid(kForm);
    std::size_t at = 0;
    while (at < data.size()) {
        // data[at] is '['.
        const std::size_t close = data.find(']', at + 1);
        const std::string_view ai =
            data.substr(at + 1, (close == std::string_view::npos ? data.size() : close) - at - 1);
        // A stray character inside the brackets, '[' included, is Invalid even before the ']'
        // arrives.
        for (char c : ai)
            if (!IsDigit(c))
                return Invalid("A GS1 application identifier is 2 to 4 digits in brackets, "
                               "such as [01]");
        // An unclosed AI is still being typed: "[01" is Incomplete, while "[01234" is Invalid.
        if (close == std::string_view::npos) {
            if (ai.size() > 4)
                return Invalid("A GS1 application identifier is 2 to 4 digits, not " +
                               std::to_string(ai.size()));
            return Incomplete(kForm);
        }
        if (ai.size() < 2 || ai.size() > 4)
            return Invalid("A GS1 application identifier is 2 to 4 digits, not " +
                           std::to_string(ai.size()));
        const std::size_t next = data.find('[', close + 1);
        const std::string_view value = data.substr(
            close + 1, (next == std::string_view::npos ? data.size() : next) - close - 1);
        // '[' never reaches this test because it ends the value; spaces, control bytes, bytes
        // above 0x7E and ']' are refused.
        for (char c : value)
            if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F ||
                c == ']')
                return Invalid("GS1 data takes printable ASCII characters without spaces");
        const std::string name = "(" + std::string(ai) + ")";
        if (value.empty()) {
            if (next != std::string_view::npos) return Invalid("AI " + name + " has no data");
            return Incomplete("AI " + name + " needs its data");
        }
        // Only the last AI is held to the table: "[01]0950" is Incomplete with "AI (01) takes 14
        // digits". A short value followed by another AI passes here.
        if (next == std::string_view::npos) {
            const FixedLength fixed = FixedLengthOf(ai);
            if (fixed.aiDigits == static_cast<int>(ai.size()) &&
                static_cast<int>(value.size()) < fixed.dataDigits) {
                bool digits = true;
                for (char c : value) digits = digits && IsDigit(c);
                if (digits)
                    return Incomplete("AI " + name + " takes " + std::to_string(fixed.dataDigits) +
                                      " digits");
            }
        }
        at = next == std::string_view::npos ? data.size() : next;
    }
    return Complete();
}
