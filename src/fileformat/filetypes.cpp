/*
 * Holds two tables, one of the file types a score window may meet and one of the files the program
 * writes, and answers questions about dialogs and suffixes from them. Each table is built once, on
 * first use, by chained setters that fill a row. The rows keep untranslated texts; translation
 * happens each time a caption, filter or hint is asked for, so the answer follows the translators
 * installed at that moment. Filters are put together from a description and its "*.suffix"
 * patterns, and joined with ";;" as Qt's file dialogs expect.
 */
#include "fileformat/filetypes.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "score/sharedconstants.h"

using namespace SharedConstants;
using NObjects::NPaper;

namespace {

// The window's own texts keep the window's translation context.
const char *const context = "SorvanelMain";

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves the pointer as it is.
// The actual lookup comes later in translate(), with the same context name.
const char *const allFiles = QT_TRANSLATE_NOOP("SorvanelMain", "All files (*.*)");
const char *const scoreFailure = QT_TRANSLATE_NOOP("SorvanelMain", "The score \"%1\" could not be opened.");
const char *const decompressionFailure =
    QT_TRANSLATE_NOOP("SorvanelMain", "The score could not be opened because of a decompression error.");

// A type a score window never opens, with the hint where it opens.
FileType refused(const QString &suffix, const char *hint)
{
    // Without a call of opensAs the row keeps an empty input kind and Reading::Refused, and
    // without a filter name it stays out of the Open dialog. The setter returns a reference to the
    // temporary, so the row has to be returned by value.
    return FileType({suffix}).refusedWithHint(hint);
}

// The order of the rows matters twice: forSuffix takes the first row that has a suffix, and
// openFilter lists the types in this order. Suffixes must be in lower case, because forSuffix
// lowers what it is asked for before comparing. What a row leaves out has a meaning as well:
// without listedInOpenDialogAs a type can still be opened, but the Open dialog does not list it,
// as with the temporary scores and the templates.
QList<FileType> buildRows()
{
    using Reading = FileType::Reading;
    using Entry = FileType::FilterEntry;
    // Shared by the row and two entries of its import filter, so that the dialog offers the same
    // suffixes the row claims.
    const QStringList musicXml = {suffixMusicXml, suffixMxl, suffixXml};
    return {
        FileType({suffixKuvo, suffixSvl})
            .opensAs(NPaper::InputScoreXml, Reading::Container)
            .withOpenFailure(scoreFailure)
            .withDecodeFailure(decompressionFailure)
            .listedInOpenDialogAs(QT_TRANSLATE_NOOP("SorvanelMain", "%1 score"))
            .indexedByArchive(),
        FileType({suffixKuvoTemp})
            .opensAs(NPaper::InputScoreXml, Reading::Container)
            .withOpenFailure(scoreFailure)
            .withDecodeFailure(decompressionFailure),
        // Only the templates may be plain XML.
        FileType({suffixKvxml})
            .opensAs(NPaper::InputScoreXml, Reading::ContainerOrPlain)
            .withOpenFailure(scoreFailure)
            .withDecodeFailure(decompressionFailure),
        FileType({suffixStxt})
            .opensAs(NPaper::InputStxt, Reading::Utf8Text)
            .withOpenFailure(QT_TRANSLATE_NOOP("SorvanelMain", "The CSV score \"%1\" could not be opened."))
            .listedInOpenDialogAs(QT_TRANSLATE_NOOP("SorvanelMain", "STXT score")),
        FileType({suffixKvo})
            .opensAs(NPaper::InputKuvoAlfa, Reading::Latin5Text)
            .withOpenFailure(
                QT_TRANSLATE_NOOP("SorvanelMain", "The Kuvo-Alfa score \"%1\" could not be opened."))
            .listedInOpenDialogAs(QT_TRANSLATE_NOOP("SorvanelMain", "Kuvo-Alfa score"))
            .withImportDialog(
                QT_TRANSLATE_NOOP("SorvanelMain", "Open KuvoAlpha File"),
                {Entry::patternsOnly({suffixKvo}),
                 Entry::described(QT_TRANSLATE_NOOP("SorvanelMain", "KuvoAlpha File"), {suffixKvo})})
            .indexedByArchive(),
        FileType(musicXml)
            .opensAs(NPaper::InputMusicXml, Reading::MusicXml)
            .withOpenFailure(QT_TRANSLATE_NOOP("SorvanelMain", "The Xml file \"%1\" could not be opened."))
            .listedInOpenDialogAs(QT_TRANSLATE_NOOP("SorvanelMain", "MusicXML score"))
            .withImportDialog(
                QT_TRANSLATE_NOOP("SorvanelMain", "Open XML Score"),
                {Entry::describedUnspaced(QT_TRANSLATE_NOOP("SorvanelMain", "All supported XML scores"),
                                          musicXml),
                 Entry::described(QT_TRANSLATE_NOOP("SorvanelMain", "%1 score"), {suffixXml}),
                 Entry::described(QT_TRANSLATE_NOOP("SorvanelMain", "MusicXML score"), musicXml),
                 Entry::textOnly(allFiles)}),
        FileType({suffixStu})
            .withImportDialog(
                QT_TRANSLATE_NOOP("SorvanelMain", "Import Tuning"),
                {Entry::described(QT_TRANSLATE_NOOP("SorvanelMain", "All supported tuning files"),
                                  {suffixStu, suffixKuvo, suffixSvl, FileTypes::scalaSuffix}),
                 Entry::described(QT_TRANSLATE_NOOP("SorvanelMain", "%1 tuning"), {suffixStu}),
                 Entry::described(QT_TRANSLATE_NOOP("SorvanelMain", "%1 score"), {suffixKuvo, suffixSvl}),
                 Entry::described(QT_TRANSLATE_NOOP("SorvanelMain", "Scala scale"), {FileTypes::scalaSuffix}),
                 Entry::textOnly(allFiles)})
            .refusedWithHint(QT_TRANSLATE_NOOP("SorvanelMain",
                                               "Tuning files can be imported using the Import "
                                               "button in the Tuning window.")),
        refused(FileTypes::scalaSuffix,
                QT_TRANSLATE_NOOP("SorvanelMain", "Scala scales can be imported using the Import "
                                                  "button in the Tuning window.")),
        // A score window refuses accidental files; the Symbols window
        // imports them, and the accidentals of whole scores, with this filter.
        FileType({suffixSac})
            .withImportDialog(
                QT_TRANSLATE_NOOP("SorvanelMain", "Import Accidental"),
                {Entry::described(QT_TRANSLATE_NOOP("SorvanelMain", "%1 files"),
                                  {suffixSac, suffixKuvo, suffixSvl}),
                 Entry::described(QT_TRANSLATE_NOOP("SorvanelMain", "%1 accidentals"), {suffixSac}),
                 Entry::described(QT_TRANSLATE_NOOP("SorvanelMain", "%1 score"), {suffixKuvo, suffixSvl}),
                 Entry::textOnly(allFiles)})
            .refusedWithHint(QT_TRANSLATE_NOOP("SorvanelMain",
                                               "Accidental files can be imported using the Import "
                                               "button in the Symbols window.")),
        refused(suffixSsp,
                QT_TRANSLATE_NOOP("SorvanelMain", "Sample packs can be loaded in the Staves window.")),
    };
}

// Each value of FileWriter::Format needs a row here, since writer() has no answer for a missing
// one. Rows are told apart by format and not by suffix: Wave and Audio both write "wav". A row
// with translatedIn must name the same context there as in its QT_TRANSLATE_NOOP texts; with a
// different one the lookup finds nothing and the English text is shown.
QList<FileWriter> buildWriters()
{
    using Format = FileWriter::Format;
    using Pages = FileWriter::PagesQuestion;
    // The page formats stand in the order of the one dialog that offers them all.
    return {
        FileWriter(Format::Score, {suffixKuvo})
            .withCaption(QT_TRANSLATE_NOOP("SorvanelMain", "Save Score"))
            .withFilterName(QT_TRANSLATE_NOOP("SorvanelMain", "%1 score")),
        FileWriter(Format::Bmp, {QStringLiteral("bmp")})
            .withCaption(QT_TRANSLATE_NOOP("SorvanelMain", "Export Bitmap Image"))
            .withFilterName(QT_TRANSLATE_NOOP("SorvanelMain", "Bitmap image"))
            .asPageFormat("Bitmap", Pages::DefaultSeparate),
        FileWriter(Format::Jpeg, {QStringLiteral("jpg")})
            .withCaption(QT_TRANSLATE_NOOP("SorvanelMain", "Export JPEG Image"))
            .withFilterName(QT_TRANSLATE_NOOP("SorvanelMain", "JPEG image"))
            .asPageFormat("JPEG", Pages::DefaultSeparate),
        FileWriter(Format::Pdf, {QStringLiteral("pdf")})
            .withCaption(QT_TRANSLATE_NOOP("SorvanelMain", "Export PDF Document"))
            .withFilterName(QT_TRANSLATE_NOOP("SorvanelMain", "PDF document"))
            .asPageFormat("PDF", Pages::DefaultWhole),
        FileWriter(Format::Png, {QStringLiteral("png")})
            .withCaption(QT_TRANSLATE_NOOP("SorvanelMain", "Export PNG Image"))
            .withFilterName(QT_TRANSLATE_NOOP("SorvanelMain", "PNG image"))
            .asPageFormat("PNG", Pages::DefaultSeparate),
        // One picture of every page.
        FileWriter(Format::Svg, {QStringLiteral("svg")})
            .withCaption(QT_TRANSLATE_NOOP("SorvanelMain", "Export SVG Image"))
            .withFilterName(QT_TRANSLATE_NOOP("SorvanelMain", "SVG image"))
            .asPageFormat("SVG", Pages::None),
        FileWriter(Format::Wave, {QStringLiteral("wav")})
            .withCaption(QT_TRANSLATE_NOOP("SorvanelMain", "Export Wave File"))
            .withFilterName(QT_TRANSLATE_NOOP("SorvanelMain", "Wave file")),
        FileWriter(Format::Aiff, {QStringLiteral("aiff")})
            .withCaption(QT_TRANSLATE_NOOP("SorvanelMain", "Export AIFF File"))
            .withFilterName(QT_TRANSLATE_NOOP("SorvanelMain", "AIFF file")),
        FileWriter(Format::Audio, {QStringLiteral("wav")})
            .withCaption(QT_TRANSLATE_NOOP("SorvanelMain", "Export Audio"))
            .withUntranslatedFilterName("Wave Sound"),
        FileWriter(Format::Midi, {QStringLiteral("mid")})
            .withCaption(QT_TRANSLATE_NOOP("SorvanelMain", "Export MIDI File"))
            .withFilterName(QT_TRANSLATE_NOOP("SorvanelMain", "MIDI file")),
        FileWriter(Format::MusicXml, {suffixXml})
            .withCaption(QT_TRANSLATE_NOOP("SorvanelMain", "Export XML File"))
            .withFilterName(QT_TRANSLATE_NOOP("SorvanelMain", "XML file")),
        FileWriter(Format::SymbTr, {suffixTxt})
            .withCaption(QT_TRANSLATE_NOOP("SorvanelMain", "Export SymbTr File"))
            .withFilterName(QT_TRANSLATE_NOOP("SorvanelMain", "SymbTr file")),
        FileWriter(Format::PirulanTuning, {suffixSst})
            .withCaption(QT_TRANSLATE_NOOP("SorvanelMain", "Export Pirulan Tuning"))
            .withFilterName(QT_TRANSLATE_NOOP("SorvanelMain", "Pirulan Tuning")),
        FileWriter(Format::Tuning, {suffixStu})
            .translatedIn("TuningDialog")
            .withCaption(QT_TRANSLATE_NOOP("TuningDialog", "Export Tuning"))
            .withFilterName(QT_TRANSLATE_NOOP("TuningDialog", "%1 tuning")),
        FileWriter(Format::Accidental, {suffixSac})
            .translatedIn("SymbolsDialog")
            .withCaption(QT_TRANSLATE_NOOP("SymbolsDialog", "Export Accidental"))
            .withFilterName(QT_TRANSLATE_NOOP("SymbolsDialog", "%1 accidental")),
    };
}

// "%1" in a description is the product name.
QString description(const char *textContext, const char *text)
{
    QString translated = FileTypes::translate(textContext, text);
    // QString::arg prints a warning when its text has no place marker, so it is called only where
    // the translated text has one. The test is made after translation because a translation may
    // leave the marker out.
    if (translated.contains(QLatin1String("%1")))
        translated = translated.arg(productName);
    return translated;
}

QString description(const char *text)
{
    // The rows of file types carry no context of their own, so their descriptions are looked up in
    // the score window's.
    return description(context, text);
}

} // namespace

