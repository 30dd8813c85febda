/*
 * Renders a design once for each row of a CSV table, filling its variables from the row's columns
 * and from --set values, and writes each result to a file named by the -o template. ReadDesignRows
 * reads the table and checks that every variable has exactly one source. RenderRows then checks
 * every row's file name before anything is drawn, renders the rows on worker threads through
 * RowWorkers and reports them in row order. All files are saved through one BatchFiles and synced
 * at the end, and the exit code reflects an interrupt, failed rows or a failed sync.
 */
#include "cli/RenderRows.h"

#include "cli/BatchFiles.h"
#include "cli/CsvRows.h"
#include "cli/Interrupt.h"
#include "cli/OutputPath.h"
#include "cli/RowWorkers.h"
#include "cli/ScreenFiles.h"
#include "screen/Variables.h"

#include <algorithm>
#include <malloc.h>
#include <thread>
#include <unordered_map>

namespace {

// The largest table of rows read.
constexpr std::size_t kMaxRowsBytes = std::size_t{256} << 20;

// What a value put into a file's name may not hold: it would name another folder.
bool SafeInName(std::string_view value)
{
    // A value is refused when it holds a slash or a NUL byte, or is exactly "." or "..": "a/b"
    // would write into a folder named a.
    return value.find('/') == std::string::npos && value.find('\0') == std::string::npos &&
           value != "." && value != "..";
}

} // namespace

std::string RowName(std::size_t row, std::size_t line)
{
    return "row " + std::to_string(row + 1) + " (line " + std::to_string(line) + ")";
}

// Reads the rows file into table and checks it against the design and the --set values. On any
// failure it reports a usage error through run.report and returns false, so the caller only has to
// exit.
bool ReadDesignRows(CommandRun& run, const Screen& design, const std::string& rows,
                    const VariableValues& sets, CsvRows& table)
{
    const FileSource source = run.Files();
    const std::string shown = StandardFiles::Shown(rows, false);
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadInputBytes(rows, kMaxRowsBytes, source, bytes, error)) {
        run.report.Fail(kExitUsage, error);
        return false;
    }
    table = ReadCsvRows(bytes);
    // The raw bytes are not needed once parsed, and a table may reach kMaxRowsBytes (256 MiB), so
    // the buffer is freed now.
    bytes = {};
    if (!table.Ok()) {
        run.report.Fail(kExitUsage, shown + ": " + table.error);
        return false;
    }
    // Every variable has a column or a --set, and none has both.
    for (const std::string& column : table.header) {
        if (!sets.contains(column)) continue;
        run.report.Fail(kExitUsage, "--set " + column + " and the column " + column + " of " +
                                        shown + " both give a value to {" + column + "}");
        return false;
    }
    // Columns that no variable uses are allowed; only a variable with neither a column nor a --set
    // fails, and the message names the item that uses it.
    for (const VariableUse& use : VariablesOf(design)) {
        if (sets.contains(use.name) ||
            std::find(table.header.begin(), table.header.end(), use.name) != table.header.end())
            continue;
        const ScreenItem& item = *design.items[use.item];
        run.report.Fail(kExitUsage,
                        shown + ": no column for the variable {" + use.name + "} of " +
                            ItemFieldName(use.item, ItemKindName(item), TemplateFieldName(item)));
        return false;
    }
    return true;
}

// The --set values first, then each column's field for this row; ReadDesignRows has made sure no
// name comes from both.
VariableValues RowValues(const CsvRows& table, std::size_t row, const VariableValues& sets)
{
    VariableValues values = sets;
    for (std::size_t c = 0; c < table.header.size(); ++c)
        values.emplace(table.header[c], std::string(table.Field(row, c)));
    return values;
}

// Renders the filled screen and collects one ReportedLayer per item, after base when one is given.
// The first item that was not drawn ends it with NotDrawn; otherwise ReportLayers, given strict,
// decides between Drawn and Cut.
Composed ComposeNamed(const NamedScreen& named, bool strict, CliReport& report,
                      ScreenRender& render, std::vector<ReportedLayer>& reported,
                      const std::optional<ReportedLayer>& base)
{
    render = RenderScreen(named.screen);
    reported.clear();
    if (base) reported.push_back(*base);
    for (std::size_t i = 0; i < render.items.size(); ++i) {
        const ItemReport& drawn = render.items[i];
        if (!drawn.Drawn()) {
            report.Error(named.names[i] + ": " + drawn.error);
            return Composed::NotDrawn;
        }
        reported.push_back({named.names[i], named.kinds[i], named.screen.items[i]->at, drawn});
    }
    return ReportLayers(report, reported, strict) ? Composed::Drawn : Composed::Cut;
}

