/*
 * Picks, from the known words, the one closest to a mistyped word by edit distance, worded as a
 * clause to end an error message.
 */
#include "ctl/DidYouMean.h"

#include <algorithm>
#include <vector>

namespace {

// Letters to change, add or drop to turn one word into the other.
qsizetype editDistance(const QString &a, const QString &b)
{
    // A single reused row of the distance table: after letter i of a, row[j] is the distance from
    // a's first i letters to b's first j.
    std::vector<qsizetype> row(size_t(b.size()) + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[size_t(j)] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype above = row[size_t(j)];
            row[size_t(j)] = std::min({above + 1, row[size_t(j - 1)] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[size_t(b.size())];
}

}  // namespace

QString didYouMean(const QString &word, const QStringList &known)
{
    const QString bare = word.section(u'=', 0, 0);
    QString best;
    // Only a word two edits away or closer is suggested, and on a tie the earlier known word
    // stays: "--cehck" is two from "--check".
    qsizetype bestDistance = 3;
    for (const QString &k : known) {
        const qsizetype d = editDistance(bare, k);
        if (d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return best.isEmpty() ? QString() : QStringLiteral("; did you mean \"%1\"?").arg(best);
}
