/*
 * Builds a small archive folder on disk, has it indexed into SQLite, and compares the database's
 * rows, its stored version and the filter's matches with what the files hold. The helpers query
 * Qt's default connection directly, so an index must have been opened before they are called.
 * Folder and database are shared by the tests, which run in the order of their declaration; some
 * change them for good, so a new test has to suit the state left by those before it. The filter is
 * checked twice, first as SQL text with its bound values, then by the number of rows it finds.
 */
#include "common/testmain.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "archive/archivedatabase.h"
#include "archive/archivefilter.h"
#include "archive/archiveindex.h"
#include "archive/archiverows.h"
#include "fileformat/scorecontainer.h"

namespace {

// Creates the folders above the file and replaces a file already there, which later tests use to
// change a score. A failure ends the whole run through qFatal(), since tests on a half-written
// folder would mean nothing.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The two bar groups have the same beat numbers, and the tests expect them as the single rhythm
// "9/8". Both texts are put in by one arg() call, so a percent sign in a title is never taken for
// a placeholder. They are not escaped for XML: a title with & or < would break the document.
QByteArray score(const QString &title, const QString &maqam = QString())
{
    return ScoreContainer::pack(
        QStringLiteral(
            "<score format=\"Sorvanel ScoreXML\" generation=\"4\" "
            "version=\"4\" flow=\"turkish-traditional\"><title "
            "font=\"Georgia,-1,28,5,50,0,0,0,0,0\">%1</title>"
            "<maqam font=\"Georgia,-1,28,5,50,0,0,0,0,0\">%2</maqam><tuninglist><tuning id=\"t1\" "
            "name=\"T\" octave=\"2\"><level value=\"440\"/></tuning></tuninglist><staves><staffgroup "
            "id=\"g\" group-line=\"none\"><staff id=\"s\"/></staffgroup></staves><bars><line><bargroup "
            "beatnumber=\"9\" beatvalue=\"8\" start-line=\"none\" end-line=\"single\" ending=\"0\">"
            "<bar ref=\"1\" clef-type=\"treble\" clef-level=\"2\" tuning=\"t1\"/></bargroup><bargroup "
            "beatnumber=\"9\" beatvalue=\"8\" start-line=\"none\" end-line=\"single\" ending=\"0\"/>"
            "</line></bars></score>")
            .arg(title, maqam));
}

// Every row without its ID, in path order: what two indexes of one folder share.
QStringList rows()
{
    QStringList result;
    // Sorting by the full path makes the order independent of the order of insertion. The
    // constructor runs the query at once, and a failed query gives an empty list.
    QSqlQuery query(QStringLiteral("SELECT * FROM Score ORDER BY fullName"));
    while (query.next()) {
        QStringList cells;
        // Starts at 1 to pass over the ID, which may differ between two indexes of the same files.
        for (int i = 1; i < query.record().count(); ++i)
            cells.append(query.value(i).toString());
        result.append(cells.join(QLatin1Char('|')));
    }
    return result;
}

// The column is pasted into the statement, since SQL cannot bind a name; this also lets a caller
// pass an expression such as typeof(folderSub). The file name must be unique in the archive, as
// only the first row found is read. Without a row the result is an invalid QVariant, which
// toString() turns into an empty string and toInt() into 0.
QVariant cell(const QString &column, const QString &fileName)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT %1 FROM Score WHERE fileName = ?").arg(column));
    query.addBindValue(fileName);
    if (!query.exec() || !query.next())
        return QVariant();
    return query.value(0);
}

int matches(const QString &filterText)
{
    // An empty filter gives an empty where, so the statement then counts the whole table.
    const ArchiveFilter filter = ArchiveFilter::fromText(filterText);
    return ArchiveDatabase::queryCount(QStringLiteral("SELECT COUNT(*) FROM Score ") + filter.where,
                                       filter.values);
}

} // namespace

class TestArchiveIndex : public QObject
{
    Q_OBJECT

    QTemporaryDir documents;
    // Set in initTestCase(), as it depends on the temporary folder's path.
    QString archive;

