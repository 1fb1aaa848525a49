#include "common/testmain.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>

#include "archive/archive.h"
#include "archive/archiverows.h"
#include "archive/delegate.h"
#include "common/testartefacts.h"
#include "common/turkishinterface.h"
#include "fileformat/scorecontainer.h"

namespace {

void writeScore(const QString &path, const QString &title, const QString &composer, const QString &maqam)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    const QByteArray bytes = ScoreContainer::pack(
        QStringLiteral("<score format=\"Sorvanel ScoreXML\" generation=\"4\" "
                       "version=\"4\" flow=\"turkish-traditional\"><title "
                       "font=\"Georgia,-1,28,5,50,0,0,0,0,0\">%1</title>"
                       "<composer font=\"Georgia,-1,28,5,50,0,0,0,0,0\">%2</composer><maqam "
                       "font=\"Georgia,-1,28,5,50,0,0,0,0,0\">%3</maqam></score>")
            .arg(title, composer, maqam));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The titles the view shows, in its order.
QStringList titles(const Archive &archive)
{
    QStringList result;
    const QAbstractItemModel *model = archive.form.tvScore->model();
    for (int row = 0; row < model->rowCount(); ++row)
        result.append(model->index(row, 7).data().toString());
    return result;
}

} // namespace

class TestArchive : public QObject
{
    Q_OBJECT

    QTemporaryDir documents;
    QString folder;

    void rebuild(Archive &archive)
    {
        RecordingReporter::instance()->answers.enqueue(QMessageBox::Ok);
        QTest::mouseClick(archive.form.pbtnUpdate, Qt::LeftButton);
        QCOMPARE(archive.errors(), QStringList());
    }

    void typeFilter(Archive &archive, const QString &text)
    {
        archive.form.leFilter->setText(text);
        QTRY_COMPARE_WITH_TIMEOUT(archive.filteredCount(), expectedCount(archive, text), 3000);
    }
    int expectedCount(Archive &, const QString &) { return m_expected; }
    int m_expected = 0;

private slots:
    void initTestCase()
    {
        folder = documents.filePath(QStringLiteral("Kuvo/Archive"));
        writeScore(folder + QStringLiteral("/Peşrev/hicaz.kuvo"), QStringLiteral("Hicaz Peşrev"),
                   QStringLiteral("Tanburi Cemil Bey"), QStringLiteral("Hicaz"));
        writeScore(folder + QStringLiteral("/sarki.kuvo"), QStringLiteral("Şarkı: Gül-i Nâr"),
                   QStringLiteral("Dede Efendi"), QStringLiteral("Uşşak"));
        writeScore(folder + QStringLiteral("/saz.kuvo"), QStringLiteral("Saz Semaisi"),
                   QStringLiteral("Dede Efendi"), QStringLiteral("Rast"));
    }