FileType::FilterEntry FileType::FilterEntry::described(const char *description, const QStringList &suffixes)
{
    FilterEntry entry;
    entry.description = description;
    entry.suffixes = suffixes;
    return entry;
}

FileType::FilterEntry FileType::FilterEntry::describedUnspaced(const char *description,
                                                               const QStringList &suffixes)
{
    FilterEntry entry = described(description, suffixes);
    entry.blank = false;
    return entry;
}

FileType::FilterEntry FileType::FilterEntry::patternsOnly(const QStringList &suffixes)
{
    // The null description is what importFilter recognises this form by.
    return describedUnspaced(nullptr, suffixes);
}

FileType::FilterEntry FileType::FilterEntry::textOnly(const char *description)
{
    // The empty suffix list makes importFilter take the description alone, so no brackets are
    // added. The text brings its own patterns, as "All files (*.*)" does.
    return describedUnspaced(description, {});
}

FileType &FileType::opensAs(NPaper::InputKind kind, Reading how)
{
    // Setting both together keeps them in step: a row with an input kind also says how its bytes
    // are decoded. Like the other setters, this returns the row itself so that calls can be
    // chained.
    inputKind = kind;
    reading = how;
    return *this;
}

FileType &FileType::withOpenFailure(const char *text)
{
    // Only the pointer is kept, here and in the other text setters, so the text must live as long
    // as the row. String literals do.
    openFailure = text;
    return *this;
}

