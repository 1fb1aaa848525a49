/*
 * Builds scores to edit and runs editing steps on them. The steps come from a script or from fuzz
 * bytes, and one table of words drives parse(), fromBytes() and describe(), so the three agree on
 * what a step takes. A score is generated, written as XML and read back by open() into a scene, so
 * that tests work on a paper that was read. apply() hands a step to ScoreEdits and then lets the
 * event loop settle before the caller looks at the result.
 */
#include "common/spanneredits.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QHash>
#include <QScopedPointer>
#include <QStringList>

#include "common/beamedtuplets.h"
#include "common/pageshapes.h"
#include "common/scoreedits.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nslur.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

using namespace NObjects;

namespace SpannerEdits {

namespace {

// Four quarters to a bar make the 192 chords of classicScore(), whose spanners reach up to index
// 191; fewer bars would put those indices out of range.
constexpr int scoreBars = 48;
// A fuzz input runs this many steps at most.
constexpr int maxSteps = 40;

// What each word takes: "C" a chord, "N" a number, "n" a number that may
// be left out.
const struct
{
    Op op;
    const char *word;
    const char *takes;
} words[] = {
    {Op::EraseBar, "erase", "N"},
    {Op::EraseBarNotes, "erasenotes", "N"},
    {Op::InsertBar, "insert", "NN"},
    {Op::ToggleBreak, "break", "N"},
    {Op::EraseChord, "chord", "C"},
    {Op::EraseStart, "start", "N"},
    {Op::EraseEnd, "end", "N"},
    {Op::Undo, "undo", "n"},
    {Op::Redo, "redo", "n"},
    {Op::AddChord, "add", "CN"},
    {Op::Slur, "slur", "CN"},
    {Op::Tuplet, "tuplet", "CN"},
    {Op::Hairpin, "hairpin", "CN"},
    {Op::EraseSlur, "unslur", "N"},
    {Op::EraseTuplet, "untuplet", "N"},
    {Op::EraseHairpin, "unhairpin", "N"},
    {Op::Beam, "beam", "CN"},
    {Op::EraseBeam, "unbeam", "C"},
    {Op::Grace, "grace", "C"},
    {Op::FlipSlur, "flip", "N"},
    {Op::DeleteBars, "delete", "NN"},
    {Op::PasteBars, "paste", "NNN"},
    {Op::TimeSignature, "time", "NN"},
    {Op::KeySignature, "key", "NNN"},
    {Op::StaffSize, "staff", "NN"},
    {Op::PageSize, "page", "N"},
    {Op::UndoAll, "undoall", ""},
    {Op::RedoAll, "redoall", ""},
    {Op::EraseNotes, "rest", "C"},
    {Op::DeleteStaffBars, "deletestaff", "NNN"},
};
// fromBytes() takes a byte modulo this number, so adding, removing or moving a row changes which
// steps a stored fuzz input stands for.
constexpr int kinds = int(sizeof words / sizeof *words);

// The k-th number of a step, counted without its chord. A step has room for three, so a row of the
// table may hold at most three N or n.
int *number(Step &step, int k)
{
    return k == 0 ? &step.a : k == 1 ? &step.b : &step.c;
}

// The one-staff score of the first rows: the spanners from one chord to
// another of the staff, counted from 0 over its 192 quarters.
QString classicScore()
{
    ScoreGenerator::Options options;
    options.bars = scoreBars;
    options.quarters = true;
    options.accidentals = false;
    QScopedPointer<NPaper> paper(ScoreGenerator::generate(options));
    const QList<NBarSlot *> chords = ScorePlaces::voiceOf(paper.data(), 0, 0);
    auto span = [&chords](NSpanner *spanner, int from, int to) {
        spanner->setSlots(chords.at(from), chords.at(to));
        // The writer finds a spanner on the chords it attached to.
        spanner->requestRebuild(UpdateImmediate);
    };
    auto dynamic = [&paper](DynamicType type) {
        auto *made = new NDynamic(paper.data(), paper.data());
        made->setDynamicType(type);
        return made;
    };
    // From the first bar to the 47th, as chord 185 is the second quarter of bar index 46: a slur
    // over almost the whole score.
    span(new NSlur(paper.data(), paper.data()), 2, 185);
    span(new NSlur(paper.data(), paper.data()), 100, 191);
    span(new NSlur(paper.data(), paper.data()), 0, 5);
    span(new NTuplet(paper.data(), paper.data()), 20, 70);
    span(new NTuplet(paper.data(), paper.data()), 120, 183);
    span(dynamic(CrescendoHairpin), 8, 60);
    // Starts and ends on one chord, the same one where the next hairpin begins.
    span(dynamic(mF), 140, 140);
    span(dynamic(DecrescendoHairpin), 140, 191);
    return paper->toXml(nullptr);
}

// A tuning whose key signature has two sharps, for the key signature edits.
void addSharpKey(NPaper *paper)
{
    // Starts as a copy of the first tuning, so the score must have one. The new id keeps the copy
    // apart from it.
    TuningRecord sharps = paper->tunings.first();
    sharps.id = QUuid::createUuid();
    sharps.name = QStringLiteral("Two sharps");
    const QUuid sharp(SharedConstants::accidentalSemitoneSharp);
    sharps.keySignature = {LevelAccidental(8, sharp), LevelAccidental(5, sharp)};
    paper->tunings.append(sharps);
}

} // namespace

QString writtenScore(const ScoreGenerator::Options &options, const QString &setup, Text text)
{
    if (text == Text::Saved) {
        // Declared before the paper so that the paper is deleted first and leaves the scene; the
        // other way round the scene would delete it and the pointer would do so again.
        QGraphicsScene scene;
        // Calls itself once for the generated text, then reads and writes that, so the result has
        // been through a reader as well as the writer.
        QScopedPointer<NPaper> paper(open(writtenScore(options, setup, Text::Generated), &scene));
        return paper->toXml(nullptr);
    }
    QScopedPointer<NPaper> paper(ScoreGenerator::generate(options));
    // Added before the setup runs, so that its steps already find this tuning in the score.
    addSharpKey(paper.data());
    // Pushed directly rather than through apply(), so the event loop does not run between the
    // setup steps.
    for (const Step &step : parse(setup))
        ScoreEdits::push(paper.data(), step);
    // The writer finds a spanner on the chords it attached to.
    for (QObject *object : paper->spanners)
        if (auto *spanner = qobject_cast<NSpanner *>(object))
            spanner->requestRebuild(UpdateImmediate);
    return paper->toXml(nullptr);
}

// The scene takes the paper over and deletes it with its other items, unless the caller deletes it
// earlier. The paper is settled on return, so events queued by reading it do not mix with the
// first edit.
NPaper *open(const QString &text, QGraphicsScene *scene)
{
    auto *paper =
        new NPaper(nullptr, 96, false, false, false, false, false, false, false, text, NPaper::InputScoreXml,
                   0, QString(), QString(), QStringLiteral("spanners"), QStringLiteral("kuvo"));
    scene->addItem(paper);
    settle();
    return paper;
}

const struct
{
    const char *name;
    // A function rather than a text, so a fixture is built only when it is asked for.
    QString (*text)();
} fixtureTable[] = {
    {"beamed tuplets", BeamedTuplets::text},
    {"heading words", PageShapes::headingWords},
    {"long piece", PageShapes::longPiece},
    {"time changes", PageShapes::timeChanges},
};

QStringList fixtures()
{
    QStringList names;
    for (const auto &fixture : fixtureTable)
        names.append(QLatin1String(fixture.name));
    return names;
}

QString fixtureText(const QString &name)
{
    // Kept for the life of the process: each fixture is built, opened and written once, and later
    // calls get the same text.
    static QHash<QString, QString> saved;
    auto found = saved.find(name);
    if (found != saved.end())
        return *found;
    for (const auto &fixture : fixtureTable) {
        if (name != QLatin1String(fixture.name))
            continue;
        QGraphicsScene scene;
        QScopedPointer<NPaper> paper(open(fixture.text(), &scene));
        return *saved.insert(name, paper->toXml(nullptr));
    }
    // An unknown name gives a null string.
    return QString();
}

Score::Score()
{
    // Generated once for all scores of this kind; each still reads a paper of its own from it.
    static const QString text = classicScore();
    paper = open(text, &scene);
}

Score::Score(const ScoreGenerator::Options &options, const QString &setup, Text text)
{
    paper = open(writtenScore(options, setup, text), &scene);
}

// Nothing to delete by hand, since open() gave the paper to the scene.
Score::~Score() = default;

// Takes each option from the seed by a different remainder, so that neighbouring seeds mix them
// differently. Seed 7 gives 2 staves without a brace, 16 + 49 % 9 = 20 bars, a second voice on
// every staff, beams and 3 long spanners. Short values need an even seed and eighths an odd one,
// so the two never meet.
ScoreGenerator::Options userShape(unsigned seed)
{
    ScoreGenerator::Options options;
    options.seed = seed;
    options.staves = 1 + int(seed % 3);
    options.piano = options.staves >= 2 && seed % 4 != 3;
    options.bars = 16 + int(seed * 7 % 9);
    options.secondVoice = seed % 5 != 4;
    options.secondVoiceOnEveryStaff = seed % 3 == 1;
    options.shortValues = seed % 4 == 2;
    options.eighths = seed % 6 == 5;
    options.lyrics = true;
    options.graceNotes = seed % 2 == 0;
    options.beamed = seed % 5 != 3;
    options.longSpanners = 2 + int(seed % 2);
    return options;
}

// Reads words such as "bars 12 staves 2 piano" in any order over the default options; "user 7"
// goes to userShape() instead, and any words after it are ignored. Unknown words are passed over
// without notice.
ScoreGenerator::Options shape(const QString &words)
{
    const QStringList tokens = words.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (tokens.value(0) == QLatin1String("user"))
        return userShape(tokens.value(1).toUInt());
    ScoreGenerator::Options options;
    for (int k = 0; k < tokens.size(); ++k) {
        const QString &word = tokens.at(k);
        // The token after each word is read as a number whether the word needs one or not. A
        // missing one gives 0, so "bars" at the end asks for 0 bars.
        const int value = tokens.value(k + 1).toInt();
        if (word == QLatin1String("bars"))
            options.bars = value;
        else if (word == QLatin1String("staves"))
            options.staves = value;
        else if (word == QLatin1String("spanners"))
            options.longSpanners = value;
        else if (word == QLatin1String("seed"))
            options.seed = unsigned(value);
        // Joined by "or", so that a later token does not switch off a flag set by an earlier one.
        options.piano = options.piano || word == QLatin1String("piano");
        options.secondVoice = options.secondVoice || word == QLatin1String("second");
        options.secondVoiceOnEveryStaff =
            options.secondVoiceOnEveryStaff || word == QLatin1String("everywhere");
        options.shortValues = options.shortValues || word == QLatin1String("short");
        options.eighths = options.eighths || word == QLatin1String("eighths");
        options.quarters = options.quarters || word == QLatin1String("quarters");
        options.lyrics = options.lyrics || word == QLatin1String("lyrics");
        options.graceNotes = options.graceNotes || word == QLatin1String("grace");
        options.beamed = options.beamed || word == QLatin1String("beamed");
    }
    return options;
}

// Runs the event loop until three passes in a row leave nothing pending. Handling an event can
// post another, so a pass that leaves some starts the count again. It needs a running application
// object, whose dispatcher it asks.
void settle()
{
    for (int idle = 0; idle < 3;) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        idle = QAbstractEventDispatcher::instance()->hasPendingEvents() ? 0 : idle + 1;
    }
}

