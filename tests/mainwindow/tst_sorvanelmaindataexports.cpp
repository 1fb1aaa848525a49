#include "common/testmain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QXmlStreamReader>

#include "common/scoregenerator.h"
#include "common/textdiff.h"
#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"

// The window's MusicXML, SymbTr and Pirulan exports through their dialogs.
class TestSorvanelMainDataExports : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

    static SorvanelMain *window()
    {
        auto *window = new SorvanelMain(nullptr, QString(), QString(), QString(), QString());
        window->document->appendBar();
        return window;
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init() { reporter->clear(); }

    void commands_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("storesFolder");
        QTest::newRow("xml") << "actionExportXML"
                             << "Export XML File"
                             << "XML file (*.xml)" << false;
        QTest::newRow("symbtr") << "actionExportSymbTr"
                                << "Export SymbTr File"
                                << "SymbTr file (*.txt)" << true;
        QTest::newRow("pirulan") << "actionExportPirulanTuning"
                                 << "Export Pirulan Tuning"
                                 << "Pirulan Tuning (*.sst)" << true;
    }

    // Cancelling writes and stores nothing; a chosen file is written, and
    // its folder stored where the command remembers it.
    void commands()
    {
        QFETCH(QString, action);
        QFETCH(QString, caption);
        QFETCH(QString, filter);
        QFETCH(bool, storesFolder);
        WindowServices services;
        QScopedPointer<SorvanelMain> win(window());
        // The Pirulan command is hidden in the menu; its slot runs it.
        const QByteArray slot = "on_" + action.toLatin1() + "_triggered";
        auto trigger = [&] { QVERIFY(QMetaObject::invokeMethod(win.data(), slot.constData())); };
        trigger();
        QCOMPARE(reporter->fileDialogs.size(), 1);
        QCOMPARE(reporter->fileDialogs.first().caption, caption);
        QCOMPARE(reporter->fileDialogs.first().filter, filter);
        QVERIFY(!services.store.contains(QStringLiteral("MainWindow/WorkingFolder")));

        const QString path = services.folder.filePath(QStringLiteral("Song.out"));
        reporter->fileAnswers.enqueue(path);
        trigger();
        QVERIFY2(reporter->messages.isEmpty(), qPrintable(reporter->texts().join(QLatin1Char('\n'))));
        QVERIFY(!contents(path).isEmpty());
        QCOMPARE(services.store.contains(QStringLiteral("MainWindow/WorkingFolder")), storesFolder);
    }

    // A file that cannot be written is reported, and a file it would have
    // replaced stays as it was.
    void failuresAreShown_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::newRow("xml") << "actionExportXML"
                             << "The XML file could not be saved.";
        QTest::newRow("symbtr") << "actionExportSymbTr"
                                << "The SymbTr file could not be saved.";
        QTest::newRow("pirulan") << "actionExportPirulanTuning"
                                 << "The tuning information could not be exported for Pirulan.";
    }

    void failuresAreShown()
    {
        QFETCH(QString, action);
        QFETCH(QString, text);
        WindowServices services;
        QScopedPointer<SorvanelMain> win(window());
        // A folder in place of the file: the save file cannot open it.
        const QString blocked = services.folder.filePath(QStringLiteral("taken"));
        QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));
        reporter->fileAnswers.enqueue(blocked);
        QVERIFY(
            QMetaObject::invokeMethod(win.data(), ("on_" + action.toLatin1() + "_triggered").constData()));
        QCOMPARE(reporter->messages.size(), 1);
        QCOMPARE(reporter->messages.first().text, text);
        QVERIFY(QFileInfo(blocked + QStringLiteral("/inside")).isDir());
    }

    // The conversion's messages are listed in the Errors and Warnings list
    // (run through the reporter): those of an import once its window is up,
    // those of an export after it, in their order, with their places in the
    // file; a conversion without messages shows no list.
    void conversionMessagesAreListed()
    {
        WindowServices services;
        QStringList rows;
        QString label;
        reporter->dialogHandlers.enqueue([&rows, &label](QDialog *dialog) {
            label = dialog->findChild<QLabel *>(QStringLiteral("label"))->text();
            auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
            for (int r = 0; r < table->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < table->columnCount(); ++c)
                    cells << table->item(r, c)->text();
                rows << cells.join(QLatin1Char('|'));
            }
            return int(QDialog::Accepted);
        });
        QScopedPointer<SorvanelMain> imported(
            new SorvanelMain(nullptr, QStringLiteral(KUVO_TEST_DATA "/musicxml/messages.xml"), QString(),
                             QString(), QString()));
        QVERIFY(imported->document);
        QVERIFY(reporter->dialogs.isEmpty()); // not before the window is shown
        QTRY_COMPARE(reporter->dialogs, QStringList{QStringLiteral("mxmlMessages")});
        QCOMPARE(label, QStringLiteral("File: messages.xml"));
        QCOMPARE(rows.size(), imported->document->snapshot.messages.size());
        QCOMPARE(rows.first(), QStringLiteral("mxmlTo3D|Warning|0, 0, 0|time.beat_type or time.beats node is "
                                              "empty. Set to default 4|7 (75)"));

        // A clean score exports without a list; a failed write lists why.
        reporter->clear();
        QScopedPointer<SorvanelMain> win(window());
        reporter->fileAnswers.enqueue(services.folder.filePath(QStringLiteral("clean.xml")));
        QVERIFY(QMetaObject::invokeMethod(win.data(), "on_actionExportXML_triggered"));
        QVERIFY(reporter->dialogs.isEmpty());
        const QString blocked = services.folder.filePath(QStringLiteral("taken"));
        QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));
        reporter->fileAnswers.enqueue(blocked);
        rows.clear();
        reporter->dialogHandlers.enqueue([&rows](QDialog *dialog) {
            auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
            for (int r = 0; r < table->rowCount(); ++r)
                rows << table->item(r, 3)->text() + QLatin1Char('|') + table->item(r, 4)->text();
            return int(QDialog::Accepted);
        });
        QVERIFY(QMetaObject::invokeMethod(win.data(), "on_actionExportXML_triggered"));
        QCOMPARE(reporter->dialogs, QStringList{QStringLiteral("mxmlMessages")});
        QVERIFY2(rows.contains(QStringLiteral("scorefile can not open!|-")),
                 qPrintable(rows.join(QLatin1Char('\n'))));
    }

    // Where a free text stands: "above" when its bottom is no lower than
    // its staff's top line and what its bar holds over it, "below" when its
    // top is no higher than the staff's bottom line, then the number of its
    // system.
    static QString wordsPlace(NObjects::NPaper *paper, const QString &words)
    {
        for (NObjects::NSyllable *text : qAsConst(paper->freeTexts)) {
            if (text->toPlainText() != words)
                continue;
            auto *bar = qgraphicsitem_cast<NObjects::NBar *>(text->parentItem());
            if (auto *slot = qgraphicsitem_cast<NObjects::NBarSlot *>(text->parentItem()))
                bar = slot->bar();
            if (!bar || !bar->lineSlot())
                return QStringLiteral("outside the score");
            const QRectF box = text->sceneBoundingRect();
            const qreal top = bar->mapToScene(QPointF(0, bar->contentTopOverStaff(true))).y();
            const qreal bottom = bar->mapToScene(QPointF(0, bar->bottomLineY())).y();
            QString side = QStringLiteral("on the staff");
            if (box.bottom() <= top + 0.01)
                side = QStringLiteral("above");
            else if (box.top() >= bottom - 0.01)
                side = QStringLiteral("below");
            return side + QStringLiteral(" line %1").arg(paper->lines.indexOf(bar->lineSlot()->line()) + 1);
        }
        return QStringLiteral("missing");
    }

    // The placement of the direction that holds the words; "missing" when
    // no direction does.
    static QString directionPlacement(const QByteArray &file, const QString &words)
    {
        QXmlStreamReader reader(file);
        QString placement;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == QLatin1String("direction"))
                placement = reader.attributes().value(QLatin1String("placement")).toString();
            else if (reader.name() == QLatin1String("words") && reader.readElementText() == words)
                return placement;
        }
        return QStringLiteral("missing");
    }

    // Pieces shaped as the makam corpus writes them, with their makam, form
    // and usul words and the texts of their sections, go through three
    // MusicXML round trips in the window: on every opening each text stands
    // where the row says (above or below its staff, on which system), the
    // export writes it placed as it stands, and the second and third
    // exports write the bytes of the first.
    void importedWordsSettle_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("places"); // words, "|", where they stand
        QTest::newRow("above, beside the tempo")
            << "nihavent--sarki--aksak.xml"
            << QStringList{"Makam: Nihâvent, Form: Şarkı, Usul: Aksak|above line 1"};
        QTest::newRow("above, default-y under the top line")
            << "huzzam--sarki--aksak.xml"
            << QStringList{"Makam: Hüzzam, Form: Şarkı, Usul: Aksak|above line 1"};
        QTest::newRow("above, default-x, over chords the window beams")
            << "saba--ilahi--devrihindi.xml"
            << QStringList{"Makam: Sabâ, Form: İlâhi, Usul: Devr-i Hindî|above line 1"};
        QTest::newRow("below") << "kurdilihicazkar--sarki--curcuna.xml"
                               << QStringList{
                                      "Makam: Kürdîlihicazkâr, Form: Şarkı, Usul: Curcuna|below line 1"};
        QTest::newRow("no placement, beside words above")
            << "nihavent--longa--sofyan.xml"
            << QStringList{"Makam: Nihâvent, Form: Longa, Usul: Sofyan|below line 1", "Teslim|above line 1"};
        QTest::newRow("over high notes, into the titles")
            << "segah--kar--sofyan.xml" << QStringList{"Makam: Segâh, Form: Kâr, Usul: Sofyan|above line 1"};
        QTest::newRow("on a measure rest, into the titles")
            << "segah--kar--sofyan--rest.xml"
            << QStringList{"Makam: Segâh, Form: Kâr, Usul: Sofyan|above line 1"};
        QTest::newRow("on a measure rest, beside other words and the tempo")
            << "rast--pesrev--devrikebir.xml"
            << QStringList{"Makam: Rast, Form: Peşrev, Usul: Devr-i Kebîr|above line 1", "Hâne|above line 1",
                           "Teslim|above line 1"};
        // A page width of more digits than most: the export writes it as it
        // was read, so that the lines break alike on both openings.
        QTest::newRow("in the middle, at the start of a later system")
            << "nikriz--sirto--devrituran.xml"
            << QStringList{"Makam: Nikrîz, Form: Sirto, Usul: Nim Sofyan|above line 1",
                           "Usul: Devr-i Turan|above line 2"};
        QTest::newRow("the heading, over beams the page width slants")
            << "gerdaniye--turku--nimsofyan.xml"
            << QStringList{"Makam: Gerdâniye, Form: Türkü, Usul: Nim Sofyan|above line 1"};
        // Rests beside notes within beats, in a file that writes no beams:
        // the window beams the notes around each rest only where it joins
        // two, as the export writes beams, so that the export opens with the
        // bars as wide and the lines broken alike.
        QTest::newRow("at the end of a later system, after rests within beats")
            << "nikriz--sirto--devrituran--rests.xml"
            << QStringList{"Makam: Nikrîz, Form: Sirto, Usul: Nim Sofyan|above line 1",
                           "Usul: Devr-i Turan|above line 2"};
        // Two texts on one chord, the one under the staff written first:
        // the export keeps their order, which decides where the texts
        // around them go.
        QTest::newRow("two on one chord of a later system, and at the end")
            << "nikriz--sirto--aksak.xml"
            << QStringList{"Makam: Nikrîz, Form: Sirto, Usul: Aksak|above line 1",
                           "Usul: Devr-i Turan|below line 1", "Meyan|below line 2", "2. Hâne|above line 2",
                           "Son|below line 2"};
        // A text its file places below the staff, on a bar whose column
        // holds a tempo mark, stands over the mark.
        QTest::newRow("below, on a measure rest under a new tempo")
            << "hicaz--sarki--curcuna.xml"
            << QStringList{"Makam: Hicaz, Form: Şarkı, Usul: Curcuna|above line 1", "Zemin|below line 1",
                           "Teslim|above line 1"};
    }

    void importedWordsSettle()
    {
        QFETCH(QString, fileName);
        QFETCH(QStringList, places);
        WindowServices services;
        QString source = QStringLiteral(KUVO_TEST_DATA "/musicxml-roundtrip/") + fileName;
        QList<QByteArray> exports;
        for (int round = 0; round < 3; ++round) {
            QScopedPointer<SorvanelMain> win(
                new SorvanelMain(nullptr, source, QString(), QString(), QString()));
            QVERIFY(win->document);
            QCoreApplication::processEvents();
            QStringList found;
            for (const QString &place : qAsConst(places)) {
                const QString words = place.section(QLatin1Char('|'), 0, 0);
                found << words + QLatin1Char('|') + wordsPlace(win->document, words);
            }
            QCOMPARE(found, places);
            source = services.folder.filePath(QStringLiteral("round%1.xml").arg(round));
            reporter->fileAnswers.enqueue(source);
            QVERIFY(QMetaObject::invokeMethod(win.data(), "on_actionExportXML_triggered"));
            exports << contents(source);
            for (const QString &place : qAsConst(places))
                QCOMPARE(directionPlacement(exports.last(), place.section(QLatin1Char('|'), 0, 0)),
                         QString(place.section(QLatin1Char('|'), 1).startsWith(QLatin1String("above"))
                                     ? "above"
                                     : ""));
        }
        for (int round = 1; round < exports.size(); ++round) {
            const QString difference =
                TextDiff::unified(QString::fromUtf8(exports.first()), QString::fromUtf8(exports.at(round)),
                                  QStringLiteral("first export"), QStringLiteral("export %1").arg(round + 1));
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
        QVERIFY2(reporter->messages.isEmpty(), qPrintable(reporter->texts().join(QLatin1Char('\n'))));
    }

    // Pieces shaped as the makam corpus writes them open without the list:
    // no instrument the program has, an empty last measure. A slur the
    // import had to leave out opens it. A usul cycle too long for one line
    // raises only the small-paper warning, which offers a larger page.
    void openingShowsBoxesOnlyForLosses_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<bool>("layoutBreaks");
        QTest::newRow("peşrev") << "hicaz--pesrev--duyek.xml" << QStringList() << false;
        QTest::newRow("şarkı with lyrics") << "ussak--sarki--aksak.xml" << QStringList() << false;
        QTest::newRow("long usul cycle")
            << "rast--beste--darbifetih.xml" << QStringList{"PageLayoutDialog"} << true;
        QTest::newRow("slur across voices")
            << "segah--sarki--curcuna.xml" << QStringList{"mxmlMessages"} << false;
    }

    void openingShowsBoxesOnlyForLosses()
    {
        QFETCH(QString, fileName);
        QFETCH(QStringList, dialogs);
        QFETCH(bool, layoutBreaks);
        WindowServices services;
        QScopedPointer<SorvanelMain> window(
            new SorvanelMain(nullptr, QStringLiteral(KUVO_TEST_DATA "/musicxml-opening/") + fileName,
                             QString(), QString(), QString()));
        QVERIFY(window->document);
        QSignalSpy broken(window->document, &NObjects::NPaper::layoutBroken);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        // The list and the small-paper warning both wait for the event loop:
        // what is expected is waited for, and what is not is given the time.
        QTest::qWait(300);
        QTRY_COMPARE(reporter->dialogs, dialogs);
        QTRY_COMPARE(!broken.isEmpty(), layoutBreaks);
        const QStringList expected =
            layoutBreaks
                ? QStringList{QStringLiteral("The current paper size is not large enough for this score. | "
                                             "Portions of the score may be displayed incorrectly. To fix "
                                             "this, use a larger paper size or smaller margins.")}
                : QStringList();
        QCOMPARE(reporter->texts(), expected);
        QVERIFY(window->isWindowModified());
        // An imported score is written only where the user says.
        QVERIFY(window->windowFilePath().isEmpty());
    }

    // SymbTr: CR LF between rows, none after the last, no byte-order mark;
    // a score of two staves is written and then flagged.
    void symbTrFileAndWarning()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> win(window());
        NObjects::NBar *bar = win->document->lines.first()->lineSlots.first()->bars.first();
        ScoreGenerator::addChord(bar, 0, 4, {3});
        ScoreGenerator::addChord(bar, 0, 4, {1, 3}); // a chord: only its top note goes
        const QString path = services.folder.filePath(QStringLiteral("song.txt"));
        reporter->fileAnswers.enqueue(path);
        win->findChild<QAction *>(QStringLiteral("actionExportSymbTr"))->trigger();
        const QByteArray bytes = contents(path);
        QVERIFY(bytes.startsWith("Sira\tKod"));
        QVERIFY(bytes.contains("\r\n"));
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QVERIFY(!bytes.endsWith('\n'));
        QCOMPARE(reporter->messages.size(), 1);
        QCOMPARE(reporter->messages.first().text,
                 QStringLiteral("This score is not fully compatible with the SymbTr format."));
    }

    // The Pirulan document: well-formed, every tuning and accidental of the
    // score, no picture data.
    void pirulanDocument()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> win(window());
        const QString path = services.folder.filePath(QStringLiteral("tunings.sst"));
        reporter->fileAnswers.enqueue(path);
        QVERIFY(QMetaObject::invokeMethod(win.data(), "on_actionExportPirulanTuning_triggered"));
        const QByteArray bytes = contents(path);
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QXmlStreamReader reader(bytes);
        int tunings = 0;
        int accidentals = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == QLatin1String("tuning"))
                ++tunings;
            else if (reader.name() == QLatin1String("fsymbol"))
                ++accidentals;
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QCOMPARE(tunings, win->document->tunings.size());
        QCOMPARE(accidentals, win->document->accidentals.size());
        QVERIFY(!bytes.contains("<svg"));
        QVERIFY(!bytes.contains("&lt;svg"));
    }
};

KUVO_TEST_MAIN(TestSorvanelMainDataExports)
#include "tst_sorvanelmaindataexports.moc"
