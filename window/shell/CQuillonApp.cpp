#include "window/shell/CQuillonApp.h"

#include "boardsim/SimLink.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/QtPrompts.h"
#include "segments/IconSlots.h"
#include "window/shell/CQuillonDlg.h"

#include <QApplication>
#include <QStyleFactory>

namespace {

constexpr const char* kOrganisation = "Zelmont";
constexpr const char* kApplication = "Quillon";

} // namespace

CQuillonApp::CQuillonApp()
    : m_ownPrompts(std::make_unique<QtPrompts>(kApplication)),
      m_ownSettings(std::make_unique<SettingsStore>(kOrganisation, kApplication)),
      m_prompts(m_ownPrompts.get()), m_settings(m_ownSettings.get())
{
}

CQuillonApp::CQuillonApp(Prompts& prompts, SettingsStore& settings)
    : m_prompts(&prompts), m_settings(&settings)
{
}

CQuillonApp::~CQuillonApp() = default;

void CQuillonApp::EnsureIconLayout(SettingsStore& settings)
{
    if (!settings.GetProfileString(kIconLayoutSection, IconPositionValueName(1)).empty()) return;
    for (int n = 1; n <= kIconLayoutCells; ++n)
        settings.WriteProfileString(kIconLayoutSection, IconPositionValueName(n),
                                    DefaultIconPosition(n));
}

bool CQuillonApp::InitInstance()
{
    // One look on every desktop, so that the controls keep the sizes the layout expects.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    QCoreApplication::setOrganizationName(kOrganisation);
    QCoreApplication::setApplicationName(kApplication);

    // The link choice "sim" (QUILLON_LINK or the setting Link/Device) reaches a simulated
    // board inside the program; every other choice is a real device.
    RegisterSimulatedBoard();

    EnsureIconLayout(*m_settings);

    DialogServices services;
    services.prompts = m_prompts;
    services.settings = m_settings;
    {
        CQuillonDlg dlg(services);
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
    }
    return false;
}
