#pragma once

#include "PdfWords.h"

#include <QImage>
#include <QList>
#include <QString>

#include <utility>

// A PDF's first page as a reader sees it: drawn by pdftoppm, its ink in pieces of
// dark pixels that touch. Tells which words' glyphs run into one another, where
// the words' boxes alone (a font's whole line height) would also flag lines that
// only stand close.
class PdfInk {
public:
    // Draws the page at the resolution given; Error() says why when it could not.
    explicit PdfInk(const QString& pdf, int dotsPerInch = 288);

    const QString& Error() const { return error_; }

    // The pairs of words (indexes into the list, the smaller first) that one piece of
    // ink joins: it reaches into what is each word's own, the part of its box that no
    // other word's box covers or, where boxes meet, the core of its line. Glyphs that
    // stay apart never form one piece, however close their lines stand.
    QList<std::pair<qsizetype, qsizetype>> JoinedWords(const QList<PdfWords::Word>& words) const;

private:
    QImage page_;
    double pixelsPerPoint_;
    QString error_;
};
