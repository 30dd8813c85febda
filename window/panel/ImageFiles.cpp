// Image files: "Load Image", "Save Image" and files dropped on the window. Bitmap files are
// drawn by the repaint; raw panel files replace the screen; documents wait in the panel
// bitmap to be placed.
#include "window/panel/ImageFileControl.h"

#include "barcode/Placement.h"
#include "board/DocumentBody.h"
#include "drawing/DocumentPlacement.h"
#include "drawing/ZelFile.h"
#include "picture/ScreenFile.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FileNames.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/Coords.h"
#include "platform/ui/Prompts.h"
#include "res/ResourceIds.h"
#include "screen/BitmapItems.h"
#include "segments/ZoomSegment.h"
#include "window/panel/FileDialogEx.h"
#include "window/panel/ReplaceOrCombine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kBadFileText = "Bad bin file format";
// Where the Load dialog opens: the folder of the file last chosen.
constexpr const char* kFilesSection = "Files";
constexpr const char* kLastFolderValue = "Last Folder";

constexpr const char* kPicturePatterns =
    "*.png;*.jpg;*.jpeg;*.jpe;*.gif;*.pbm;*.pgm;*.ppm;*.webp;*.tif;*.tiff;*.svg;*.svgz";

std::vector<FileFilter> LoadFilters()
{
    return {
        {"All supported files", std::string("*.zel;*.bmp;*.bin;") + kPicturePatterns},
        {"Pictures", kPicturePatterns},
        {"ZEL Files (*.zel)", "*.zel"},
        {"BMP Files (*.bmp)", "*.bmp"},
        {"Raw panel files (*.bin)", "*.bin"},
    };
}

