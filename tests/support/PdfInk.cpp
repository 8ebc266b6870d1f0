#include "PdfInk.h"

#include <QProcess>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Darker than half grey is ink: the soft edges of two glyphs a hair apart do not join them.
constexpr int InkLevel = 128;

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
    // Which word's own area each pixel lies in.
    std::vector<int> area(size_t(width) * size_t(height), NoWord);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const PdfWords::Word& w = words[i];
        const int left = std::max(0, int(w.X * pixelsPerPoint_)), right = std::min(width, int(w.Right * pixelsPerPoint_));
        const int top = std::max(0, int(w.Y * pixelsPerPoint_)), bottom = std::min(height, int(w.Bottom * pixelsPerPoint_));
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                int& a = area[size_t(y) * size_t(width) + size_t(x)];
                a = a == NoWord ? int(i) : SharedArea;
            }
    }

    std::set<std::pair<qsizetype, qsizetype>> joined;
    std::vector<bool> seen(area.size(), false);
    auto ink = [&](int x, int y) { return page_.constScanLine(y)[x] < InkLevel; };
    std::vector<std::pair<int, int>> pending;
    for (int y0 = 0; y0 < height; ++y0)
        for (int x0 = 0; x0 < width; ++x0) {
            if (seen[size_t(y0) * size_t(width) + size_t(x0)] || !ink(x0, y0)) continue;
            // One piece of ink: the dark pixels that touch side by side.
            std::set<int> owners;
            seen[size_t(y0) * size_t(width) + size_t(x0)] = true;
            pending.assign(1, {x0, y0});
            while (!pending.empty()) {
                const auto [x, y] = pending.back();
                pending.pop_back();
                if (const int a = area[size_t(y) * size_t(width) + size_t(x)]; a >= 0) owners.insert(a);
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const size_t at = size_t(ny) * size_t(width) + size_t(nx);
                    if (seen[at] || !ink(nx, ny)) continue;
                    seen[at] = true;
                    pending.emplace_back(nx, ny);
                }
            }
            for (auto a = owners.begin(); a != owners.end(); ++a)
                for (auto b = std::next(a); b != owners.end(); ++b) joined.insert({*a, *b});
        }
    return {joined.begin(), joined.end()};
}
