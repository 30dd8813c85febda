/*
 * Splits file names from paths and compares endings without regard to case, folding only ASCII
 * A-Z, so the bytes of multibyte names are compared as they are.
 */
#include "platform/files/FileNames.h"

#include <algorithm>

namespace {

// ASCII only: file name endings are plain letters.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string FileNameOfPath(const std::string& path)
{
    // Both separators count: "C:\\pics/a.PNG" gives "a.PNG".
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending)
{
    // The size check keeps substr in range: "x.BMP" ends with ".bmp", while "bmp" is too short to.
    return text.size() >= ending.size() &&
           EqualsIgnoringCase(text.substr(text.size() - ending.size()), ending);
}
