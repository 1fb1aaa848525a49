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
#include "common/cpustopwatch.h"
#include "common/testartefacts.h"
#include "common/turkishinterface.h"
#include "common/windowservices.h"
#include "fileformat/scorecontainer.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"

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

// An index of version 1.1 below `documents`, written as SQLite writes it,
// of `rows` scores named /scores/<row>.kuvo whose titles `title` computes
// from the ID on reading. `rowids`, when given, are written over the row
// numbers of the score table's one page, cell by cell, as a damaged file
// holds them (each number, old and new, takes one byte); without them the
// third row's description is longer than the bound. Small pages keep a
// damaged index small, as a seed of the fuzz target.
bool writeIndex(const QString &documents, int rows, const QString &title, const QVector<int> &rowids)
{
    const QString file = documents + QStringLiteral("/Kuvo/Kuvo_Archive.db");
    if (!QDir().mkpath(documents + QStringLiteral("/Kuvo/Archive")))
        return false;
    qint64 page = 0;
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hostile"));
        database.setDatabaseName(file);
        if (!database.open())
            return false;
        QSqlQuery query(database);
        QStringList columns = ArchiveRows::scoreColumns().mid(1);
        columns.removeAll(QStringLiteral("title"));
        bool written =
            query.exec(QStringLiteral("PRAGMA page_size = 512")) &&
            query.exec(
                QStringLiteral("CREATE TABLE Score(ID INTEGER PRIMARY KEY AUTOINCREMENT, %1, title TEXT "
                               "GENERATED ALWAYS AS (%2) VIRTUAL)")
                    .arg(columns.join(QStringLiteral(" TEXT, ")) + QStringLiteral(" TEXT"), title)) &&
            query.exec(QStringLiteral("CREATE TABLE Params(ID INTEGER PRIMARY KEY, databaseVersion TEXT)")) &&
            query.exec(QStringLiteral("INSERT INTO Params VALUES (1, '1.1')"));
        for (int row = 1; written && row <= rows; ++row) {
            written =
                query.prepare(QStringLiteral("INSERT INTO Score (fullName, description) VALUES (?, ?)"));
            query.addBindValue(QStringLiteral("/scores/%1.kuvo").arg(row));
            query.addBindValue(row == 3 && rowids.isEmpty() ? QString(100000, QLatin1Char('d'))
                                                            : QStringLiteral("fine"));
            written = written && query.exec();
        }
        written = written &&
                  query.exec(QStringLiteral("SELECT (SELECT rootpage FROM sqlite_master WHERE name = "
                                            "'Score'), page_size FROM pragma_page_size")) &&
                  query.next();
        page = (query.value(0).toLongLong() - 1) * query.value(1).toLongLong();
        query.finish();
        database.close();
        if (!written)
            return false;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hostile"));
    if (rowids.isEmpty())
        return true;
    QFile damaged(file);
    if (!damaged.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = damaged.readAll();
    auto byteAt = [&bytes](qint64 at) { return at < bytes.size() ? quint8(bytes.at(int(at))) : 0xff; };
    // A leaf page of a table: its type, its count of cells, then where each cell begins.
    if (byteAt(page) != 0x0d || byteAt(page + 3) * 256 + byteAt(page + 4) != rowids.size())
        return false;
    for (int cell = 0; cell < rowids.size(); ++cell) {
        qint64 at = page + byteAt(page + 8 + 2 * cell) * 256 + byteAt(page + 9 + 2 * cell);
        while (byteAt(at) & 0x80) // the length of the record
            ++at;
        ++at;
        if (byteAt(at) & 0x80 || rowids.at(cell) > 0x7f)
            return false;
        bytes[int(at)] = char(rowids.at(cell));
    }
    return damaged.seek(0) && damaged.write(bytes) == bytes.size();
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

    // Indexes no rebuild writes: values longer than any the indexer writes,
    // stored or computed on reading, leave only their rows out, with a
    // notice, and the rows around them are read with every column in its
    // place; row numbers out of order, which SQLite finds only when it checks
    // the whole file, are a damaged file, as SQLite reports when it finds
    // one, and the next Open Archive says so. The window answers within
    // seconds, and the usual update rebuilds the index.
    void readsAHostileIndex_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QVector<int>>("rowids");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QStringList>("errors");
        const QString titled = QStringLiteral("printf('Title %d', ID)");
        const QStringList damaged = {QStringLiteral("SqlError! (1) database disk image is malformed")};
        // The second and fifth rows' titles would take 100 MB to compute;
        // SQLite's printf() gives NULL for such a text. The third row's
        // description is longer than the bound.
        QTest::newRow("values beyond the bound")
            << 5
            << "CASE WHEN ID = 2 THEN zeroblob(100000000) WHEN ID = 5 THEN printf('%.*c', 100000000, 'x') "
               "ELSE " +
                   titled + " END"
            << QVector<int>() << QStringList{QStringLiteral("Title 1"), QStringLiteral("Title 4")}
            << QStringLiteral(
                   "Rows of the archive left out, each holding a value longer than %1 characters: 3.")
                   .arg(QLocale().toString(65536))
            << QStringList();
        // Row 25 comes again after a value beyond the bound: the rows after
        // 25 begin with 25.
        QTest::newRow("a row number read again")
            << 4 << "CASE WHEN ID = 25 THEN zeroblob(100000000) ELSE " + titled + " END"
            << QVector<int>{1, 25, 25, 4} << QStringList() << QString() << damaged;
        QTest::newRow("a row number going back")
            << 4 << "CASE WHEN ID = 26 THEN zeroblob(100000000) ELSE " + titled + " END"
            << QVector<int>{1, 25, 4, 26} << QStringList() << QString() << damaged;
    }
    void readsAHostileIndex()
    {
        QFETCH(int, rows);
        QFETCH(QString, title);
        QFETCH(QVector<int>, rowids);
        QFETCH(QStringList, listed);
        QFETCH(QString, notice);
        QFETCH(QStringList, errors);
        QTemporaryDir hostile;
        QVERIFY(writeIndex(hostile.path(), rows, title, rowids));
        // A folder named by KUVO_HOSTILE_FILES keeps each row's Documents
        // folder, for the probe of a Release build (README, Benchmarks).
        const QString keep = qEnvironmentVariable("KUVO_HOSTILE_FILES");
        const QString index = QStringLiteral("Kuvo/Kuvo_Archive.db");
        if (!keep.isEmpty()) {
            const QString kept = QDir(keep).filePath(QLatin1String(QTest::currentDataTag()));
            QDir().mkpath(kept + QStringLiteral("/Kuvo/Archive"));
            QFile::copy(hostile.filePath(index), kept + QLatin1Char('/') + index);
        }

        RecordingReporter::instance()->clear();
        Archive archive(nullptr, hostile.path());
        QCOMPARE(archive.errors(), QStringList());
        const CpuStopwatch cpu;
        archive.show();
        QVERIFY(QTest::qWaitForWindowExposed(&archive));
        QVERIFY2(cpu.elapsedMs() < 5000, qPrintable(QString::number(cpu.elapsedMs())));
        QCOMPARE(archive.errors(), errors);
        QCOMPARE(titles(archive), listed);
        const QAbstractItemModel *model = archive.form.tvScore->model();
        for (int row = 0; row < listed.size(); ++row) {
            const int id = listed.at(row).mid(6).toInt();
            QCOMPARE(model->index(row, 0).data().toInt(), id);
            QCOMPARE(model->index(row, 6).data().toString(), QStringLiteral("/scores/%1.kuvo").arg(id));
        }
        QCOMPARE(archive.statusBar()->currentMessage(), notice);
        if (errors.isEmpty()) {
            QCOMPARE(archive.form.lblRecordCount->text(),
                     QStringLiteral("Record Count: %1/%2").arg(listed.size()).arg(rows));
            return;
        }

        // The score window's Open Archive names the damage.
        WindowServices services;
        services.keeper.firstWindowPending = false;
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        QWidget *const previous = GlobalServices::archiveWindow;
        GlobalServices::archiveWindow = &archive;
        window.form->actionOpenArchive->trigger();
        GlobalServices::archiveWindow = previous;
        QCOMPARE(RecordingReporter::instance()->messages.size(), 1);
        QCOMPARE(RecordingReporter::instance()->messages.first().text,
                 QStringLiteral("The archive could not be opened because the database is incorrect!"));
        QCOMPARE(RecordingReporter::instance()->messages.first().detailedText,
                 errors.join(QLatin1Char('\n')));

        // The update, asked as ever, rebuilds the index from the empty archive folder.
        rebuild(archive);
        QCOMPARE(archive.form.lblRecordCount->text(), QStringLiteral("Record Count: 0"));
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