std::string FolderOfPath(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

void ImageFileControl::OnClickedButtonLoadImage()
{
    CFileDialogEx dialog(m_window.GetPrompts(), true, "bmp;bin;zel", "", LoadFilters());
    dialog.m_ofn.directory =
        m_window.GetSettings().GetProfileString(kFilesSection, kLastFolderValue);
    m_window.SetPlacementMode(kModeImages);
    m_window.UpdateData(false);
    m_window.RedrawWindow();

    std::uint8_t crc = 0;
    std::string chosenName;
    std::string path;
    if (dialog.DoModal() == IDOK) {
        path = dialog.GetPathName();
        const ScreenFileKind kind = ScreenFileKindOf(path);
        m_window.GetSettings().WriteProfileString(kFilesSection, kLastFolderValue,
                                                  FolderOfPath(path));
        chosenName = dialog.GetFileName();
        if (kind == ScreenFileKind::Picture) {
            // Cancelled or unreadable: nothing changes.
            if (!m_window.ImportPictureFile(path)) return;
        }
        m_strFileName = chosenName;
        if (kind == ScreenFileKind::BitmapFile) {
            m_strImagePath = path;
            m_bBitmapLoaded = 1;
            m_bSegmentLoaded = 0;
        } else if (kind == ScreenFileKind::RawPanel) {
            // The screen is cleared for the raw picture only once the file has proved
            // readable: a bad file leaves the screen and its history alone. A file that
            // stops short shows what it holds.
            const ScreenFileContent raw = ReadScreenFile(kind, path);
            if (raw.status == LoadStatus::Loaded) {
                m_window.EraseScreen();
                ShowRawPanelImage(path, raw.screen);
                m_window.FileUsed(path);
            } else if (raw.status == LoadStatus::TooLong || raw.status == LoadStatus::BadFormat) {
                m_window.GetPrompts().MessageBox(kBadFileText);
            }
            return;
        } else if (kind == ScreenFileKind::Document) {
            if (LoadDocument(path) == -1) return;
            // The document's body as it stands in the file, and its checksum.
            const FileBytes file = ReadFileBytes(path, kZelMaxFileBytes);
            if (file.status == LoadStatus::Loaded) {
                if (const auto body = KeepDocumentBody(file.bytes)) crc = body->crc;
            }
        }
    }

    if (!path.empty()) m_window.FileUsed(path);
    m_window.ShowFileNameInCaption(chosenName);
    char crcText[8];
    std::snprintf(crcText, sizeof crcText, "0x%X", static_cast<unsigned>(crc));
    m_strLoadCrc = crcText;
    m_window.CheckRadioButton(IDC_RADIO_PDF417, IDC_RADIO_IMAGES, IDC_RADIO_IMAGES);
    m_window.UpdateData(false);
    m_window.RefreshWindow();
}

void ImageFileControl::OnImportPicture()
{
    CFileDialogEx dialog(m_window.GetPrompts(), true, "", "", {{"Pictures", kPicturePatterns}});
    dialog.m_ofn.title = "Import Picture";
    dialog.m_ofn.directory =
        m_window.GetSettings().GetProfileString(kFilesSection, kLastFolderValue);
    if (dialog.DoModal() != IDOK) return;
    const std::string path = dialog.GetPathName();
    m_window.GetSettings().WriteProfileString(kFilesSection, kLastFolderValue, FolderOfPath(path));
    // Cancelled or unreadable: nothing changes.
    if (!m_window.ImportPictureFile(path)) return;
    m_window.FileUsed(path);
    m_strFileName = dialog.GetFileName();
    m_window.ShowFileNameInCaption(m_strFileName);
    m_window.CheckRadioButton(IDC_RADIO_PDF417, IDC_RADIO_IMAGES, IDC_RADIO_IMAGES);
    m_window.UpdateData(false);
    m_window.RefreshWindow();
}

void ImageFileControl::OnClickedButtonSaveImage()
{
    m_window.ChooseNoTool();
    CFileDialogEx dialog(m_window.GetPrompts(), false, "", "", {});
    // The canvas can also go out as a one-bit picture for other programs.
    dialog.m_ofn.filters = {{"ZEL Files(*.zel)", "*.zel"},
                            {"PNG pictures (*.png)", "*.png"},
                            {"PBM pictures (*.pbm)", "*.pbm"}};
    dialog.m_ofn.defaultExt = "zel";
    dialog.m_ofn.title = "Save as zel file";
    dialog.m_zoomButtonCaption = [this] {
        return m_window.GetDlgItemText(IDC_BUTTON_ACTIVATE_ZOOM);
    };
    // The corner saved from, which is the corner framed, also when the box holds one typed
    // past the edge.
    dialog.m_zoomCoords = [this] { return FormatCoords(m_window.ZoomOrigin()); };

    if (dialog.DoModal() == IDOK) {
        // The canvas goes through the panel bitmap's frame, which is also converted to the
        // wire layout on the way, as for a send.
        EinkBitMap& panel = m_window.PanelBitmap();
        panel.m_panelFrame = m_window.CanvasPicture();
        panel.ConvertFrameToWire();
        std::optional<ZelSegment> segment;
        if (m_window.ZoomActive()) {
            // The square the frame shows: always on the panel, whatever the box holds.
            ZoomSegment framed;
            const Point at = m_window.ZoomOrigin();
            framed.SetSegment(m_window.ZoomCode(), at.x, at.y);
            segment =
                ZelSegment{framed.m_nX, framed.m_nY, framed.m_rect.Width(), framed.m_rect.Height()};
        }
        const std::string& path = dialog.GetPathName();
        // A one-bit picture by its ending; any other name is written as a document.
        ScreenOutput kind = ScreenOutputOf(path).value_or(ScreenOutput::Document);
        if (kind == ScreenOutput::RawPanel) kind = ScreenOutput::Document;
        const SaveResult saved = SaveScreenFile(path, kind, panel.m_panelFrame, segment);
        if (!saved.ok)
            m_window.GetPrompts().MessageBox("Could not save " + dialog.GetFileName() + ".\n" +
                                             saved.error);
        else if (!segment)
            m_window.ScreensSaved(); // the screen is in the file now
        if (saved.ok) m_window.FileUsed(path);
    }

    m_window.RedrawWindow();
    if (m_window.ZoomWindowOpen()) m_window.RedrawZoomWindow();
    m_window.RefreshWindow();
}

void ImageFileControl::OnDropFiles(const std::vector<std::string>& paths)
{
    // Only the first file of a drop counts.
    if (paths.empty()) return;
    const std::string& path = paths.front();
    const ScreenFileKind kind = ScreenFileKindOf(path);
    bool used = kind != ScreenFileKind::Unknown;
    if (kind == ScreenFileKind::BitmapFile) {
        // Drawn as if chosen with "Load Image".
        m_strImagePath = path;
        m_bBitmapLoaded = 1;
        m_bSegmentLoaded = 0;
        m_window.SetPlacementMode(kModeImages);
        m_window.UpdateData(false);
    } else if (kind == ScreenFileKind::Picture) {
        if (!m_window.ImportPictureFile(path)) return;
    } else if (kind == ScreenFileKind::RawPanel)
        LoadRawPanelFile(path);
    else if (kind == ScreenFileKind::Document && LoadDocument(path) == -1)
        used = false;
    if (used) m_window.FileUsed(path);
    m_strFileName = FileNameOfPath(path);
    m_window.ShowFileNameInCaption(m_strFileName);
    m_window.RedrawWindow();
}

void ImageFileControl::LoadRawPanelFile(const std::string& path)
{
    const ScreenFileContent raw = ReadScreenFile(ScreenFileKind::RawPanel, path);
    if (raw.status == LoadStatus::Loaded)
        ShowRawPanelImage(path, raw.screen);
    else if (raw.status == LoadStatus::TooLong || raw.status == LoadStatus::BadFormat)
        m_window.GetPrompts().MessageBox(kBadFileText);
}

void ImageFileControl::ShowRawPanelImage(const std::string& path, const PanelFrame& frame)
{
    m_window.PanelBitmap().SetBitmapBits(kPanelFrameBytes, frame.data());
    m_window.SetCanvasPicture(frame);
    m_bShowPanelBitmap = 1;
    m_strImagePath = path;
    m_strFileName = FileNameOfPath(path);
    m_window.ShowFileNameInCaption(m_strFileName);
    m_window.RedrawWindow();
}

int ImageFileControl::LoadDocument(const std::string& path)
{
    // The document is read and checked before anything is asked or changed: a file that
    // cannot be loaded never costs the screen.
    const ZelDocument document = ReadScreenFile(ScreenFileKind::Document, path).document;
    switch (document.status) {
    case LoadStatus::Loaded:
        break;
    case LoadStatus::TooLong:
    case LoadStatus::BadFormat:
        m_window.GetPrompts().MessageBox(kBadFileText);
        return -1;
    default:
        return -1;
    }

    int choice = -1;
    if (AsksReplaceOrCombine(document)) {
        ReplaceOrCombine question(m_window.Widget());
        question.DoModal();
        choice = question.m_nChoice;
        if (choice == ReplaceOrCombine::kReplace)
            m_window.EraseScreen();
        else if (choice == ReplaceOrCombine::kCombine)
            m_window.CommitShown(); // what the screen shows is stored first
        else
            return -1;
    }

    m_window.SetPlacementMode(kModeImages);
    TakeLoadedPlacement(PlaceDocument(document, m_window.CanvasPicture()),
                        ScreenItem{{0, 0}, Blend::Ink, DocumentItem(document), false});
    m_strImagePath = path;
    m_strFileName = FileNameOfPath(path);
    m_window.ShowFileNameInCaption(m_strFileName);
    m_window.SetPlacementMode(kModeImages);
    m_window.UpdateData(false);
    m_window.RedrawWindow();
    return choice;
}

void ImageFileControl::TakeLoadedPlacement(const DocumentPlacement& placement,
                                           const ScreenItem& item)
{
    m_waitingItem = item;
    m_rcLoadedSegment = placement.rect;
    m_nLoadedWidth = placement.width;
    m_nLoadedHeight = placement.height;
    m_strLoadedOrigin = placement.origin;
    m_window.SetPlacementCoords(placement.origin);
    m_window.PanelBitmap().SetBitmapBits(kPanelFrameBytes, placement.image.data());
    m_bSegmentLoaded = 1;
    m_window.SetPlacementMode(kModeImages);
}

void ImageFileControl::PlaceImportedPicture(const std::string& path,
                                            const DocumentPlacement& placement,
                                            const ScreenItem& item)
{
    TakeLoadedPlacement(placement, item);
    m_bBitmapLoaded = 0;
    m_strImagePath = path;
    m_strFileName = FileNameOfPath(path);
    m_window.ShowFileNameInCaption(m_strFileName);
}