FileType &FileType::withDecodeFailure(const char *text)
{
    decodeFailure = text;
    return *this;
}

FileType &FileType::listedInOpenDialogAs(const char *text)
{
    filterName = text;
    return *this;
}

FileType &FileType::withImportDialog(const char *caption, const QList<FilterEntry> &filter)
{
    importCaption = caption;
    importFilter = filter;
    return *this;
}

FileType &FileType::refusedWithHint(const char *text)
{
    // This stores the text and nothing more. A type is refused because its row never calls
    // opensAs, and a row that called both would still have its input kind.
    refusalHint = text;
    return *this;
}

FileType &FileType::indexedByArchive()
{
    archived = true;
    return *this;
}

// The leading "::" reaches the file's constant; a plain "context" would name the member being
// initialised.
FileWriter::FileWriter(Format format, const QStringList &suffixes)
    : format(format), suffixes(suffixes), context(::context)
{
}

FileWriter &FileWriter::translatedIn(const char *textContext)
{
    context = textContext;
    return *this;
}

FileWriter &FileWriter::withCaption(const char *text)
{
    caption = text;
    return *this;
}

FileWriter &FileWriter::withFilterName(const char *text)
{
    filterName = text;
    // Both filter name setters write the flag, so the last one called decides whether saveFilter
    // translates the name.
    translatedName = true;
    return *this;
}

