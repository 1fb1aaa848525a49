/*
 * Turns a tree of graphics items into text by walking it depth first, with one indented line for
 * an item whose kind has a printable name. Items without a line are looked through, so their
 * children take the depth the item itself would have had. The finished text can then go on to
 * ReferenceFile under a layout/ name.
 */
#include "common/layoutdump.h"

#include "common/referencefile.h"

#include <QGraphicsItem>
#include <QStringList>

#include "score/itemkind.h"

namespace LayoutDump {

namespace {

// The kind number is the index into the table, so the order of the names matters. Zero and numbers
// past the end give an empty string.
QString kindName(int kind)
{
    static const char *const names[] = {
        "",       "accidental", "cluster", "clef", "tempo",  "timesig",  "note",    "chord",  "beam",   "bar",
        "column", "line",       "paper",   "slur", "symbol", "syllable", "dynamic", "tuplet", "bracket"};
    return kind > 0 && kind < int(sizeof(names) / sizeof(names[0])) ? QString::fromLatin1(names[kind])
                                                                    : QString();
}

QString number(qreal value)
{
    // Two decimals hide the last bits of float arithmetic, not a layout change.
    QString text = QString::number(value, 'f', 2);
    // A value such as -0.001 rounds to "-0.00" and would otherwise differ from a plain zero.
    return text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text;
}

void dumpItem(const QGraphicsItem *item, int depth, QStringList &out)
{
    const QString kind = kindName(NObjects::itemKind(item));
    int childDepth = depth;
    if (!kind.isEmpty() && kind != QLatin1String("accidental")) {
        const QRectF r = item->sceneBoundingRect();
        out.append(QStringLiteral("%1%2%3 %4 %5 %6 %7")
                       .arg(QString(depth * 2, QLatin1Char(' ')), kind,
                            item->isVisible() ? QString() : QStringLiteral(" hidden"), number(r.x()),
                            number(r.y()), number(r.width()), number(r.height())));
        childDepth = depth + 1;
    }
    for (const QGraphicsItem *child : item->childItems())
        dumpItem(child, childDepth, out);
}

} // namespace

QString dump(const QGraphicsItem *root)
{
    QStringList lines;
    dumpItem(root, 0, lines);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString compareWithReference(const QString &dumpText, const QString &fileName)
{
    return ReferenceFile::compareWithReference(dumpText, QStringLiteral("layout/") + fileName,
                                               QStringLiteral("this layout"));
}

} // namespace LayoutDump
