/*
 * Builds the pre-save confirmation and runs the file dialog through Prompts: DoModal asks for
 * confirmation only when saving, then asks for a file and keeps the chosen path, from which the
 * name and extension are derived.
 */
#include "window/panel/FileDialogEx.h"

#include "platform/files/FileNames.h"

#include <string_view>
#include <utility>

std::string SaveConfirmationText(const std::string& zoomButtonCaption,
                                 const std::string& zoomCoords)
{
    // Any other caption, an empty one too, names the segment's location.
    if (zoomButtonCaption == kActivateZoomCaption) return kSavingFullScreenText;
    const std::string_view format = kSavingIconText;
    const std::size_t at = format.find("%s");
    // With coordinates "10, 20" this gives "Saving Icon File (from location 10, 20)".
    return std::string(format.substr(0, at)) + zoomCoords + std::string(format.substr(at + 2));
}

CFileDialogEx::CFileDialogEx(Prompts& prompts, bool bOpenFileDialog, std::string defaultExt,
                             std::string fileName, std::vector<FileFilter> filters)
    : m_bOpenMode(bOpenFileDialog ? 1 : 0), m_prompts(prompts)
{
    m_ofn.open = bOpenFileDialog;
    m_ofn.defaultExt = std::move(defaultExt);
    m_ofn.initialName = std::move(fileName);
    m_ofn.filters = std::move(filters);
}

int CFileDialogEx::DoModal()
{
    m_strPathName.clear();
    if (m_bOpenMode == 0) {
        m_strMessage = SaveConfirmationText(m_zoomButtonCaption ? m_zoomButtonCaption() : "",
                                            m_zoomCoords ? m_zoomCoords() : "");
        if (m_prompts.MessageBox(m_strMessage, MB_OKCANCEL) != IDOK) return IDCANCEL;
    }
    // m_bOpenMode is read again here, so a change after construction decides the dialog's kind.
    m_ofn.open = m_bOpenMode != 0;
    const std::optional<std::string> chosen = m_prompts.AskFile(m_ofn);
    // An empty path counts as cancelled and leaves GetPathName empty.
    if (!chosen || chosen->empty()) return IDCANCEL;
    m_strPathName = *chosen;
    return IDOK;
}

std::string CFileDialogEx::GetFileName() const
{
    return FileNameOfPath(m_strPathName);
}

std::string CFileDialogEx::GetFileExt() const
{
    const std::string name = GetFileName();
    // The last dot splits: "a.b.zel" gives "zel"; no dot gives an empty extension.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}
