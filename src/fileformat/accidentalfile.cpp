/*
 * Turns one accidental into a compressed score document on disk, and such bytes back into a list
 * of accidentals. Writing builds the XML in memory, packs it and hands it to a save file. Reading
 * goes the other way: inflated text, the paper's importer, then cleaning of the pictures and
 * renewal of clashing identifiers, with the outcome given as a status.
 */
#include "fileformat/accidentalfile.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamWriter>

#include "fileformat/scorecontainer.h"
#include "fileformat/scorexml.h"
#include "score/npaper.h"
#include "score/svgrecolour.h"

QString AccidentalFile::documentText(const AccidentalSymbol &symbol)
{
    AccidentalSymbol accidental = symbol;
    accidental.kind = 1; // the writer leaves out any other kind
    QString text;
    QXmlStreamWriter writer(&text);
    ScoreXml::writeHeader(writer, false, 0);
    ScoreXml::writeForeignSymbol(accidental, writer, true);
    ScoreXml::writeFooter(writer);
    return text;
}

bool AccidentalFile::write(const QString &path, const AccidentalSymbol &symbol, QString *errorText)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *errorText = file.errorString();
        return false;
    }
    const QByteArray bytes = ScoreContainer::pack(documentText(symbol));
    // A short write counts as a failure too. QSaveFile writes to a temporary file that takes the
    // target's place only on commit(), so an earlier file there survives a failed write.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        *errorText = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

AccidentalFile::Result AccidentalFile::read(const QString &path, NObjects::NPaper *paper)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Result result;
        result.status = Status::NotOpened;
        result.errorText = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    // After a read error readAll() just returns the bytes it got so far, so only the error state
    // tells a cut-off file from a whole one.
    if (file.error() != QFileDevice::NoError) {
        Result result;
        result.status = Status::NotOpened;
        result.errorText = file.errorString();
        return result;
    }
    return readBytes(bytes, paper);
}

AccidentalFile::Result AccidentalFile::readBytes(const QByteArray &bytes, NObjects::NPaper *paper)
{
    Result result;
    // The score files' own cap on what a container may inflate to.
    const QString text = QString::fromUtf8(ScoreContainer::inflate(bytes));
    if (text.isEmpty()) {
        result.status = Status::Empty;
        return result;
    }
    bool ok = false;
    result.symbols = paper->importAccidentalSymbols(text, &ok, &result.errorText);
    if (!ok) {
        result.status = Status::NotReadable;
        // Whatever the importer returned is dropped, so a refused document yields no accidentals.
        result.symbols.clear();
        return result;
    }
    for (AccidentalSymbol &symbol : result.symbols)
        if (!symbol.svg.isEmpty())
            symbol.svg = NObjects::SvgRecolour::hardened(symbol.svg);
    makeIdsUnique(&result.symbols);
    return result;
}

int AccidentalFile::makeIdsUnique(QVector<AccidentalSymbol> *symbols)
{
    int renewed = 0;
    QSet<QUuid> seen;
    for (AccidentalSymbol &symbol : *symbols) {
        // For the identifiers A, A, null the first A stays and the other two are renewed, which
        // returns 2.
        if (symbol.id.isNull() || seen.contains(symbol.id)) {
            symbol.id = QUuid::createUuid();
            ++renewed;
        }
        seen.insert(symbol.id);
    }
    return renewed;
}