    void matchingWordsCountEachWord_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("count");
        QTest::newRow("none") << QStringLiteral("Rast") << QStringList{QStringLiteral("hicaz")} << 0;
        QTest::newRow("plain form") << QStringLiteral("Şarkı") << QStringList{QStringLiteral("SARKI")} << 1;
        QTest::newRow("two of three")
            << QStringLiteral("Dede Efendi Şarkı")
            << QStringList{QStringLiteral("dede"), QStringLiteral("şarkı"), QStringLiteral("rast")} << 2;
        QTest::newRow("blank word matches") << QStringLiteral("x") << QStringList{QStringLiteral(" ")} << 1;
    }
    void matchingWordsCountEachWord()
    {
        QFETCH(QString, cell);
        QFETCH(QStringList, words);
        QFETCH(int, count);
        QCOMPARE(Delegate::matchingWords(cell, words), count);
    }

    void searchesAndOpensAScore()
    {
        RecordingReporter::instance()->clear();
        Archive archive(nullptr, documents.path());
        QCOMPARE(archive.errors(), QStringList());
        QVERIFY(archive.needsUpdate());
        QStringList opened;
        archive.openScore = [&opened](const QString &path) { opened.append(path); };
        archive.show();
        QVERIFY(QTest::qWaitForWindowExposed(&archive));
        QCOMPARE(archive.size(), QSize(1100, 600));
        // The notice that the index needs a rebuild follows the showing.
        QTRY_VERIFY_WITH_TIMEOUT(!RecordingReporter::instance()->messages.isEmpty(), 5000);
        QCOMPARE(RecordingReporter::instance()->messages.last().text,
                 QStringLiteral("Archive Database must be updated!"));

        rebuild(archive);
        QVERIFY(!archive.needsUpdate());
        QCOMPARE(archive.totalCount(), 3);
        QCOMPARE(archive.form.lblRecordCount->text(), QStringLiteral("Record Count: 3"));
        QCOMPARE(titles(archive).size(), 3);
        QVERIFY(archive.form.tvScore->isColumnHidden(0));
        QVERIFY(!archive.form.tvScore->isColumnHidden(7));
        QVERIFY(archive.form.tvScore->isColumnHidden(19));
        archive.form.cbAllColumns->setChecked(true);
        QVERIFY(!archive.form.tvScore->isColumnHidden(19));
        archive.form.cbAllColumns->setChecked(false);

        m_expected = 2;
        typeFilter(archive, QStringLiteral("DEDE"));
        QCOMPARE(archive.form.lblRecordCount->text(), QStringLiteral("Record Count: 2/3"));
        m_expected = 1;
        typeFilter(archive, QStringLiteral("dede; sarki"));
        QCOMPARE(archive.filterWords(), (QStringList{QStringLiteral("dede"), QStringLiteral(" sarki")}));
        QCOMPARE(titles(archive), QStringList{QStringLiteral("Şarkı: Gül-i Nâr")});
        QCOMPARE(archive.form.lblRecordCount->text(), QStringLiteral("Record Count: 1/3"));
        QVERIFY(TestArtefacts::save(archive.grab().toImage(), QStringLiteral("archive-en.png")));

        // Selecting the row shows its path; a double click opens it.
        archive.form.tvScore->selectRow(0);
        QCOMPARE(archive.currentPath(), folder + QStringLiteral("/sarki.kuvo"));
        QCOMPARE(archive.form.lePath->text(), folder + QStringLiteral("/sarki.kuvo"));
        QVERIFY(archive.form.lePath->isReadOnly());
        const QModelIndex cell = archive.form.tvScore->model()->index(0, 7);
        emit archive.form.tvScore->doubleClicked(cell);
        QCOMPARE(opened, QStringList{folder + QStringLiteral("/sarki.kuvo")});

        // A file deleted since the rebuild is not opened.
        QVERIFY(QFile::copy(folder + QStringLiteral("/sarki.kuvo"), folder + QStringLiteral("/keep.tmp")));
        QVERIFY(QFile::remove(folder + QStringLiteral("/sarki.kuvo")));
        RecordingReporter::instance()->clear();
        emit archive.form.tvScore->doubleClicked(cell);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(RecordingReporter::instance()->texts(),
                 QStringList{
                     QStringLiteral("The note is not in place! | It may have been deleted or relocated.")});
        QVERIFY(QFile::rename(folder + QStringLiteral("/keep.tmp"), folder + QStringLiteral("/sarki.kuvo")));

        m_expected = 3;
        typeFilter(archive, QString());
        QCOMPARE(archive.form.lblRecordCount->text(), QStringLiteral("Record Count: 3"));
        m_expected = 0;
        typeFilter(archive, QStringLiteral("a_b"));
    }

    // An index whose values are longer than any the indexer writes, stored
    // or computed on reading: only their rows are left out, with a notice,
    // and the rows around them are read with every column in its place.
    void skipsRowsBeyondTheBound()
    {
        QTemporaryDir hostile;
        QVERIFY(QDir().mkpath(hostile.filePath(QStringLiteral("Kuvo/Archive"))));
        {
            QSqlDatabase database =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hostile"));
            database.setDatabaseName(hostile.filePath(QStringLiteral("Kuvo/Kuvo_Archive.db")));
            QVERIFY(database.open());
            QSqlQuery query(database);
            QStringList columns = ArchiveRows::scoreColumns().mid(1);
            columns.removeAll(QStringLiteral("title"));
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE Score(ID INTEGER PRIMARY KEY AUTOINCREMENT, %1)")
                                   .arg(columns.join(QStringLiteral(" TEXT, ")) + QStringLiteral(" TEXT"))));
            QVERIFY(query.exec(
                QStringLiteral("CREATE TABLE Params(ID INTEGER PRIMARY KEY, databaseVersion TEXT)")));
            QVERIFY(query.exec(QStringLiteral("INSERT INTO Params VALUES (1, '1.1')")));
            for (int row = 1; row <= 5; ++row) {
                QVERIFY(
                    query.prepare(QStringLiteral("INSERT INTO Score (fullName, description) VALUES (?, ?)")));
                query.addBindValue(QStringLiteral("/scores/%1.kuvo").arg(row));
                query.addBindValue(row == 3 ? QString(100000, QLatin1Char('d')) : QStringLiteral("fine"));
                QVERIFY(query.exec());
            }
            // The second and fifth rows' titles would take 100 MB to
            // compute; SQLite's printf() gives NULL for such a text.
            QVERIFY(
                query.exec(QStringLiteral("ALTER TABLE Score ADD COLUMN title TEXT GENERATED ALWAYS AS (CASE "
                                          "WHEN ID = 2 THEN zeroblob(100000000) WHEN ID = 5 THEN "
                                          "printf('%.*c', 100000000, 'x') ELSE printf('Title %d', ID) "
                                          "END) VIRTUAL")));
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("hostile"));

        Archive archive(nullptr, hostile.path());
        QCOMPARE(archive.errors(), QStringList());
        QElapsedTimer timer;
        timer.start();
        archive.show();
        QVERIFY(QTest::qWaitForWindowExposed(&archive));
        QVERIFY(timer.elapsed() < 5000);
        QCOMPARE(archive.errors(), QStringList());
        QCOMPARE(titles(archive), (QStringList{QStringLiteral("Title 1"), QStringLiteral("Title 4")}));
        const QAbstractItemModel *model = archive.form.tvScore->model();
        QCOMPARE(model->index(1, 6).data().toString(), QStringLiteral("/scores/4.kuvo"));
        QCOMPARE(model->index(1, 0).data().toInt(), 4);
        QCOMPARE(
            archive.statusBar()->currentMessage(),
            QStringLiteral("Rows of the archive left out, each holding a value longer than %1 characters: 3.")
                .arg(QLocale().toString(65536)));
        QCOMPARE(archive.form.lblRecordCount->text(), QStringLiteral("Record Count: 2/5"));
    }

    // Turkish from the start, and from a switch of language while the
    // window is open: the column of tuning names is "Akort", that of time
    // signatures "Ölçü".
    void speaksTurkish()
    {
        Archive archive(nullptr, documents.path());
        archive.show();
        QVERIFY(QTest::qWaitForWindowExposed(&archive));
        auto columns = [&archive] {
            const QAbstractItemModel *model = archive.form.tvScore->model();
            return QStringList{model->headerData(9, Qt::Horizontal).toString(),
                               model->headerData(10, Qt::Horizontal).toString(),
                               model->headerData(19, Qt::Horizontal).toString()};
        };
        QCOMPARE(columns(), (QStringList{"Tuning", "Rhythm", "Maqam"}));
        QScopedPointer<TurkishInterface> turkish(new TurkishInterface);
        QVERIFY(turkish->isLoaded());
        QCOMPARE(archive.windowTitle(), QStringLiteral("Arşiv"));
        QVERIFY(archive.form.lblRecordCount->text().startsWith(QStringLiteral("Kayıt Sayısı: ")));
        QCOMPARE(columns(), (QStringList{"Akort", "Ölçü", "Makam"}));
        QVERIFY(TestArtefacts::save(archive.grab().toImage(), QStringLiteral("archive-tr.png")));
        turkish.reset();
        QCOMPARE(columns(), (QStringList{"Tuning", "Rhythm", "Maqam"}));
        QCOMPARE(archive.windowTitle(), QStringLiteral("Archive"));
    }
};

KUVO_TEST_MAIN(TestArchive)
#include "tst_archive.moc"
