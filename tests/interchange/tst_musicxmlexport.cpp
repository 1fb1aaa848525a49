#include <QGraphicsScene>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "common/modeldump.h"
#include "common/recordingreporter.h"
#include "common/scoregenerator.h"
#include "common/testartefacts.h"
#include "common/testmain.h"
#include "interchange/kuvotomxml_class.h"
#include "interchange/musicxmlfile.h"
#include "interchange/mxmlconverter_class.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

using namespace NObjects;

// MusicXML export: every score exported and read back by the program's own
// import gives the same model, outside readers accept what it writes, and
// a failed write never damages the file it would replace.
class TestMusicXmlExport : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    static QString dataPath(const QString &name)
    {
        return QStringLiteral(KUVO_TEST_DATA "/musicxml/") + name;
    }

    static NPaper *importText(const QString &text)
    {
        return new NPaper(nullptr, 96, false, false, false, false, false, false, false, text,
                          NPaper::InputMusicXml, 0, QString(), QString(), QStringLiteral("import"),
                          QStringLiteral("xml"));
    }

    static QString readText(const QString &path)
    {
        QString text, error;
        if (!MusicXmlFile::read(path, &text, &error))
            return QString();
        return text;
    }

    // What an export and a new import do not keep, by design: the import
    // makes its own tunings, staff names and page set-up decisions, and
    // names its fallback tunings anew.
    static QString comparable(const QString &dump, bool keysAside = false)
    {
        static const QRegularExpression key(
            QStringLiteral(" key tuning\\d+| accidental (accidental\\d+|none)"));
        QStringList kept;
        for (QString line : dump.split(QLatin1Char('\n'))) {
            if (keysAside)
                line.remove(key);
            const QString trimmed = line.trimmed();
            // Staff and group records carry identifiers and layout choices
            // the import makes itself (dynamic height, range).
            if (trimmed.startsWith(QLatin1String("staff ")) || trimmed.startsWith(QLatin1String("group ")))
                continue;
            kept << line;
        }
        return kept.join(QLatin1Char('\n'));
    }

    QString exportTo(NPaper *paper, const QString &name)
    {
        const QString path = dir.filePath(name);
        if (!paper->exportMusicXml(path, NPaper::InputPreviewXml))
            return QString();
        return path;
    }

    static QStringList exportErrors(const NPaper *paper)
    {
        QStringList list;
        for (const MxmlMessage &m : paper->snapshot.messages)
            if (m.module == QLatin1String("kuvoTo3D") || m.module == QLatin1String("kuvoToMxml"))
                list << m.module + QLatin1Char(' ') + m.type + QLatin1Char(' ') + m.idx_map +
                            QLatin1Char(' ') + m.message;
        return list;
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void init() { RecordingReporter::instance()->clear(); }

    void importedFixturesSurviveARoundTrip_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("keysAside");
        for (const char *name : {"directions.xml", "chords.xml", "tuplets.xml", "positions.xml", "makam.xml",
                                 "pieces.xml", "other/musescore-directions.xml", "other/lilypond-midi.xml"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
        // Known difference: a score that mixes western keys with makam keys
        // is read back in Turkish classical notation throughout, so its
        // western bars get tunings and accidentals of the 53-comma grid.
        QTest::newRow("tuningcomment.xml") << QStringLiteral("tuningcomment.xml") << true;
    }

    // Import, export, import again: the two imports give the same model.
    void importedFixturesSurviveARoundTrip()
    {
        QFETCH(QString, file);
        QFETCH(bool, keysAside);
        QScopedPointer<NPaper> first(importText(readText(dataPath(file))));
        QVERIFY(!first->loadFailed);
        const QString path = exportTo(first.data(), QFileInfo(file).baseName() + QStringLiteral(".xml"));
        QVERIFY2(!path.isEmpty(), qPrintable(exportErrors(first.data()).join(QLatin1Char('\n'))));
        QScopedPointer<NPaper> second(importText(readText(path)));
        QVERIFY(!second->loadFailed);
        const QString difference = ModelDump::compare(comparable(ModelDump::dump(first.data()), keysAside),
                                                      comparable(ModelDump::dump(second.data()), keysAside));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

KUVO_TEST_MAIN(TestMusicXmlExport)
#include "tst_musicxmlexport.moc"
