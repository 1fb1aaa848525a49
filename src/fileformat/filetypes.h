#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "score/npaper.h"

// One row per group of file suffixes: what a score window makes of a file
// of that type. Adding a file type is adding a row to `FileTypes::all`.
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
        const char *description; // translated; null for the bare patterns
        QStringList suffixes;    // empty: the description is the whole entry
        bool blank;              // a blank between the description and the patterns
    };

    QStringList suffixes;
    // How the score document takes the text; none for a type a window refuses.
    std::optional<NObjects::NPaper::InputKind> inputKind;
    Reading reading;
    // The texts below are translated in the score window's context.
    const char *openFailure;   // the file cannot be read; %1 is the base name
    const char *decodeFailure; // the bytes cannot be decoded; null: `openFailure` with the reason
    const char *filterName;    // its entry in the Open dialog; null: not listed there
    const char *importCaption; // the caption of its own import dialog; null: none
    QList<FilterEntry> importFilter;
    const char *refusalHint; // why a score window refuses it
    bool archived = false;   // the archive indexes files of this type
};

// One row per file the program writes: the suffix and the save dialog of
// each export. Adding a writer is adding a row to `FileTypes::writers`; its
// command asks `FileTypes` for the caption and filter of its dialog.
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

    Format format;
    QStringList suffixes;
    // The dialog's texts are translated in the context of the class that
    // runs the dialog.
    const char *context;
    const char *caption;
    // The filter's description, before the patterns; "%1" is the product name.
    const char *filterName;
    bool translatedName; // false: the description is shown as written
    // Its untranslated entry in the one dialog of every page format; null:
    // not a page format.
    const char *pageEntry;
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
