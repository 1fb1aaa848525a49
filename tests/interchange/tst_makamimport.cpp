/*
 * Opens small MusicXML scores as the program would and measures whether the notes sound at the
 * pitch worked out from the fixture's own numbers. Data rows give a key, notes and the expected
 * tuning; piece() and makamKey() turn them into MusicXML, import() hands the text to an NPaper
 * inside a scene, and checkPiece() compares the performance built from it with gridFrequency() or
 * equalFrequency(). Other tests use the same import() for beaming, for scores that mix western and
 * makam keys, for the export read back, and for the lyricist. The scene owns the paper, so an
 * Imported has to stay alive for as long as its paper is used, and import() has to finish its
 * beaming and event passes before a test looks at the score.
 */
#include <QGraphicsScene>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "archive/scoremetadatareader.h"
#include "common/testartefacts.h"
#include "common/testmain.h"
#include "fileformat/scorecontainer.h"
#include "playback/samplertrack.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nclef.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"
#include "score/scoreenums.h"
#include "score/sharedconstants.h"

using namespace NObjects;

namespace {

// One note of a fixture: pitch as the file writes it, and the commas above
// the grid's natural it must sound at.
struct Note
{
    // One capital letter from C to B. The frequency helpers look it up in "CDEFGAB" and index a
    // table of seven with the result, so another letter would index outside the table.
    QString step;
    // Counts from C, as MusicXML does, so C5 lies just above B4 and not above B5.
    int octave;
    // Kept as text so that a row controls the exact spelling that reaches the file: "+1" with its
    // sign, or "-0.5" for half a semitone.
    QString alter; // empty: no <alter>
    // The MusicXML name of the printed sign. It may stand without an alter, and the tests then
    // expect the sign alone to set the pitch.
    QString glyph; // empty: no <accidental>
    // Expectation only; piece() never writes it to the file. In a western row the same number
    // counts equal-tempered semitones, because checkPiece() then hands it to equalFrequency().
    int commas;
};

} // namespace

// The macro has to stand at global scope, so the unnamed namespace closes before it and opens
// again after it. Without the declaration the list could not travel through the test tables'
// QVariant columns.
Q_DECLARE_METATYPE(QList<Note>)

namespace {

// A piece in the shape of the makam corpus: no clef, the key as comma
// triples, words at the start, a grace note without a type.
QString piece(const QString &title, const QString &words, const QString &key, const QList<Note> &notes)
{
    // Collects the notes in list order; that order is what later lets checkPiece() match a note
    // with its event by index.
    QString measure;
    for (const Note &note : notes) {
        // Step, alter, octave is the order MusicXML prescribes inside a pitch, which is why the
        // optional alter is appended between the other two.
        QString pitch = QStringLiteral("<step>%1</step>").arg(note.step);
        if (!note.alter.isEmpty())
            pitch += QStringLiteral("<alter>%1</alter>").arg(note.alter);
        pitch += QStringLiteral("<octave>%1</octave>").arg(note.octave);
        // With divisions set to 2 a quarter lasts 2 units, so a duration of 1 agrees with the type
        // eighth. The accidental follows the type, again the order of the format.
        measure +=
            QStringLiteral("<note><pitch>%1</pitch><duration>1</duration><type>eighth</type>%2</note>\n")
                .arg(pitch, note.glyph.isEmpty()
                                ? QString()
                                : QStringLiteral("<accidental>%1</accidental>").arg(note.glyph));
    }
    // The number of beats is the number of notes, each an eighth over a beat type of 8, so the bar
    // is exactly full: eight notes give 8/8. The grace note has no duration and does not count.
    // Only the words are escaped; the key has to go in as markup, and a title must therefore hold
    // no "<" or "&". The first arg call fills %1 to %3 in one pass, the next two fill %4 and %5.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<score-partwise version=\"3.0\"><work><work-title>%1</work-title></work>\n"
               "<part-list><score-part id=\"P1\"><part-name>Ney</part-name></score-part></part-list>\n"
               "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>2</divisions>%2"
               "<time><beats>%4</beats><beat-type>8</beat-type></time></attributes>\n"
               "<direction placement=\"above\"><direction-type><words>%3</words></direction-type>"
               "</direction>\n"
               "<note><grace/><pitch><step>A</step><octave>4</octave></pitch></note>\n%5"
               "</measure></part></score-partwise>\n")
        .arg(title, key, words.toHtmlEscaped())
        .arg(notes.size())
        .arg(measure);
}

// Writes a key as MusicXML's free form, one triple per altered step, in the order given. Each
// entry needs three strings: step, alter, accidental. {"B", "-4", "slash-flat"} lowers B by 4, and
// the third string may be empty, which writes an empty key-accidental element.
QString makamKey(const QList<QStringList> &entries)
{
    QString key = QStringLiteral("<key>");
    for (const QStringList &entry : entries)
        key += QStringLiteral(
                   "<key-step>%1</key-step><key-alter>%2</key-alter><key-accidental>%3</key-accidental>")
                   .arg(entry.at(0), entry.at(1), entry.at(2));
    return key + QStringLiteral("</key>");
}

// The 53-comma pitch of a note, A4 = 440 Hz.
double gridFrequency(const QString &step, int octave, int commas)
{
    // A letter's position in this string is its index in the table below, so the two have to keep
    // the same order.
    static const QString letters = QStringLiteral("CDEFGAB");
    // Commas from C up to each natural: 9 for a whole tone, 4 for E to F (18 to 22) and for B up
    // to the next C (49 to 53).
    static const int naturals[7] = {0, 9, 18, 22, 31, 40, 49};
    // Commas above A4, whose own place is 40. B4 lowered by 4 gives 49 + 0 - 4 - 40 = 5, so 440 *
    // 2^(5/53), about 469.7 Hz; C5 gives 0 + 53 - 40 = 13.
    const int above = naturals[letters.indexOf(step)] + 53 * (octave - 4) + commas - 40;
    return 440.0 * std::pow(2.0, above / 53.0);
}

// The same reckoning on the twelve-step equal-tempered scale, for western pieces and for bars
// under a western key.
double equalFrequency(const QString &step, int octave, int semitones)
{
    static const QString letters = QStringLiteral("CDEFGAB");
    static const int naturals[7] = {0, 2, 4, 5, 7, 9, 11};
    // Semitones above A4, whose own place is 9. F5 raised by 1 gives 5 + 12 + 1 - 9 = 9, so 440 *
    // 2^(9/12), about 740 Hz.
    const int above = naturals[letters.indexOf(step)] + 12 * (octave - 4) + semitones - 9;
    return 440.0 * std::pow(2.0, above / 12.0);
}

} // namespace

// Turkish classical MusicXML (and a western piece beside it) opened as the
// program opens it: every note at its pitch on the 53-comma grid, through the
// frequency audition and playback use, on the staff's right tuning.
class TestMakamImport : public QObject
{
    Q_OBJECT

