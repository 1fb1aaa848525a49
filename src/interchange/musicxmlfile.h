#pragma once

#include <QByteArray>
#include <QString>

// Reads a MusicXML file as the importer needs it: ".mxl" files are unpacked
// (the container's first root file, or the first ".xml" outside META-INF),
// and the bytes are decoded as the document itself declares (a byte-order
// mark, a UTF-16 document, or the encoding of its XML declaration).
class MusicXmlFile
{
public:
    // How many files an ".mxl" archive may hold (its unpacked size is one
    // of the readers' limits).
    static constexpr int maxEntryCount = 10000;

    // The document text of the file; false with a reason when it cannot be read.
    static bool read(const QString &path, QString *text, QString *error);
    // The same for the bytes of a file with the given suffix.
    // `tooLarge`, when given, is set where the refusal is one of size.
    static bool read(QByteArray bytes, const QString &suffix, QString *text, QString *error,
                     bool *tooLarge = nullptr);
    // The MusicXML document inside the bytes of an ".mxl" archive.
    static bool unpack(const QByteArray &archive, QByteArray *document, QString *error,
                       bool *tooLarge = nullptr);
    // The bytes of an XML document as text, in the encoding it declares.
    static QString decode(const QByteArray &bytes);
    // Whether the bytes are a zip archive rather than an XML text.
    static bool isArchive(const QByteArray &bytes);
};
