#include "fileformat/filetypes.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "score/sharedconstants.h"

using namespace SharedConstants;
using NObjects::NPaper;

namespace {

// The window's own texts keep the window's translation context.
const char *const context = "SorvanelMain";

const char *const allFiles = QT_TRANSLATE_NOOP("SorvanelMain", "All files (*.*)");
const char *const scoreFailure = QT_TRANSLATE_NOOP("SorvanelMain", "The score \"%1\" could not be opened.");
const char *const decompressionFailure =
    QT_TRANSLATE_NOOP("SorvanelMain", "The score could not be opened because of a decompression error.");

// A type a score window never opens, with the hint where it opens.
FileType refused(const QString &suffix, const char *hint)
{
    return {{suffix}, std::nullopt, FileType::Reading::Refused, nullptr, nullptr, nullptr, nullptr, {}, hint};
}

QList<FileType> buildRows()
{
    using Reading = FileType::Reading;
    const QStringList musicXml = {suffixMusicXml, suffixMxl, suffixXml};
    return {
        {{suffixKuvo, suffixSvl},
         NPaper::InputScoreXml,
         Reading::Container,
         scoreFailure,
         decompressionFailure,
         QT_TRANSLATE_NOOP("SorvanelMain", "%1 score"),
         nullptr,
         {},
         nullptr,
         true},
        {{suffixKuvoTemp},
         NPaper::InputScoreXml,
         Reading::Container,
         scoreFailure,
         decompressionFailure,
         nullptr,
         nullptr,
         {},
         nullptr},
        // Only the templates may be plain XML.
        {{suffixKvxml},
         NPaper::InputScoreXml,
         Reading::ContainerOrPlain,
         scoreFailure,
         decompressionFailure,
         nullptr,
         nullptr,
         {},
         nullptr},
        {{suffixStxt},
         NPaper::InputStxt,
         Reading::Utf8Text,
         QT_TRANSLATE_NOOP("SorvanelMain", "The CSV score \"%1\" could not be opened."),
         nullptr,
         QT_TRANSLATE_NOOP("SorvanelMain", "STXT score"),
         nullptr,
         {},
         nullptr},
        {{suffixKvo},
         NPaper::InputKuvoAlfa,
         Reading::Latin5Text,
         QT_TRANSLATE_NOOP("SorvanelMain", "The Kuvo-Alfa score \"%1\" could not be opened."),
         nullptr,
         QT_TRANSLATE_NOOP("SorvanelMain", "Kuvo-Alfa score"),
         QT_TRANSLATE_NOOP("SorvanelMain", "Open KuvoAlpha File"),
         {{nullptr, {suffixKvo}, false},
          {QT_TRANSLATE_NOOP("SorvanelMain", "KuvoAlpha File"), {suffixKvo}, true}},
         nullptr,
         true},
        {musicXml,
         NPaper::InputMusicXml,
         Reading::MusicXml,
         QT_TRANSLATE_NOOP("SorvanelMain", "The Xml file \"%1\" could not be opened."),
         nullptr,
         QT_TRANSLATE_NOOP("SorvanelMain", "MusicXML score"),
         QT_TRANSLATE_NOOP("SorvanelMain", "Open XML Score"),
         {{QT_TRANSLATE_NOOP("SorvanelMain", "All supported XML scores"), musicXml, false},
          {QT_TRANSLATE_NOOP("SorvanelMain", "%1 score"), {suffixXml}, true},
          {QT_TRANSLATE_NOOP("SorvanelMain", "MusicXML score"), musicXml, true},
          {allFiles, {}, false}},
         nullptr},
        {{suffixStu},
         std::nullopt,
         Reading::Refused,
         nullptr,
         nullptr,
         nullptr,
         QT_TRANSLATE_NOOP("SorvanelMain", "Import Tuning"),
         {{QT_TRANSLATE_NOOP("SorvanelMain", "All supported tuning files"),
           {suffixStu, suffixKuvo, suffixSvl, FileTypes::scalaSuffix},
           true},
          {QT_TRANSLATE_NOOP("SorvanelMain", "%1 tuning"), {suffixStu}, true},
          {QT_TRANSLATE_NOOP("SorvanelMain", "%1 score"), {suffixKuvo, suffixSvl}, true},
          {QT_TRANSLATE_NOOP("SorvanelMain", "Scala scale"), {FileTypes::scalaSuffix}, true},
          {allFiles, {}, false}},
         QT_TRANSLATE_NOOP("SorvanelMain", "Tuning files can be imported using the Import "
                                           "button in the Tuning window.")},
        refused(FileTypes::scalaSuffix,
                QT_TRANSLATE_NOOP("SorvanelMain", "Scala scales can be imported using the Import "
                                                  "button in the Tuning window.")),
        // A score window refuses accidental files; the Symbols window
        // imports them, and the accidentals of whole scores, with this filter.
        {{suffixSac},
         std::nullopt,
         Reading::Refused,
         nullptr,
         nullptr,
         nullptr,
         QT_TRANSLATE_NOOP("SorvanelMain", "Import Accidental"),
         {{QT_TRANSLATE_NOOP("SorvanelMain", "%1 files"), {suffixSac, suffixKuvo, suffixSvl}, true},
          {QT_TRANSLATE_NOOP("SorvanelMain", "%1 accidentals"), {suffixSac}, true},
          {QT_TRANSLATE_NOOP("SorvanelMain", "%1 score"), {suffixKuvo, suffixSvl}, true},
          {allFiles, {}, false}},
         QT_TRANSLATE_NOOP("SorvanelMain", "Accidental files can be imported using the Import "
                                           "button in the Symbols window.")},
        refused(suffixSsp,
                QT_TRANSLATE_NOOP("SorvanelMain", "Sample packs can be loaded in the Staves window.")),
    };
}

QList<FileWriter> buildWriters()
{
    using Format = FileWriter::Format;
    // The page formats stand in the order of the one dialog that offers them all.
    return {
        {Format::Score,
         {suffixKuvo},
         context,
         QT_TRANSLATE_NOOP("SorvanelMain", "Save Score"),
         QT_TRANSLATE_NOOP("SorvanelMain", "%1 score"),
         true,
         nullptr},
        {Format::Bmp,
         {QStringLiteral("bmp")},
         context,
         QT_TRANSLATE_NOOP("SorvanelMain", "Export Bitmap Image"),
         QT_TRANSLATE_NOOP("SorvanelMain", "Bitmap image"),
         true,
         "Bitmap"},
        {Format::Jpeg,
         {QStringLiteral("jpg")},
         context,
         QT_TRANSLATE_NOOP("SorvanelMain", "Export JPEG Image"),
         QT_TRANSLATE_NOOP("SorvanelMain", "JPEG image"),
         true,
         "JPEG"},
        {Format::Pdf,
         {QStringLiteral("pdf")},
         context,
         QT_TRANSLATE_NOOP("SorvanelMain", "Export PDF Document"),
         QT_TRANSLATE_NOOP("SorvanelMain", "PDF document"),
         true,
         "PDF"},
        {Format::Png,
         {QStringLiteral("png")},
         context,
         QT_TRANSLATE_NOOP("SorvanelMain", "Export PNG Image"),
         QT_TRANSLATE_NOOP("SorvanelMain", "PNG image"),
         true,
         "PNG"},
        {Format::Svg,
         {QStringLiteral("svg")},
         context,
         QT_TRANSLATE_NOOP("SorvanelMain", "Export SVG Image"),
         QT_TRANSLATE_NOOP("SorvanelMain", "SVG image"),
         true,
         "SVG"},
        {Format::Wave,
         {QStringLiteral("wav")},
         context,
         QT_TRANSLATE_NOOP("SorvanelMain", "Export Wave File"),
         QT_TRANSLATE_NOOP("SorvanelMain", "Wave file"),
         true,
         nullptr},
        {Format::Aiff,
         {QStringLiteral("aiff")},
         context,
         QT_TRANSLATE_NOOP("SorvanelMain", "Export AIFF File"),
         QT_TRANSLATE_NOOP("SorvanelMain", "AIFF file"),
         true,
         nullptr},
        {Format::Audio,
         {QStringLiteral("wav")},
         context,
         QT_TRANSLATE_NOOP("SorvanelMain", "Export Audio"),
         "Wave Sound",
         false,
         nullptr},
        {Format::Midi,
         {QStringLiteral("mid")},
         context,
         QT_TRANSLATE_NOOP("SorvanelMain", "Export MIDI File"),
         QT_TRANSLATE_NOOP("SorvanelMain", "MIDI file"),
         true,
         nullptr},
        {Format::MusicXml,
         {suffixXml},
         context,
         QT_TRANSLATE_NOOP("SorvanelMain", "Export XML File"),
         QT_TRANSLATE_NOOP("SorvanelMain", "XML file"),
         true,
         nullptr},
        {Format::SymbTr,
         {suffixTxt},
         context,
         QT_TRANSLATE_NOOP("SorvanelMain", "Export SymbTr File"),
         QT_TRANSLATE_NOOP("SorvanelMain", "SymbTr file"),
         true,
         nullptr},
        {Format::PirulanTuning,
         {suffixSst},
         context,
         QT_TRANSLATE_NOOP("SorvanelMain", "Export Pirulan Tuning"),
         QT_TRANSLATE_NOOP("SorvanelMain", "Pirulan Tuning"),
         true,
         nullptr},
        {Format::Tuning,
         {suffixStu},
         "TuningDialog",
         QT_TRANSLATE_NOOP("TuningDialog", "Export Tuning"),
         QT_TRANSLATE_NOOP("TuningDialog", "%1 tuning"),
         true,
         nullptr},
        {Format::Accidental,
         {suffixSac},
         "SymbolsDialog",
         QT_TRANSLATE_NOOP("SymbolsDialog", "Export Accidental"),
         QT_TRANSLATE_NOOP("SymbolsDialog", "%1 accidental"),
         true,
         nullptr},
    };
}

// "%1" in a description is the product name.
QString description(const char *textContext, const char *text)
{
    QString translated = FileTypes::translate(textContext, text);
    if (translated.contains(QLatin1String("%1")))
        translated = translated.arg(productName);
    return translated;
}

QString description(const char *text)
{
    return description(context, text);
}

} // namespace