int RenderRows(CommandRun& run, const NamedScreen& design, const RowsRequest& request)
{
    const std::string shown = StandardFiles::Shown(request.rows, false);
    std::string error;
    CsvRows table;
    if (!ReadDesignRows(run, design.screen, request.rows, request.sets, table))
        return run.report.Exit();
    std::unordered_map<std::string, std::size_t> columns;
    for (std::size_t c = 0; c < table.header.size(); ++c) columns.emplace(table.header[c], c);
    const auto known = [&](const std::string& name) {
        return columns.contains(name) || request.sets.contains(name);
    };
    std::vector<TemplatePart> outParts;
    ParseTemplate(request.out, outParts, error);
    // Every variable in the -o template must have a column or a --set value, so outputOf below can
    // use the --set lookup without checking it.
    for (const TemplatePart& part : outParts)
        if (part.variable && !known(part.text))
            return run.report.Fail(kExitUsage, "-o " + request.out + ": " + shown +
                                                   " has no column for {" + part.text + "}");

    // Each row's file, checked before any is written: a name fit to write, and each its own.
    // Only their hashes are kept for that, so that a long table costs little memory.
    const auto outputOf = [&](std::size_t r, std::string* unsafe) {
        // Builds row r's file name from the template. When unsafe is given, only the first refused
        // value is described in it, and the name is still built in full.
        std::string name;
        for (const TemplatePart& part : outParts) {
            if (!part.variable) {
                name += part.text;
                continue;
            }
            const auto column = columns.find(part.text);
            const std::string_view value =
                column != columns.end() ? table.Field(r, column->second)
                                        : std::string_view(request.sets.find(part.text)->second);
            if (unsafe && unsafe->empty() && !SafeInName(value))
                *unsafe = "the value '" + std::string(value) + "' of {" + part.text +
                          "} cannot be part of a file's name";
            name += value;
        }
        return name;
    };
    std::vector<std::pair<std::size_t, std::size_t>> hashes; // (hash of the name, row)
    hashes.reserve(table.Rows());
    ScreenOutput kind = ScreenOutput::Png;
    for (std::size_t r = 0; r < table.Rows(); ++r) {
        std::string unsafe;
        const std::string name = outputOf(r, &unsafe);
        if (!unsafe.empty())
            return run.report.Fail(kExitUsage,
                                   shown + ", " + RowName(r, table.Line(r)) + ": " + unsafe);
        if (!CheckOutputPath(name,
                             {ScreenOutput::Document, ScreenOutput::Png, ScreenOutput::Pbm,
                              ScreenOutput::RawPanel},
                             run.options, kind, error))
            return run.report.Fail(kExitUsage,
                                   shown + ", " + RowName(r, table.Line(r)) + ": " + error);
        // Storing a hash instead of the name keeps one pair per row, whatever the length of the
        // names.
        hashes.emplace_back(std::hash<std::string>{}(name), r);
    }
    // Sorting puts equal hashes next to each other, with rows in order within them, so duplicates
    // show up as runs.
    std::sort(hashes.begin(), hashes.end());
    // Rows whose names hash alike are compared by name, each with every other.
    for (std::size_t first = 0, end = 0; first < hashes.size(); first = end) {
        end = first + 1;
        while (end < hashes.size() && hashes[end].first == hashes[first].first) ++end;
        // Names are rebuilt only within a run of equal hashes. Rows 3 and 7 both naming x.png
        // share a hash, land side by side and are reported as row 4 and row 8. Different names
        // that share a hash are compared and pass.
        for (std::size_t i = first; i + 1 < end; ++i) {
            const std::size_t a = hashes[i].second;
            const std::string name = outputOf(a, nullptr);
            for (std::size_t j = i + 1; j < end; ++j) {
                const std::size_t b = hashes[j].second;
                if (outputOf(b, nullptr) == name)
                    return run.report.Fail(kExitUsage, shown + ": " + RowName(a, table.Line(a)) +
                                                           " and " + RowName(b, table.Line(b)) +
                                                           " would both write " + name);
            }
        }
    }
    // Freed before rendering starts.
    hashes = {};

    // What a row frees is the next row's: kept, rather than given back to the kernel and asked
    // for again a thousand times (each give-back stops every core to flush its address cache).
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    // With the line above: blocks under 16 MiB (16 << 20) come from the heap rather than from
    // mmap, and the top of the heap is trimmed only once more than 64 MiB (64 << 20) lies free
    // there.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);

    // A single BatchFiles saves every row's file for all workers, and Sync at the end is what the
    // run's success waits on.
    BatchFiles files;
    // One row: filled, composed, judged and written; thread-safe (the design's items are
    // shared read-only, their caches locked).
    const auto renderRow = [&](std::size_t r) {
        RowResult result;
        const VariableValues values = RowValues(table, r, request.sets);
        // Templates are filled into a new screen for each row, while the layer names and kinds are
        // reused from the design.
        const NamedScreen filled{FillTemplates(design.screen, values).screen, design.names,
                                 design.kinds};
        CliReport rowReport;
        ScreenRender render;
        std::vector<ReportedLayer> reported;
        const Composed composed = ComposeNamed(filled, request.strict, rowReport, render, reported);
        const std::string output = outputOf(r, nullptr);
        if (composed == Composed::Drawn) {
            ScreenOutput kind = ScreenOutput::Png;
            std::string unused;
            // The file kind is worked out again from this row's name, since rows may name
            // different kinds; the name already passed this check before rendering, so its error
            // is not read.
            CheckOutputPath(output,
                            {ScreenOutput::Document, ScreenOutput::Png, ScreenOutput::Pbm,
                             ScreenOutput::RawPanel},
                            run.options, kind, unused);
            const std::vector<std::uint8_t> encoded = EncodeScreenFile(kind, render.pixels);
            const SaveResult saved = files.Save(output, encoded);
            if (saved.ok)
                result.written = true;
            else
                rowReport.Error(saved.error);
        } else if (composed == Composed::Cut) {
            // A Cut row writes nothing and fails with this error; a NotDrawn row already has its
            // error from ComposeNamed.
            rowReport.Error("--strict: " + output + " was not written");
        }
        result.file = output;
        result.errors = rowReport.Errors();
        result.notes = rowReport.Notes();
        for (const ReportedLayer& layer : reported) result.layers.push_back(LayerJson(layer));
        return result;
    };
    // Rows are rendered on every core, and told in their order. Under --stop-on-error none is
    // begun before the one before it has been judged.
    const unsigned threads =
        request.stopOnError ? 1u : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // The third argument is 1 under --stop-on-error and four per thread otherwise, e.g. 32 for 8
    // threads.
    RowWorkers workers(table.Rows(), threads, request.stopOnError ? 1 : 4 * threads, renderRow);

    std::size_t failed = 0;
    std::size_t written = 0;
    std::size_t r = 0;
    for (; r < table.Rows(); ++r) {
        // On an interrupt the workers are stopped; once Take has nothing for row r the loop ends,
        // leaving r as the count of rows told.
        if (Interrupted()) workers.Stop();
        std::optional<RowResult> result = workers.Take(r);
        if (!result) break;
        const std::string row = RowName(r, table.Line(r));
        // A row counts as failed when it has any error, whether or not its file was written.
        const bool ok = result->errors.empty();
        if (!ok) ++failed;
        if (result->written) ++written;

        // In JSON mode one object per row goes to standard output, with errors listed only for
        // failed rows. Otherwise notes (unless --quiet) and errors go to the error stream.
        if (run.options.json) {
            JsonObject line;
            line.Add("row", static_cast<long long>(r + 1))
                .Add("line", static_cast<long long>(table.Line(r)))
                .Add("ok", ok)
                .Add("file", result->file);
            line.AddRaw("layers", JsonArray(result->layers));
            if (!ok) {
                std::vector<std::string> errors;
                for (const std::string& e : result->errors) errors.push_back(JsonString(e));
                line.AddRaw("errors", JsonArray(errors));
            }
            run.context.out << line.Text() << '\n';
        } else {
            if (!run.options.quiet)
                for (const std::string& note : result->notes)
                    run.context.err << "quillon-cli: " << row << ": " << note << '\n';
            for (const std::string& e : result->errors)
                run.context.err << "quillon-cli: " << row << ": " << e << '\n';
            if (ok && !run.options.quiet) run.context.out << "rendered " << result->file << '\n';
        }
        if (!ok && request.stopOnError) {
            workers.Stop();
            // break skips the loop's own increment, so r is raised here to count the failed row: a
            // failure at r = 2 leaves r = 3 and reports "1 of 3 rows failed; stopped at the
            // first".
            ++r;
            break;
        }
    }
    // The workers are joined before the files are synced, so no row is still being rendered or
    // saved.
    workers.Join();
    run.context.out.flush();

    // A failed sync fails the run even when every row rendered.
    if (!files.Sync(error)) return run.report.Fail(kExitBoardFailed, error);
    run.report.Data()
        .Add("rows", static_cast<long long>(table.Rows()))
        .Add("written", static_cast<long long>(written))
        .Add("failed", static_cast<long long>(failed));
    // An interrupt is judged before failed rows, so an interrupted run exits with the interrupt's
    // code and reports its row count r.
    if (Interrupted()) {
        run.report.Error(std::string(InterruptedWord()) + " after " + std::to_string(r) + " of " +
                         std::to_string(table.Rows()) + " rows");
        return run.report.Fail(InterruptedExitCode(), "");
    }
    // Failed rows are counted out of r, the rows told, not out of the table's size, and "stopped
    // at the first" is added when rows were left.
    if (failed > 0)
        return run.report.Fail(kExitBoardFailed,
                               std::to_string(failed) + " of " + std::to_string(r) +
                                   (r == 1 ? " row" : " rows") + " failed" +
                                   (r < table.Rows() ? "; stopped at the first" : ""));
    run.report.Line("rendered " + std::to_string(written) + (written == 1 ? " file" : " files") +
                    " from " + shown);
    return kExitOk;
}
