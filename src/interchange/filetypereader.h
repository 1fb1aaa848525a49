#pragma once

#include <QString>

struct FileType;

// Reads a file as its row of the file-type table says, into the text a
// score document takes. The window and the tests read through it alike.
class FileTypeReader
{
public:
    enum Outcome {
        Read,
        NotOpened,  // the file could not be opened; the error is the system's reason
        NotDecoded, // the bytes are not what the type holds; the error may give the reason
        TooLarge    // the file holds, or unpacks to, more than its reading takes; the error says how much
    };
    static Outcome read(const FileType &type, const QString &path, QString *text, QString *error);
};
