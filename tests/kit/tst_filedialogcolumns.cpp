#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "common/testartefacts.h"
#include "common/testmain.h"
#include "kit/filedialogcolumns.h"
#include "kit/localisedfilemodel.h"

// Qt's file dialog as the reporter shows it, its columns fitted: once the
// folder is listed, every column shows its texts whole at the dialog's
// first size, the dialog growing for them within its screen; names wider
// than the screen leave the size, type and date whole and take the rest.
class TestFileDialogColumns : public QObject
{
    Q_OBJECT

private slots:
    // The program's windows make this the application's font.
    void initTestCase()
    {
        QFont font = QApplication::font();
        font.setPointSize(8);
        QApplication::setFont(font);
    }

    void columnsShowWhatTheyList_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("namesWhole");
        const QString base = QStringLiteral("huzzam--sarki--aksak--gel_ey_peri--");
        QTest::newRow("corpus names that differ at the end")
            << QStringList{base + QStringLiteral("cinucen_tanrikorur.xml"),
                           base + QStringLiteral("selahattin_pinar.xml"), QStringLiteral("a.kuvo")}
            << true;
        QTest::newRow("a name wider than the screen")
            << QStringList{QString(150, QLatin1Char('w')) + QStringLiteral(".xml"), QStringLiteral("b.xml")}
            << false;
    }

    void columnsShowWhatTheyList()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, namesWhole);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (const QString &name : names) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(QByteArray(82534, ' ')), qint64(82534));
        }
        QFileDialog dialog(nullptr, QStringLiteral("Open"), folder.path(), QStringLiteral("All (*)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setProxyModel(new LocalisedFileModel(&dialog));
        new FileDialogColumns(&dialog);
        const int firstWidth = dialog.width();
        dialog.show();
        auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(view);
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), names.size());
        // Listed, the columns are fitted once the events have settled.
        QHeaderView *header = view->header();
        const auto fitted = [&] {
            const QVector<int> needed = FileDialogColumns::neededWidths(view);
            for (int column = 1; column < needed.size(); ++column)
                if (header->sectionSize(column) < needed.at(column))
                    return false;
            return !namesWhole || header->sectionSize(0) >= needed.first();
        };
        QTRY_VERIFY_WITH_TIMEOUT(fitted(), 10000);
        QTest::qWait(200);
        QVERIFY(fitted());
        QVERIFY(TestArtefacts::save(dialog.grab().toImage(),
                                    QStringLiteral("file-dialog-%1.png")
                                        .arg(QString::fromLatin1(QTest::currentDataTag()))
                                        .replace(QLatin1Char(' '), QLatin1Char('-'))));

        // All of it within the view, no scrolling needed, and the dialog
        // within its screen.
        const QVector<int> needed = FileDialogColumns::neededWidths(view);
        QVERIFY2(header->sectionViewportPosition(3) + needed.at(3) <= view->viewport()->width(),
                 qPrintable(QStringLiteral("the date column from %1, %2 wide, in a view %3 wide")
                                .arg(header->sectionViewportPosition(3))
                                .arg(needed.at(3))
                                .arg(view->viewport()->width())));
        QVERIFY(dialog.width() > firstWidth);
        const QRect screen = dialog.screen()->availableGeometry();
        QVERIFY(screen.contains(dialog.frameGeometry()));
        if (!namesWhole) {
            QCOMPARE(dialog.frameGeometry().width(), screen.width());
            QVERIFY(header->sectionSize(0) < needed.first());
        }
    }
};

KUVO_TEST_MAIN(TestFileDialogColumns)
#include "tst_filedialogcolumns.moc"
