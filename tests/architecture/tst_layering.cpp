#include "common/testmain.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

// The layering of the program's folders, as docs/architecture.md tables it,
// checked against every quoted #include under src/. The document is the
// only copy of the rules, so it cannot drift from what the build enforces.
namespace {

struct Rules
{
    // Folder (relative to src/, "." for the top) -> folders it may include from.
    QMap<QString, QSet<QString>> folders;
};

// Backticked names of a table cell.
QStringList names(const QString &cell)
{
    QStringList out;
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    for (auto it = quoted.globalMatch(cell); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

QString folderName(QString name)
{
    if (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral(".") : name;
}

// Rows "| `folder/` | ... | `a/`, `b/` |" give a folder and the folders it may
// include (the last cell). A row naming one header would be an exception the
// build does not make (each file is built into its own folder's library), so
// it is an error: such a file belongs in the lower folder.
Rules parseRules(const QString &markdown, QStringList &errors)
{
    Rules rules;
    for (const QString &line : markdown.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('|')))
            continue;
        QStringList cells = line.split(QLatin1Char('|'));
        cells.removeFirst();
        if (!cells.isEmpty() && cells.last().trimmed().isEmpty())
            cells.removeLast();
        if (cells.size() < 2)
            continue;
        const QStringList first = names(cells.first());
        if (first.size() != 1)
            continue;
        const QString subject = first.first();
        if (subject.endsWith(QLatin1Char('/'))) {
            QSet<QString> allowed;
            for (const QString &name : names(cells.last()))
                allowed.insert(folderName(name));
            rules.folders.insert(folderName(subject), allowed);
        } else if (subject.endsWith(QLatin1String(".h"))) {
            errors << QStringLiteral("%1 has a row of its own: move it into the folder that uses it")
                          .arg(subject);
        }
    }
    if (rules.folders.isEmpty())
        errors << QStringLiteral("no folder rows found");
    return rules;
}

QString folderOf(const QString &relativePath)
{
    const int slash = relativePath.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : relativePath.left(slash);
}

QStringList quotedIncludes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QStringList out;
    const QString text = QString::fromUtf8(file.readAll());
    for (auto it = include.globalMatch(text); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// Whether a file of `folder` may include `header` (a path under src/; a name
// without a folder is its own folder's or a generated file).
bool allowed(const Rules &rules, const QString &folder, const QString &header)
{
    if (!header.contains(QLatin1Char('/')))
        return true;
    const QString target = folderOf(header);
    return target == folder || rules.folders.value(folder).contains(target);
}

// Every include under `sourceRoot` that the rules do not allow and every
// folder they do not name.
QStringList violations(const QString &sourceRoot, const Rules &rules)
{
    QStringList found;
    QSet<QString> unnamed;
    QDirIterator it(sourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << QDir(sourceRoot).relativeFilePath(it.next());
    files.sort();
    for (const QString &file : qAsConst(files)) {
        const QString folder = folderOf(file);
        if (!rules.folders.contains(folder)) {
            unnamed.insert(folder);
            continue;
        }
        for (const QString &header : quotedIncludes(sourceRoot + QLatin1Char('/') + file))
            if (!allowed(rules, folder, header))
                found << QStringLiteral("%1 includes %2").arg(file, header);
    }
    for (const QString &folder : qAsConst(unnamed))
        found << QStringLiteral("%1/ is not in the layering table").arg(folder);
    found.sort();
    return found;
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

const char *const smallTable = "| folder | holds | may include |\n"
                               "|---|---|---|\n"
                               "| `score/` | the model | `score/items/` |\n"
                               "| `score/items/` | items | `score/` |\n"
                               "| `playback/` | sound | `score/`, `score/items/` |\n";

} // namespace

class TestLayering : public QObject
{
    Q_OBJECT
private slots:
    void programFollowsTheDocumentedLayers()
    {
        QStringList errors;
        const QString document = readText(QStringLiteral(KUVO_SOURCE_DIR "/docs/architecture.md"));
        QVERIFY(!document.isEmpty());
        const Rules rules = parseRules(document, errors);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        const QStringList found = violations(QStringLiteral(KUVO_SOURCE_DIR "/src"), rules);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("layering broken (see docs/architecture.md):\n") +
                                             found.join(QLatin1Char('\n'))));
    }

    // The check itself, on a small tree: each row plants one fault.
    void plantedFaultsAreFound_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("report");
        QTest::newRow("upwards") << "score/paper.cpp" << QByteArray("#include \"playback/synth.h\"\n")
                                 << "score/paper.cpp includes playback/synth.h";
        QTest::newRow("indented, spaced")
            << "score/items/bar.h" << QByteArray("  #  include \"playback/synth.h\"\n")
            << "score/items/bar.h includes playback/synth.h";
        QTest::newRow("a folder outside the table")
            << "interchange/mxml.cpp" << QByteArray("#include \"score/a.h\"\n")
            << "interchange/ is not in the layering table";
        QTest::newRow("a plain value of a higher folder; the rest passes")
            << "score/items/bar.cpp"
            << QByteArray("#include \"bar.h\"\n#include \"score/items/slot.h\"\n#include \"score/paper.h\"\n"
                          "#include \"playback/note.h\"\n#include <playback/synth.h>\n"
                          "// #include \"playback/synth.h\"\n")
            << "score/items/bar.cpp includes playback/note.h";
    }
    void plantedFaultsAreFound()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(QString, report);
        QStringList errors;
        const Rules rules = parseRules(QString::fromLatin1(smallTable), errors);
        QVERIFY(errors.isEmpty());
        QTemporaryDir tree;
        QVERIFY(writeText(tree.filePath(QStringLiteral("playback/note.h")), "#include <QString>\n"));
        QVERIFY(
            writeText(tree.filePath(QStringLiteral("score/paper.h")), "#include \"score/items/slot.h\"\n"));
        QVERIFY(
            writeText(tree.filePath(QStringLiteral("playback/synth.h")), "#include \"playback/note.h\"\n"));
        QVERIFY(violations(tree.path(), rules).isEmpty());
        QVERIFY(writeText(tree.filePath(file), text));
        QCOMPARE(violations(tree.path(), rules), QStringList{report});
    }

    // Each file is built into its own folder's library only, so a row that
    // would let a lower folder include one header of a higher one is refused.
    void headerRowsAreRefused()
    {
        QStringList errors;
        parseRules(QString::fromLatin1(smallTable) +
                       QStringLiteral("\n| header | may be included from | why |\n|---|---|---|\n"
                                      "| `playback/note.h` | `score/` | a plain record |\n"),
                   errors);
        QCOMPARE(errors, QStringList{QStringLiteral(
                             "playback/note.h has a row of its own: move it into the folder that uses it")});
    }
};

KUVO_TEST_MAIN(TestLayering)
#include "tst_layering.moc"
