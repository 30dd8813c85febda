#include "picture/MonoImage.h"

#include <cstring>

QImage ImageOfMonoPicture(const MonoPicture& picture)
{
    if (picture.IsEmpty()) return {};
    // The panel's bits go in as they are: index 1 is white.
    QImage image(picture.width, picture.height, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), picture.Row(y), static_cast<std::size_t>(picture.Stride()));
    return image;
}