FileWriter &FileWriter::withUntranslatedFilterName(const char *text)
{
    filterName = text;
    translatedName = false;
    return *this;
}

FileWriter &FileWriter::asPageFormat(const char *entry, PagesQuestion question)
{
    pageEntry = entry;
    pagesQuestion = question;
    return *this;
}

// buildRows copies this string, so the table must not be asked for before this file's static
// objects are initialised.
const QString FileTypes::scalaSuffix = QStringLiteral("scl");

const FileType &FileTypes::tuningFiles()
{
    // Dereferenced without a check, which holds as long as buildRows keeps a row for this suffix.
    return *forSuffix(suffixStu);
}

const QList<FileType> &FileTypes::all()
{
    // Initialised on the first call, and by one thread only if several arrive together. The list
    // is const and lives until the program ends, so the row pointers and references handed out by
    // the lookups stay valid that long.
    static const QList<FileType> rows = buildRows();
    return rows;
}

const FileType *FileTypes::forSuffix(const QString &suffix)
{
    // "XML" and "xml" find the same row. The suffix is expected without its dot, as
    // QFileInfo::suffix() gives it.
    const QString lower = suffix.toLower();
    for (const FileType &type : all()) {
        if (type.suffixes.contains(lower))
            return &type;
    }
    return nullptr;
}

