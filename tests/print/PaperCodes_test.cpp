#include "print/PaperCodes.h"

#include <gtest/gtest.h>

using namespace paperCodes;

namespace {

TEST(PaperCodes, CodesAndQtPageSizes)
{
    struct Case {
        int code;
        QPageSize::PageSizeId id;
    };
    // Where Qt knows the paper under the same code, printers get Qt's own size.
    const Case known[] = {{1, QPageSize::Letter}, {5, QPageSize::Legal}, {8, QPageSize::A3}, {9, QPageSize::A4},
                          {11, QPageSize::A5},    {12, QPageSize::JisB4}, {13, QPageSize::JisB5}, {27, QPageSize::DLE}};
    for (const Case &c : known) {
        EXPECT_EQ(PageSizeOf(c.code).id(), c.id) << c.code;
        EXPECT_EQ(CodeOf(QPageSize(c.id)), c.code) << c.code;
    }
    // Every code of the table goes there and back.
    for (const Paper &p : StandardPapers()) {
        const QPageSize size = PageSizeOf(p.code);
        ASSERT_TRUE(size.isValid()) << p.code;
        const int back = CodeOf(size);
        // Codes that name the same paper as an earlier code come back as that code.
        EXPECT_TRUE(back == p.code || PageSizeOf(back).size(QPageSize::Millimeter) == size.size(QPageSize::Millimeter))
            << p.code << " came back as " << back;
    }
    EXPECT_EQ(StandardPapers().size(), 38);
    // The sizes are the layout table's: Executive is 7 1/2 inches wide.
    EXPECT_NEAR(PageSizeOf(7).size(QPageSize::Inch).width(), 7.5, 0.01);
    // Codes without a size, and the user size.
    for (int code : {0, 24, 25, 26, 42, -1})
        EXPECT_FALSE(PageSizeOf(code).isValid()) << code;
    const QPageSize user = PageSizeOf(kUserSize, 1000, 1500);
    EXPECT_NEAR(user.size(QPageSize::Millimeter).width(), 100, 0.01);
    EXPECT_NEAR(user.size(QPageSize::Millimeter).height(), 150, 0.01);
    EXPECT_EQ(CodeOf(user), kUserSize);
    // A landscape A4 is still A4.
    EXPECT_EQ(CodeOf(QPageSize(QSizeF(297, 210), QPageSize::Millimeter)), 9);
    EXPECT_EQ(PaperName(9), "A4");
    EXPECT_EQ(PaperName(24), "");
}

}  // namespace