    // Opens before rebuilding and returns the finished index by value, so a caller can read its
    // errors, notices and counts. Callers may also drop the result: the default connection stays
    // open for rows(), cell() and matches().
    ArchiveIndex rebuilt()
    {
        ArchiveIndex index(documents.path());
        index.openArchive();
        index.rebuildIndex();
        return index;
    }

private slots:
    void initTestCase()
    {
        archive = documents.filePath(QStringLiteral("Kuvo/Archive"));
        // Five of the files written here belong in the index: top.kuvo, deep.KUVO, axb.svl,
        // old.kvo and damaged.kuvo. The text file and the score below a dot folder must be left
        // out.
        writeFile(archive + QStringLiteral("/top.kuvo"),
                  score(QStringLiteral("Şarkı Gül"), QStringLiteral("Hicaz")));
        // Two folders deep and with capitals in its extension, to show that subfolders are walked
        // and that the extension is compared without regard to case.
        writeFile(archive + QStringLiteral("/A/B/deep.KUVO"),
                  score(QStringLiteral("a_b"), QStringLiteral("Rast")));
        // The title is chosen against LIKE's wildcards: a search for a_b with its underscore left
        // unescaped would find axb too. The folder's name looks like a number, which a numeric
        // column would shorten to 7.
        writeFile(archive + QStringLiteral("/007/axb.svl"), score(QStringLiteral("axb 100%")));
        writeFile(archive + QStringLiteral("/old.kvo"), QByteArray("60\tEski\n50\tSaba\n"));
        writeFile(archive + QStringLiteral("/damaged.kuvo"), QByteArray("not a container"));
        writeFile(archive + QStringLiteral("/notes.txt"), QByteArray("not a score"));
        writeFile(archive + QStringLiteral("/.hidden/h.kuvo"), score(QStringLiteral("hidden")));
        // A link back up the tree: the walk must not follow it round.
        QVERIFY(QFile::link(archive, archive + QStringLiteral("/A/loop")));
    }

    // Has to run first, while there is no database file yet; after a rebuild the version would no
    // longer be "none".
    void opensANewDatabaseWithItsTables()
    {
        ArchiveIndex index(documents.path());
        // The path is already known from the constructor, before anything is opened.
        QCOMPARE(index.databaseFile, documents.filePath(QStringLiteral("Kuvo/Kuvo_Archive.db")));
        index.openArchive();
        QCOMPARE(index.errors, QStringList());
        QCOMPARE(index.databaseVersion, QStringLiteral("none"));
        QVERIFY(index.needsUpdate);
        QCOMPARE(index.totalCount, 0);
        // Positions matter as much as names: counted from 0, title is 7 and Maqam is 19, and a
        // column put in between would shift those after it.
        const QStringList columns = {QStringLiteral("ID"),
                                     QStringLiteral("folderDocuments"),
                                     QStringLiteral("folderKuvoArchive"),
                                     QStringLiteral("folderSub"),
                                     QStringLiteral("fileName"),
                                     QStringLiteral("fileExtension"),
                                     QStringLiteral("fullName"),
                                     QStringLiteral("title"),
                                     QStringLiteral("composer"),
                                     QStringLiteral("tuning"),
                                     QStringLiteral("rhythm"),
                                     QStringLiteral("lyricist"),
                                     QStringLiteral("subTitle"),
                                     QStringLiteral("author"),
                                     QStringLiteral("description"),
                                     QStringLiteral("keywords"),
                                     QStringLiteral("accidentalSymbol"),
                                     QStringLiteral("navigationSymbol"),
                                     QStringLiteral("timbre"),
                                     QStringLiteral("Maqam"),
                                     QStringLiteral("Usul"),
                                     QStringLiteral("flow"),
                                     QStringLiteral("flow_sml"),
                                     QStringLiteral("size"),
                                     QStringLiteral("commonDenominator")};
        // table_info gives one row for each column of the table, in table order, with the name in
        // field 1.
        QSqlQuery info(QStringLiteral("PRAGMA table_info(Score)"));
        QStringList found;
        while (info.next())
            found.append(info.value(1).toString());
        QCOMPARE(found, columns);
        // The window and the usul library read them in the same order.
        QCOMPARE(ArchiveRows::scoreColumns(), columns);
        // Opening again keeps the tables and reads the stored version.
        ArchiveIndex again(documents.path());
        again.openArchive();
        QCOMPARE(again.errors, QStringList());
        QCOMPARE(again.databaseVersion, QStringLiteral("none"));
    }

