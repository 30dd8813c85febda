#pragma once
// The words of a command line, read one at a time. An option is a word that starts with
// "--", or with "-" and a letter ("-o", "-h"); "-2.5" is a value. After "--" every word is a
// value. An option may carry its value after "=" ("--link=sim").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The options every command takes, wherever they stand.
struct GlobalOptions
{
    std::optional<std::string> link; // the last --link
    std::string serial;              // the last --serial
    // Every --link and --serial in order: send --csv serves each board they name.
    std::vector<std::string> links;
    std::vector<std::string> serials;
    bool json = false;
    bool quiet = false;
    bool log = false;
    // How long a board another program holds is waited for, in milliseconds.
    std::uint32_t waitMs = 0;
    // The type of a file named "-" or whose name's ending tells none ("png", "zel", ...).
    std::optional<std::string> format;
    // --help or --version stood among the options: the run prints that and does nothing else.
    bool help = false;
    bool version = false;

    bool Stopping() const { return help || version; }
};

class ArgReader
{
public:
    explicit ArgReader(std::vector<std::string> words);

    bool AtEnd() const { return m_next >= m_words.size(); }
    // The next word is an option (see above).
    bool AtOption() const;
    // The option's name without a value given after "=" ("--link" for "--link=sim").
    std::string OptionName() const;
    // Takes the next word as it stands (a value, or a text that may begin with "-").
    std::string TakeWord();
    // Takes the option at the cursor and its value: the part after "=", else the next word.
    // False, with error set, when it has none.
    bool TakeOptionValue(std::string& value, std::string& error);
    // Takes the option at the cursor, which must have no "=" value. False, with error set,
    // when it has one.
    bool TakeFlag(std::string& error);

    // Takes the option at the cursor when it is one of the global options. False when it is
    // not one (nothing taken), or, with error set, when its value is missing.
    bool TakeGlobal(GlobalOptions& options, std::string& error);

private:
    std::vector<std::string> m_words;
    std::size_t m_next = 0;
    std::size_t m_valuesFrom; // index after "--"; every word from there is a value
};