    struct Imported
    {
        // Deletes the paper when the Imported goes out of scope, so neither the paper nor its
        // lines, bars and slots may be used after that.
        QGraphicsScene scene;
        NPaper *paper = nullptr; // owned by the scene
    };

    // Fills an object the caller provides, because a QGraphicsScene cannot be copied out of a
    // function. Pass a fresh Imported each time: a second import into the same one would leave the
    // first paper in the scene beside the new one.
    static void import(Imported &imported, const QString &text)
    {
        imported.paper = new NPaper(nullptr, 96, false, false, false, false, false, false, false, text,
                                    NPaper::InputMusicXml, 0, QString(), QString(), QStringLiteral("import"),
                                    QStringLiteral("xml"));
        // Hands ownership to the scene; from here on nobody else may delete the paper.
        imported.scene.addItem(imported.paper);
        // As the window does once its preferences are read.
        imported.paper->beamImportedScore();
        // Runs what opening and beaming left in the event queue before a test reads the score. The
        // second pass gives a turn to whatever the first one queued in its course.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Saves a picture of the score for looking at; nothing compares it. The name becomes part of
    // the file name, so two tests that pass the same name would ask for the same picture.
    static void render(NPaper *paper, QGraphicsScene &scene, const QString &name)
    {
        // Starts from the title and grows to take in each line of music, so the picture is cropped
        // to the score and not to the whole scene.
        QRectF rect = paper->titleItem->sceneBoundingRect();
        for (NLine *line : qAsConst(paper->lines))
            rect |= line->sceneBoundingRect();
        rect.adjust(-40, -40, 40, 40);
        // One pixel for each scene unit, so the score is drawn at its own scale.
        QImage image(rect.size().toSize(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it has to be filled before anything is painted
        // on it.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The empty target rectangle means the whole image; the source rectangle limits the
        // drawing to the score and its margin.
        scene.render(&painter, QRectF(), rect);
        // Painting has to be finished before the image is read for saving.
        painter.end();
        // A failed check here marks the test as failed but returns from render() only; the caller
        // goes on.
        QVERIFY(TestArtefacts::save(image, QStringLiteral("makam-") + name + QStringLiteral(".png")));
    }

    // Imports a piece of one bar and hears every note: the bar's tuning by
    // name (empty: one made from the key), the number of accidentals in its
    // key signature (-1: any), each note within a cent of its pitch, the
    // unmarked grace A4 before them at graceCommas.
    static void checkPiece(const QString &title, const QString &words, const QString &key,
                           const QList<Note> &notes, const QString &tuning, int keyCount, bool western,
                           int graceCommas)
    {
        // The check macros return from checkPiece() alone when they fail, so each test that uses
        // it calls it as its last step.
        Imported imported;
        import(imported, piece(title, words, key, notes));
        NPaper *paper = imported.paper;
        QCOMPARE(paper->titleItem->toPlainText(), title);
        QCOMPARE(paper->lines.size(), 1);
        // The fixture has one part and one bar, so the first bar of the first column of the first
        // line is the whole piece.
        NBar *bar = paper->lines.first()->lineSlots.first()->bars.first();
        // No clef written: a treble staff.
        QCOMPARE(bar->clef->clefType, int(ClefTreble));
        const int index = paper->tuningIndex(bar->tuningId);
        // Checked before the index is used, since reading the list of tunings at a negative index
        // would abort the run instead of failing the test.
        QVERIFY(index >= 0);
        if (!tuning.isEmpty())
            QCOMPARE(paper->tunings.at(index).name, tuning);
        else
            QVERIFY2(paper->tunings.at(index).name.startsWith(QStringLiteral("Key signature")),
                     qPrintable(paper->tunings.at(index).name));
        // Tells a built-in makam's own key from the file's: Hicaz counts 3 accidentals with its
        // key written and 0 where the file has no key.
        if (keyCount >= 0)
            QCOMPARE(paper->tunings.at(index).keySignature.size(), keyCount);

        // One slot per note plus the grace slot in front, so voice index i belongs to notes index
        // i - 1.
        const QList<NBarSlot *> &voice = bar->voices.at(0);
        QCOMPARE(voice.size(), notes.size() + 1);
        // The grace note without a type: a small eighth before the first note.
        QVERIFY(voice.first()->grace);
        // A slot value of 8 is an eighth, the size the importer has to choose itself because the
        // file gives the grace no type.
        QCOMPARE(voice.first()->slotValue, 8);
        // The performance the player and the exports hear: the grace A4, then each note.
        QMultiMap<int, QGraphicsItem *> follow;
        // This map and its neighbours are arguments buildPerformance() asks for; the check reads
        // only the tracks it returns.
        QMap<int, float> tempi;
        QMap<int, QPair<int, int>> signatures;
        QMap<int, QPair<int, int>> beats;
        const QVector<SamplerTrack> tracks =
            paper->buildPerformance(false, false, false, follow, tempi, signatures, beats, false);
        // One part in the file, so one track.
        QCOMPARE(tracks.size(), 1);
        const QVector<NSampler::NSNote> &events = tracks.first().events;
        // Each note gives one event, the grace included; piece() writes no ties or rests that
        // could change the count.
        QCOMPARE(events.size(), notes.size() + 1);
        QList<Note> heardNotes = notes;
        // With the grace put in front, one index serves for the expected note, its event and its
        // slot. Its alter and glyph stay empty because only the pitch is read from here on.
        heardNotes.prepend({"A", 4, "", "", graceCommas});
        for (int i = 0; i < heardNotes.size(); ++i) {
            const Note &note = heardNotes.at(i);
            // The grace slot at index 0 was checked above; the others have to be ordinary slots
            // with a single note.
            if (i > 0) {
                NBarSlot *slot = voice.at(i);
                QVERIFY(!slot->grace);
                QCOMPARE(slot->notes.size(), 1);
            }
            const double heard = events.at(i).frequency;
            // The same number means different sizes on the two scales: F5 with 1 is about 740 Hz
            // in semitones but about 705 Hz in commas.
            const double wanted = western ? equalFrequency(note.step, note.octave, note.commas)
                                          : gridFrequency(note.step, note.octave, note.commas);
            // Within a cent: the built-in accidentals round their commas.
            const double cents = 1200.0 * std::log2(heard / wanted);
            // One comma is 1200 / 53, about 22.6 cents, so a note even a single comma off fails
            // clearly, while rounding inside the tuning tables passes. The bound also keeps an
            // equal semitone (100 cents) apart from 4 commas (90.6) and 5 commas (113.2).
            QVERIFY2(std::fabs(cents) < 1.0, qPrintable(QStringLiteral("note %1 (%2%3): %4 Hz for %5 Hz")
                                                            .arg(i)
                                                            .arg(note.step)
                                                            .arg(note.octave)
                                                            .arg(heard)
                                                            .arg(wanted)));
        }
        // Named after the data row, with spaces turned into hyphens: "no key" is saved under
        // "makam-no-key.png". This relies on checkPiece() being called from data-driven tests,
        // which have a row tag.
        render(paper, imported.scene,
               QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    }

private slots:
    // Qt Test runs this before each test and each data row, so messages recorded in one row do not
    // carry over into the next.
    void init() { RecordingReporter::instance()->clear(); }

    // The rows mix notes that carry an alter, a glyph, both or neither, since each has to lead to
    // the right number of commas by itself. The expected tuning is a built-in makam where the key
    // is that makam's, and empty where the tuning is made from the key.
    void everyNoteSoundsOnTheGrid_data()
    {
        // Serves as the opening words too, so the makam in it stands without a "Makam:" label.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<Note>>("notes");
        QTest::addColumn<QString>("tuning"); // empty: one made from the key
        QTest::addColumn<bool>("western");

        // A glyph without an alter is enough (E5 slash-flat at -4), and the bare E5 after it is
        // expected back at 0. E5 at -4 lies 18 + 53 - 4 - 40 = 27 commas above A4.
        QTest::newRow("Hicaz") << QStringLiteral("Hicaz Peşrev")
                               << makamKey(
                                      {{"B", "-4", "slash-flat"}, {"F", "4", "sharp"}, {"C", "4", "sharp"}})
                               << QList<Note>{{"A", 4, "", "", 0},
                                              {"B", 4, "-4", "", -4},
                                              {"C", 5, "4", "", 4},
                                              {"D", 5, "", "", 0},
                                              {"E", 5, "", "slash-flat", -4},
                                              {"E", 5, "", "", 0},
                                              {"B", 4, "", "natural", 0},
                                              {"F", 4, "4", "", 4}}
                               << QStringLiteral("Hicaz") << false;
        // The title holds the name Uşşak but no label, so the tuning is expected to be made from
        // the key; "Ussak in two commas" below has the same key with a label and expects the
        // makam. The glyph quarter-flat means -2 on B, as the key has it, yet -1 on E5, where the
        // note's own alter says so.
        QTest::newRow("Ussak") << QStringLiteral("Uşşak Şarkı") << makamKey({{"B", "-2", "quarter-flat"}})
                               << QList<Note>{{"A", 4, "", "", 0},
                                              {"B", 4, "", "quarter-flat", -2},
                                              {"E", 5, "-1", "quarter-flat", -1},
                                              {"B", 4, "-2", "", -2},
                                              {"E", 5, "", "", 0},
                                              {"G", 4, "", "", 0}}
                               << QString() << false;
        // A glyph alone takes its size from the key where the key holds that step: E4 slash-flat
        // is -3 here, against -4 for E5 in the Hicaz row, whose key has no E. C5 sharp, outside
        // this key, is 4 although the key's own sharp on F is 3.
        QTest::newRow("Huzzam") << QStringLiteral("Hüzzam Saz Semâîsi")
                                << makamKey({{"B", "-1", "quarter-flat"},
                                             {"E", "-3", "slash-flat"},
                                             {"F", "3", "sharp"}})
                                << QList<Note>{{"B", 4, "-1", "", -1},    {"E", 5, "-3", "", -3},
                                               {"F", 5, "3", "", 3},      {"E", 4, "", "slash-flat", -3},
                                               {"F", 4, "3", "sharp", 3}, {"C", 5, "", "sharp", 4},
                                               {"D", 5, "", "", 0}}
                                << QString() << false;
        // F5 comes first with the key's 4 commas and then with a natural sign, which has to bring
        // it back to 0.
        QTest::newRow("Segah")
            << QStringLiteral("Segâh Şarkı")
            << makamKey({{"B", "-1", "quarter-flat"}, {"E", "-1", "quarter-flat"}, {"F", "4", "sharp"}})
            << QList<Note>{{"B", 4, "-1", "", -1}, {"C", 5, "", "", 0}, {"E", 5, "-1", "", -1},
                           {"F", 5, "4", "", 4},   {"G", 5, "", "", 0}, {"F", 5, "", "natural", 0}}
            << QStringLiteral("Segâh") << false;
        // The key's D at -3 holds in both octaves, D5 by its alter and D4 by its glyph. G4 flat is
        // -5, and the bare G4 after it is natural again.
        QTest::newRow("Saba") << QStringLiteral("Sabâ İlâhi")
                              << makamKey({{"B", "-2", "quarter-flat"}, {"D", "-3", "slash-flat"}})
                              << QList<Note>{{"D", 5, "-3", "", -3}, {"C", 5, "", "", 0},
                                             {"B", 4, "-2", "", -2}, {"G", 4, "", "flat", -5},
                                             {"G", 4, "", "", 0},    {"D", 4, "", "slash-flat", -3}}
                              << QString() << false;
        // The one key in this table that alters A, so the unmarked grace A4 at the start is
        // expected 5 commas lower too.
        QTest::newRow("Kurdilihicazkar")
            << QStringLiteral("Kürdilihicazkâr Şarkı")
            << makamKey({{"B", "-5", "flat"}, {"E", "-5", "flat"}, {"A", "-5", "flat"}})
            << QList<Note>{{"C", 5, "", "", 0}, {"B", 4, "-5", "", -5},   {"A", 4, "-5", "", -5},
                           {"G", 4, "", "", 0}, {"F", 4, "", "sharp", 4}, {"E", 5, "-5", "", -5}}
            << QStringLiteral("Kürdîlihicazkâr") << false;
        // The control case: the last number of each note counts semitones here, and the notes must
        // stay on the equal-tempered scale and off the comma grid.
        QTest::newRow("western") << QStringLiteral("Minuet in G")
                                 << QStringLiteral("<key><fifths>1</fifths></key>")
                                 << QList<Note>{{"G", 4, "", "", 0},
                                                {"F", 5, "1", "", 1},
                                                {"B", 4, "-1", "flat", -1},
                                                {"C", 5, "1", "sharp", 1}}
                                 << QStringLiteral("G Major - E Minor") << true;
    }

    void everyNoteSoundsOnTheGrid()
    {
        QFETCH(QString, title);
        QFETCH(QString, key);
        QFETCH(QList<Note>, notes);
        QFETCH(QString, tuning);
        QFETCH(bool, western);
        // The grace A4 that opens each piece is read as the key has it.
        static const QRegularExpression keyedA(
            QStringLiteral("<key-step>A</key-step><key-alter>(-?\\d+)</key-alter>"));
        // Where the key has no A the match is empty, and the empty text converts to 0. The
        // Kurdilihicazkar key gives -5.
        const int graceCommas = keyedA.match(key).captured(1).toInt();
        // The title opens the piece; no label names a makam (one that did
        // would name the tuning).
        checkPiece(title, title, key, notes, tuning, -1, western, graceCommas);
    }

    // The makam a piece names in its opening words decides among the
    // built-in makams that share its key; where the named makam's key is
    // another, the file's key decides the pitches under the makam's name.
    // Sharps and flats a note writes in semitones keep their sizes in a key
    // that counts commas, and a piece without a key lies on the same grid.
    void namedMakamAndItsNotes_data()
    {
        // The opening words carry the label; the title is the same neutral one for all rows and
        // names no makam.
        QTest::addColumn<QString>("words");
        // The key as markup. An empty string writes no key element at all, which is a separate
        // case from an empty key element.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<Note>>("notes");
        QTest::addColumn<QString>("tuning");
        QTest::addColumn<int>("keyCount"); // accidentals in the tuning's key signature

        // The rows for Acem, Uşşak and Beyâtî use this same key and expect three different
        // tunings, so only the label can tell them apart.
        const QString koma = makamKey({{"B", "-1", "quarter-flat"}});
        // Written with plus signs, while the Hicaz row of the first table writes the same alters
        // without; both have to lead to Hicaz.
        const QString hicaz =
            makamKey({{"B", "-4", "slash-flat"}, {"F", "+4", "sharp"}, {"C", "+4", "sharp"}});
        // The key writes -1 for one comma, yet -1 on a note with a flat sign means a full flat of
        // 5 commas here, and -0.5 with a quarter-flat means one comma. G4 and D5 have no glyph and
        // still follow the semitone reading: 1 becomes 4 and -1 becomes -5.
        QTest::newRow("sharps and flats in a comma key")
            << QStringLiteral("Makam: Acem, Form: Şarkı, Usul: Düyek") << koma
            << QList<Note>{{"F", 5, "1", "sharp", 4},
                           {"C", 5, "+1", "sharp", 4},
                           {"E", 5, "-1", "flat", -5},
                           {"B", 4, "-1", "flat", -5},
                           {"B", 4, "-0.5", "quarter-flat", -1},
                           {"A", 4, "", "", 0},
                           {"E", 5, "-0.5", "quarter-flat", -1},
                           {"G", 4, "1", "", 4},
                           {"D", 5, "-1", "", -5}}
            << QStringLiteral("Acem") << 1;
        // Two different B4 in one bar: the slash-flat alone is -4 as in the key, the flat written
        // as -1 is -5. The label is in lower case and with a circumflex, and still has to find
        // Hicaz.
        QTest::newRow("sharps and flats in Hicaz")
            << QStringLiteral("Makam: hicâz, Form: Peşrev, Usul: Devr-i Kebîr") << hicaz
            << QList<Note>{{"C", 5, "1", "sharp", 4},  {"G", 4, "1", "sharp", 4},
                           {"E", 5, "-1", "flat", -5}, {"B", 4, "", "slash-flat", -4},
                           {"B", 4, "-1", "flat", -5}, {"F", 4, "1", "sharp", 4}}
            << QStringLiteral("Hicaz") << 3;
        // The label is spelled Buselik, without the circumflex, and has to find the tuning named
        // Bûselik.
        QTest::newRow("no key") << QStringLiteral("Makam: Buselik, Form: Peşrev, Usul: Düyek") << QString()
                                << QList<Note>{{"C", 5, "", "", 0},
                                               {"B", 4, "", "", 0},
                                               {"G", 4, "1", "sharp", 4},
                                               {"B", 4, "-0.5", "quarter-flat", -1},
                                               {"E", 4, "", "", 0},
                                               {"D", 5, "-1", "flat", -5}}
                                << QStringLiteral("Bûselik") << 0;
        // A key element with nothing in it has to behave like no key. The label is in capitals
        // this time.
        QTest::newRow("an empty key")
            << QStringLiteral("MAKAM: Bûselik") << QStringLiteral("<key/>")
            << QList<Note>{{"C", 5, "", "", 0}, {"F", 4, "1", "sharp", 4}} << QStringLiteral("Bûselik") << 0;
        // The words name a form and a usul but no makam, so the slash-flat is the sign of makam
        // notation here. The piece is expected under Bûselik with no accidentals.
        QTest::newRow("a Turkish glyph without a key or a name")
            << QStringLiteral("Form: Şarkı, Usul: Aksak") << QString()
            << QList<Note>{{"B", 4, "", "slash-flat", -4},
                           {"C", 5, "", "", 0},
                           {"F", 4, "1", "sharp", 4},
                           {"E", 4, "", "", 0}}
            << QStringLiteral("Bûselik") << 0;
        // The tuning bears the makam's name but counts 0 accidentals, because the file writes no
        // key; with the key written, the row "Hicaz-Humayun in the key of Hicaz" counts 3. The
        // label's space has to match the hyphen in the tuning's name.
        QTest::newRow("a named makam without its key")
            << QStringLiteral("Makam: Hicaz Hümayun, Form: Şarkı, Usul: Aksak") << QString()
            << QList<Note>{{"B", 4, "", "slash-flat", -4}, {"C", 5, "1", "sharp", 4}, {"B", 4, "", "", 0}}
            << QStringLiteral("Hicaz-Hümâyun") << 0;
        // Spelled in plain letters; the tuning found is named Uşşak.
        QTest::newRow("Ussak shares its key")
            << QStringLiteral("Makam: Ussak, Form: Şarkı, Usul: Aksak") << koma
            << QList<Note>{{"B", 4, "-0.5", "quarter-flat", -1}} << QStringLiteral("Uşşak") << 1;
        QTest::newRow("Beyati shares its key")
            << QStringLiteral("Makam: beyati") << koma << QList<Note>{{"B", 4, "-0.5", "quarter-flat", -1}}
            << QStringLiteral("Beyâtî") << 1;
        // Same key as the Hicaz-Humayun row below, with the other label.
        QTest::newRow("Hicaz among its kin")
            << QStringLiteral("Makam: Hicaz, Form: Şarkı, Usul: Aksak") << hicaz
            << QList<Note>{{"C", 5, "", "sharp", 4}} << QStringLiteral("Hicaz") << 3;
        // The key decides how deep a quarter-flat is: -0.5 on B is -2 because the key lowers B by
        // two commas, while -0.5 on E, which the key leaves alone, is -1. A bare B4 is natural
        // although the key lowers B.
        QTest::newRow("Ussak in two commas") << QStringLiteral("Makam: Uşşak, Form: Şarkı, Usul: Aksak")
                                             << makamKey({{"B", "-2", "quarter-flat"}})
                                             << QList<Note>{{"B", 4, "-0.5", "quarter-flat", -2},
                                                            {"B", 4, "", "", 0},
                                                            {"E", 5, "-0.5", "quarter-flat", -1}}
                                             << QStringLiteral("Uşşak") << 1;
        // The flat on E5 lies outside the key and has the same size, 5 commas, as the key's own
        // flat on B.
        QTest::newRow("Acemkurdi in the key of Kurdi")
            << QStringLiteral("Makam: Acemkürdi, Form: Şarkı, Usul: Aksak") << makamKey({{"B", "-5", "flat"}})
            << QList<Note>{{"B", 4, "-1", "flat", -5}, {"E", 5, "-1", "flat", -5}}
            << QStringLiteral("Acemkürdî") << 1;
        QTest::newRow("Hicaz-Humayun in the key of Hicaz")
            << QStringLiteral("Makam: Hicaz-Hümayun") << hicaz
            << QList<Note>{{"F", 4, "1", "sharp", 4}, {"B", 4, "", "slash-flat", -4}}
            << QStringLiteral("Hicaz-Hümâyun") << 3;

        // A label naming a makam the library lacks marks the file as makam
        // notation like a key in commas: whatever its key, every note sounds
        // on the grid, under a tuning of the file's key named as the label
        // names the makam (not after a built-in makam that shares the key).
        QTest::newRow("outside the library, key in commas")
            << QStringLiteral("Makam: Nihâvent, Form: Şarkı, Usul: Aksak") << makamKey({{"B", "-5", "flat"}})
            << QList<Note>{{"B", 4, "-5", "", -5},     {"E", 5, "-5", "flat", -5}, {"F", 5, "4", "sharp", 4},
                           {"B", 4, "", "natural", 0}, {"C", 5, "", "", 0},        {"D", 5, "", "", 0}}
            << QStringLiteral("Nihâvent") << 1;
        // The alters are commas here, so -1 on B4 without a glyph is one comma, where the next row
        // reads the same -1 as a whole flat.
        QTest::newRow("outside the library, the key of a built-in makam")
            << QStringLiteral("Makam: Dügâh, Form: İlâhi")
            << makamKey({{"B", "-1", "quarter-flat"}, {"D", "-4", "slash-flat"}})
            << QList<Note>{{"B", 4, "-1", "", -1}, {"D", 5, "-4", "", -4}, {"E", 5, "", "", 0}}
            << QStringLiteral("Dügâh") << 2;
        // An ordinary one-flat key that counts in semitones. The label alone puts the piece on the
        // grid, so B4 with -1 is 5 commas down (about 113 cents) and not an equal semitone (100).
        QTest::newRow("outside the library, fifths in semitones")
            << QStringLiteral("Makam: Hisar, Form: Peşrev")
            << QStringLiteral("<key><fifths>-1</fifths></key>")
            << QList<Note>{{"B", 4, "-1", "", -5},     {"B", 4, "", "natural", 0}, {"F", 4, "1", "sharp", 4},
                           {"E", 5, "-1", "flat", -5}, {"C", 5, "", "", 0},        {"D", 5, "", "", 0}}
            << QStringLiteral("Hisar") << 1;
        // The key lists its steps but counts in semitones, and its C has no glyph. Both 1s have to
        // become 4 commas.
        QTest::newRow("outside the library, steps in semitones, the English label")
            << QStringLiteral("Maqam: Segâh Mâye") << makamKey({{"F", "1", "sharp"}, {"C", "1", ""}})
            << QList<Note>{{"F", 4, "1", "", 4},
                           {"C", 5, "1", "", 4},
                           {"F", 5, "", "natural", 0},
                           {"G", 4, "1", "sharp", 4},
                           {"A", 4, "", "", 0}}
            << QStringLiteral("Segâh Mâye") << 2;
        // Without a key, each note is judged by itself: F5 with 3 is 3 commas and B4 with -5 is 5,
        // while G4 with 1 is a semitone sharp of 4 commas.
        QTest::newRow("outside the library, no key")
            << QStringLiteral("Makam: Neva Kürdî, Form: Küpe") << QString()
            << QList<Note>{{"D", 5, "", "", 0},        {"C", 5, "", "", 0},  {"F", 5, "3", "sharp", 3},
                           {"B", 4, "-5", "flat", -5}, {"G", 4, "1", "", 4}, {"E", 5, "", "quarter-flat", -1}}
            << QStringLiteral("Neva Kürdî") << 0;
    }

    void namedMakamAndItsNotes()
    {
        QFETCH(QString, words);
        QFETCH(QString, key);
        QFETCH(QList<Note>, notes);
        QFETCH(QString, tuning);
        QFETCH(int, keyCount);
        // The grace is expected at 0 because no key in this table alters A.
        checkPiece(QStringLiteral("Eser"), words, key, notes, tuning, keyCount, false, 0);
    }

    // The program's own export read back: every note at the frequency it
    // had, under the tuning of the same name, where the file's key is not
    // the key of the built-in makam its label names, where the library
    // lacks the makam, and where they agree. The comment naming the makam
    // stays in the key.
    void ownExportSoundsAsImported_data()
    {
        // The columns match those of the table above, with the tuning id in place of the
        // accidental count.
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<Note>>("notes");
        QTest::addColumn<QString>("tuning");
        QTest::addColumn<QString>("comment"); // the tuning id the export's key names, empty: none

        // F5 appears bare, sharpened and with a natural sign, so an export that wrote the built-in
        // makam's key instead of the file's empty one could shift the bare notes when read back.
        QTest::newRow("without the key of the built-in makam")
            << QStringLiteral("Makam: Sûzinâk-Zirgüle, Form: Şarkı, Usul: Aksak") << QString()
            << QList<Note>{{"F", 5, "", "", 0},
                           {"F", 4, "", "", 0},
                           {"E", 5, "", "", 0},
                           {"F", 5, "4", "sharp", 4},
                           {"B", 4, "-1", "quarter-flat", -1},
                           {"F", 5, "", "natural", 0}}
            << QStringLiteral("Sûzinâk-Zirgüle") << QStringLiteral("suzinakzirgule");
        // The key has only B, so F4 and C5 without a sign are natural although the label says
        // Hicaz, whose built-in key raises both.
        QTest::newRow("another key than the built-in makam's")
            << QStringLiteral("Makam: Hicaz") << makamKey({{"B", "-4", "slash-flat"}})
            << QList<Note>{{"F", 4, "", "", 0},
                           {"B", 4, "-4", "", -4},
                           {"C", 5, "", "", 0},
                           {"C", 5, "4", "sharp", 4}}
            << QStringLiteral("Hicaz") << QStringLiteral("hicaz");
        QTest::newRow("the built-in makam's key")
            << QStringLiteral("Makam: Hicaz")
            << makamKey({{"B", "-4", "slash-flat"}, {"F", "4", "sharp"}, {"C", "4", "sharp"}})
            << QList<Note>{{"F", 4, "4", "", 4}, {"B", 4, "-4", "", -4}, {"C", 5, "", "natural", 0}}
            << QStringLiteral("Hicaz") << QStringLiteral("hicaz");
        // No id is expected, so the test leaves the key comment unchecked and compares the
        // tuning's name and the pitches.
        QTest::newRow("a makam the library lacks")
            << QStringLiteral("Makam: Hisar") << QStringLiteral("<key><fifths>-1</fifths></key>")
            << QList<Note>{{"B", 4, "-1", "", -5}, {"F", 4, "", "", 0}, {"F", 4, "1", "sharp", 4}}
            << QStringLiteral("Hisar") << QString();
    }

    void ownExportSoundsAsImported()
    {
        QFETCH(QString, words);
        QFETCH(QString, key);
        QFETCH(QList<Note>, notes);
        QFETCH(QString, tuning);
        QFETCH(QString, comment);
        // Gathers the frequencies of all tracks into one list in playing order, so that two scores
        // can be compared entry by entry.
        const auto heard = [](NPaper *paper) {
            QMultiMap<int, QGraphicsItem *> follow;
            QMap<int, float> tempi;
            QMap<int, QPair<int, int>> signatures;
            QMap<int, QPair<int, int>> beats;
            QList<double> frequencies;
            for (const SamplerTrack &track :
                 paper->buildPerformance(false, false, true, follow, tempi, signatures, beats, false))
                for (const NSampler::NSNote &note : track.events)
                    frequencies << note.frequency;
            return frequencies;
        };
        // Takes the first bar's tuning as that of the piece. The name is compared, not the index,
        // because the two papers keep separate tuning lists.
        const auto tuningOf = [](NPaper *paper) {
            NBar *bar = paper->lines.first()->lineSlots.first()->bars.first();
            return paper->tunings.at(paper->tuningIndex(bar->tuningId)).name;
        };
        Imported first;
        import(first, piece(QStringLiteral("Eser"), words, key, notes));
        QCOMPARE(tuningOf(first.paper), tuning);
        const QList<double> before = heard(first.paper);
        // The grace note is the extra entry at the front.
        QCOMPARE(before.size(), notes.size() + 1);
        for (int i = 0; i < notes.size(); ++i) {
            // The grace is skipped here by reading entry i + 1; it is covered by the comparison of
            // the two imports below.
            const Note &note = notes.at(i);
            const double cents =
                1200.0 * std::log2(before.at(i + 1) / gridFrequency(note.step, note.octave, note.commas));
            QVERIFY2(std::fabs(cents) < 1.0,
                     qPrintable(QStringLiteral("note %1: %2 cents off").arg(i).arg(cents)));
        }

        // Deletes the folder with the exported file when the test ends, also when a check returns
        // early.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("eser.musicxml"));
        QVERIFY(first.paper->exportMusicXml(path, NPaper::InputPreviewXml));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(written.readAll());
        // Picks the id out of the text of an XML comment, so it searches the raw file rather than
        // the parsed elements.
        static const QRegularExpression named(QStringLiteral("kuvo-tuning id=\"([^\"]*)\""));
        if (!comment.isEmpty())
            QCOMPARE(named.match(text).captured(1), comment);

        // A separate scene and paper, so nothing of the first import can leak into the second.
        Imported second;
        import(second, text);
        QCOMPARE(tuningOf(second.paper), tuning);
        const QList<double> after = heard(second.paper);
        QCOMPARE(after.size(), before.size());
        // Much stricter than the one cent above: both sides come from the program itself, so the
        // rounding is the same in each and the round trip should add almost nothing. The loop
        // starts at 0 and so includes the grace note.
        for (int i = 0; i < before.size(); ++i)
            QVERIFY2(
                std::fabs(1200.0 * std::log2(after.at(i) / before.at(i))) < 0.01,
                qPrintable(
                    QStringLiteral("note %1: %2 Hz, then %3 Hz").arg(i).arg(before.at(i)).arg(after.at(i))));
    }

    // A key comment that names a makam decides the key only where the file
    // writes none of its own: older exports write "null" fifths with the
    // comment and leave the key's alterations to it; this program writes
    // the key, empty as 0 fifths, and a note without an alter stays natural.
    void keyCommentAndWrittenKey_data()
    {
        // Goes into the key element in front of the comment. The three rows differ in this text
        // alone.
        QTest::addColumn<QString>("fifths"); // the element, empty: none
        QTest::addColumn<int>("keyCount");
        QTest::addColumn<int>("bCommas"); // of an unmarked B4
        // Here the comment supplies the key: 3 accidentals, and an unmarked B4 sounds 4 commas
        // low.
        QTest::newRow("null") << QStringLiteral("<fifths>null</fifths>") << 3 << -4;
        QTest::newRow("no fifths") << QString() << 3 << -4;
        // A written 0 counts as a key of its own. The tuning is still called Hicaz, but it has no
        // accidentals and B4 stays natural.
        QTest::newRow("0 fifths") << QStringLiteral("<fifths>0</fifths>") << 0 << 0;
    }

    void keyCommentAndWrittenKey()
    {
        QFETCH(QString, fifths);
        QFETCH(int, keyCount);
        QFETCH(int, bCommas);
        // The tuning element lies inside an XML comment, so a reader that skips comments sees just
        // the fifths.
        const QString key =
            QStringLiteral("<key>%1<!--<comment><kuvo-tuning id=\"hicaz\" full-name=\"Hicaz\"/>"
                           "</comment>--></key>")
                .arg(fifths);
        // The words are empty, so the comment is the only thing that can name the makam.
        checkPiece(QStringLiteral("Eser"), QString(), key, {{"B", 4, "", "", bCommas}, {"A", 4, "", "", 0}},
                   QStringLiteral("Hicaz"), keyCount, false, 0);
    }

    // A file without beams is beamed by its bars' beat groups (aksak 9/8 as
    // 2+2+2+3); one that writes a beam keeps its own.
    void beamsFollowTheBeatGroups_data()
    {
        // The beats element as written, either a sum of groups or a plain number.
        QTest::addColumn<QString>("beats");
        QTest::addColumn<int>("count"); // eighths
        QTest::addColumn<bool>("fileBeams");
        QTest::addColumn<QList<int>>("groups"); // beamed run lengths, in order
        QTest::newRow("aksak") << "2+2+2+3" << 9 << false << QList<int>{2, 2, 2, 3};
        QTest::newRow("four quarters") << "4" << 8 << false << QList<int>{2, 2, 2, 2};
        // Nine eighths of which the file beams the first three. The single run of 3 shows that the
        // other six stay without a beam.
        QTest::newRow("beams of the file") << "2+2+2+3" << 9 << true << QList<int>{3};
    }

    void beamsFollowTheBeatGroups()
    {
        QFETCH(QString, beats);
        QFETCH(int, count);
        QFETCH(bool, fileBeams);
        QFETCH(QList<int>, groups);
        QString notes;
        // Builds equal eighths on A4. With beams of the file, notes 0, 1 and 2 get begin, continue
        // and end, and the rest get none.
        for (int i = 0; i < count; ++i) {
            QString beam;
            if (fileBeams && i < 3)
                beam = QStringLiteral("<beam number=\"1\">%1</beam>")
                           .arg(i == 0   ? QStringLiteral("begin")
                                : i == 2 ? QStringLiteral("end")
                                         : QStringLiteral("continue"));
            notes +=
                QStringLiteral("<note><pitch><step>A</step><octave>4</octave></pitch><duration>1</duration>"
                               "<type>eighth</type>%1</note>")
                    .arg(beam);
        }
        // The count has to fill the bar: "2+2+2+3" over 8 takes 9 eighths, "4" over 4 takes 8.
        const QString text =
            QStringLiteral(
                "<score-partwise><part-list><score-part id=\"P1\"/></part-list><part id=\"P1\">"
                "<measure number=\"1\"><attributes><divisions>2</divisions><time><beats>%1</beats>"
                "<beat-type>%2</beat-type></time></attributes>%3</measure></part></score-partwise>")
                .arg(beats, beats == QLatin1String("4") ? QStringLiteral("4") : QStringLiteral("8"), notes);
        Imported imported;
        import(imported, text);
        const QList<NBarSlot *> &voice =
            imported.paper->lines.first()->lineSlots.first()->bars.first()->voices.at(0);
        QCOMPARE(voice.size(), count);
        QList<int> runs;
        // Steps from beam to beam: a beamed slot records its beam's length and jumps past it, an
        // unbeamed one moves on by one. For the aksak row i goes 0, 2, 4, 6, 9 and gives 2, 2, 2,
        // 3. This counts on a beam's slots being neighbours in the voice and on its list not being
        // empty.
        for (int i = 0; i < voice.size();) {
            NBeam *beam = voice.at(i)->beam;
            if (!beam) {
                ++i;
                continue;
            }
            runs << beam->slotList.size();
            i += beam->slotList.size();
        }
        QCOMPARE(runs, groups);
        // The prefix keeps these pictures apart from those checkPiece() saves under the plain row
        // tag.
        render(imported.paper, imported.scene,
               QStringLiteral("beams-") +
                   QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    }

    // Western and makam keys in one file: each bar reads its alterations
    // as its key writes them, semitones under a number of fifths, commas
    // under a key in commas, whether the keys stand in two parts or follow
    // each other in one.
    void westernAndMakamKeysSoundSideBySide_data()
    {
        // A file name in the test data folder, not a path.
        QTest::addColumn<QString>("file");
        // Per part, every note: letter, octave, and "s" semitones or "c"
        // commas above the natural.
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("two parts") << QStringLiteral("westernandmakam.xml")
                                   << QStringList{QStringLiteral("F4s1 C5s0 G4s1 B4s-1 E4q-1 F4s1 D5s0"),
                                                  QStringLiteral("B4c-2 A4c0 B4c-2 F4c4 E5c-4 C5c5 B4c-2")};
        // One part with three notes in semitones, six in commas and three in semitones again, so
        // the reading has to switch both ways within a part.
        QTest::newRow("key changes") << QStringLiteral("westerntomakam.xml")
                                     << QStringList{QStringLiteral("B4s-1 B4s0 F4s1 B4c-2 E5c-1 F5c4 F5c5 "
                                                                   "B4c-4 B4c-2 F4s1 E5s0 B4s-1")};
    }

    void westernAndMakamKeysSoundSideBySide()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, parts);
        QFile source(QStringLiteral(KUVO_TEST_DATA "/musicxml-makam/") + file);
        QVERIFY(source.open(QIODevice::ReadOnly));
        Imported imported;
        import(imported, QString::fromUtf8(source.readAll()));
        QMultiMap<int, QGraphicsItem *> follow;
        QMap<int, float> tempi;
        QMap<int, QPair<int, int>> signatures;
        QMap<int, QPair<int, int>> beats;
        const QVector<SamplerTrack> tracks =
            imported.paper->buildPerformance(false, false, false, follow, tempi, signatures, beats, false);
        // The tracks are expected in the order of the parts, since both lists are read with the
        // same index below.
        QCOMPARE(tracks.size(), parts.size());
        // "E4q-1" splits into step E, octave 4, unit q and count -1. The anchors make a mistyped
        // entry fail the match instead of being read in part.
        static const QRegularExpression pitch(QStringLiteral("^([A-G])(\\d)([scq])(-?\\d+)$"));
        for (int p = 0; p < parts.size(); ++p) {
            const QStringList notes = parts.at(p).split(QLatin1Char(' '));
            const QVector<NSampler::NSNote> &events = tracks.at(p).events;
            QCOMPARE(events.size(), notes.size());
            for (int i = 0; i < notes.size(); ++i) {
                const QRegularExpressionMatch m = pitch.match(notes.at(i));
                QVERIFY(m.hasMatch());
                const QString step = m.captured(1);
                const int octave = m.captured(2).toInt();
                // For "q" the count is halved outside equalFrequency(), which takes whole
                // semitones: E4q-1 is E4 at about 329.6 Hz times 2^(-0.5/12), about 320.2 Hz.
                const int count = m.captured(4).toInt();
                // "q": quarter tones of the equal-tempered scale.
                const double wanted =
                    m.captured(3) == QLatin1String("c")
                        ? gridFrequency(step, octave, count)
                        : equalFrequency(step, octave, 0) *
                              std::pow(2.0,
                                       (m.captured(3) == QLatin1String("q") ? count / 2.0 : count) / 12.0);
                // Tells the two readings of a sharp apart: one semitone is 100 cents, 4 commas are
                // about 90.6, so a bar read under the wrong key fails.
                const double cents = 1200.0 * std::log2(events.at(i).frequency / wanted);
                QVERIFY2(std::fabs(cents) < 1.0,
                         qPrintable(QStringLiteral("part %1 note %2 (%3): %4 cents off")
                                        .arg(p)
                                        .arg(i)
                                        .arg(notes.at(i))
                                        .arg(cents)));
            }
        }
    }

    // A piece in the shape of the corpus, bar by bar: the named makam from
    // the words that open it beside its tempo, one tuning for every bar, so
    // no key change at bar 2 and none in its export; every note, tied over
    // a bar line or graced, at its 53-comma pitch as audition hears it; the
    // poet printed as its lyricist.
    void corpusShapedPieceSoundsAsWritten()
    {
        QFile source(QStringLiteral(KUVO_TEST_DATA "/musicxml-makam/hicazsarki.xml"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        Imported imported;
        import(imported, QString::fromUtf8(source.readAll()));
        NPaper *paper = imported.paper;
        QCOMPARE(paper->lyricistItem->toPlainText(), QStringLiteral("Şair Hanım"));
        QVERIFY(paper->lyricistItem->isVisible());
        QCOMPARE(paper->composerItem->toPlainText(), QStringLiteral("Bestekâr Efendi"));

        // Per bar, every note as audition sounds it: letter, octave, commas.
        const QStringList wanted = {QStringLiteral("A4c0 B4c-4 C5c4 D5c0 E5c-5 D5c0 C5c4"),
                                    QStringLiteral("C5c4 B4c-4 B4c-4 A4c0 G4c4 A4c0 G4c0 F4c4 B4c0 E5c-5"),
                                    QStringLiteral("E5c-5 D5c0 B4c-5 A4c0")};
        // One bar per column, from the top staff, in reading order across the lines, so the index
        // is the bar's number less one.
        QList<NBar *> bars;
        for (NLine *line : qAsConst(paper->lines))
            for (NLineSlot *column : qAsConst(line->lineSlots))
                bars << column->bars.first();
        QCOMPARE(bars.size(), wanted.size());
        QList<double> heard;
        // The listener takes over each note the paper sends and deletes it once its frequency is
        // noted. Paper and test live in the same thread, so the call is direct and the list is
        // filled as soon as the signal is emitted.
        connect(paper, &NPaper::notePlayed, this,
                [&heard](NSampler::NSNote *note, NSampler::InstrumentType, bool) {
                    heard << note->frequency;
                    delete note;
                });
        static const QRegularExpression pitch(QStringLiteral("^([A-G])(\\d)c(-?\\d+)$"));
        for (int b = 0; b < bars.size(); ++b) {
            NBar *bar = bars.at(b);
            QCOMPARE(paper->tunings.at(paper->tuningIndex(bar->tuningId)).name, QStringLiteral("Hicaz"));
            // Equal names are not enough: the same id in each bar is what shows that there is one
            // tuning and no change of key.
            QCOMPARE(bar->tuningId, bars.first()->tuningId);
            const QStringList notes = wanted.at(b).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QList<NBarSlot *> &voice = bar->voices.at(0);
            QCOMPARE(voice.size(), notes.size());
            for (int i = 0; i < notes.size(); ++i) {
                const QRegularExpressionMatch m = pitch.match(notes.at(i));
                QVERIFY(m.hasMatch());
                // Emptied before each audition, so the count of 1 below belongs to this call
                // alone.
                heard.clear();
                // Auditions the first note of the slot by its key in the note map. The map must
                // not be empty, so the fixture's voice may hold notes but no rests.
                paper->auditionNote(voice.at(i), voice.at(i)->notes.firstKey(), true);
                QCOMPARE(heard.size(), 1);
                // For E5c-5 this is 18 + 53 - 5 - 40 = 26 commas above A4, about 618.2 Hz.
                const double frequency =
                    gridFrequency(m.captured(1), m.captured(2).toInt(), m.captured(3).toInt());
                const double cents = 1200.0 * std::log2(heard.first() / frequency);
                QVERIFY2(std::fabs(cents) < 1.0,
                         qPrintable(QStringLiteral("bar %1 note %2 (%3): %4 cents off")
                                        .arg(b + 1)
                                        .arg(i)
                                        .arg(notes.at(i))
                                        .arg(cents)));
            }
        }
        // The second bar shares the first one's tuning, so it must not print the key again.
        QVERIFY(!bars.at(1)->showKeySignature);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hicaz.musicxml"));
        QVERIFY(paper->exportMusicXml(path, NPaper::InputPreviewXml));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(written.readAll());
        // The closing bracket in the search text keeps key-step and its kin out of the count.
        QCOMPARE(text.count(QStringLiteral("<key>")), 1);
        // Its steps in the order the key is engraved: B, F, C.
        static const QRegularExpression keyStep(QStringLiteral("<key-step>([A-G])</key-step>"));
        QString steps;
        // Matches come in the order of the text, so the collected letters give the order of the
        // steps in the key.
        for (auto it = keyStep.globalMatch(text); it.hasNext();)
            steps += it.next().captured(1);
        QCOMPARE(steps, QStringLiteral("BFC"));
        QVERIFY(text.contains(QStringLiteral("Şair Hanım")));
        render(paper, imported.scene, QStringLiteral("hicaz-sarki"));
    }

    // A poet names the lyricist where the file names none; a lyricist
    // creator wins over a poet, whichever comes first.
    void poetIsTheLyricist_data()
    {
        // Markup placed after a composer element that is in the file for every row.
        QTest::addColumn<QString>("creators");
        QTest::addColumn<QString>("lyricist");
        QTest::newRow("poet") << QStringLiteral("<creator type=\"poet\">Yahya Kemal</creator>")
                              << QStringLiteral("Yahya Kemal");
        QTest::newRow("lyricist first") << QStringLiteral("<creator type=\"lyricist\">Söz</creator>"
                                                          "<creator type=\"poet\">Şiir</creator>")
                                        << QStringLiteral("Söz");
        QTest::newRow("poet first") << QStringLiteral("<creator type=\"poet\">Şiir</creator>"
                                                      "<creator type=\"lyricist\">Söz</creator>")
                                    << QStringLiteral("Söz");
        // Any other type of creator must not land in the lyricist field, so the expected name is
        // empty.
        QTest::newRow("arranger") << QStringLiteral("<creator type=\"arranger\">Düzenleyen</creator>")
                                  << QString();
    }

    void poetIsTheLyricist()
    {
        QFETCH(QString, creators);
        QFETCH(QString, lyricist);
        Imported imported;
        import(imported,
               QStringLiteral(
                   "<score-partwise><identification><creator type=\"composer\">Besteci</creator>%1"
                   "</identification><part-list><score-part id=\"P1\"/></part-list><part id=\"P1\">"
                   "<measure number=\"1\"><note><pitch><step>A</step><octave>4</octave></pitch>"
                   "<duration>1</duration><type>quarter</type></note></measure></part></score-partwise>")
                   .arg(creators));
        NPaper *paper = imported.paper;
        // An empty title field shows its placeholder.
        if (!lyricist.isEmpty())
            QCOMPARE(paper->lyricistItem->toPlainText(), lyricist);
        // Holds in all rows and matters for the arranger row, where the field's text is not
        // compared.
        QVERIFY(!paper->lyricistItem->toPlainText().contains(QStringLiteral("Düzenleyen")));
        // Saved with the score, where the archive reads it.
        const ArchiveScoreRecord record = ScoreMetadataReader::readKuvoScoreBytes(
            ArchiveFileRecord(), ScoreContainer::pack(paper->toXml(&imported.scene)));
        // Also compared when the name is empty, so for the arranger row this is the exact check:
        // the saved score must record no lyricist, whatever the empty field shows on screen.
        QCOMPARE(record.lyricist, lyricist);
    }
};

// Supplies the program's entry point. The moc output is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
KUVO_TEST_MAIN(TestMakamImport)
#include "tst_makamimport.moc"