const FileType *FileTypes::forPath(const QString &path)
{
    // Only the part after the last dot counts: "song.v2.XML" gives "XML", which finds the MusicXML
    // row if that is the suffix listed there. A name without a dot gives an empty suffix.
    return forSuffix(QFileInfo(path).suffix());
}

QString FileTypes::unknownHint()
{
    return translate(QT_TRANSLATE_NOOP("SorvanelMain", "The file has an unknown file extension"));
}

QString FileTypes::translate(const char *text)
{
    return translate(context, text);
}

QString FileTypes::translate(const char *textContext, const char *text)
{
    // A row may lack a text, so null gives an empty string instead of being passed to Qt.
    return text ? QCoreApplication::translate(textContext, text) : QString();
}

QStringList FileTypes::archivedPatterns()
{
    // The patterns stay separate items, unlike those of patterns(), which are joined with blanks
    // into one string for a dialog.
    QStringList list;
    for (const FileType &type : all()) {
        if (!type.archived)
            continue;
        for (const QString &suffix : type.suffixes)
            list << QStringLiteral("*.") + suffix;
    }
    return list;
}

const QList<FileWriter> &FileTypes::writers()
{
    static const QList<FileWriter> rows = buildWriters();
    return rows;
}

const FileWriter &FileTypes::writer(FileWriter::Format format)
{
    // A linear search is enough for a table this small. Running off the end is undefined behaviour
    // in a release build, so a new format and its row have to be added together.
    for (const FileWriter &row : writers()) {
        if (row.format == format)
            return row;
    }
    Q_UNREACHABLE(); // every format has its row
}

QString FileTypes::saveCaption(FileWriter::Format format)
{
    const FileWriter &row = writer(format);
    return translate(row.context, row.caption);
}

QString FileTypes::saveFilter(FileWriter::Format format)
{
    const FileWriter &row = writer(format);
    // The row's own context is used, since the tuning and accidental exports are translated
    // elsewhere. Audio takes the other branch and gives "Wave Sound (*.wav)" in every language.
    return filterEntry(row.translatedName ? description(row.context, row.filterName)
                                          : QString::fromLatin1(row.filterName),
                       row.suffixes);
}

QString FileTypes::pageFormatEntry(FileWriter::Format format)
{
    const FileWriter &row = writer(format);
    // Bmp gives "Bitmap (*.bmp)". The name is never translated, so the text is the same in every
    // language and pageFormat can find the row again from it. A format without a page entry gives
    // an empty string.
    return row.pageEntry ? filterEntry(QString::fromLatin1(row.pageEntry), row.suffixes) : QString();
}

