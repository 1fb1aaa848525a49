/*
 * Converts a tuning to packed score XML and back, with the document doing the XML work in both
 * directions. Writing builds the bytes first and then saves them in one step; reading checks the
 * stated length, inflates, and parses, stopping at the first stage that fails. Writing reports a
 * failure as text, reading as a failure kind that may come with a detail.
 */
#include "tuning/tuningfile.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

#include "fileformat/readerlimits.h"
#include "fileformat/scorecontainer.h"
#include "fileformat/scorexml.h"
#include "score/npaper.h"

QByteArray TuningFile::bytes(NObjects::NPaper *paper, const TuningRecord &tuning)
{
    QString text;
    QXmlStreamWriter writer(&text);
    ScoreXml::writeHeader(writer, false, 0);
    paper->writeTuning(tuning, writer, false);
    ScoreXml::writeFooter(writer);
    return ScoreContainer::pack(text);
}

bool TuningFile::write(const QString &path, NObjects::NPaper *paper, const TuningRecord &tuning,
                       QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray data = bytes(paper, tuning);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
    // write or a failed commit leaves an existing file as it was.
    if (file.write(data) != data.size() || !file.commit()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

TuningFile::Reading TuningFile::read(const QByteArray &bytes, NObjects::NPaper *paper)
{
    Reading result;
    // A length above the score files' cap is refused before inflating.
    if (ScoreContainer::statedLength(bytes) > ScoreContainer::maximumTextSize) {
        result.failure = Failure::Decompression;
        result.detail = ReaderLimits::unpacksTooLarge(ScoreContainer::statedLength(bytes),
                                                      ReaderLimits::maxContainerTextBytes);
        return result;
    }
    const QString text = QString::fromUtf8(ScoreContainer::inflate(bytes));
    if (text.isEmpty()) {
        result.failure = Failure::Empty;
        return result;
    }
    bool ok = false;
    result.tunings = paper->readTuningDocument(text, &ok, &result.detail);
    if (!ok) {
        // Tunings read before the error are dropped, so a failed reading has none.
        result.tunings.clear();
        result.failure = Failure::Document;
    }
    return result;
}
