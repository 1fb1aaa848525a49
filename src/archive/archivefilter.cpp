/*
 * Turns the filter line into SQL: the text is split into words, each word is folded like the
 * stored search key and escaped, and the conditions are joined with AND, so a row must contain all
 * of them.
 */
#include "archive/archivefilter.h"

#include "score/commondenominator.h"

namespace {

QString likePattern(const QString &key)
{
    QString escaped = key;
    // The backslash goes first; done later, it would double the ones added for "_" and "%" and
    // undo their escaping. "a_b" becomes "%a\_b%".
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace

ArchiveFilter ArchiveFilter::fromText(const QString &text)
{
    ArchiveFilter filter;
    const QString simple = text.simplified();
    if (simple.isEmpty())
        return filter;
    filter.words = simple.split(QLatin1Char(';'));
    filter.words.removeAll(QString());
    // The always true condition lets each word add its part with a leading AND. A text of only ";"
    // leaves no words and so still selects all rows.
    filter.where = QStringLiteral("WHERE 1 = 1");
    for (const QString &word : qAsConst(filter.words)) {
        filter.where += QStringLiteral(" AND commonDenominator LIKE ? ESCAPE '\\'");
        filter.values.append(likePattern(commonDenominator(word)));
    }
    return filter;
}
