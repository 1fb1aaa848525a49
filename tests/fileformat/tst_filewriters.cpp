/*
 * Compares the texts and rows of FileTypes with fixed expectations. The two data-driven tests
 * share one course: a row gives the English and the Turkish text, the English one is compared
 * first, then a TurkishInterface is created and the same call must give the Turkish one. The
 * static helpers ask FileTypes anew at each call, so their result follows the language in force.
 * The remaining test needs no language switch and checks that the table and its lookups agree with
 * each other.
 */
#include "common/testmain.h"
#include "common/turkishinterface.h"

#include "fileformat/filetypes.h"

using Format = FileWriter::Format;

// The save dialogs of the writers, the Open dialog and the one dialog of
// every page format read their texts from the file-type table, in both
// interface languages.
class TestFileWriters : public QObject
{
    Q_OBJECT

    // The caption and the filter of a writer's dialog, in the language installed now.
    static QStringList dialogTexts(Format format)
    {
        // The caption comes first, as in the lists of the data rows.
        return {FileTypes::saveCaption(format), FileTypes::saveFilter(format)};
    }

    // Data rows carry one of these numbers instead of a text, because QtTest fills the table
    // before the test body runs and switches the language.
    enum SharedText { OpenFilter, PageFormatsFilter, SaveFailureHint };
    static QString sharedText(int which)
    {
        switch (which) {
        case OpenFilter:
            return FileTypes::openFilter();
        case PageFormatsFilter:
            return FileTypes::pageFormatsFilter();
        // Stands for SaveFailureHint; any other number would end here too.
        default:
            return FileTypes::saveFailureHint();
        }
    }

private slots:
    // Every format has one row, and its filter offers exactly its suffixes.
    void everyFormatHasOneRowNamingItsSuffixes()
    {
        QSet<int> seen;
        for (const FileWriter &row : FileTypes::writers()) {
            QVERIFY(!seen.contains(int(row.format)));
            seen.insert(int(row.format));
            // Compares addresses, not contents: writer must return the row stored in the table and
            // not a copy of it.
            QCOMPARE(&FileTypes::writer(row.format), &row);
            QVERIFY(!row.suffixes.isEmpty());
            // For PDF the filter is "PDF document (*.pdf)", which has to end in " (*.pdf)", the
            // patterns built from the row's suffixes.
            const QString filter = FileTypes::saveFilter(row.format);
            QVERIFY2(
                filter.endsWith(QStringLiteral(" (") + FileTypes::patterns(row.suffixes) + QLatin1Char(')')),
                qPrintable(filter));
            // Qt separates the entries of a filter by ";;", so this holds a save dialog to a
            // single entry.
            QVERIFY(!filter.contains(QStringLiteral(";;")));
            // Only rows with a page entry appear in the shared page dialog; the entry chosen there
            // must lead back to the same row.
            if (row.pageEntry)
                QCOMPARE(FileTypes::pageFormat(FileTypes::pageFormatEntry(row.format)), &row);
        }
        // Counts on the format values running from 0 without gaps and on Accidental being the last
        // one. A format added after it must take its place here.
        QCOMPARE(seen.size(), int(Format::Accidental) + 1);
        // pageFormat knows the page dialog's own entries only: the save filter "PDF document
        // (*.pdf)" finds no row, unlike an entry from pageFormatEntry.
        QVERIFY(!FileTypes::pageFormat(FileTypes::saveFilter(Format::Pdf)));
        // The archive indexes the program's own scores and the older edition's.
        QCOMPARE(FileTypes::archivedPatterns(),
                 QStringList({QStringLiteral("*.kuvo"), QStringLiteral("*.svl"), QStringLiteral("*.kvo")}));
    }

