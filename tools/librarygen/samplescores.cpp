#include "samplescores.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include "fileformat/scorecontainer.h"
#include "score/npaper.h"
#include "score/scorereaders.h"
#include "tuningtables.h"

using NObjects::NPaper;

namespace SampleScores {

namespace {

// A melody as the older edition's text score would hold it, written
// compactly: notes are a solfège syllable with its octave ("sol4"), or "r"
// for a rest, then ":" and the note value (4 a quarter), "." for a dot,
// "~" for a tie to the next note and "=" before a lyric syllable. "|"
// only helps the reader: bars fill up from the time signature. A makam
// melody names its letters only: each note takes the accidental that the
// makam's key signature gives its letter.
struct Melody
{
    const char *fileName;
    const char *title;
    const char *composer;
    const char *makam; // null: no makam, the plain C major tuning
    const char *usul;  // the usul's name as the usul library gives it, or null
    int beats;
    int beatValue;
    const char *beatGroups; // digits in eighths ("2223"), or null
    int tempoValue;         // the note value the tempo counts (4 a quarter)
    int tempo;
    int generation;
    int version;
    const char *notes;
};

// The makam melodies are seyirs: the walk of each makam through its scale,
// from its tonic (karar) up past its dominant (güçlü) and back down to the
// karar, in one of the usuls of the library.
const Melody melodies[] = {
    {"Au clair de la lune", "Au clair de la lune", "Traditional", nullptr, nullptr, 4, 4, nullptr, 4, 96, 3,
     4,
     "do4:4 do4:4 do4:4 re4:4 | mi4:2 re4:2 | do4:4 mi4:4 re4:4 re4:4 | do4:1 |"
     "do4:4 do4:4 do4:4 re4:4 | mi4:2 re4:2 | do4:4 mi4:4 re4:4 re4:4 | do4:1"},
    {"Frere Jacques", "Frère Jacques", "Traditional", nullptr, nullptr, 4, 4, nullptr, 4, 100, 4, 4,
     "do4:4=Frè re4:4=re mi4:4=Jac do4:4=ques | do4:4=Frè re4:4=re mi4:4=Jac do4:4=ques |"
     "mi4:4=Dor fa4:4=mez sol4:2=vous | mi4:4=Dor fa4:4=mez sol4:2=vous |"
     "sol4:8=Son la4:8=nez sol4:8=les fa4:8=ma mi4:4=ti do4:4=nes |"
     "sol4:8=Son la4:8=nez sol4:8=les fa4:8=ma mi4:4=ti do4:4=nes |"
     "do4:4=Ding sol3:4=dang do4:2=dong | do4:4=Ding sol3:4=dang do4:2=dong"},
    {"Hanschen klein", "Hänschen klein", "Traditional", nullptr, nullptr, 4, 4, nullptr, 4, 112, 4, 3,
     "sol4:4 mi4:4 mi4:2 | fa4:4 re4:4 re4:2 | do4:4 re4:4 mi4:4 fa4:4 | sol4:4 sol4:4 sol4:2 |"
     "sol4:4 mi4:4 mi4:2 | fa4:4 re4:4 re4:2 | do4:4 mi4:4 sol4:4 sol4:4 | do4:1"},
    // Hicaz on dügâh (A4): the augmented second of the hicaz tetrachord
    // (B bakiyye flat to C bakiyye sharp), rast on neva above it.
    {"Hicaz Seyri", "Hicaz Seyri", "", "Hicaz", "Aksak", 9, 8, "2223", 8, 160, 4, 4,
     "la4:4 si4:4 do5:4 re5:4. | mi5:4 re5:4 do5:4 re5:4. | mi5:4 fa5:4 sol5:4 la5:4. |"
     "sol5:4 fa5:4 mi5:4 re5:4. | do5:8 re5:8 do5:8 si4:8 do5:4 si4:4. | la4:2.~ la4:4."},
    // Hüzzam on segâh (B koma flat): hicaz on neva (D, E bakiyye flat,
    // F bakiyye sharp) above the segâh trichord.
    {"Hüzzam Seyri", "Hüzzam Seyri", "", "Hüzzam", "Devr-i Hindî", 7, 8, "322", 8, 150, 4, 4,
     "si4:4. do5:4 re5:4 | mi5:4. re5:8 mi5:8 fa5:4 | sol5:4. fa5:4 mi5:4 | re5:4. mi5:8 re5:8 do5:4 |"
     "re5:4. do5:4 si4:4 | do5:4. si4:8 la4:8 si4:4 | si4:2.~ si4:8"},
    // Rast on rast (G4): the rast pentachord up to neva (D5), eviç (F
    // bakiyye sharp) on the way to gerdaniye (G5), and back.
    {"Rast Seyri", "Rast Seyri", "", "Rast", "Düyek", 8, 8, "2222", 8, 144, 4, 4,
     "sol4:4 la4:4 si4:4 do5:4 | re5:2 do5:8 si4:8 la4:8 si4:8 | do5:4 re5:4 mi5:4 fa5:4 |"
     "sol5:2 fa5:8 mi5:8 re5:4 | mi5:8 re5:8 do5:8 si4:8 do5:4 re5:4 | do5:8 si4:8 la4:8 sol4:8 la4:4 si4:4 |"
     "do5:4 si4:8 la4:8 si4:4 la4:4 | sol4:1"},
    // Uşşak on dügâh (A4) with segâh (B koma flat), resting on neva (D5)
    // and touching rast (G4) below the karar.
    {"Uşşak Seyri", "Uşşak Seyri", "", "Uşşak", "Sofyan", 4, 4, nullptr, 4, 72, 4, 4,
     "la4:4 si4:4 do5:4 re5:4 | do5:8 re5:8 mi5:4 re5:2 | do5:4 si4:8 do5:8 re5:4 do5:4 |"
     "si4:4 la4:4 sol4:4 la4:4 | si4:4 do5:4 re5:8 do5:8 si4:8 do5:8 |"
     "re5:4 do5:8 si4:8 la4:8 sol4:8 la4:8 si4:8 | do5:8 si4:8 la4:8 si4:8 do5:4 si4:4 | la4:1"},
};

// The makam's key signature as the tuning table writes it; none without a
// makam.
QString keySignature(const char *makam)
{
    if (!makam)
        return QString();
    for (const TuningTables::Makam &entry : TuningTables::makams())
        if (qstrcmp(entry.name, makam) == 0)
            return QString::fromLatin1(entry.keySignature);
    return QString();
}

// The import looks the makam up among the tunings of the makam library, the
// one this build is writing: it reads that library from here, not from the
// resources, which do not hold it yet.
QVector<TuningRecord> makamLibrary;
ScoreReaders::TuningLibraryReader resourceReader = nullptr;

QVector<TuningRecord> readLibrary(NPaper &paper, const QString &path)
{
    if (path == QLatin1String(":/Library/tuning/makamlar.kuvo"))
        return makamLibrary;
    return resourceReader ? resourceReader(paper, path) : QVector<TuningRecord>();
}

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

// The accidental code that the makam's key signature gives each letter
// ("b4b1/f4#4": B koma flat, F bakiyye sharp), by the letter's syllable.
QHash<QString, QString> keySignatureCodes(const char *makam)
{
    static const QHash<QChar, QString> syllables = {
        {QLatin1Char('c'), QStringLiteral("do")},  {QLatin1Char('d'), QStringLiteral("re")},
        {QLatin1Char('e'), QStringLiteral("mi")},  {QLatin1Char('f'), QStringLiteral("fa")},
        {QLatin1Char('g'), QStringLiteral("sol")}, {QLatin1Char('a'), QStringLiteral("la")},
        {QLatin1Char('b'), QStringLiteral("si")}};
    QHash<QString, QString> codes;
    for (const QString &token : keySignature(makam).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        codes.insert(syllables.value(token.at(0)), token.mid(2));
    return codes;
}

QString kuvoAlfaText(const Melody &melody)
{
    QStringList lines{record({QStringLiteral("0")})};
    lines << oneField(60, 8, QString::fromUtf8(melody.title));
    lines << oneField(58, 8, QString::fromUtf8(melody.composer));
    if (melody.makam)
        lines << record({QStringLiteral("50"), QString(), QString(), QString(), QString(), QString(),
                         QString(), QString::fromUtf8(melody.makam), keySignature(melody.makam)});
    lines << record({QStringLiteral("51"), QString(), QString::number(melody.beats),
                     QString::number(melody.beatValue), QString(), QString(), QString(),
                     melody.usul ? QString::fromUtf8(melody.usul) : QString()});
    if (melody.beatGroups)
        lines << oneField(14, 8, QString::fromLatin1(melody.beatGroups));
    lines << record({QStringLiteral("52"), QString(), QStringLiteral("1"), QString::number(melody.tempoValue),
                     QString::number(melody.tempo)});
    const QHash<QString, QString> inKey = keySignatureCodes(melody.makam);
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
        QString pitch = note.section(QLatin1Char(':'), 0, 0);
        const int value = note.section(QLatin1Char(':'), 1).toInt();
        if (pitch == QLatin1String("r"))
            pitch.clear();
        else
            pitch += inKey.value(pitch.left(pitch.size() - 1));
        lines << record({QStringLiteral("1"), pitch, QString::number(dotted ? 3 : 1),
                         QString::number(dotted ? value * 2 : value),
                         tied ? QStringLiteral("100") : QString(), QString(), QString(),
                         noteAndLyric.value(1)});
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The document written after it was laid out, as a save writes it. The
// older edition's text scores hold no beams: an import is beamed by the
// beat groups of its bars, as notes entered by hand are.
QString laidOutXml(const QString &text, NPaper::InputKind kind, bool *ok)
{
    QGraphicsScene scene;
    auto *paper = new NPaper(nullptr, 96, false, false, false, false, false, false, false, text, kind, 0,
                             QString(), QString(), QStringLiteral("sample"), QStringLiteral("kuvo"));
    scene.addItem(paper);
    QCoreApplication::processEvents();
    *ok = !paper->loadFailed;
    if (*ok && kind == NPaper::InputKuvoAlfa) {
        paper->autobeamAllSlots();
        paper->undoStack.clear();
        paper->reflowAll(true);
        QCoreApplication::processEvents();
    }
    return *ok ? paper->toXml(nullptr) : QString();
}

} // namespace

QVector<Sample> build(const QVector<TuningRecord> &makams)
{
    makamLibrary = makams;
    resourceReader = ScoreReaders::tuningLibraryReader();
    ScoreReaders::setTuningLibraryReader(&readLibrary);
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
    ScoreReaders::setTuningLibraryReader(resourceReader);
    return samples;
}

} // namespace SampleScores
