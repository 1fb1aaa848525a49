/*
 * Has pdftoppm draw the pages into a temporary folder and loads them from there; without any
 * output the list is empty.
 */
#include "common/pdfpages.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

QList<QImage> pdfPages(const QString &path, int dpi)
{
    QTemporaryDir folder;
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), path,
                   folder.filePath(QStringLiteral("page"))});
    process.waitForFinished(120000);
    QList<QImage> pages;
    // Sorting by name gives page order, because pdftoppm pads the page numbers with zeros to one
    // width.
    const QStringList names =
        QDir(folder.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        pages << QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32);
    return pages;
}
