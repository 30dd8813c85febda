#include "platform/link/SerialPortFinder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The number of a name "ttyUSB<digits>", or -1 for any other name.
long TtyUsbNumber(const std::string& name)
{
    constexpr std::string_view prefix = "ttyUSB";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    if (name.size() > prefix.size() + 6) return -1;
    long number = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

std::string FirstLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

// The product string of the USB device a tty belongs to: the nearest parent of the tty's
// device directory that has one (the port, its interface, then the device itself).
std::string ProductOf(const fs::path& ttyEntry)
{
    std::error_code ec;
    fs::path dir = fs::canonical(ttyEntry / "device", ec);
    if (ec) return {};
    for (int level = 0; level < 4 && !dir.empty(); ++level) {
        if (fs::is_regular_file(dir / "product", ec)) return FirstLine(dir / "product");
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return {};
}

} // namespace

std::vector<std::string> FindSerialPortsByProduct(const std::string& product,
                                                  const std::string& ttyClassRoot,
                                                  const std::string& devRoot)
{
    std::vector<std::pair<long, std::string>> found;
    if (product.empty()) return {};
    std::error_code ec;
    for (fs::directory_iterator it(ttyClassRoot, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const long number = TtyUsbNumber(name);
        if (number < 0) continue;
        if (ProductOf(it->path()) == product) found.emplace_back(number, name);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (const auto& entry : found) paths.push_back((fs::path(devRoot) / entry.second).string());
    return paths;
}
