#pragma once
// A one-bit picture as a QImage (Format_Mono, index 0 black and 1 white), to show it or to
// hand it to Qt's image writers.
#include <QImage>

#include "picture/MonoPicture.h"

QImage ImageOfMonoPicture(const MonoPicture& picture);
