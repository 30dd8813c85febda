#pragma once
// A picture file brought onto the canvas: read, shown in "Import Picture" with the choices of
// the last import, and on OK placed in "Images" mode at the coordinates box, where it waits to
// be moved and committed like a loaded document.
#include "window/picture/PictureWindow.h"

#include <string>

// A picture that goes through "Import Picture" (every picture format but .bmp).
bool IsImportedPictureFile(const std::string& path);

class PictureImportControl
{
public:
    explicit PictureImportControl(PictureWindow& window) : m_window(window) {}
    PictureImportControl(const PictureImportControl&) = delete;
    PictureImportControl& operator=(const PictureImportControl&) = delete;

    // False when the picture could not be read (the user was told why) or the import was
    // cancelled: nothing changed then.
    bool ImportPicture(const std::string& path);

private:
    PictureWindow& m_window;
};