    void saveDialogTexts_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("english");
        QTest::addColumn<QStringList>("turkish");
        // Takes the format as its enum and stores it as int, which QtTest can hold without
        // registering a type; the test casts it back.
        auto row = [](const char *name, Format format, const QStringList &english,
                      const QStringList &turkish) {
            QTest::newRow(name) << int(format) << english << turkish;
        };
        // Saving offers "*.kuvo" alone, although the Open dialog lists "*.svl" under the same kind
        // of score.
        row("score", Format::Score, {"Save Score", "Kuvo score (*.kuvo)"},
            {"Notayı Kaydet", "Kuvo notası (*.kuvo)"});
        row("pdf", Format::Pdf, {"Export PDF Document", "PDF document (*.pdf)"},
            {"PDF Belgesi Olarak Dışa Aktar", "PDF belgesi (*.pdf)"});
        row("png", Format::Png, {"Export PNG Image", "PNG image (*.png)"},
            {"PNG Resmi Olarak Dışa Aktar", "PNG resmi (*.png)"});
        // One suffix only. As the filter must end in the row's patterns, a second suffix such as
        // "*.jpeg" in the table would fail both here and in this expectation.
        row("jpeg", Format::Jpeg, {"Export JPEG Image", "JPEG image (*.jpg)"},
            {"JPEG Resmi Olarak Dışa Aktar", "JPEG resmi (*.jpg)"});
        row("bmp", Format::Bmp, {"Export Bitmap Image", "Bitmap image (*.bmp)"},
            {"Bitmap Resmi Olarak Dışa Aktar", "Bitmap resmi (*.bmp)"});
        row("svg", Format::Svg, {"Export SVG Image", "SVG image (*.svg)"},
            {"SVG Resmi Olarak Dışa Aktar", "SVG resmi (*.svg)"});
        // Wave and Audio share "*.wav", so the suffix alone does not tell which format is meant;
        // their captions and filters differ.
        row("wave", Format::Wave, {"Export Wave File", "Wave file (*.wav)"},
            {"Wave Dosyası Olarak Dışa Aktar", "Wave dosyası (*.wav)"});
        row("aiff", Format::Aiff, {"Export AIFF File", "AIFF file (*.aiff)"},
            {"AIFF Dosyası Olarak Dışa Aktar", "AIFF dosyası (*.aiff)"});
        // The one-format audio export's filter is never translated.
        row("audio", Format::Audio, {"Export Audio", "Wave Sound (*.wav)"},
            {"Sesi Dışa Aktar", "Wave Sound (*.wav)"});
        row("midi", Format::Midi, {"Export MIDI File", "MIDI file (*.mid)"},
            {"MIDI Dosyası Olarak Dışa Aktar", "MIDI dosyası (*.mid)"});
        // Export writes "*.xml" only, while the Open filter also takes "*.musicxml" and "*.mxl".
        row("musicxml", Format::MusicXml, {"Export XML File", "XML file (*.xml)"},
            {"XML Dosyası Olarak Dışa Aktar", "XML dosyası (*.xml)"});
        row("symbtr", Format::SymbTr, {"Export SymbTr File", "SymbTr file (*.txt)"},
            {"SymbTr Dosyası Olarak Dışa Aktar", "SymbTr dosyası (*.txt)"});
        // Two formats export a tuning; they differ in suffix, "*.sst" here and "*.stu" in the next
        // row.
        row("pirulan", Format::PirulanTuning, {"Export Pirulan Tuning", "Pirulan Tuning (*.sst)"},
            {"Pirulan Akordu Olarak Dışa Aktar", "Pirulan Akordu (*.sst)"});
        row("tuning", Format::Tuning, {"Export Tuning", "Kuvo tuning (*.stu)"},
            {"Akordu Dışa Aktar", "Kuvo akordu (*.stu)"});
        row("accidental", Format::Accidental, {"Export Accidental", "Kuvo accidental (*.sac)"},
            {"Arızayı Dışa Aktar", "Kuvo arızası (*.sac)"});
    }

    void saveDialogTexts()
    {
        QFETCH(int, format);
        QFETCH(QStringList, english);
        QFETCH(QStringList, turkish);
        // Must come before the TurkishInterface exists, as it needs the English texts.
        QCOMPARE(dialogTexts(Format(format)), english);
        // Lives until the end of the function. The next row starts with an English comparison, so
        // it relies on the language being given back by then.
        const TurkishInterface interface;
        // Tells a translation that did not load from one with a wrong text.
        QVERIFY(interface.isLoaded());
        QCOMPARE(dialogTexts(Format(format)), turkish);
    }

    // The filters made of several entries, and the hint of every failed write.
    void sharedTexts_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("turkish");
        // The first entry gathers the seven patterns of the score entries after it, in their
        // order, and has no space before its bracket in either language. A new readable suffix
        // changes both the first entry and its own.
        QTest::newRow("open")
            << int(OpenFilter)
            << "All supported scores(*.kuvo *.svl *.stxt *.kvo *.musicxml *.mxl *.xml);;Kuvo score (*.kuvo "
               "*.svl);;"
               "STXT score (*.stxt);;Kuvo-Alfa score (*.kvo);;MusicXML score (*.musicxml *.mxl *.xml);;"
               "All files (*.*)"
            << "Desteklenen tüm notalar(*.kuvo *.svl *.stxt *.kvo *.musicxml *.mxl *.xml);;"
               "Kuvo notası (*.kuvo *.svl);;STXT notası (*.stxt);;Kuvo-Alfa notası (*.kvo);;"
               "MusicXML notası (*.musicxml *.mxl *.xml);;Tüm dosyalar (*.*)";
        // The page formats' one dialog is never translated.
        QTest::newRow("page formats")
            << int(PageFormatsFilter) << "Bitmap (*.bmp);;JPEG (*.jpg);;PDF (*.pdf);;PNG (*.png);;SVG (*.svg)"
            << "Bitmap (*.bmp);;JPEG (*.jpg);;PDF (*.pdf);;PNG (*.png);;SVG (*.svg)";
        // The blank line between the two paragraphs is part of the text and must survive
        // translation.
        QTest::newRow("save failure")
            << int(SaveFailureHint)
            << "Make sure the disk you are saving to has free space, and that you have the necessary "
               "permissions to save to the folder you have selected.\n\nIf you are overwriting a file, make "
               "sure "
               "it is not read-only or in use by another application."
            << "Kaydettiğiniz diskte boş yer olduğundan ve seçtiğiniz klasöre kaydetme izniniz olduğundan "
               "emin "
               "olun.\n\nBir dosyanın üzerine yazıyorsanız dosyanın salt okunur olmadığından ve başka bir "
               "uygulama tarafından kullanılmadığından emin olun.";
    }

    void sharedTexts()
    {
        QFETCH(int, which);
        QFETCH(QString, english);
        QFETCH(QString, turkish);
        QCOMPARE(sharedText(which), english);
        // Switches the language for the rest of this row only, as in saveDialogTexts.
        const TurkishInterface interface;
        QVERIFY(interface.isLoaded());
        // For the page formats this equals the English text, which shows that the filter stays
        // untranslated while the Turkish texts are in force.
        QCOMPARE(sharedText(which), turkish);
    }
};

// Q_OBJECT in a source file needs the moc include that follows.
KUVO_TEST_MAIN(TestFileWriters)
#include "tst_filewriters.moc"
