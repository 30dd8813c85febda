/*
 * Carries one command's run. The constructor binds the caller's context, options, argument cursor
 * and report. It uses the context's link and input stream when the context has them, and otherwise
 * falls back to objects the run owns. TakeGlobalOption and TakeValues both move the shared
 * ArgReader cursor and write usage errors into the report. Settings makes its file reader once, on
 * first use, and only when the context has none.
 */
#include "cli/CommandRun.h"

#include "cli/FileSource.h"
#include "platform/settings/SettingsFileReader.h"

#include <iostream>

namespace {

constexpr const char* kOrganisation = "Zelmont";
constexpr const char* kApplication = "Quillon";

} // namespace

// Without a link in the context the run's own m_ownLink serves, and without an input stream
// standard input does; output always goes to context.out.
CommandRun::CommandRun(CliContext& context, GlobalOptions& options, ArgReader& args,
                       CliReport& report)
    : context(context), options(options), args(args), report(report),
      link(context.link ? *context.link : m_ownLink),
      m_standard(context.in ? *context.in : std::cin, context.out)
{
}

FileSource CommandRun::Files()
{
    return FileSource{m_standard, options.format};
}

CommandRun::Option CommandRun::TakeGlobalOption()
{
    std::string error;
    // TakeGlobal leaves error empty when the word at the cursor is simply not a global option; a
    // non-empty error means it was one but its value could not be taken.
    if (args.TakeGlobal(options, error)) return Option::Taken;
    if (error.empty()) return Option::Other;
    report.Usage(error);
    return Option::Failed;
}

bool CommandRun::TakeValues(std::size_t fewest, std::size_t most, std::vector<std::string>& values)
{
    while (!args.AtEnd()) {
        if (args.AtOption()) {
            const Option taken = TakeGlobalOption();
            if (taken == Option::Failed) return false;
            if (taken == Option::Other) {
                report.Usage("unknown option " + args.OptionName() + " for " + report.Command());
                return false;
            }
            continue;
        }
        values.push_back(args.TakeWord());
    }
    // The count is checked only after every word is consumed, so with fewest 1 and most 1, three
    // words are all taken and then reported as too many arguments.
    if (values.size() < fewest || values.size() > most) {
        report.Usage(values.size() < fewest ? report.Command() + ": too few arguments"
                                            : report.Command() + ": too many arguments");
        return false;
    }
    return true;
}

const SettingsReader& CommandRun::Settings()
{
    if (context.settings) return *context.settings;
    // The files the window's store keeps, read without Qt.
    if (!m_ownSettings)
        m_ownSettings = std::make_unique<SettingsFileReader>(kOrganisation, kApplication);
    return *m_ownSettings;
}

bool CommandRun::ShowsProgress() const
{
    // Progress is drawn only when standard error is a terminal and the run is not quiet.
    return context.errIsTerminal && !options.quiet;
}
