#pragma once
// Image files in the window: "Load Image", "Save Image" and files dropped on the window.
// Bitmap files are drawn by the repaint at the coordinates; raw panel files replace the
// screen; documents, pictures and fetched icons wait in the panel bitmap to be placed.
#include "drawing/DocumentPlacement.h"
#include "panel/BitmapFile.h"
#include "panel/PanelFormats.h"
#include "platform/raster/RasterGeometry.h"
#include "screen/ScreenItem.h"
#include "window/panel/ImageFileWindow.h"

#include <optional>
#include <string>
#include <vector>

class ImageFileControl
{
public:
    explicit ImageFileControl(ImageFileWindow& window) : m_window(window) {}
    ImageFileControl(const ImageFileControl&) = delete;
    ImageFileControl& operator=(const ImageFileControl&) = delete;

    void OnClickedButtonLoadImage();
    // "Import Picture...": a picture file chosen among pictures alone, through "Import
    // Picture" as "Load Image" takes it.
    void OnImportPicture();
    void OnClickedButtonSaveImage();
    void OnDropFiles(const std::vector<std::string>& paths);
    void LoadRawPanelFile(const std::string& path);
    // -1 when the document was not loaded (unreadable, or the question cancelled); else the
    // answer to the replace-or-combine question, -1 when none was asked.
    int LoadDocument(const std::string& path);
    // A document, picture or fetched icon waits in the panel bitmap to be placed in "Images"
    // mode, first at the position it was saved at; item is what it becomes once stored (its
    // position follows the coordinates box).
    void TakeLoadedPlacement(const DocumentPlacement& placement, const ScreenItem& item);
    // The picture of a raw panel file becomes the panel bitmap and the canvas, and stays
    // shown until the screen is erased.
    void ShowRawPanelImage(const std::string& path, const PanelFrame& frame);
    // An imported picture waits to be placed as a document does, in the bitmap file's stead.
    void PlaceImportedPicture(const std::string& path, const DocumentPlacement& placement,
                              const ScreenItem& item);

    // The file last chosen, dropped or loaded and its name (the caption's), whether a bitmap
    // file is drawn at the coordinates, a loaded document's checksum (hidden box 1020, bound
    // by the data exchange), where the bitmap file was last drawn, whether the panel bitmap
    // is shown over the canvas (a raw panel picture), the bitmap file last read.
    std::string m_strImagePath;
    std::string m_strFileName;
    int m_bBitmapLoaded = 0;
    std::string m_strLoadCrc;
    Point m_ptBitmap;
    int m_bShowPanelBitmap = 0;
    BitmapFileCache m_bitmapFile;
    // A document, picture or fetched icon waiting to be placed: whether one waits, the item it
    // becomes (when none, the panel bitmap's corner of its size), the box it covers, its size
    // and the position it came with.
    int m_bSegmentLoaded = 0;
    std::optional<ScreenItem> m_waitingItem;
    Rect m_rcLoadedSegment;
    int m_nLoadedWidth = 0;
    int m_nLoadedHeight = 0;
    std::string m_strLoadedOrigin = "0, 0";

private:
    ImageFileWindow& m_window;
};
