#include "panel/ScreenCapture.h"

#include "platform/raster/DeviceContext.h"

PanelFrame CaptureScreen(Bitmap& surface)
{
    // A copy of the canvas area of its own, which is then read as one bit a pixel.
    const DeviceContext window(&surface);
    Bitmap copy(kPanelWidth, kPanelHeight, 32);
    DeviceContext(&copy).BitBlt(0, 0, kPanelWidth, kPanelHeight, window, 0, 0, SRCCOPY);
    PanelFrame frame{};
    copy.GetMonoDIBits(0, kPanelHeight, frame.data());
    return frame;
}
