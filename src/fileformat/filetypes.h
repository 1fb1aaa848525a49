#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One row per group of file suffixes: what a score window makes of a file
// of that type. Adding a file type is adding a row to `FileTypes::all`.
struct FileType
{
    // The document's input kinds, as `NPaper` takes them.
    enum InputKind { NativeInput = 0, CsvInput = 1, AlfaInput = 2, XmlInput = 3, NoInput = -1 };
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
    InputKind inputKind;
    Reading reading;
    // The texts below are translated in the score window's context.
    const char *openFailure;   // the file cannot be read; %1 is the base name
    const char *decodeFailure; // the bytes cannot be decoded; null: `openFailure` with the reason
    const char *filterName;    // its entry in the Open dialog; null: not listed there
    const char *importCaption; // the caption of its own import dialog; null: none
    QList<FilterEntry> importFilter;
    const char *refusalHint; // why a score window refuses it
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
    // The filter of the Open dialog: every type a window reads, then each
    // type on its own, then all files.
    static QString openFilter();
    // The filter of a type's import dialog.
    static QString importFilter(const FileType &type);
    // The suffixes as dialog patterns: "*.a *.b".
    static QString patterns(const QStringList &suffixes);
    // One filter entry: the description, then the patterns in brackets.
    static QString filterEntry(const QString &description, const QStringList &suffixes, bool blank = true);
};