// "slur 12 3; undo" gives two steps: a slur with chord index 12 and a = 3, and an undo with a = 0.
// A part whose first word is not in the table adds no step, so a misspelt word is dropped
// silently.
QVector<Step> parse(const QString &script)
{
    QVector<Step> steps;
    for (const QString &part : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList tokens = part.simplified().split(QLatin1Char(' '));
        for (const auto &word : words) {
            if (tokens.first() != QLatin1String(word.word))
                continue;
            Step step;
            step.op = word.op;
            int numbers = 0;
            for (int k = 0; word.takes[k]; ++k) {
                // value() gives an empty string for a token left out, which becomes 0; this is how
                // an optional number may be missing. Tokens beyond those the word takes are not
                // read.
                const QString token = tokens.value(1 + k);
                if (word.takes[k] == 'C')
                    step.chord = ScorePlaces::parse(token);
                else
                    *number(step, numbers++) = token.toInt();
            }
            steps.append(step);
        }
    }
    return steps;
}

// Makes one step of every two bytes, so any input is a valid script; a single byte left at the end
// is ignored. The same bytes give the same steps, whatever the score.
QVector<Step> fromBytes(const uint8_t *data, size_t size)
{
    QVector<Step> steps;
    for (size_t i = 0; i + 1 < size && steps.size() < maxSteps; i += 2) {
        const auto &word = words[data[i] % kinds];
        Step step;
        step.op = word.op;
        // The second byte goes to the chord where there is one, else to the
        // first number; then the rest of the first byte, then a mix of both.
        // A count of steps to undo or redo takes the rest of the first byte.
        const int byNumber[] = {data[i + 1], data[i] / kinds, (data[i + 1] * 31 + data[i] * 17) % 256};
        // Bytes 40 and 7 with 30 words: 40 % 30 = 10 is "slur", and byNumber is 7, 40 / 30 = 1 and
        // (217 + 680) % 256 = 129. The chord is 7 * 2 + 1 = 15 and the number 1, so the step reads
        // "slur 15 1". Without a chord, bytes 51 and 4 give "paste 4 1 223".
        int source = 0;
        int numbers = 0;
        for (int k = 0; word.takes[k]; ++k) {
            if (word.takes[k] == 'C') {
                // Twice the byte, so that the chords of lower staves are
                // reached too.
                step.chord.index = data[i + 1] * 2 + byNumber[2] % 2;
                // The chord has used the second byte, so the numbers after it start with the rest
                // of the first.
                source = 1;
            } else {
                *number(step, numbers++) = byNumber[word.takes[k] == 'n' ? 1 : qMin(source++, 2)];
            }
        }
        steps.append(step);
    }
    return steps;
}

// Writes a step in the form parse() reads, with a number left out in the script written as 0. An
// op that is not in the table gives a null string.
QString describe(const Step &step)
{
    for (const auto &word : words) {
        if (word.op != step.op)
            continue;
        QString text = QLatin1String(word.word);
        int numbers = 0;
        for (int k = 0; word.takes[k]; ++k) {
            // number() hands out a pointer for writing, so it gets a copy and the step stays
            // const.
            Step copy = step;
            text += QLatin1Char(' ') + (word.takes[k] == 'C' ? ScorePlaces::text(step.chord)
                                                             : QString::number(*number(copy, numbers++)));
        }
        return text;
    }
    return QString();
}

QString describe(const QVector<Step> &steps)
{
    QStringList texts;
    for (const Step &step : steps)
        texts.append(describe(step));
    // parse() splits at the semicolon and trims the spaces, so steps made from bytes can be
    // printed and run again as a script.
    return texts.join(QStringLiteral("; "));
}

// Settles even when the step did nothing, so the caller finds the event loop idle either way; the
// result is what push() reported.
bool apply(NPaper *paper, const Step &step)
{
    const bool acted = ScoreEdits::push(paper, step);
    settle();
    return acted;
}

} // namespace SpannerEdits