const QString FileTypes::scalaSuffix = QStringLiteral("scl");

const FileType &FileTypes::tuningFiles()
{
    return *forSuffix(suffixStu);
}

const QList<FileType> &FileTypes::all()
{
    static const QList<FileType> rows = buildRows();
    return rows;
}

const FileType *FileTypes::forSuffix(const QString &suffix)
{
    const QString lower = suffix.toLower();
    for (const FileType &type : all()) {
        if (type.suffixes.contains(lower))
            return &type;
    }
    return nullptr;
}

const FileType *FileTypes::forPath(const QString &path)
{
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
    return text ? QCoreApplication::translate(textContext, text) : QString();
}

QStringList FileTypes::archivedPatterns()
{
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
    return filterEntry(row.translatedName ? description(row.context, row.filterName)
                                          : QString::fromLatin1(row.filterName),
                       row.suffixes);
}

QString FileTypes::pageFormatEntry(FileWriter::Format format)
{
    const FileWriter &row = writer(format);
    return row.pageEntry ? filterEntry(QString::fromLatin1(row.pageEntry), row.suffixes) : QString();
}

QString FileTypes::pageFormatsFilter()
{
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
        if (row.pageEntry && pageFormatEntry(row.format) == entry)
            return &row;
    }
    return nullptr;
}

