#pragma once
// Reads text that the program draws with a real OCR engine, the tesseract program, so that
// tests check what a person would read on the panel rather than restating the renderer.
#include "panel/PanelFormats.h"

#include <QImage>

#include <string>

struct OcrResult
{
    bool ran = false; // false: tesseract could not be found or run (error says why)
    std::string text; // what it read: lines joined by '\n', blanks squeezed, trimmed
    std::string error;
};

// Reads image (any format, dark is ink), scaled up `scale` times pixel for pixel and set on
// a white margin, as one block of text. tesseract is looked for on the PATH at run time.
OcrResult ReadTextWithTesseract(const QImage& image, int scale = 4);

// The part of a panel frame within (x, y, width, height) as a picture, black ink on white.
QImage FramePicture(const PanelFrame& frame, int x = 0, int y = 0, int width = kPanelWidth,
                    int height = kPanelHeight);
