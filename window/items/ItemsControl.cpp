/*
 * Connects the main window, through the ItemsOwner interface, to the Items window and to design
 * and command files. The Items window is made on first use as a child of the owner's widget. Its
 * row choices and sample edits go back to the owner through signals, and later screens reach it
 * only through ScreensChanged. Saving writes the newest screen as design text atomically. Opening
 * reads a size-capped file and hands the screen to the owner only when the whole design parses.
 * Copying fills the templates with the window's sample values, writes any files the command needs,
 * then puts its line on the clipboard.
 */
#include "window/items/ItemsControl.h"

#include "platform/files/AtomicSave.h"
#include "platform/files/FileBytes.h"
#include "platform/ui/Prompts.h"
#include "screen/DesignFile.h"
#include "screen/RenderCommandLine.h"
#include "screen/Variables.h"
#include "window/items/ItemsWindow.h"

#include <QClipboard>
#include <QGuiApplication>

#include <filesystem>

namespace {

// Both the save and the open dialog for designs offer these filters.
const std::vector<FileFilter> kDesignFilters = {{"Designs (*.json)", "*.json"},
                                                {"All files (*.*)", "*.*"}};

std::string FileNameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// Views the string's own bytes as unsigned bytes, with no copy, for the atomic save.
SaveResult SaveText(const std::string& path, const std::string& text)
{
    const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
    return SaveFileAtomically(path, std::span<const std::uint8_t>(begin, text.size()));
}

} // namespace

void ItemsControl::OnItems()
{
    if (!m_window) {
        m_window = new ItemsWindow(m_owner.Widget());
        // Each connection has the window as its context object, so it is cut when the window is
        // destroyed. Index 2 gives the note "Item 3 selected", and a negative index clears the
        // note.
        QObject::connect(m_window, &ItemsWindow::itemSelected, m_window, [this](int index) {
            // The item selected on the canvas first: the note stays after its repaint.
            m_owner.ItemChosenInList(index);
            m_owner.ShowItemsNote(index < 0 ? std::string()
                                            : "Item " + std::to_string(index + 1) + " selected");
        });
        QObject::connect(m_window, &ItemsWindow::samplesChanged, m_window,
                         [this](const SampleValues&) { m_owner.SamplesChanged(); });
        // The screen is set only here, at creation; after that ScreensChanged keeps the window on
        // the newest screen.
        m_window->SetScreen(m_owner.NewestScreen());
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void ItemsControl::ScreensChanged()
{
    if (m_window) m_window->SetScreen(m_owner.NewestScreen());
}

void ItemsControl::ShowSelectedRow(int index)
{
    if (m_window) m_window->SelectItem(index);
}

SampleValues ItemsControl::Samples() const
{
    return m_window ? m_window->Samples() : SampleValues{};
}

void ItemsControl::OnSaveDesign()
{
    FileDialogRequest request;
    request.open = false;
    request.title = "Save Design";
    request.defaultExt = "json";
    request.initialName = "design.json";
    request.filters = kDesignFilters;
    const std::optional<std::string> path = m_owner.GetPrompts().AskFile(request);
    if (!path) return;
    // On a failed save the message gives the file name and the error, and ScreensSaved is not
    // called, so the screens still count as unsaved.
    const SaveResult saved = SaveText(*path, WriteDesign(m_owner.NewestScreen()));
    if (!saved.ok) {
        m_owner.GetPrompts().MessageBox("Could not save " + FileNameOf(*path) + ".\n" +
                                        saved.error);
        return;
    }
    m_owner.ScreensSaved();
}

void ItemsControl::OnOpenDesign()
{
    FileDialogRequest request;
    request.title = "Open Design";
    request.defaultExt = "json";
    request.filters = kDesignFilters;
    const std::optional<std::string> path = m_owner.GetPrompts().AskFile(request);
    if (!path) return;
    const std::string name = FileNameOf(*path);
    // Reading stops at kMaxDesignFileBytes: a longer file comes back as TooLong with its own
    // message, and every other failure gets the generic one.
    const FileBytes file = ReadFileBytes(*path, kMaxDesignFileBytes);
    if (file.status != LoadStatus::Loaded) {
        m_owner.GetPrompts().MessageBox("Could not open " + name + ".\n" +
                                        (file.status == LoadStatus::TooLong
                                             ? "The file is too long for a design."
                                             : "The file could not be read."));
        return;
    }
    // Nothing changes unless the whole design reads.
    const DesignRead design = ReadDesign(file.bytes);
    if (!design.Ok()) {
        m_owner.GetPrompts().MessageBox("Could not open " + name + ".\n" + design.error);
        return;
    }
    m_owner.StoreOpenedDesign(design.screen, name);
}

void ItemsControl::OnCopyAsCommand()
{
    Prompts& prompts = m_owner.GetPrompts();
    // Before the window exists there are no samples, so every template variable is reported
    // missing.
    const SampleValues samples = m_window ? m_window->Samples() : SampleValues{};
    const Screen newest = m_owner.NewestScreen();
    const FilledScreen filled = FillTemplates(newest, samples);
    if (!filled.Ok()) {
        std::string text = "The command was not copied: a variable has no sample value.";
        for (const VariableUse& use : filled.missing)
            text += "\n" + MissingVariableText(newest, use);
        prompts.MessageBox(text);
        return;
    }

    RenderCommandNames names;
    std::string folder;
    // This first render uses default names only to learn whether the command needs files, and the
    // picture's place is asked for only then. Cancelling that dialog copies nothing.
    if (!RenderCommandOf(filled.screen, names).files.empty()) {
        // The command names files beside the picture it writes: the user says where.
        FileDialogRequest request;
        request.open = false;
        request.title = "Where the command writes its picture (its files go beside it)";
        request.defaultExt = "png";
        request.initialName = names.output;
        request.filters = {{"PNG pictures (*.png)", "*.png"}};
        const std::optional<std::string> path = prompts.AskFile(request);
        if (!path) return;
        // For a chosen path of /tmp/out/shot.png, the folder is /tmp/out, the output is shot.png
        // and the file prefix is shot.
        const std::filesystem::path chosen(*path);
        folder = chosen.parent_path().string();
        names.output = chosen.filename().string();
        names.filePrefix = chosen.stem().string();
    }
    // Rendered again so that the file names follow the chosen output and prefix.
    const RenderCommandLine command = RenderCommandOf(filled.screen, names);
    for (const CommandFile& file : command.files) {
        // When no picture was asked for, the folder stays empty and the path is just the file's
        // name.
        const std::string path = (std::filesystem::path(folder) / file.name).string();
        const SaveResult saved = SaveFileAtomically(path, file.bytes);
        if (!saved.ok) {
            prompts.MessageBox("Could not write " + file.name + ".\n" + saved.error +
                               "\nThe command was not copied.");
            return;
        }
    }
    // Reached only after every file was written, because a failed write returns first.
    QGuiApplication::clipboard()->setText(QString::fromStdString(command.line));
    // A message lists the items the command cannot express, and it takes the place of the note
    // about the folder.
    if (!command.unsaid.empty()) {
        std::string text = "The command renders the screen without these items:";
        for (const std::string& item : command.unsaid) text += "\n" + item;
        prompts.MessageBox(text);
    } else if (!command.files.empty()) {
        m_owner.ShowItemsNote("Command copied; run it in " + folder);
    }
}