QString FileTypes::saveFailureHint()
{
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
    QStringList list;
    for (const QString &suffix : suffixes)
        list << QStringLiteral("*.") + suffix;
    return list.join(QLatin1Char(' '));
}

QString FileTypes::filterEntry(const QString &description, const QStringList &suffixes, bool blank)
{
    return description + (blank ? QStringLiteral(" (") : QStringLiteral("(")) + patterns(suffixes) +
           QLatin1Char(')');
}

QString FileTypes::openFilter()
{
    QStringList everything;
    QStringList entries;
    for (const FileType &type : all()) {
        if (!type.filterName)
            continue;
        everything << type.suffixes;
        entries << filterEntry(description(type.filterName), type.suffixes);
    }
    entries.prepend(
        filterEntry(translate(QT_TRANSLATE_NOOP("SorvanelMain", "All supported scores")), everything, false));
    entries << translate(allFiles);
    return entries.join(QStringLiteral(";;"));
}

QString FileTypes::importFilter(const FileType &type)
{
    QStringList entries;
    for (const FileType::FilterEntry &entry : type.importFilter) {
        if (!entry.description)
            entries << patterns(entry.suffixes);
        else if (entry.suffixes.isEmpty())
            entries << translate(entry.description);
        else
            entries << filterEntry(description(entry.description), entry.suffixes, entry.blank);
    }
    return entries.join(QStringLiteral(";;"));
}
