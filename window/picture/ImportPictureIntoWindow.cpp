// A picture file brought onto the canvas: read, shown in "Import Picture" with the choices
// of the last import, and on OK placed in "Images" mode at the coordinates box, where it
// waits to be moved and committed like a loaded document. "Reset" in the dialog makes the
// defaults the remembered choices at once, whether the import goes on or not.
#include "window/picture/PictureImportControl.h"

#include "barcode/Placement.h"
#include "picture/PictureImport.h"
#include "picture/PicturePlacement.h"
#include "picture/ScreenFile.h"
#include "platform/text/Coords.h"
#include "platform/ui/Prompts.h"
#include "screen/ItemSymbols.h"
#include "window/picture/ImportPictureDialog.h"
#include "window/picture/PictureSettings.h"

bool IsImportedPictureFile(const std::string& path)
{
    // Windows bitmaps keep their own way onto the canvas.
    return ScreenFileKindOf(path) == ScreenFileKind::Picture;
}

bool PictureImportControl::ImportPicture(const std::string& path)
{
    const PictureOptions options = LoadPictureOptions(m_window.GetSettings());
    PictureImport picture = PictureImport::Open(path, options);
    if (!picture.Ok()) {
        m_window.GetPrompts().MessageBox(picture.ProblemMessage());
        return false;
    }
    ImportPictureDialog dialog(std::move(picture), options, m_window.Widget());
    QObject::connect(&dialog, &ImportPictureDialog::optionsReset, &dialog,
                     [this] { SavePictureOptions(m_window.GetSettings(), PictureOptions{}); });
    dialog.exec();
    const std::optional<ImportedPicture> chosen = dialog.Chosen();
    if (!chosen) return false;
    SavePictureOptions(m_window.GetSettings(), chosen->options);

    m_window.SetPlacementMode(kModeImages);
    m_window.PlaceImportedPicture(
        path,
        PlacePicture(chosen->picture, ParseCoords(m_window.PlacementCoords()),
                     m_window.CanvasPicture()),
        ScreenItem{{0, 0}, Blend::Ink, MakePictureItem(dialog.Picture(), chosen->options), false});
    m_window.UpdateData(false);
    m_window.RedrawWindow();
    return true;
}
