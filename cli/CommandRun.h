#pragma once
// One command being run: its words, the options, the report it fills, and what it reads
// from the machine. Each command reads and checks all its inputs before it opens the link.
#include "cli/ArgReader.h"
#include "cli/CliContext.h"
#include "cli/CliReport.h"
#include "cli/StandardFiles.h"
#include "platform/link/LinkContext.h"
#include "platform/settings/SettingsReader.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct FileSource;

class CommandRun
{
public:
    CommandRun(CliContext& context, GlobalOptions& options, ArgReader& args, CliReport& report);

    CliContext& context;
    GlobalOptions& options;
    ArgReader& args;
    CliReport& report;
    // The link object of the run's board (send --csv makes one more for each board).
    LinkContext& link;

    // For a command's own option loop: takes a global option at the cursor. Taken: it was
    // one; Other: it is not one (nothing taken); Failed: its value is missing (the report
    // has the usage error).
    enum class Option
    {
        Taken,
        Other,
        Failed,
    };
    Option TakeGlobalOption();

    // Takes the rest of the words as values, global options allowed among them; any other
    // option is a usage error. False (the report says why) when the count is not within
    // [fewest, most].
    bool TakeValues(std::size_t fewest, std::size_t most, std::vector<std::string>& values);

    // The settings the window keeps (the link choice, the icon layout), only read.
    const SettingsReader& Settings();

    // Shows progress on the terminal for this command.
    bool ShowsProgress() const;

    // Where the files the command names are read from and written to: "-" is standard input
    // or output, --format gives a type the name does not.
    FileSource Files();
    StandardFiles& Standard() { return m_standard; }

private:
    LinkContext m_ownLink;
    std::unique_ptr<SettingsReader> m_ownSettings;
    StandardFiles m_standard;
};
