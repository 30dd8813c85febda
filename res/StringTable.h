#pragma once
// The program's string table.
#include <string>

// The string of that id; empty when there is none.
std::string LoadResString(int id);
