#include "PdfInk.h"

#include <QProcess>
#include <QRect>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Darker than half grey is ink: the soft edges of two glyphs a hair apart do not join them.
constexpr int InkLevel = 128;

// A line's core, as parts of its box's height from the top.
constexpr double CoreTop = 0.35;
constexpr double CoreBottom = 0.75;

constexpr int NoWord = -1;
constexpr int SharedArea = -2;

}  // namespace

PdfInk::PdfInk(const QString& pdf, int dotsPerInch) : pixelsPerPoint_(dotsPerInch / 72.0)
{
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"),
                                               QString::number(dotsPerInch), QStringLiteral("-f"), QStringLiteral("1"),
                                               QStringLiteral("-l"), QStringLiteral("1"), pdf});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error_ = QStringLiteral("pdftoppm failed (scripts/setup installs poppler-utils): ") +
                 QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
        return;
    }
    page_ = QImage::fromData(process.readAllStandardOutput(), "PGM").convertToFormat(QImage::Format_Grayscale8);
    if (page_.isNull()) error_ = QStringLiteral("pdftoppm drew no page of ") + pdf;
}

QList<std::pair<qsizetype, qsizetype>> PdfInk::JoinedWords(const QList<PdfWords::Word>& words) const
{
    const int width = page_.width(), height = page_.height();
    auto pixels = [&](const QRectF& points) {
        return QRect(QPoint(std::max(0, int(points.left() * pixelsPerPoint_)), std::max(0, int(points.top() * pixelsPerPoint_))),
                     QPoint(std::min(width, int(points.right() * pixelsPerPoint_)) - 1,
                            std::min(height, int(points.bottom() * pixelsPerPoint_)) - 1));
    };
    // Which word's own area each pixel lies in: the part of its box that no other
    // word's box covers.
    std::vector<int> area(size_t(width) * size_t(height), NoWord);
    QList<QRect> cores;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const PdfWords::Word& w = words[i];
        const QRect box = pixels(QRectF(QPointF(w.X, w.Y), QPointF(w.Right, w.Bottom)));
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                int& a = area[size_t(y) * size_t(width) + size_t(x)];
                a = a == NoWord ? int(i) : SharedArea;
            }
        // The band of a line that the bodies of its letters and figures fill, clear
        // of the ascenders and descenders that neighbouring lines may reach into.
        const double h = w.Bottom - w.Y;
        cores << pixels(QRectF(QPointF(w.X, w.Y + CoreTop * h), QPointF(w.Right, w.Y + CoreBottom * h)));
    }
    // Ink where boxes meet belongs to the words whose cores it lies in: text
    // printed over text is joined to it.
    auto owners = [&](int x, int y, std::set<qsizetype>& into) {
        const int a = area[size_t(y) * size_t(width) + size_t(x)];
        if (a >= 0) into.insert(a);
        if (a != SharedArea) return;
        for (qsizetype i = 0; i < cores.size(); ++i)
            if (cores[i].contains(x, y)) into.insert(i);
    };

    std::set<std::pair<qsizetype, qsizetype>> joined;
    std::vector<bool> seen(area.size(), false);
    auto ink = [&](int x, int y) { return page_.constScanLine(y)[x] < InkLevel; };
    std::vector<std::pair<int, int>> pending;
    for (int y0 = 0; y0 < height; ++y0)
        for (int x0 = 0; x0 < width; ++x0) {
            if (seen[size_t(y0) * size_t(width) + size_t(x0)] || !ink(x0, y0)) continue;
            // One piece of ink: the dark pixels that touch side by side.
            std::set<qsizetype> joinedHere;
            seen[size_t(y0) * size_t(width) + size_t(x0)] = true;
            pending.assign(1, {x0, y0});
            while (!pending.empty()) {
                const auto [x, y] = pending.back();
                pending.pop_back();
                owners(x, y, joinedHere);
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const size_t at = size_t(ny) * size_t(width) + size_t(nx);
                    if (seen[at] || !ink(nx, ny)) continue;
                    seen[at] = true;
                    pending.emplace_back(nx, ny);
                }
            }
            for (auto a = joinedHere.begin(); a != joinedHere.end(); ++a)
                for (auto b = std::next(a); b != joinedHere.end(); ++b) joined.insert({*a, *b});
        }
    return {joined.begin(), joined.end()};
}
