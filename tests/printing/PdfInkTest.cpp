// Which printed words run into one another: two lines closer than their font's
// line height whose glyphs stay apart, two whose glyphs cross, and one printed
// over the other.
#include "PdfInk.h"
#include "PdfWords.h"

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TwoLines {
    const char* name;
    // How far the second line's baseline stands below the first's, in points.
    double spacing;
    // The words' boxes, a line height each, meet.
    bool boxesMeet;
    bool joined;
};

// 10-point DejaVu Sans: its line is 11.6 points high, its capitals 7.3.
const TwoLines cases[] = {
    {"ApartByALineHeight", 14, false, false},
    {"CloserThanALineHeightWithGlyphsApart", 10, true, false},
    {"GlyphsThatCross", 4, true, true},
    {"OneOverTheOther", 1, true, true},
};

class PdfInkTest : public ::testing::TestWithParam<TwoLines> {};

TEST_P(PdfInkTest, WordsAreJoinedOnlyWhereTheirGlyphsTouch)
{
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lines.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(72);
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(10);
        painter.setFont(font);
        painter.drawText(QPointF(100, 100), QStringLiteral("Packet"));
        painter.drawText(QPointF(100, 100 + GetParam().spacing), QStringLiteral("Live"));
    }
    const PdfWords words(pdf);
    ASSERT_TRUE(words.Error().isEmpty()) << words.Error().toStdString();
    ASSERT_EQ(words.Words().size(), 2);
    const PdfInk ink(pdf);
    ASSERT_TRUE(ink.Error().isEmpty()) << ink.Error().toStdString();

    const PdfWords::Word &first = words.Words()[0], &second = words.Words()[1];
    EXPECT_EQ(second.Y < first.Bottom, GetParam().boxesMeet);
    using Pairs = QList<std::pair<qsizetype, qsizetype>>;
    const Pairs expected = GetParam().joined ? Pairs{{0, 1}} : Pairs{};
    EXPECT_EQ(ink.JoinedWords(words.Words()), expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, PdfInkTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
