/*
 * Puts one 716-byte file with a fixed modification time and one subfolder into a temporary folder,
 * loads it into a QFileSystemModel and reads the table through LocalisedFileModel, once per
 * locale. The cells are collected as plain text while that locale is the application's default,
 * and compared after the previous default is back.
 */
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QtTest>

#include "common/testmain.h"
#include "kit/localisedfilemodel.h"

// A file dialog's list through the proxy: the size and date columns in the
// application's locale, which the system's locale leaves in its own
// language; the other columns as the file system model gives them.
class TestLocalisedFileModel : public QObject
{
    Q_OBJECT

private slots:
    void sizesAndDatesFollowTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("date");
        // Both rows describe the same file, so text that ignored the default locale could not
        // satisfy the two of them.
        QTest::newRow("Turkish") << QLocale(QLocale::Turkish, QLocale::Turkey) << "716 bayt"
                                 << "15.12.2026 10:05";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "716 bytes"
                                 << "12/15/26 10:05 AM";
    }

    void sizesAndDatesFollowTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, size);
        QFETCH(QString, date);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        {
            QFile file(folder.filePath(QStringLiteral("score.kuvo")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(716, 'x'));
            // Written out before the time is set: bytes still in the buffer would reach the disk
            // on closing and move the modification time again.
            QVERIFY(file.flush());
            QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(10, 5)),
                                     QFileDevice::FileModificationTime));
        }
        QFileSystemModel files;
        // The model reads folders in the background, so the spy has to exist before setRootPath
        // starts the loading.
        QSignalSpy loaded(&files, &QFileSystemModel::directoryLoaded);
        const QModelIndex root = files.setRootPath(folder.path());
        QVERIFY(loaded.wait(10000) || files.rowCount(root) == 2);
        QTRY_COMPARE(files.rowCount(root), 2);
        LocalisedFileModel model;
        model.setSourceModel(&files);

        const QLocale before;
        QLocale::setDefault(locale);
        QMap<QString, QStringList> rows;
        const QModelIndex proxyRoot = model.mapFromSource(root);
        for (int row = 0; row < model.rowCount(proxyRoot); ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells << model.index(row, column, proxyRoot).data().toString();
            rows.insert(cells.first(), cells);
        }
        // Restored before the first comparison, because a failing QCOMPARE returns from the
        // function and would leave the locale set for later tests.
        QLocale::setDefault(before);

        const QStringList file = rows.value(QStringLiteral("score.kuvo"));
        QCOMPARE(file.value(1), size);
        QCOMPARE(file.value(3), date);
        const QModelIndex fileIndex = files.index(folder.filePath(QStringLiteral("score.kuvo")));
        QCOMPARE(file.value(2), files.data(fileIndex.siblingAtColumn(2)).toString());
        // A folder has no size.
        QCOMPARE(rows.value(QStringLiteral("sub")).value(1), QString());
    }
};

KUVO_TEST_MAIN(TestLocalisedFileModel)
#include "tst_localisedfilemodel.moc"
