#include <QApplication>
#include <gtest/gtest.h>

// Every test program gets an application object on the offscreen platform, so that
// window tests and pure logic tests share one entry point and never need a display.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
