/*
 * Reads command-line words with the cursor m_next. The constructor removes the first "--" and
 * remembers its place, so AtOption reports no option from there on. The Take methods advance the
 * cursor. TakeGlobal recognises the options every command shares and fills GlobalOptions, and
 * --wait is converted by ParseWaitSeconds.
 */
#include "cli/ArgReader.h"

#include <charconv>
#include <cmath>

namespace {

// The longest --wait: a day.
constexpr double kMaxWaitSeconds = 86400;

// Seconds as a decimal number from 0 up, in whole milliseconds.
bool ParseWaitSeconds(const std::string& text, std::uint32_t& ms)
{
    double seconds = 0;
    const char* end = text.data() + text.size();
    // The fixed format rejects exponents. stop != end rejects trailing text such as "5s", and
    // !(seconds >= 0) rejects negatives and NaN.
    const auto [stop, error] = std::from_chars(text.data(), end, seconds, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || stop != end || !(seconds >= 0) ||
        seconds > kMaxWaitSeconds)
        return false;
    // Rounded to the nearest millisecond: "1.5" gives 1500, and "0.0004" gives 0.
    ms = static_cast<std::uint32_t>(std::lround(seconds * 1000));
    return true;
}

} // namespace

ArgReader::ArgReader(std::vector<std::string> words) : m_words(std::move(words))
{
    // With no "--", m_valuesFrom is past the end, so any word may be an option.
    m_valuesFrom = m_words.size();
    for (std::size_t i = 0; i < m_words.size(); ++i) {
        if (m_words[i] == "--") {
            // Only the first "--" is removed, so m_valuesFrom indexes the word after it. Any later
            // "--" stays as a value.
            m_words.erase(m_words.begin() + static_cast<std::ptrdiff_t>(i));
            m_valuesFrom = i;
            break;
        }
    }
}

bool ArgReader::AtOption() const
{
    if (AtEnd() || m_next >= m_valuesFrom) return false;
    const std::string& word = m_words[m_next];
    if (word.size() < 2 || word[0] != '-') return false;
    // A lone "--" is not an option.
    if (word[1] == '-') return word.size() > 2;
    const char c = word[1];
    // "-" alone, "-2.5" and "-=" fall through as values.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string ArgReader::OptionName() const
{
    if (!AtOption()) return {};
    const std::string& word = m_words[m_next];
    // Without "=", find gives npos and the whole word is the name.
    return word.substr(0, word.find('='));
}

std::string ArgReader::TakeWord()
{
    return AtEnd() ? std::string() : m_words[m_next++];
}

bool ArgReader::TakeOptionValue(std::string& value, std::string& error)
{
    // The cursor must stand on an option. It advances even when the value is missing.
    const std::string word = m_words[m_next++];
    const std::size_t equals = word.find('=');
    if (equals != std::string::npos) {
        // "--link=" yields an empty value, which is accepted here.
        value = word.substr(equals + 1);
        return true;
    }
    if (AtEnd()) {
        error = word + " needs a value";
        return false;
    }
    // The next word is taken whatever it is, even one that looks like an option.
    value = m_words[m_next++];
    return true;
}

bool ArgReader::TakeFlag(std::string& error)
{
    // Advances the cursor on failure too.
    const std::string word = m_words[m_next++];
    if (word.find('=') == std::string::npos) return true;
    error = word.substr(0, word.find('=')) + " takes no value";
    return false;
}

bool ArgReader::TakeGlobal(GlobalOptions& options, std::string& error)
{
    const std::string name = OptionName();
    std::string value;
    if (name == "--link") {
        if (!TakeOptionValue(value, error)) return false;
        // link keeps only the last --link, while links collects every one in order.
        options.link = value;
        options.links.push_back(value);
        return true;
    }
    if (name == "--serial") {
        if (!TakeOptionValue(value, error)) return false;
        options.serial = value;
        options.serials.push_back(value);
        return true;
    }
    if (name == "--wait") {
        if (!TakeOptionValue(value, error)) return false;
        if (ParseWaitSeconds(value, options.waitMs)) return true;
        error = "--wait takes SECONDS from 0 to 86400, not '" + value + "'";
        return false;
    }
    if (name == "--format") {
        if (!TakeOptionValue(value, error)) return false;
        options.format = value;
        return true;
    }
    // The assignment runs only when TakeFlag succeeds, and it yields true.
    if (name == "--json") return TakeFlag(error) && (options.json = true);
    if (name == "--quiet" || name == "-q") return TakeFlag(error) && (options.quiet = true);
    if (name == "--log") return TakeFlag(error) && (options.log = true);
    if (name == "--help" || name == "-h") return TakeFlag(error) && (options.help = true);
    if (name == "--version") return TakeFlag(error) && (options.version = true);
    // An unknown name: the cursor has not moved.
    return false;
}
