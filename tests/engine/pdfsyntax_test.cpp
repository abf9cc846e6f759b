#include "engine/pdf/pdfsyntax.h"

#include <gtest/gtest.h>
#include <limits>

// Numbers as a page's content holds them: thousandths at most, no trailing
// zeros, a point whatever the locale, and never more than PDF readers take.
TEST(PdfSyntax, NumbersAreWrittenAsReadersTakeThem)
{
    const struct {
        qreal value;
        const char *written;
    } cases[] = {
        {0, "0"},
        {12.5, "12.5"},
        {-3.0004, "-3"},
        {-0.0004, "0"},
        {0.1236, "0.124"},
        {841.89, "841.89"},
        {1e20, "1000000000000"},
        {-1e20, "-1000000000000"},
        {std::numeric_limits<qreal>::quiet_NaN(), "0"},
        {std::numeric_limits<qreal>::infinity(), "1000000000000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(engine::pdfNumber(c.value), QByteArray(c.written)) << c.value;
}
