/*
 * Judges typed data against each symbology's rules. CheckDataRules dispatches on the symbology to
 * the number, Code 39, Interleaved 2 of 5, GS1 or text check, and each builds its DataVerdict with
 * Complete, Incomplete or Invalid. JudgeData puts a trial encoding behind those checks, and
 * operator<< prints a verdict for tests.
 */
#include "barcode/symbols/DataRules.h"

#include "barcode/symbols/CheckDigits.h"
#include "barcode/symbols/Gs1Syntax.h"
#include "barcode/symbols/OptionLimits.h"
#include "barcode/symbols/SymbolEncoders.h"
#include "barcode/symbols/Utf8.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kItfMostDigits = 98;
constexpr std::size_t kCode39MostCharacters = 85;

std::string Name(Symbology symbology)
{
    return std::string(SymbologyName(symbology));
}

bool AllDigits(std::string_view data)
{
    return std::all_of(data.begin(), data.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The character at i as typed: a whole UTF-8 sequence.
std::string CharacterAt(std::string_view data, std::size_t i)
{
    // i must be the first byte of a sequence. The end moves past every continuation byte
    // (10xxxxxx), so a two-byte 'é' at i comes back as both bytes and never as a lone byte.
    std::size_t end = i + 1;
    while (end < data.size() && (static_cast<unsigned char>(data[end]) & 0xC0) == 0x80) ++end;
    return std::string(data.substr(i, end - i));
}

// An EAN or UPC number of `digits` digits with its check digit last, or one fewer without.
DataVerdict CheckNumber(Symbology symbology, std::string_view data, std::size_t digits)
{
    const std::string rule = Name(symbology) + " takes " + std::to_string(digits - 1) + " or " +
                             std::to_string(digits) + " digits";
    // The order matters. A non-digit or a bad UPC-E number system is Invalid at any length, and
    // too many digits is Invalid. Too few is only Incomplete, so five digits of EAN-13 wait for
    // more typing.
    if (!AllDigits(data)) return Invalid(Name(symbology) + " takes digits only");
    if (symbology == Symbology::UpcE && !data.empty() && data[0] != '0' && data[0] != '1')
        return Invalid("UPC-E starts with its number system, 0 or 1");
    if (data.size() > digits) return Invalid(rule);
    if (data.size() < digits - 1) return Incomplete(rule);
    const std::string body(data.substr(0, digits - 1));
    // The check digit comes from the first digits - 1 digits. For UPC-E, those 7 digits are first
    // expanded to the UPC-A number, whose check digit UPC-E shares.
    const char check = Gs1CheckDigit(symbology == Symbology::UpcE ? ExpandUpcE(body) : body);
    // Without its check digit the data is already complete, and the computed digit travels in
    // added for the caller to show.
    if (data.size() == digits - 1) return Complete(std::string(1, check));
    if (data.back() != check)
        return Invalid("The last digit of " + Name(symbology) + " is its check digit: " +
                       std::string(1, check) + ", not " + std::string(1, data.back()));
    return Complete();
}

DataVerdict CheckCode39(std::string_view data)
{
    static constexpr std::string_view kSymbols = "-.$/+% ";
    const std::string rule = "Code 39 takes upper-case letters, digits and - . $ / + % space";
    if (data.empty()) return Incomplete(rule);
    // Characters are checked before the length, so an over-long string with a lower-case letter
    // reports the letter first.
    for (std::size_t i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            kSymbols.find(c) != std::string_view::npos)
            continue;
        return Invalid(rule + ", not '" + CharacterAt(data, i) + "'");
    }
    if (data.size() > kCode39MostCharacters)
        return Invalid("Code 39 takes at most " + std::to_string(kCode39MostCharacters) +
                       " characters");
    return Complete();
}

// Text for libzint: UTF-8, and for Code 128 within Latin-1.
DataVerdict CheckText(Symbology symbology, std::string_view data)
{
    std::vector<char32_t> points;
    if (!DecodeUtf8(data, points)) return Invalid(Name(symbology) + " takes UTF-8 text");
    if (symbology == Symbology::Code128) {
        // at follows the byte where points[i] begins, growing by each character's byte length, so
        // a refusal quotes the offending character whole, such as '€' (U+20AC, beyond 0xFF).
        for (std::size_t i = 0, at = 0; i < points.size(); ++i) {
            const std::string character = CharacterAt(data, at);
            if (points[i] > 0xFF)
                return Invalid("Code 128 takes Latin-1 characters only, not '" + character + "'");
            at += character.size();
        }
    }
    if (data.empty()) return Incomplete(Name(symbology) + " needs data");
    return Complete();
}

DataVerdict CheckItf(std::string_view data)
{
    const std::string rule = "Interleaved 2 of 5 takes digits only";
    if (data.empty()) return Incomplete(rule);
    if (!AllDigits(data)) return Invalid(rule);
    if (data.size() > kItfMostDigits)
        return Invalid("Interleaved 2 of 5 takes at most " + std::to_string(kItfMostDigits) +
                       " digits");
    return Complete();
}

} // namespace

DataVerdict CheckDataRules(Symbology symbology, std::string_view data)
{
    switch (symbology) {
    case Symbology::Ean13:
        return CheckNumber(symbology, data, 13);
    case Symbology::Ean8:
        return CheckNumber(symbology, data, 8);
    case Symbology::UpcA:
        return CheckNumber(symbology, data, 12);
    case Symbology::UpcE:
        return CheckNumber(symbology, data, 8);
    case Symbology::Itf:
        return CheckItf(data);
    case Symbology::Code39:
        return CheckCode39(data);
    case Symbology::Gs1_128:
    case Symbology::Gs1DataMatrix:
        return CheckGs1Syntax(data);
    case Symbology::Code128:
    case Symbology::DataMatrix:
    case Symbology::Aztec:
        return CheckText(symbology, data);
    // QR Code refuses only a zero byte, then falls through to the shared rule below that empty
    // data is Incomplete, as every symbology not named in the switch does.
    case Symbology::QrCode:
        if (data.find('\0') != std::string_view::npos)
            return Invalid("QR Code text cannot hold a zero byte");
        break;
    default:
        break;
    }
    if (data.empty()) return Incomplete(Name(symbology) + " needs data");
    return Complete();
}

DataVerdict JudgeData(const SymbolDescription& spec)
{
    // The trial encoding runs only when the rules say Complete and the options pass; otherwise the
    // rules' verdict is returned as it is. An encoder refusal turns Complete into Invalid, and on
    // success the verdict keeps its added check digit.
    DataVerdict verdict = CheckDataRules(spec.symbology, spec.data);
    if (verdict.state != DataState::Complete || !CheckOptions(spec).empty()) return verdict;
    const EncodedGrid trial = EncodeGrid(spec);
    if (!trial.ok) return Invalid(trial.error);
    return verdict;
}

std::ostream& operator<<(std::ostream& out, const DataVerdict& verdict)
{
    switch (verdict.state) {
    case DataState::Complete:
        out << "complete";
        break;
    case DataState::Incomplete:
        out << "incomplete";
        break;
    case DataState::Invalid:
        out << "invalid";
        break;
    }
    // Prints, for example, "incomplete: EAN-13 takes 12 or 13 digits" or "complete (adds 7)"; the
    // message and added parts are each left out when empty.
    if (!verdict.message.empty()) out << ": " << verdict.message;
    if (!verdict.added.empty()) out << " (adds " << verdict.added << ")";
    return out;
}
