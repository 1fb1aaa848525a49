#include "common/textdiff.h"

#include <QStringList>
#include <QVector>

namespace TextDiff {

namespace {

constexpr int contextLines = 3;

enum class Op { Same, Removed, Added };

struct Edit
{
    Op op;
    int oldLine; // index into the expected lines, or where the addition stands
    int newLine;
};

// The edits of a longest common subsequence, after the common head and tail
// are set aside, so a small change in a long text costs little.
QVector<Edit> edits(const QStringList &a, const QStringList &b)
{
    int head = 0;
    while (head < a.size() && head < b.size() && a.at(head) == b.at(head))
        ++head;
    int tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a.at(a.size() - 1 - tail) == b.at(b.size() - 1 - tail))
        ++tail;
    const int n = a.size() - head - tail;
    const int m = b.size() - head - tail;
    // lengths[i][j]: common subsequence of a[head+i..] and b[head+j..].
    QVector<QVector<int>> lengths(n + 1, QVector<int>(m + 1, 0));
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            lengths[i][j] = a.at(head + i) == b.at(head + j) ? lengths[i + 1][j + 1] + 1
                                                             : qMax(lengths[i + 1][j], lengths[i][j + 1]);
    QVector<Edit> result;
    for (int k = 0; k < head; ++k)
        result.append({Op::Same, k, k});
    int i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a.at(head + i) == b.at(head + j)) {
            result.append({Op::Same, head + i, head + j});
            ++i;
            ++j;
        } else if (j < m && (i == n || lengths[i][j + 1] > lengths[i + 1][j])) {
            result.append({Op::Added, head + i, head + j});
            ++j;
        } else {
            result.append({Op::Removed, head + i, head + j});
            ++i;
        }
    }
    for (int k = 0; k < tail; ++k)
        result.append({Op::Same, head + n + k, head + m + k});
    return result;
}

QStringList linesOf(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString range(int start, int count)
{
    // Unified diffs count lines from 1; an empty range names the line before.
    return QStringLiteral("%1,%2").arg(count == 0 ? start : start + 1).arg(count);
}

} // namespace

QString unified(const QString &expected, const QString &actual, const QString &expectedName,
                const QString &actualName)
{
    const QStringList a = linesOf(expected);
    const QStringList b = linesOf(actual);
    const QVector<Edit> all = edits(a, b);
    QStringList out;
    int k = 0;
    while (k < all.size()) {
        if (all.at(k).op == Op::Same) {
            ++k;
            continue;
        }
        // One hunk: from the context before this change to the context after
        // the last change that lies within twice the context of the next.
        const int start = qMax(0, k - contextLines);
        int end = k;
        int lastChange = k;
        while (end < all.size()) {
            if (all.at(end).op != Op::Same)
                lastChange = end;
            else if (end - lastChange > 2 * contextLines)
                break;
            ++end;
        }
        end = qMin(all.size(), lastChange + 1 + contextLines);
        int oldCount = 0, newCount = 0;
        QStringList body;
        for (int e = start; e < end; ++e) {
            const Edit &edit = all.at(e);
            if (edit.op == Op::Same) {
                body << QLatin1Char(' ') + a.at(edit.oldLine);
                ++oldCount;
                ++newCount;
            } else if (edit.op == Op::Removed) {
                body << QLatin1Char('-') + a.at(edit.oldLine);
                ++oldCount;
            } else {
                body << QLatin1Char('+') + b.at(edit.newLine);
                ++newCount;
            }
        }
        if (out.isEmpty())
            out << QStringLiteral("--- ") + expectedName << QStringLiteral("+++ ") + actualName;
        out << QStringLiteral("@@ -%1 +%2 @@")
                   .arg(range(all.at(start).oldLine, oldCount), range(all.at(start).newLine, newCount));
        out << body;
        k = end;
    }
    if (out.isEmpty())
        return expected == actual ? QString() : QStringLiteral("the texts differ only in their line ends\n");
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace TextDiff
