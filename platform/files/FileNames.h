#pragma once
// File names as the window treats them: the name part of a path, and endings compared
// without regard to case (".BMP" is a bitmap file as ".bmp" is).
#include <string>
#include <string_view>

// The part of a path after its last '/' or '\\' (the whole path when it has neither).
std::string FileNameOfPath(const std::string& path);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool EndsWithIgnoringCase(std::string_view text, std::string_view ending);
