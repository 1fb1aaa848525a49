/*
 * Builds library files by filling a score document in memory and saving the XML it gives. Both
 * kinds start from a fresh score, replace its tuning list and point each bar at the first tuning.
 * A library is then packed as it stands, while a template also gets its staves, titles and layout
 * set, and its XML is edited as text before it is stored plain.
 */
#include "librarywriter.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "fileformat/scorecontainer.h"
#include "score/items/nbar.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"
#include "score/staffgrouprecord.h"

using NObjects::NPaper;

namespace LibraryWriter {

namespace {

// The caller owns the paper and deletes it.
NPaper *newScore(bool allAccidentals)
{
    return new NPaper(nullptr, 96, allAccidentals, allAccidentals, allAccidentals, false, false, false, false,
                      QString(), NPaper::InputScoreXml, 0, QString(), QString(), QStringLiteral("library"),
                      SharedConstants::suffixKuvo);
}

// The score's tunings become the given list, and every bar uses the first.
void useTunings(NPaper *paper, const QVector<TuningRecord> &tunings)
{
    // The list must not be empty: its first entry's id goes into every bar.
    paper->setTuningList(tunings);
    for (NObjects::NLine *line : qAsConst(paper->lines))
        for (NObjects::NLineSlot *column : qAsConst(line->lineSlots))
            for (NObjects::NBar *bar : qAsConst(column->bars))
                bar->setKeySignature(tunings.first().id, false);
}

} // namespace

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // Leaving without commit drops the temporary file and keeps whatever stood at the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

bool writeLibrary(const QString &path, const QVector<TuningRecord> &tunings)
{
    NPaper *paper = newScore(false);
    useTunings(paper, tunings);
    const QString text = paper->toXml(nullptr);
    delete paper;
    return writeBytes(path, ScoreContainer::pack(text));
}

bool writeTemplate(const QString &path, bool treble, const QVector<TuningRecord> &tunings)
{
    NPaper *paper = newScore(treble);
    // Fixed identifiers, so that every build writes the same file.
    StaffGroupRecord group;
    group.id = QUuid(QStringLiteral("{0b7d5f62-3c1e-4a8b-9f2d-6e4a1c3b5d70}"));
    auto staff = [&group](int lines, int max, int min, const char *id) {
        StaffRecord record(group);
        record.id = QUuid(QLatin1String(id));
        record.lines = lines;
        record.max = max;
        record.min = min;
        return record;
    };
    // The two-line staff has the same identifier in both templates; its min differs, -6 below the
    // five-line staff and -10 when it stands alone.
    if (treble)
        group.staves = {staff(5, 18, -10, "{0b7d5f62-3c1e-4a8b-9f2d-6e4a1c3b5d71}"),
                        staff(2, 10, -6, "{0b7d5f62-3c1e-4a8b-9f2d-6e4a1c3b5d72}")};
    else
        group.staves = {staff(2, 10, -10, "{0b7d5f62-3c1e-4a8b-9f2d-6e4a1c3b5d72}")};
    paper->setStaffList({group});
    useTunings(paper, tunings);
    const QString empty = QStringLiteral("_EMPTY_");
    paper->setTitleTexts(empty, empty, QString(), QString(), QString(), QString());
    // Read, changed and set back, so that layout fields not named here keep their values.
    NObjects::PageLayout layout = paper->pageLayout();
    layout.titleVisible = true;
    layout.subtitleVisible = true;
    layout.composerVisible = false;
    layout.lyricistVisible = false;
    layout.maqamVisible = false;
    layout.usulVisible = false;
    paper->setPageLayout(layout);
    QString text = paper->toXml(nullptr);
    delete paper;

    // The usul preview writes the bars and the creator is the preview's;
    // the staves sound whatever instrument the preview chooses.
    text.replace(QRegularExpression(QStringLiteral("creator=\"[^\"]*\"")),
                 QStringLiteral("creator=\"usulDialog\""));
    text.replace(QRegularExpression(QStringLiteral("timbre=\"[^\"]*\"")),
                 QStringLiteral("timbre=\"_EMPTY_\""));
    // The match is greedy and crosses lines: everything from the first opening tag to the last
    // closing one goes.
    if (!treble)
        text.replace(QRegularExpression(QStringLiteral("<foreign>.*</foreign>"),
                                        QRegularExpression::DotMatchesEverythingOption),
                     QStringLiteral("<foreign/>"));
    // The cut runs from the first bars element, its indentation included, up to the last closing
    // score tag. If that tag is missing, end is -1, which is below bars and so gives false too.
    const int bars = text.indexOf(QStringLiteral("  <bars"));
    const int end = text.lastIndexOf(QStringLiteral("</score>"));
    if (bars < 0 || end < bars)
        return false;
    text.replace(bars, end - bars, QStringLiteral("  <!-- <bars> -->\n"));
    return writeBytes(path, text.toUtf8());
}

} // namespace LibraryWriter
