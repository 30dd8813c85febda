// The canvas's scale and what it moves: the canvas grows from the client origin, the column
// of controls to its right moves right and the rows below it move down by as much as it grew,
// so that each keeps its place relative to the canvas and at 1x every control is where the
// dialog table puts it. The window's place and the strip are kept in the settings with the scale.
#include "window/shell/CQuillonDlg.h"

#include "platform/settings/SettingsStore.h"
#include "platform/ui/BitmapButton.h"
#include "res/ResourceIds.h"
#include "window/shell/CanvasWidget.h"
#include "window/shell/StatusStrip.h"

#include "window/view/WindowPlace.h"
#include <QMenuBar>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

constexpr const char* kWindowSection = "Window";
constexpr const char* kScaleValue = "Canvas Scale";
constexpr const char* kStripValue = "Status Strip";
constexpr const char* kPlaceValue = "Place";

} // namespace

int CQuillonDlg::CanvasFactor() const
{
    return m_scale.FactorIn(CanvasRoom());
}

ViewSize CQuillonDlg::CanvasRoom() const
{
    const QWidget* top = window();
    const QScreen* screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    if (!screen || m_sizeAt1x.isEmpty()) return CanvasViewSize(1);
    const QSize available = screen->availableGeometry().size();
    // What the window takes besides the canvas: the controls beside and below it, the strip,
    // the menu bar and the frame.
    const QSize around =
        top->frameGeometry().size() - m_client->size() +
        QSize(m_sizeAt1x.width() - kCanvasWidth,
              m_sizeAt1x.height() - kCanvasHeight + (m_bStripShown ? StatusStrip::kHeight : 0));
    return {available.width() - around.width(), available.height() - around.height()};
}

void CQuillonDlg::SetCanvasScale(CanvasScale scale)
{
    m_scale = scale;
    GetSettings().WriteProfileString(kWindowSection, kScaleValue, scale.SettingText());
    LayOutControls();
    UpdateMenus();
}

void CQuillonDlg::ShowStatusStrip(bool show)
{
    m_bStripShown = show;
    GetSettings().WriteProfileString(kWindowSection, kStripValue, show ? "1" : "0");
    LayOutControls();
    UpdateMenus();
}

void CQuillonDlg::LayOutControls()
{
    if (!m_canvas || m_placesAt1x.size() != m_controls.controls.size()) return;
    const int factor = CanvasFactor();
    const int dx = kCanvasWidth * (factor - 1);
    const int dy = kCanvasHeight * (factor - 1);
    m_canvas->SetFactor(factor);
    // The column right of the canvas reaches a little below it, down to "Local Update": it
    // moves right, as a column. Everything else below the canvas moves down, row by row as it
    // stands (the rows' right ends too), so that no row is split between the two.
    int columnBottom = kCanvasHeight;
    for (std::size_t i = 0; i < m_placesAt1x.size(); ++i)
        if (m_controls.controls[i].control->id == IDC_BUTTON_LOCAL_UPDATE)
            columnBottom = std::max(columnBottom, m_placesAt1x[i].y() +
                                                      m_controls.controls[i].widget->height());
    const auto moved = [&](QPoint at) {
        if (at.x() >= kCanvasWidth && at.y() < columnBottom) return at + QPoint(dx, 0);
        if (at.y() >= kCanvasHeight) return at + QPoint(0, dy);
        return at;
    };
    for (std::size_t i = 0; i < m_placesAt1x.size(); ++i)
        m_controls.controls[i].widget->move(moved(m_placesAt1x[i]));
    // The Select tool's button goes with the tool column above it.
    if (m_tools.m_ctlSelect) m_tools.m_ctlSelect->move(m_selectAt1x + QPoint(dx, 0));
    const QSize controls(m_sizeAt1x.width() + dx, m_sizeAt1x.height() + dy);
    m_statusStrip->setGeometry(0, controls.height(), controls.width(), StatusStrip::kHeight);
    m_statusStrip->setVisible(m_bStripShown);
    const QSize client(controls.width(),
                       controls.height() + (m_bStripShown ? StatusStrip::kHeight : 0));
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, client.width(), menuHeight);
    m_client->move(0, menuHeight);
    m_client->setFixedSize(client);
    setFixedSize(client.width(), menuHeight + client.height());
    m_canvas->update();
}

void CQuillonDlg::TakeViewSettings()
{
    // 1x and the strip shown unless the settings say otherwise.
    const std::string scale = GetSettings().GetProfileString(kWindowSection, kScaleValue);
    m_scale = CanvasScale::FromSettingText(scale).value_or(CanvasScale());
    m_bStripShown = GetSettings().GetProfileString(kWindowSection, kStripValue) != "0";
    LayOutControls();
    UpdateMenus();
}

void CQuillonDlg::RestorePlace()
{
    const auto saved =
        PlaceFromSettingText(GetSettings().GetProfileString(kWindowSection, kPlaceValue));
    if (!saved) return;
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    QWidget* top = window();
    if (const auto place = PlaceOnScreen(*saved, top->frameGeometry().size(), screens))
        top->move(*place);
}

void CQuillonDlg::KeepPlace()
{
    if (!m_bShownOnce) return;
    GetSettings().WriteProfileString(kWindowSection, kPlaceValue,
                                     PlaceSettingText(window()->pos()));
}
