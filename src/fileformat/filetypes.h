#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "score/npaper.h"

// One row per group of file suffixes: what a score window makes of a file
// of that type. Adding a file type is adding a row to `FileTypes::all`.
// A row is built by name, from its suffixes and the setters below, so that
// no two of its texts can change places unseen.
struct FileType
{
    // How the file's bytes become the document's text.
    enum class Reading {
        Refused,          // a score window never opens it
        Container,        // the compressed score container, inflated
        ContainerOrPlain, // the container, or plain XML (the templates)
        Utf8Text,         // plain text in UTF-8
        Latin5Text,       // plain text in ISO 8859-9
        MusicXml          // MusicXML: ".mxl" archives, declared encodings, byte-order marks
    };
    // One entry of a file dialog's filter.
    struct FilterEntry
    {
        // The description, a blank, then the patterns: "Kuvo score (*.kuvo)".
        static FilterEntry described(const char *description, const QStringList &suffixes);
        // The description and the patterns with no blank between.
        static FilterEntry describedUnspaced(const char *description, const QStringList &suffixes);
        // The bare patterns.
        static FilterEntry patternsOnly(const QStringList &suffixes);
        // The description is the whole entry ("All files (*.*)").
        static FilterEntry textOnly(const char *description);

        const char *description = nullptr; // translated; null for the bare patterns
        QStringList suffixes;              // empty: the description is the whole entry
        bool blank = true;                 // a blank between the description and the patterns

    private:
        FilterEntry() {}
    };

    explicit FileType(const QStringList &suffixes) : suffixes(suffixes) {}
    // A score window opens it: the input kind and the reading of its bytes.
    FileType &opensAs(NObjects::NPaper::InputKind kind, Reading how);
    // The texts below are translated in the score window's context.
    FileType &withOpenFailure(const char *text);
    FileType &withDecodeFailure(const char *text);
    FileType &listedInOpenDialogAs(const char *text);
    FileType &withImportDialog(const char *caption, const QList<FilterEntry> &filter);
    FileType &refusedWithHint(const char *text);
    FileType &indexedByArchive();

    QStringList suffixes;
    // How the score document takes the text; none for a type a window refuses.
    std::optional<NObjects::NPaper::InputKind> inputKind;
    Reading reading = Reading::Refused;
    const char *openFailure = nullptr;   // the file cannot be read; %1 is the base name
    const char *decodeFailure = nullptr; // the bytes cannot be decoded; null: `openFailure` with the reason
    const char *filterName = nullptr;    // its entry in the Open dialog; null: not listed there
    const char *importCaption = nullptr; // the caption of its own import dialog; null: none
    QList<FilterEntry> importFilter;
    const char *refusalHint = nullptr; // why a score window refuses it
    bool archived = false;             // the archive indexes files of this type
};

// One row per file the program writes: the suffix and the save dialog of
// each export. Adding a writer is adding a row to `FileTypes::writers`; its
// command asks `FileTypes` for the caption and filter of its dialog. A row
// is built by name, as the file types are.
struct FileWriter
{
    enum class Format {
        Score,
        Pdf,
        Png,
        Jpeg,
        Bmp,
        Svg,
        Wave,
        Aiff,
        Audio, // the one-format audio export, in Wave form
        Midi,
        MusicXml,
        SymbTr,
        PirulanTuning,
        Tuning,
        Accidental
    };
    // Whether the export of a page format asks if each page gets a file of
    // its own, and which answer it offers first; without the question all
    // pages go into one file.
    enum class PagesQuestion { None, DefaultWhole, DefaultSeparate };

    FileWriter(Format format, const QStringList &suffixes);
    // The context the texts are translated in; the score window's unless set.
    FileWriter &translatedIn(const char *textContext);
    FileWriter &withCaption(const char *text);
    // The filter's description, translated, or shown as written.
    FileWriter &withFilterName(const char *text);
    FileWriter &withUntranslatedFilterName(const char *text);
    // A page format: its entry in the one dialog of every page format, and its question.
    FileWriter &asPageFormat(const char *entry, PagesQuestion question);

    Format format;
    QStringList suffixes;
    // The dialog's texts are translated in the context of the class that
    // runs the dialog.
    const char *context;
    const char *caption = nullptr;
    // The filter's description, before the patterns; "%1" is the product name.
    const char *filterName = nullptr;
    bool translatedName = true; // false: the description is shown as written
    // Its untranslated entry in the one dialog of every page format; null:
    // not a page format.
    const char *pageEntry = nullptr;
    PagesQuestion pagesQuestion = PagesQuestion::None;
};

class FileTypes
{
public:
    // Scala scales, which the tuning editor imports.
    static const QString scalaSuffix;
    // The row of the tuning files, whose import filter the tuning editor uses.
    static const FileType &tuningFiles();
    static const QList<FileType> &all();
    // The row of a suffix (any case), or null for an unknown suffix.
    static const FileType *forSuffix(const QString &suffix);
    // The row of the file at a path, by its suffix.
    static const FileType *forPath(const QString &path);
    // The translated hint for a file no row opens.
    static QString unknownHint();
    static QString translate(const char *text);
    static QString translate(const char *context, const char *text);
    // The filter of the Open dialog: every type a window reads, then each
    // type on its own, then all files.
    static QString openFilter();
    // The filter of a type's import dialog.
    static QString importFilter(const FileType &type);
    // The suffixes of the files the archive indexes, as dialog patterns.
    static QStringList archivedPatterns();

    static const QList<FileWriter> &writers();
    static const FileWriter &writer(FileWriter::Format format);
    // The caption and the filter of a writer's save dialog.
    static QString saveCaption(FileWriter::Format format);
    static QString saveFilter(FileWriter::Format format);
    // The filter of the one dialog of every page format, and one entry of it.
    static QString pageFormatsFilter();
    static QString pageFormatEntry(FileWriter::Format format);
    // The page format whose entry is `entry`; null for another text.
    static const FileWriter *pageFormat(const QString &entry);
    // The informative text of every failed write: free space, permissions,
    // a file in use.
    static QString saveFailureHint();

    // The suffixes as dialog patterns: "*.a *.b".
    static QString patterns(const QStringList &suffixes);
    // One filter entry: the description, then the patterns in brackets.
    static QString filterEntry(const QString &description, const QStringList &suffixes, bool blank = true);
};
