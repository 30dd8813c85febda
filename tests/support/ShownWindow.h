#pragma once
// The main window made ready as the program makes it: created from its dialog table, shown
// and active, so that keys and focus behave as for the user.
#include "window/shell/CQuillonDlg.h"

#include <QTest>
#include <gtest/gtest.h>

inline void CreateAndShow(CQuillonDlg& dlg)
{
    dlg.Create();
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
}
