#include "tuning/scalascale.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>
#include <cmath>

#include "fileformat/readerlimits.h"
#include "score/pitch.h"
#include "tuning/tuningarithmetic.h"

namespace {

// What a score file keeps: a scale beyond it would not read back.
constexpr int highestLevel = ReaderLimits::maxTuningLevel;
constexpr float widestPeriod = ReaderLimits::maxOctaveRatio;
constexpr float lowestFrequency = ReaderLimits::minLevelFrequency;
constexpr float highestFrequency = ReaderLimits::maxLevelFrequency;

// One pitch line of the scale: its word and the frequency it gives.
struct ScaleLine
{
    QString text;
    bool inCents = false;
    float frequency = 0;
};

// One pitch word as a frequency over the first level; false for a word
// that is no number, a zero denominator, or a frequency no score keeps.
bool readPitch(const QString &word, ScaleLine *pitch)
{
    bool ok = false;
    if (word.contains(QLatin1Char('.'))) {
        const float cents = word.toFloat(&ok);
        if (!ok)
            return false;
        pitch->inCents = true;
        pitch->frequency = TuningArithmetic::transposedFrequency(ScalaScale::firstFrequency, cents);
    } else {
        const QStringList parts = word.split(QLatin1Char('/'));
        const float numerator = parts.first().toFloat(&ok);
        if (!ok)
            return false;
        float denominator = 1.0f;
        if (parts.size() > 1) {
            denominator = parts.last().toFloat(&ok);
            if (!ok || denominator == 0.0f)
                return false;
        }
        pitch->frequency = numerator / denominator * ScalaScale::firstFrequency;
    }
    pitch->text = word;
    return pitch->frequency >= lowestFrequency && pitch->frequency <= highestFrequency;
}

bool isOctave(const ScaleLine &pitch)
{
    const double cents = Pitch::centsOfRatio(double(pitch.frequency) / double(ScalaScale::firstFrequency));
    return std::fabs(cents - Pitch::centsPerOctave) < 0.001;
}

} // namespace

TuningRecord ScalaScale::read(const QByteArray &bytes, const QString &fileName, bool *lineErrors)
{
    TuningRecord tuning(QFileInfo(fileName).baseName());
    tuning.levels.clear();
    tuning.levels.insert(-2, firstFrequency);
    *lineErrors = false;

    // Latin-1, line ends of any system.
    QString text = QString::fromLatin1(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The piece after the last line break is a line only when it holds something.
    if (lines.last().isEmpty())
        lines.removeLast();

    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QVector<ScaleLine> pitches;
    int counted = 0;
    for (const QString &line : qAsConst(lines)) {
        if (line.startsWith(QLatin1Char('!')))
            continue;
        const int index = counted++;
        if (index == 0) {
            // Trailing blanks would not survive the score file's attribute.
            int end = line.size();
            while (end > 0 && line.at(end - 1).isSpace())
                --end;
            tuning.description = line.left(end);
            continue;
        }
        if (index == 1)
            continue; // the count, which the lines themselves give
        const QStringList words = line.split(blanks, Qt::SkipEmptyParts);
        ScaleLine pitch;
        if (words.isEmpty() || !readPitch(words.first(), &pitch)) {
            *lineErrors = true;
            continue;
        }
        pitches.append(pitch);
    }

    // The last pitch is the period; the octave stays a level of its own,
    // as ever, any other period becomes the ratio levels repeat at.
    if (!pitches.isEmpty() && !isOctave(pitches.last())) {
        const float period = pitches.last().frequency / firstFrequency;
        if (period > 1.0f && period <= widestPeriod) {
            tuning.octave = period;
            pitches.removeLast();
        }
    }
    for (const ScaleLine &pitch : qAsConst(pitches)) {
        const int level = tuning.levels.lastKey() + 1;
        if (level > highestLevel) {
            *lineErrors = true;
            break;
        }
        tuning.levels.insert(level, pitch.frequency);
        if (pitch.inCents)
            tuning.centsTexts.insert(level, pitch.text);
        else
            tuning.fractionTexts.insert(level, pitch.text);
    }
    return tuning;
}