QString FileTypes::pageFormatsFilter()
{
    // Follows the order of the table: "Bitmap (*.bmp);;JPEG (*.jpg);;PDF (*.pdf);;PNG (*.png);;SVG
    // (*.svg)".
    QStringList entries;
    for (const FileWriter &row : writers()) {
        if (row.pageEntry)
            entries << pageFormatEntry(row.format);
    }
    return entries.join(QStringLiteral(";;"));
}

const FileWriter *FileTypes::pageFormat(const QString &entry)
{
    for (const FileWriter &row : writers()) {
        // The reverse of pageFormatEntry: each page format's entry is built anew and compared as a
        // whole, so "PNG (*.png)" finds Png but "PNG" finds nothing. The test of pageEntry has to
        // come first, because the other rows give an empty entry and an empty text would otherwise
        // match the score row.
        if (row.pageEntry && pageFormatEntry(row.format) == entry)
            return &row;
    }
    return nullptr;
}

QString FileTypes::saveFailureHint()
{
    // Two paragraphs, translated separately and set apart by an empty line. Neither names a file,
    // so any failed write can use them.
    return translate(QT_TRANSLATE_NOOP("SorvanelMain",
                                       "Make sure the disk you are saving to has free space, and "
                                       "that you have the necessary permissions to save to the "
                                       "folder you have selected.")) +
           QStringLiteral("\n\n") +
           translate(QT_TRANSLATE_NOOP("SorvanelMain", "If you are overwriting a file, make sure it is not "
                                                       "read-only or in use by another application."));
}

QString FileTypes::patterns(const QStringList &suffixes)
{
    // {"jpg", "png"} becomes "*.jpg *.png"; an empty list gives an empty string.
    QStringList list;
    for (const QString &suffix : suffixes)
        list << QStringLiteral("*.") + suffix;
    return list.join(QLatin1Char(' '));
}

QString FileTypes::filterEntry(const QString &description, const QStringList &suffixes, bool blank)
{
    // "PNG image" with {"png"} gives "PNG image (*.png)", or "PNG image(*.png)" when blank is
    // false. An empty suffix list would leave empty brackets, so importFilter handles that case
    // before calling this.
    return description + (blank ? QStringLiteral(" (") : QStringLiteral("(")) + patterns(suffixes) +
           QLatin1Char(')');
}

QString FileTypes::openFilter()
{
    QStringList everything;
    QStringList entries;
    for (const FileType &type : all()) {
        // Types without a filter name are left out of the combined first entry as well as of the
        // single ones.
        if (!type.filterName)
            continue;
        everything << type.suffixes;
        entries << filterEntry(description(type.filterName), type.suffixes);
    }
    // Added after the loop because only then are all the suffixes collected, yet placed first,
    // which is the filter a Qt file dialog starts with unless told otherwise.
    entries.prepend(
        filterEntry(translate(QT_TRANSLATE_NOOP("SorvanelMain", "All supported scores")), everything, false));
    entries << translate(allFiles);
    return entries.join(QStringLiteral(";;"));
}

QString FileTypes::importFilter(const FileType &type)
{
    QStringList entries;
    for (const FileType::FilterEntry &entry : type.importFilter) {
        // The null description is tested first, since bare patterns have no text to translate. An
        // entry without suffixes is only translated and does not get the product name put in; the
        // remaining ones go through description(), which fills in "%1", and keep their own choice
        // of blank. A type without an import dialog has no entries and gives an empty filter.
        if (!entry.description)
            entries << patterns(entry.suffixes);
        else if (entry.suffixes.isEmpty())
            entries << translate(entry.description);
        else
            entries << filterEntry(description(entry.description), entry.suffixes, entry.blank);
    }
    return entries.join(QStringLiteral(";;"));
}
