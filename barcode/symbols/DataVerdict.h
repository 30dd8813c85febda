#pragma once
// What the rules of a symbology say about the data typed so far.
#include <iosfwd>
#include <string>

enum class DataState
{
    Complete,   // a symbol can be made
    Incomplete, // not yet, but more typing can make it (an EAN-13 with 5 digits)
    Invalid,    // no typing at the end makes it right (a letter in an EAN-13)
};

struct DataVerdict
{
    DataState state = DataState::Incomplete;
    // The rule not met yet or broken, for example "EAN-13 takes 12 or 13 digits"; empty
    // when the data is complete.
    std::string message;
    // The check digits the symbology adds to the data as typed ("7" for the EAN-13
    // 590123412345), to be shown beside it; empty when it adds none or the data has them.
    std::string added;

    friend bool operator==(const DataVerdict&, const DataVerdict&) = default;
};

inline DataVerdict Complete(std::string added = {})
{
    return {DataState::Complete, {}, std::move(added)};
}
inline DataVerdict Incomplete(std::string rule)
{
    return {DataState::Incomplete, std::move(rule), {}};
}
inline DataVerdict Invalid(std::string rule)
{
    return {DataState::Invalid, std::move(rule), {}};
}

std::ostream& operator<<(std::ostream& out, const DataVerdict& verdict);
