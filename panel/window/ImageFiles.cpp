// Image files: "Load Image", "Save Image" and files dropped on the window. Bitmap files are
// drawn by the repaint; raw panel files replace the screen; documents wait in the panel
// bitmap to be placed.
#include "shell/CQuillonDlg.h"

#include "board/Crc8.h"
#include "drawing/ZelFile.h"
#include "panel/RawPanelFile.h"
#include "panel/window/FileDialogEx.h"
#include "panel/window/ReplaceOrCombine.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FileNames.h"
#include "platform/text/Coords.h"
#include "platform/ui/Prompts.h"
#include "res/ResourceIds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kBadFileText = "Bad bin file format";
// Documents up to this size (segments and icons) are placed without asking whether they
// replace the screen.
constexpr std::size_t kLargestQuietDocument = 266;

// The rest of reading a document: its rows go into the top-left corner of a copy of the
// canvas, which becomes the panel bitmap, and the placement takes the saved position.
void PlaceDocument(CQuillonDlg& dlg, const ZelDocument& document)
{
    PanelFrame image;
    dlg.m_bmpCanvas.GetBitmapBits(kPanelFrameBytes, image.data());
    const ZelHeader& h = document.header;
    dlg.m_rcLoadedSegment = Rect{h.left, h.top, h.right, h.bottom};
    dlg.m_nLoadedWidth = h.Width();
    dlg.m_nLoadedHeight = h.Height();
    dlg.m_strLoadedOrigin = FormatCoords(h.left, h.top);
    dlg.m_strCoords = dlg.m_strLoadedOrigin;
    PlaceZelRows(document, image);
    dlg.m_panelBitmap.SetBitmapBits(kPanelFrameBytes, image.data());
    dlg.m_bSegmentLoaded = 1;
    dlg.m_nMode = 4;
}

} // namespace

void CQuillonDlg::OnClickedButtonLoadImage()
{
    CFileDialogEx dialog(GetPrompts(), true, "bmp;bin;zel", "",
                         {{"ZEL Files (*.zel)", "*.zel"}, {"BMP Files (*.bmp)", "*.bmp"}});
    m_nMode = 4;
    UpdateData(false);
    RedrawWindow();

    std::uint8_t crc = 0;
    std::string chosenName;
    if (dialog.DoModal() == IDOK) {
        const std::string path = dialog.GetPathName();
        const std::string extension = dialog.GetFileExt();
        chosenName = dialog.GetFileName();
        m_strFileName = chosenName;
        if (EqualsIgnoringCase(extension, "jpg")) {
            m_strImagePath = path;
        } else if (EqualsIgnoringCase(extension, "bmp")) {
            m_strImagePath = path;
            m_bBitmapLoaded = 1;
            m_bSegmentLoaded = 0;
        } else if (EqualsIgnoringCase(extension, "bin")) {
            // The screen is cleared for the raw picture only once the file has proved
            // readable: a bad file leaves the screen and its history alone.
            const RawPanelImage raw = ReadRawPanelFile(path);
            if (raw.status == LoadStatus::Loaded) {
                OnClickedButtonDrawErase();
                ShowRawPanelImage(path, raw.frame);
            } else if (raw.status == LoadStatus::TooLong || raw.status == LoadStatus::BadFormat) {
                GetPrompts().MessageBox(kBadFileText);
            }
            return;
        } else if (EqualsIgnoringCase(extension, "zel")) {
            if (LoadDocument(path) == -1) return;
            // The document's body as it stands in the file, and its checksum.
            const FileBytes file = ReadFileBytes(path, kZelMaxFileBytes);
            if (file.status == LoadStatus::Loaded && file.bytes.size() >= 2 &&
                file.bytes[1] <= file.bytes.size()) {
                const std::size_t body =
                    std::min<std::size_t>(file.bytes.size() - file.bytes[1], kWireImageBufferSize);
                std::memcpy(WireImageBuffer, file.bytes.data() + file.bytes[1], body);
                WireImageLength = static_cast<int>(body);
                crc = Crc8(WireImageLength);
            }
        }
    }

    ShowFileNameInCaption(chosenName);
    char crcText[8];
    std::snprintf(crcText, sizeof crcText, "0x%X", static_cast<unsigned>(crc));
    m_strLoadCrc = crcText;
    CheckRadioButton(IDC_RADIO_PDF417, IDC_RADIO_IMAGES, IDC_RADIO_IMAGES);
    UpdateData(false);
    RefreshWindow();
}

