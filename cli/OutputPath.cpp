/*
 * Checks an output path before any board work and writes the screen once it exists.
 * CheckOutputPath takes the screen kind from the file ending, falling back to --format, and
 * rejects kinds outside the accepted list. It also rejects standard output together with --json,
 * and for a named file it requires the parent folder to be writable and searchable. SaveOutput
 * then saves with the kind that check chose.
 */
#include "cli/OutputPath.h"

#include <unistd.h>

namespace {

std::string Endings(std::initializer_list<ScreenOutput> accepted, const char* separator)
{
    std::string names;
    for (const ScreenOutput a : accepted)
        names += std::string(names.empty() ? "" : separator) + EndingOf(a);
    return names;
}

// An empty kind, from no recognised ending and no --format, is never accepted.
bool Accepted(std::initializer_list<ScreenOutput> accepted, std::optional<ScreenOutput> kind)
{
    for (const ScreenOutput a : accepted)
        if (kind && *kind == a) return true;
    return false;
}

} // namespace

bool CheckOutputPath(const std::string& path, std::initializer_list<ScreenOutput> accepted,
                     const GlobalOptions& options, ScreenOutput& kind, std::string& error)
{
    const bool stream = StandardFiles::IsStream(path);
    std::optional<ScreenOutput> found = stream ? std::nullopt : ScreenOutputOf(path);
    // --format is consulted only when the name gives no kind, so a recognised ending wins over it;
    // a rejected --format gets its own message naming the option.
    if (!found && options.format) {
        found = ScreenOutputOfType(*options.format);
        if (!Accepted(accepted, found)) {
            error = "--format " + *options.format + ": the file is written as one of " +
                    Endings(accepted, ", ");
            return false;
        }
    }
    if (!Accepted(accepted, found)) {
        error = stream ? "standard output (-) has no name to tell its type: give one with "
                         "--format (" +
                             Endings(accepted, ", ") + ")"
                       : path + ": the file name must end in one of " + Endings(accepted, ", ") +
                             " (or give its type with --format)";
        return false;
    }
    if (stream) {
        if (options.json) {
            error = "--json and a file written to standard output (-) cannot share it";
            return false;
        }
        kind = *found;
        return true;
    }
    const std::size_t slash = path.rfind('/');
    // For example "out.png" checks ".", "/out.png" checks "/", and "a/b/out.png" checks "a/b".
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : path.substr(0, slash);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = path + ": cannot write into " + folder;
        return false;
    }
    kind = *found;
    return true;
}

int SaveOutput(CommandRun& run, const std::string& path, ScreenOutput kind,
               const PanelFrame& screen, const std::optional<Rect>& part)
{
    const SaveResult saved = SaveScreen(path, kind, screen, run.Files(), part);
    if (saved.ok) return kExitOk;
    // The exit code depends on the destination: standard output failing is kExitBoardFailed, a
    // named file failing is kExitUsage.
    return run.report.Fail(StandardFiles::IsStream(path) ? kExitBoardFailed : kExitUsage,
                           saved.error);
}
