// File dialog requests become Qt's filter and suffix texts.
#include "platform/ui/QtPrompts.h"

#include <gtest/gtest.h>

TEST(QtPrompts, TurnsFileTypesIntoQtFilters)
{
    EXPECT_EQ(ToQtFilter({{"ZEL Files (*.zel)", "*.zel"}, {"BMP Files (*.bmp)", "*.bmp"}}),
              "ZEL Files (*.zel);;BMP Files (*.bmp)");
    EXPECT_EQ(ToQtFilter({{"ZEL Files(*.zel)", "*.zel"}}), "ZEL Files(*.zel)");
    // A description that does not name its patterns gets them added, or Qt would match
    // nothing.
    EXPECT_EQ(ToQtFilter({{"Images", "*.bmp;*.zel"}}), "Images (*.bmp *.zel)");
    EXPECT_EQ(ToQtFilter({}), "");
}

TEST(QtPrompts, TakesTheFirstDefaultExtension)
{
    EXPECT_EQ(ToQtDefaultSuffix("bmp;bin;zel"), "bmp");
    EXPECT_EQ(ToQtDefaultSuffix("zel"), "zel");
    EXPECT_EQ(ToQtDefaultSuffix(".zel"), "zel");
    EXPECT_EQ(ToQtDefaultSuffix(""), "");
}

TEST(QtPrompts, AChosenTypeGivesItsOwnExtension)
{
    EXPECT_EQ(SingleSuffixOfFilter("PNG Files (*.png)"), "png");
    EXPECT_EQ(SingleSuffixOfFilter("ZEL Files(*.zel)"), "zel");
    EXPECT_EQ(SingleSuffixOfFilter("Pictures (*.png *.jpg)"), "");
    EXPECT_EQ(SingleSuffixOfFilter("All files (*)"), "");
    EXPECT_EQ(SingleSuffixOfFilter("no brackets"), "");
}