void CQuillonDlg::OnClickedButtonSaveImage()
{
    m_nTool = -1;
    CFileDialogEx dialog(GetPrompts(), false, "", "", {});
    dialog.m_ofn.filters = {{"ZEL Files(*.zel)", "*.zel"}};
    dialog.m_ofn.defaultExt = "zel";
    dialog.m_ofn.title = "Save as zel file";
    dialog.m_zoomButtonCaption = [this] { return GetDlgItemText(IDC_BUTTON_ACTIVATE_ZOOM); };
    dialog.m_zoomCoords = [this] { return m_strZoomCoords; };

    if (dialog.DoModal() == IDOK) {
        // The canvas goes through the panel bitmap's frame, which is also converted to the
        // wire layout on the way, as for a send.
        m_bmpCanvas.GetBitmapBits(kPanelFrameBytes, m_panelBitmap.m_panelFrame.data());
        m_panelBitmap.ConvertFrameToWire();
        std::optional<ZelSegment> segment;
        if (m_bZoomActive) {
            // The zoom segment as the latest repaint framed it.
            segment = ZelSegment{m_zoomSegment.m_nX, m_zoomSegment.m_nY,
                                 m_zoomSegment.m_rect.Width(), m_zoomSegment.m_rect.Height()};
        }
        const SaveResult saved =
            WriteZelFile(dialog.GetPathName(), m_panelBitmap.m_panelFrame, segment);
        if (!saved.ok)
            GetPrompts().MessageBox("Could not save " + dialog.GetFileName() + ".\n" + saved.error);
        else if (!segment)
            m_nUnsavedScreens = 0; // the screen is in the file now
    }

    RedrawWindow();
    if (m_bZoomWindowOpen) RedrawZoomWindow();
    RefreshWindow();
}

void CQuillonDlg::OnDropFiles(const std::vector<std::string>& paths)
{
    // Only the first file of a drop counts.
    if (paths.empty()) return;
    const std::string& path = paths.front();
    if (EndsWithIgnoringCase(path, ".bmp"))
        m_strImagePath = path;
    else if (EndsWithIgnoringCase(path, ".bin"))
        LoadRawPanelFile(path);
    else if (EndsWithIgnoringCase(path, ".zel"))
        LoadDocument(path);
    m_strFileName = FileNameOfPath(path);
    ShowFileNameInCaption(m_strFileName);
    RedrawWindow();
}

void CQuillonDlg::LoadRawPanelFile(const std::string& path)
{
    const RawPanelImage raw = ReadRawPanelFile(path);
    if (raw.status == LoadStatus::Loaded)
        ShowRawPanelImage(path, raw.frame);
    else if (raw.status == LoadStatus::TooLong || raw.status == LoadStatus::BadFormat)
        GetPrompts().MessageBox(kBadFileText);
}

void CQuillonDlg::ShowRawPanelImage(const std::string& path, const PanelFrame& frame)
{
    m_panelBitmap.SetBitmapBits(kPanelFrameBytes, frame.data());
    m_bmpCanvas.SetBitmapBits(kPanelFrameBytes, frame.data());
    m_bShowPanelBitmap = 1;
    m_strImagePath = path;
    m_strFileName = FileNameOfPath(path);
    ShowFileNameInCaption(m_strFileName);
    RedrawWindow();
}

int CQuillonDlg::LoadDocument(const std::string& path)
{
    // The document is read and checked before anything is asked or changed: a file that
    // cannot be loaded never costs the screen.
    const ZelDocument document = ReadZelFile(path);
    switch (document.status) {
    case LoadStatus::Loaded:
        break;
    case LoadStatus::TooLong:
    case LoadStatus::BadFormat:
        GetPrompts().MessageBox(kBadFileText);
        return -1;
    default:
        return -1;
    }

    int choice = -1;
    if (document.fileSize > kLargestQuietDocument) {
        ReplaceOrCombine question(this);
        question.DoModal();
        choice = question.m_nChoice;
        if (choice == ReplaceOrCombine::kReplace)
            OnClickedButtonDrawErase();
        else if (choice == ReplaceOrCombine::kCombine)
            OnClickedButtonCommit(); // what the screen shows is stored first
        else
            return -1;
    }

    m_nMode = 4;
    PlaceDocument(*this, document);
    m_strImagePath = path;
    m_strFileName = FileNameOfPath(path);
    ShowFileNameInCaption(m_strFileName);
    m_nMode = 4;
    UpdateData(false);
    RedrawWindow();
    return choice;
}