    void indexesEveryScoreFileOnce()
    {
        const ArchiveIndex index = rebuilt();
        QCOMPARE(index.errors, QStringList());
        QCOMPARE(index.databaseVersion, QStringLiteral("1.1"));
        QVERIFY(!index.needsUpdate);
        // Also shows that the link back to the archive folder added no second row for a file.
        QCOMPARE(index.totalCount, 5);
        QCOMPARE(ArchiveDatabase::archiveDatabaseVersion(), QStringLiteral("1.1"));
        // A file directly in the archive folder has an empty subfolder; the next one has its path
        // relative to the archive, without slashes at either end.
        QCOMPARE(cell(QStringLiteral("folderSub"), QStringLiteral("top.kuvo")).toString(), QString());
        QCOMPARE(cell(QStringLiteral("folderSub"), QStringLiteral("deep.KUVO")).toString(),
                 QStringLiteral("A/B"));
        // The extension is stored in lower case and without its dot, while fileName keeps the
        // capitals it has on disk.
        QCOMPARE(cell(QStringLiteral("fileExtension"), QStringLiteral("deep.KUVO")).toString(),
                 QStringLiteral("kuvo"));
        QCOMPARE(cell(QStringLiteral("title"), QStringLiteral("deep.KUVO")).toString(),
                 QStringLiteral("a_b"));
        // A numeric folder name stays text.
        const QVariant folder = cell(QStringLiteral("folderSub"), QStringLiteral("axb.svl"));
        QCOMPARE(folder.toString(), QStringLiteral("007"));
        // The text alone does not tell how SQLite stored the value; typeof() shows that it was not
        // turned into a number.
        QCOMPARE(cell(QStringLiteral("typeof(folderSub)"), QStringLiteral("axb.svl")).toString(),
                 QStringLiteral("text"));
        QCOMPARE(cell(QStringLiteral("fullName"), QStringLiteral("top.kuvo")).toString(),
                 archive + QStringLiteral("/top.kuvo"));
        QCOMPARE(cell(QStringLiteral("folderKuvoArchive"), QStringLiteral("top.kuvo")).toString(),
                 QStringLiteral("Kuvo/Archive"));
        QCOMPARE(cell(QStringLiteral("rhythm"), QStringLiteral("top.kuvo")).toString(),
                 QStringLiteral("9/8"));
        QCOMPARE(cell(QStringLiteral("size"), QStringLiteral("top.kuvo")).toInt(), 1);
        // The name Kanun is nowhere in the file's bytes, so it has to be supplied by the program
        // for this old format.
        QCOMPARE(cell(QStringLiteral("timbre"), QStringLiteral("old.kvo")).toString(),
                 QStringLiteral("Kanun"));
        // The damaged file is listed by its name, with a notice.
        QCOMPARE(cell(QStringLiteral("title"), QStringLiteral("damaged.kuvo")).toString(), QString());
        // Damage in one file is a notice and not an error: errors stayed empty above and the other
        // files were indexed.
        QCOMPARE(index.notices.size(), 1);
        QVERIFY(index.notices.first().contains(QStringLiteral("damaged.kuvo")));

        // The key is the folded text that the filter searches. "Şarkı Gül" becomes sarkigul and
        // 9/8 becomes 98, so no part holds a space of its own. Each part is followed by one space
        // even when it is empty: the three spaces before 98 stand for the end of the title and two
        // empty parts. The number of spaces is therefore 16 for a full score and for the damaged
        // file alike.
        const QString key = cell(QStringLiteral("commonDenominator"), QStringLiteral("top.kuvo")).toString();
        QCOMPARE(key.count(QLatin1Char(' ')), 16);
        QVERIFY(key.endsWith(QLatin1Char(' ')));
        QVERIFY(key.contains(QStringLiteral(" sarkigul   98 ")));
        QVERIFY(key.endsWith(QStringLiteral(" hicaz  tt ")));
        QCOMPARE(cell(QStringLiteral("commonDenominator"), QStringLiteral("damaged.kuvo"))
                     .toString()
                     .count(QLatin1Char(' ')),
                 16);
    }

