// The score document's entry points into the score files: reading and
// writing scores, the tuning and accidental documents, and the preview.
#include <QFile>
#include <QGraphicsScene>
#include <QPainter>

#include "fileformat/builtscorecounts.h"
#include "fileformat/nscorexmlreader.h"
#include "fileformat/nscorexmlwriter.h"
#include "fileformat/readerlimits.h"
#include "fileformat/scorecontainer.h"
#include "kit/messagereporter.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"

namespace NObjects {

void NPaper::readXml(const QString &text, InputKind fileType)
{
    NScoreXmlReader reader(this);
    if (reader.readScore(text, fileType != InputPreviewXml)) {
        refuseBeyondBudget(reader.builtCharacters);
        return;
    }
    loadFailed = true;
    discardReadContent();
    // The box must not come up in front of an empty progress dialog.
    closeProgress();
    const QString explanation = reader.errorText + compatibilityNotice;
    MessageReporter::Message message;
    message.icon = QMessageBox::Warning;
    message.text = reader.refusedForSize ? ReaderLimits::scoreTooLarge()
                                         : tr("The score could not be opened because of errors in the file.");
    message.informativeText = explanation;
    // A refusal for size is of the whole file, at no line.
    if (!reader.refusedForSize)
        message.detailedText = tr("Line:") + QLatin1Char(' ') + QString::number(reader.errorLine) +
                               QLatin1Char(' ') + tr("Column:") + QLatin1Char(' ') +
                               QString::number(reader.errorColumn) + QStringLiteral("\n\n") + explanation;
    MessageReporter::current()->ask(nullptr, message);
}

bool NPaper::refuseBeyondBudget(qint64 claimingCharacters)
{
    if (loadFailed)
        return false;
    const QString refusal = ReaderLimits::checkScore(BuiltScoreCounts::of(*this), claimingCharacters);
    if (refusal.isEmpty())
        return false;
    refuseForSize(refusal);
    return true;
}

void NPaper::refuseForSize(const QString &reason)
{
    loadFailed = true;
    discardReadContent();
    closeProgress();
    MessageReporter::Message message;
    message.icon = QMessageBox::Warning;
    message.text = ReaderLimits::scoreTooLarge();
    message.informativeText = reason;
    MessageReporter::current()->ask(nullptr, message);
}

// What a failed reading built is never laid out or shown: the window
// discards the document, and half a score must not cost a layout first.
void NPaper::discardReadContent()
{
    const QList<NSyllable *> texts = freeTexts;
    for (NSyllable *text : texts) {
        if (isTitleItem(text))
            continue;
        // Texts on bars and chords go with them.
        if (text->parentItem() == this)
            delete text;
    }
    // Spanners point into the chords: they go first, or a later layout of
    // this document would read freed chords.
    deleteSpanners();
    deleteLines();
    staffGroups.clear();
    tunings.clear();
    accidentals.clear();
}

QString NPaper::toXml(QGraphicsScene *scene)
{
    return NScoreXmlWriter(this).toXml(scene);
}

QString NPaper::accidentalsAndTuningsXml()
{
    return NScoreXmlWriter(this).accidentalsAndTuningsXml();
}

void NPaper::writeTuning(const TuningRecord &tuning, QXmlStreamWriter &writer, bool withId)
{
    NScoreXmlWriter(this).writeTuning(tuning, writer, withId);
}

void NPaper::writeTuningWithId(const TuningRecord &tuning, QXmlStreamWriter &writer)
{
    writeTuning(tuning, writer, true);
}

QVector<TuningRecord> NPaper::readTuningDocument(const QString &text, bool *ok, QString *errorText)
{
    return NScoreXmlReader(this).readTuningDocument(text, ok, errorText);
}

QVector<AccidentalSymbol> NPaper::importAccidentalSymbols(const QString &text, bool *ok, QString *errorText)
{
    return NScoreXmlReader(this).importAccidentalSymbols(text, ok, errorText);
}

QPixmap NPaper::renderPreview(int page, QGraphicsScene *scene)
{
    const float w = pageWidth;
    const float h = pageHeight;
    float targetWidth = w;
    float targetHeight = h;
    if (w > 512) {
        targetWidth = 512;
        targetHeight = 512 / w * h;
        if (targetHeight > 512) {
            targetWidth *= 512 / targetHeight;
            targetHeight = 512;
        }
    }
    const QSize size{int(targetWidth), int(targetHeight)};
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    if (size.isEmpty() || !scene)
        return picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool wasPrinting = printing;
    if (!wasPrinting)
        applyPrintingMode(true);
    scene->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), QRectF(0, page * h, w, h),
                  Qt::KeepAspectRatio);
    if (!wasPrinting)
        applyPrintingMode(false);
    return picture;
}

QString readLibraryFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return ScoreContainer::unpack(file.readAll());
}

} // namespace NObjects
