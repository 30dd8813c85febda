#pragma once
// The check digits of EAN and UPC numbers (and of GS1 keys): weights 3 and 1 from the
// rightmost digit, the digit that brings the sum to a multiple of 10.
#include <string>
#include <string_view>

// The check digit of a string of digits that lacks it; '?' when a character is not a digit.
char Gs1CheckDigit(std::string_view digits);

// The UPC-A number (11 digits, no check digit) that a UPC-E number of the number system and
// six digits stands for: its check digit is UPC-E's too. Takes "0" or "1" and six digits.
std::string ExpandUpcE(std::string_view sevenDigits);