    void filterBuildsBoundPatterns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("patterns");
        // Each word adds one such condition. The base's 1 = 1 is true for every row and lets all
        // words, the first included, be added with AND.
        const QString one = QStringLiteral(" AND commonDenominator LIKE ? ESCAPE '\\'");
        const QString base = QStringLiteral("WHERE 1 = 1");
        // Blanks alone give no words and no WHERE at all, rather than a condition that matches
        // everything.
        QTest::newRow("blanks only") << QStringLiteral("   ") << QStringList() << QString() << QStringList();
        // The empty piece between the two semicolons is dropped, so there are two conditions and
        // not three.
        QTest::newRow("two words") << QStringLiteral("makam;;usul")
                                   << QStringList{QStringLiteral("makam"), QStringLiteral("usul")}
                                   << base + one + one
                                   << QStringList{QStringLiteral("%makam%"), QStringLiteral("%usul%")};
        // Blanks inside the text stay in the words but not in the patterns: the word of one space
        // becomes %%, which fits any key. Words, conditions and patterns thus stay equal in
        // number.
        QTest::newRow("blank word matches all")
            << QStringLiteral("makam ; ; usul")
            << QStringList{QStringLiteral("makam "), QStringLiteral(" "), QStringLiteral(" usul")}
            << base + one + one + one
            << QStringList{QStringLiteral("%makam%"), QStringLiteral("%%"), QStringLiteral("%usul%")};
        // Blanks around the whole text are trimmed from the word, and the pattern is folded in the
        // same way as the key, or it could not match it.
        QTest::newRow("turkish letters")
            << QStringLiteral("  Şarkı  ") << QStringList{QStringLiteral("Şarkı")} << base + one
            << QStringList{QStringLiteral("%sarki%")};
        // In the C++ string the backslash is doubled; the pattern itself is %a\_b%, where the
        // ESCAPE clause makes the underscore an ordinary character.
        QTest::newRow("underscore escaped") << QStringLiteral("a_b") << QStringList{QStringLiteral("a_b")}
                                            << base + one << QStringList{QStringLiteral("%a\\_b%")};
        // The quote is left out of the pattern, as folding removes it, but the word keeps it.
        QTest::newRow("quote") << QStringLiteral("O'Neil") << QStringList{QStringLiteral("O'Neil")}
                               << base + one << QStringList{QStringLiteral("%oneil%")};
    }
    void filterBuildsBoundPatterns()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QFETCH(QString, where);
        QFETCH(QStringList, patterns);
        const ArchiveFilter filter = ArchiveFilter::fromText(text);
        QCOMPARE(filter.words, words);
        QCOMPARE(filter.where, where);
        QStringList values;
        for (const QVariant &value : filter.values)
            values.append(value.toString());
        QCOMPARE(values, patterns);
    }

    void filterFindsTheRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("everything") << QString() << 5;
        QTest::newRow("turkish") << QStringLiteral("Şarkı") << 1;
        QTest::newRow("plain capitals") << QStringLiteral("SARKI") << 1;
        QTest::newRow("two words") << QStringLiteral("sarki;hicaz") << 1;
        // Each word is found in some row, sarki in top.kuvo and rast in deep.KUVO, but the
        // conditions are joined by AND and must hold for one and the same row.
        QTest::newRow("words of two rows") << QStringLiteral("sarki;rast") << 0;
        // As a wildcard the underscore would match axb as well and the count would be 2.
        QTest::newRow("underscore is literal") << QStringLiteral("a_b") << 1;
        // Finds the title "axb 100%" although its space is missing here, because the key holds no
        // space within a part.
        QTest::newRow("percent is no wildcard") << QStringLiteral("axb100%") << 1;
        QTest::newRow("quote") << QStringLiteral("Şar'kı") << 1;
        QTest::newRow("folder name") << QStringLiteral("007") << 1;
    }
    void filterFindsTheRows()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        // Rebuilds for each row of the table, so that this test can also be run on its own.
        rebuilt();
        QCOMPARE(matches(text), count);
    }

    // Leaves the folder changed, with top.kuvo rewritten, old.kvo gone and added.kuvo new, so
    // tests that count on the first set of files have to stand before it.
    void rebuildAfterChangesEqualsAFreshIndex()
    {
        rebuilt();
        writeFile(archive + QStringLiteral("/new/added.kuvo"), score(QStringLiteral("Yeni")));
        writeFile(archive + QStringLiteral("/top.kuvo"),
                  score(QStringLiteral("Changed"), QStringLiteral("Uşşak")));
        QVERIFY(QFile::remove(archive + QStringLiteral("/old.kvo")));
        const ArchiveIndex index = rebuilt();
        QCOMPARE(index.errors, QStringList());
        const QStringList afterChanges = rows();
        // Five files, one added and one removed, make five again. The check also keeps the
        // comparison below from passing on two empty lists.
        QCOMPARE(afterChanges.size(), 5);
        // Without the file, the next openArchive() has to create the database from nothing, so no
        // row can be a leftover.
        QVERIFY(QFile::remove(index.databaseFile));
        const ArchiveIndex fresh = rebuilt();
        QCOMPARE(rows(), afterChanges);
        QCOMPARE(matches(QStringLiteral("ussak")), 1);
        // The word came from old.kvo, so its row has to go when the file is deleted.
        QCOMPARE(matches(QStringLiteral("eski")), 0);
    }

    void aFailedRebuildKeepsTheOldRows()
    {
        const ArchiveIndex good = rebuilt();
        const QStringList before = rows();
        // A second connection holding the write lock makes the rebuild fail.
        {
            // The block ends the life of the connection object and its query before
            // removeDatabase(), which warns about a connection still in use otherwise.
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(good.databaseFile);
            QVERIFY(other.open());
            QSqlQuery lock(other);
            // EXCLUSIVE takes the lock at once; a plain BEGIN would wait until the first read or
            // write.
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            ArchiveIndex index(documents.path());
            index.openArchive();
            // Shortens the wait for the lock to 10 ms, so the rebuild gives up quickly. The
            // setting belongs to a connection and not to the file, so it has to follow
            // openArchive().
            QSqlQuery(QStringLiteral("PRAGMA busy_timeout = 10"));
            // Gives the rebuild something new to add: had it gone through, the rows would differ
            // from those read before.
            writeFile(archive + QStringLiteral("/later.kuvo"), score(QStringLiteral("Later")));
            index.rebuildIndex();
            QVERIFY(!index.errors.isEmpty());
            // The lock must be released before rows() reads the table again.
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QCOMPARE(rows(), before);
        QCOMPARE(ArchiveDatabase::archiveDatabaseVersion(), QStringLiteral("1.1"));
        // Takes the extra file away again, so the folder is as this test found it.
        QVERIFY(QFile::remove(archive + QStringLiteral("/later.kuvo")));
    }

    void versionStaysWhenTheRebuildFails()
    {
        ArchiveIndex index(documents.path());
        index.openArchive();
        QSqlError error;
        // The function returns its errors, so an empty list means that the version was stored.
        QCOMPARE(ArchiveDatabase::setArchiveDatabaseVersion(QStringLiteral("1.0"), error), QStringList());
        // Without this table there is nowhere to store the version. The temporary query runs in
        // its constructor and is gone at the end of the line, so no open statement is left on the
        // table.
        QSqlQuery(QStringLiteral("DROP TABLE Params"));
        index.rebuildIndex();
        QVERIFY(!index.errors.isEmpty());
        QVERIFY(index.needsUpdate);
        // The version is empty here and not "none", the value that a newly created database gives.
        QCOMPARE(index.databaseVersion, QString());
    }
};

KUVO_TEST_MAIN(TestArchiveIndex)
#include "tst_archiveindex.moc"
