
TEST_F(DialogFixture, TheWindowComesBackWhereItWasLeftWhileAScreenShowsIt)
{
    dlg->move(60, 70);
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    ASSERT_FALSE(dlg->isVisible());
    const QPoint left = dlg->pos();
    dlg.reset();

    DialogServices services;
    services.prompts = &prompts;
    services.settings = settings.get();
    {
        CQuillonDlg next(services);
        ASSERT_NO_FATAL_FAILURE(CreateAndShow(next));
        EXPECT_EQ(next.pos(), left);
        next.EndDialog(IDCANCEL);
    }
    // A place no screen shows any more: the desktop places the window, on a screen.
    settings->WriteProfileString("Window", "Place", "-5000, 9000");
    CQuillonDlg far(services);
    ASSERT_NO_FATAL_FAILURE(CreateAndShow(far));
    EXPECT_NE(far.pos(), QPoint(-5000, 9000));
    EXPECT_TRUE(far.screen()->availableGeometry().contains(far.pos()));
}
