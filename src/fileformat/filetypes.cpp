#include "fileformat/filetypes.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "score/sharedconstants.h"

using namespace SharedConstants;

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
    return {{suffix}, FileType::NoInput, FileType::Reading::Refused, nullptr, nullptr, nullptr, nullptr, {},
            hint};
}

QList<FileType> buildRows()
{
    using Reading = FileType::Reading;
    const QStringList musicXml = {suffixMusicXml, suffixMxl, suffixXml};
    return {
        {{suffixKuvo, suffixSvl},
         FileType::NativeInput,
         Reading::Container,
         scoreFailure,
         decompressionFailure,
         QT_TRANSLATE_NOOP("SorvanelMain", "%1 score"),
         nullptr,
         {},
         nullptr},
        {{suffixKuvoTemp},
         FileType::NativeInput,
         Reading::Container,
         scoreFailure,
         decompressionFailure,
         nullptr,
         nullptr,
         {},
         nullptr},
        // Only the templates may be plain XML.
        {{suffixKvxml},
         FileType::NativeInput,
         Reading::ContainerOrPlain,
         scoreFailure,
         decompressionFailure,
         nullptr,
         nullptr,
         {},
         nullptr},
        {{suffixStxt},
         FileType::CsvInput,
         Reading::Utf8Text,
         QT_TRANSLATE_NOOP("SorvanelMain", "The CSV score \"%1\" could not be opened."),
         nullptr,
         QT_TRANSLATE_NOOP("SorvanelMain", "STXT score"),
         nullptr,
         {},
         nullptr},
        {{suffixKvo},
         FileType::AlfaInput,
         Reading::Latin5Text,
         QT_TRANSLATE_NOOP("SorvanelMain", "The Kuvo-Alfa score \"%1\" could not be opened."),
         nullptr,
         QT_TRANSLATE_NOOP("SorvanelMain", "Kuvo-Alfa score"),
         QT_TRANSLATE_NOOP("SorvanelMain", "Open KuvoAlpha File"),
         {{nullptr, {suffixKvo}, false},
          {QT_TRANSLATE_NOOP("SorvanelMain", "KuvoAlpha File"), {suffixKvo}, true}},
         nullptr},
        {musicXml,
         FileType::XmlInput,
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
         FileType::NoInput,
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
         FileType::NoInput,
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

// "%1" in a description is the product name.
QString description(const char *text)
{
    QString translated = FileTypes::translate(text);
    if (translated.contains(QLatin1String("%1")))
        translated = translated.arg(productName);
    return translated;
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
    return text ? QCoreApplication::translate(context, text) : QString();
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
