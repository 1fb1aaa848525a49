#include "samplescores.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QRegularExpression>
#include <QStringList>

#include "fileformat/scorecontainer.h"
#include "score/npaper.h"

using NObjects::NPaper;

namespace SampleScores {

namespace {

// A melody as the older edition's text score would hold it, written
// compactly: notes are a solfège syllable with its octave ("sol4"), or "r"
// for a rest, then ":" and the note value (4 a quarter), "." for a dot,
// "~" for a tie to the next note and "=" before a lyric syllable. "|"
// only helps the reader: bars fill up from the time signature.
struct Melody
{
    const char *fileName;
    const char *title;
    const char *composer;
    int beats;
    int beatValue;
    int tempo; // quarter notes a minute
    int generation;
    int version;
    const char *notes;
};

const Melody melodies[] = {
    {"Au clair de la lune", "Au clair de la lune", "Traditional", 4, 4, 96, 3, 4,
     "do4:4 do4:4 do4:4 re4:4 | mi4:2 re4:2 | do4:4 mi4:4 re4:4 re4:4 | do4:1 |"
     "do4:4 do4:4 do4:4 re4:4 | mi4:2 re4:2 | do4:4 mi4:4 re4:4 re4:4 | do4:1"},
    {"Frere Jacques", "Frère Jacques", "Traditional", 4, 4, 100, 4, 4,
     "do4:4=Frè re4:4=re mi4:4=Jac do4:4=ques | do4:4=Frè re4:4=re mi4:4=Jac do4:4=ques |"
     "mi4:4=Dor fa4:4=mez sol4:2=vous | mi4:4=Dor fa4:4=mez sol4:2=vous |"
     "sol4:8=Son la4:8=nez sol4:8=les fa4:8=ma mi4:4=ti do4:4=nes |"
     "sol4:8=Son la4:8=nez sol4:8=les fa4:8=ma mi4:4=ti do4:4=nes |"
     "do4:4=Ding sol3:4=dang do4:2=dong | do4:4=Ding sol3:4=dang do4:2=dong"},
    {"Hanschen klein", "Hänschen klein", "Traditional", 4, 4, 112, 4, 3,
     "sol4:4 mi4:4 mi4:2 | fa4:4 re4:4 re4:2 | do4:4 re4:4 mi4:4 fa4:4 | sol4:4 sol4:4 sol4:2 |"
     "sol4:4 mi4:4 mi4:2 | fa4:4 re4:4 re4:2 | do4:4 mi4:4 sol4:4 sol4:4 | do4:1"},
    {"Jingle Bells", "Jingle Bells", "James Lord Pierpont", 4, 4, 120, 4, 4,
     "mi4:4 mi4:4 mi4:2 | mi4:4 mi4:4 mi4:2 | mi4:4 sol4:4 do4:4. re4:8 | mi4:1 |"
     "fa4:4 fa4:4 fa4:4. fa4:8 | fa4:4 mi4:4 mi4:4 mi4:8 mi4:8 | mi4:4 re4:4 re4:4 mi4:4 | re4:2 sol4:2"},
    {"Mary Had a Little Lamb", "Mary Had a Little Lamb", "Traditional", 4, 4, 108, 4, 4,
     "mi4:4 re4:4 do4:4 re4:4 | mi4:4 mi4:4 mi4:2 | re4:4 re4:4 re4:2 | mi4:4 sol4:4 sol4:2 |"
     "mi4:4 re4:4 do4:4 re4:4 | mi4:4 mi4:4 mi4:4 mi4:4 | re4:4 re4:4 mi4:4 re4:4 | do4:1"},
    {"Ode to Joy", "Ode to Joy", "Ludwig van Beethoven", 4, 4, 108, 4, 4,
     "mi4:4 mi4:4 fa4:4 sol4:4 | sol4:4 fa4:4 mi4:4 re4:4 | do4:4 do4:4 re4:4 mi4:4 | mi4:4. re4:8 re4:2 |"
     "mi4:4 mi4:4 fa4:4 sol4:4 | sol4:4 fa4:4 mi4:4 re4:4 | do4:4 do4:4 re4:4 mi4:4 | re4:4. do4:8 do4:2"},
    {"Twinkle Twinkle Little Star", "Twinkle, Twinkle, Little Star", "Traditional", 4, 4, 100, 4, 4,
     "do4:4 do4:4 sol4:4 sol4:4 | la4:4 la4:4 sol4:2 | fa4:4 fa4:4 mi4:4 mi4:4 | re4:4 re4:4 do4:2 |"
     "sol4:4 sol4:4 fa4:4 fa4:4 | mi4:4 mi4:4 re4:2 | sol4:4 sol4:4 fa4:4 fa4:4 | mi4:4 mi4:4 re4:2 |"
     "do4:4 do4:4 sol4:4 sol4:4 | la4:4 la4:4 sol4:2 | fa4:4 fa4:4 mi4:4 mi4:4 | re4:4 re4:4 do4:2"},
};

// One record: the code and nine fields, tab-separated.
QString record(const QStringList &fields)
{
    QStringList all = fields;
    while (all.size() < 10)
        all << QString();
    return all.join(QLatin1Char('\t'));
}

QString oneField(int code, int field, const QString &text)
{
    QStringList fields{QString::number(code)};
    while (fields.size() < field - 1)
        fields << QString();
    fields << text;
    return record(fields);
}

QString kuvoAlfaText(const Melody &melody)
{
    QStringList lines{record({QStringLiteral("0")})};
    lines << oneField(60, 8, QString::fromUtf8(melody.title));
    lines << oneField(58, 8, QString::fromUtf8(melody.composer));
    lines << record(
        {QStringLiteral("51"), QString(), QString::number(melody.beats), QString::number(melody.beatValue)});
    lines << record({QStringLiteral("52"), QString(), QStringLiteral("1"), QStringLiteral("4"),
                     QString::number(melody.tempo)});
    const QStringList tokens = QString::fromUtf8(melody.notes)
                                   .split(QRegularExpression(QStringLiteral("[\\s|]+")), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        const QStringList noteAndLyric = token.split(QLatin1Char('='));
        QString note = noteAndLyric.first();
        const bool tied = note.endsWith(QLatin1Char('~'));
        if (tied)
            note.chop(1);
        const bool dotted = note.endsWith(QLatin1Char('.'));
        if (dotted)
            note.chop(1);
        const QString pitch = note.section(QLatin1Char(':'), 0, 0);
        const int value = note.section(QLatin1Char(':'), 1).toInt();
        lines << record({QStringLiteral("1"), pitch == QLatin1String("r") ? QString() : pitch,
                         QString::number(dotted ? 3 : 1), QString::number(dotted ? value * 2 : value),
                         tied ? QStringLiteral("100") : QString(), QString(), QString(),
                         noteAndLyric.value(1)});
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The document written after it was laid out, as a save writes it.
QString laidOutXml(const QString &text, NPaper::InputKind kind, bool *ok)
{
    QGraphicsScene scene;
    auto *paper = new NPaper(nullptr, 96, false, false, false, false, false, false, false, text, kind, 0,
                             QString(), QString(), QStringLiteral("sample"), QStringLiteral("kuvo"));
    scene.addItem(paper);
    QCoreApplication::processEvents();
    *ok = !paper->loadFailed;
    return *ok ? paper->toXml(nullptr) : QString();
}

} // namespace

QVector<Sample> build()
{
    QVector<Sample> samples;
    for (const Melody &melody : melodies) {
        Sample sample{QString::fromUtf8(melody.fileName) + QStringLiteral(".kuvo"), QByteArray()};
        bool ok = false;
        const QString imported = laidOutXml(kuvoAlfaText(melody), NPaper::InputKuvoAlfa, &ok);
        // Read back once more, so that opening and saving the file again
        // gives the same bytes.
        QString text = ok ? laidOutXml(imported, NPaper::InputScoreXml, &ok) : QString();
        if (ok && (melody.generation != 4 || melody.version != 4))
            text.replace(QStringLiteral("generation=\"4\" version=\"4\""),
                         QStringLiteral("generation=\"%1\" version=\"%2\"")
                             .arg(melody.generation)
                             .arg(melody.version));
        if (ok)
            sample.bytes = ScoreContainer::pack(text);
        samples << sample;
    }
    return samples;
}

} // namespace SampleScores
