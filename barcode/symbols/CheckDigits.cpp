/*
 * Computes the GS1 mod-10 check digit and expands a seven-digit UPC-E code into the eleven UPC-A
 * digits that precede the check digit.
 */
#include "barcode/symbols/CheckDigits.h"

char Gs1CheckDigit(std::string_view digits)
{
    int sum = 0;
    // Weights 3 and 1 alternate from the rightmost digit: "12" gives 2 x 3 + 1 = 7, so the check
    // digit is 3. Any non-digit gives '?'.
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it < '0' || *it > '9') return '?';
        sum += (*it - '0') * weight;
        weight = 4 - weight;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string ExpandUpcE(std::string_view sevenDigits)
{
    if (sevenDigits.size() != 7) return {};
    const std::string_view d = sevenDigits.substr(1); // d[0] .. d[5]
    std::string manufacturer, product;
    // The last digit decides where the others go: "0123453" gives manufacturer 12300 and product
    // 00045, so the result is "01230000045".
    switch (d[5]) {
    case '0':
    case '1':
    case '2':
        manufacturer = {d[0], d[1], d[5], '0', '0'};
        product = {'0', '0', d[2], d[3], d[4]};
        break;
    case '3':
        manufacturer = {d[0], d[1], d[2], '0', '0'};
        product = {'0', '0', '0', d[3], d[4]};
        break;
    case '4':
        manufacturer = {d[0], d[1], d[2], d[3], '0'};
        product = {'0', '0', '0', '0', d[4]};
        break;
    default:
        manufacturer = {d[0], d[1], d[2], d[3], d[4]};
        product = {'0', '0', '0', '0', d[5]};
        break;
    }
    return std::string(1, sevenDigits[0]) + manufacturer + product;
}
