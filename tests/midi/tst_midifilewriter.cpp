/*
 * Checks MIDI files written from lists of sampler events, at the level of bytes, of messages and
 * of sounding pitch. Small helpers build notes, strokes and tracks by hand, and write() turns them
 * into a file with fixed defaults; the result is compared with hex literals or split by
 * readChunks() into messages with absolute ticks. Larger cases take a whole score through
 * buildPerformance(), whose tracks and tempi go to the writer, and then compare what is read back
 * with the events or the score's own notes. Many tests pick messages by index, so they rest on the
 * order tempo, bend, note-on within a chunk.
 */
#include "common/testmain.h"

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "common/scoregenerator.h"
#include "midi/midifilewriter.h"
#include "playback/samplertrack.h"
#include "playback/timingscore.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/npaper.h"
#include "score/scorefixture.h"

// QTest carries data columns as QVariant, so both types must be registered, at global scope,
// before addColumn() and QFETCH name them. Column types that Qt knows itself, such as QByteArray,
// need no such line.
Q_DECLARE_METATYPE(NSampler::NSNote)
Q_DECLARE_METATYPE(SamplerTrack)

using namespace NObjects;

namespace {

// A single entry at tick 0. At 60 quarters a minute a quarter lasts 1,000,000 microseconds, which
// is the 0F4240 in the expected tempo events.
const QMap<int, float> tempo60{{0, 60.0f}};

// Start and end are in ticks of the file, 1000 to a quarter. The default loudness explains the
// velocity 53 in the hex literals: 0.65 * 127 = 82.55, rounded to 83, which is 0x53.
NSampler::NSNote note(float frequency, quint32 start, quint32 end, float loudness = 0.65f)
{
    NSampler::NSNote event;
    event.frequency = frequency;
    event.start = start;
    event.end = end;
    event.loudness = loudness;
    return event;
}

// For percussion the key comes from the stroke level, so the 1.0 Hz given here must leave no trace
// in the file: the rows built from this helper expect a centred bend and a key chosen by level.
NSampler::NSNote stroke(int level, quint32 start)
{
    NSampler::NSNote event = note(1.0f, start, start + 500);
    event.percussion = true;
    event.stroke = level;
    return event;
}

// Events keep the order given. That order matters, because notes of one staff that start at the
// same tick are written last to first.
SamplerTrack track(const QVector<NSampler::NSNote> &events, int instrument = NSampler::Piano)
{
    SamplerTrack result;
    result.instrument = instrument;
    result.events = events;
    return result;
}

// The mode chooses the layout. With three staves, 0 gives a type 1 file with a chunk per staff, 1
// a type 1 file with sixteen chunks, one per channel, 2 a type 2 file with a chunk per staff, and
// 3 a type 0 file with everything in one chunk. The seed matters once a note finds no free
// channel, and the fixed 200 is the bend range in cents that the decoding tests use too.
QByteArray write(const QVector<SamplerTrack> &tracks, int mode, const QMap<int, float> &tempi = tempo60,
                 quint32 seed = 1)
{
    return writeMidiFile(buildMidiKeyFrequencies(), tracks, tempi, mode, 200.0f, seed);
}

// QByteArray::fromHex() skips characters that are not hex digits, so the literals can be spaced by
// field without changing the bytes.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// 50 cents above key 69, about 452.89 Hz. With 8192 bend steps for 200 cents this is 2048 steps
// above the centre: 8192 + 2048 = 10240, sent as low seven bits 00 and high seven bits 50, hence
// E00050.
const float quarterSharpA = 440.0f * std::pow(2.0f, 50.0f / 1200.0f);

// One message of a track chunk as read back.
struct Message
{
    // Counted from the start of the chunk, not from the message before, so messages of different
    // chunks can be compared directly.
    quint32 tick;
    QByteArray bytes;
};

// Reads back what the writer writes: chunks of complete messages.
QVector<QVector<Message>> readChunks(const QByteArray &file)
{
    QVector<QVector<Message>> chunks;
    // Skips the header chunk: eight bytes of tag and length and six bytes of data. A file without
    // staves ends here and gives an empty list.
    int at = 14;
    while (at + 8 <= file.size()) {
        // The chunk length is big-endian. Each byte goes through quint8 first, since a plain char
        // of 0x80 or more may be negative and would spread its sign over the higher bits.
        const quint32 length = quint32(quint8(file[at + 4])) << 24 | quint32(quint8(file[at + 5])) << 16 |
                               quint32(quint8(file[at + 6])) << 8 | quint32(quint8(file[at + 7]));
        const int end = at + 8 + int(length);
        int p = at + 8;
        quint32 tick = 0;
        QVector<Message> messages;
        while (p < end) {
            // A delta holds seven bits a byte, highest first, with the top bit set on all but the
            // last. 87 68 gives 7 * 128 + 104 = 1000.
            quint32 delta = 0;
            quint8 byte;
            do {
                byte = quint8(file[p++]);
                delta = delta << 7 | (byte & 0x7F);
            } while (byte & 0x80);
            tick += delta;
            const quint8 status = quint8(file[p]);
            // A meta event is FF, a type, a length and its data, so a tempo takes 3 + 3 = 6 bytes
            // and an end of track 3. Everything else is taken as three bytes with its own status,
            // which fits notes and bends. A two-byte message, running status or a meta length of
            // 128 or more would need more code here, or all later messages would be read from the
            // wrong place.
            const int size = status == 0xFF ? 3 + quint8(file[p + 2]) : 3;
            messages.append({tick, file.mid(p, size)});
            p += size;
        }
        chunks.append(messages);
        at = end;
    }
    return chunks;
}

QString tool(const QString &name)
{
    // Passing a directory list makes Qt search there instead of in PATH, so a python3 installed
    // elsewhere is not picked up. The result is empty when the program is not found, which callers
    // test for.
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/bin")});
}

// Runs an outside reader; its standard output, or a failed check.
QString runReader(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait must come first, as exit status and code mean something once the process has ended.
    // A program that fails to start or runs past a minute also takes this branch, and callers
    // recognise it by the FAILED prefix.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QStringLiteral("FAILED: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The caller owns the paper; the tests hold it in a QScopedPointer.
NPaper *makamScore(int staves)
{
    ScoreGenerator::Options options;
    options.bars = 12;
    options.staves = staves;
    options.secondVoice = true;
    NPaper *paper = ScoreGenerator::generate(options);
    // The score's commas and quarter tones: the accidentals no key of equal
    // temperament holds.
    QList<QUuid> microtones;
    // Values are in cents, so the remainder after whole semitones tells the two kinds apart: 100
    // or -100 leaves 0 and is passed over, 50 leaves 50 and is kept. The sign is dropped first so
    // that flats are judged like sharps.
    for (const AccidentalSymbol &symbol : qAsConst(paper->accidentals))
        if (std::fmod(std::abs(symbol.value), 100.0f) > 1.0f)
            microtones.append(symbol.id);
    // One counter runs through all columns, bars and voices, so the accidentals are dealt out in
    // turn and simultaneous notes tend to need different bends. The modulo needs at least one
    // microtone in the list.
    int k = 0;
    for (NLineSlot *column : ScoreFixture::allColumns(paper))
        for (NBar *bar : qAsConst(column->bars))
            for (const QList<NBarSlot *> &voice : qAsConst(bar->voices))
                for (NBarSlot *slot : voice)
                    for (NNote *head : qAsConst(slot->notes))
                        head->setAccidental(microtones.at(k++ % microtones.size()));
    return paper;
}

} // namespace

// QTest runs each private slot as a test and calls it once per row when a slot of the same name
// with _data exists. The class has no fields, so no test depends on another having run.
class TestMidiFileWriter : public QObject
{
    Q_OBJECT
private slots:
    void variableLength_data()
    {
        // The rows sit on both sides of each change in length: 127 fits seven bits, while 128
        // splits into 1 and 0 and becomes 81 00. The last row is larger than the 28 bits four
        // bytes can hold and is expected to stop at the largest value, not to wrap or grow to five
        // bytes.
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("0") << 0u << hex("00");
        QTest::newRow("127") << 127u << hex("7F");
        QTest::newRow("128") << 128u << hex("8100");
        QTest::newRow("16383") << 16383u << hex("FF7F");
        QTest::newRow("16384") << 16384u << hex("818000");
        QTest::newRow("2^21-1") << 2097151u << hex("FFFF7F");
        QTest::newRow("2^21") << 2097152u << hex("81808000");
        QTest::newRow("2^28-1") << 268435455u << hex("FFFFFF7F");
        QTest::newRow("beyond four bytes") << 4000000000u << hex("FFFFFF7F");
    }
    void variableLength()
    {
        QFETCH(quint32, value);
        QFETCH(QByteArray, bytes);
        // Comparing the hex text makes a failure readable, where raw bytes would print as control
        // characters.
        QCOMPARE(encodeVariableLength(value).toHex(), bytes.toHex());
    }

    void keyTable()
    {
        // Equal temperament from key 69 = 440 Hz: nine semitones down is key 60, twelve up is key
        // 81 at twice the frequency. The tolerances allow for float rounding.
        const QMap<int, float> keys = buildMidiKeyFrequencies();
        QCOMPARE(keys.size(), 128);
        QCOMPARE(keys.value(69), 440.0f);
        QVERIFY(std::abs(keys.value(60) - 261.6256f) < 0.001f);
        QVERIFY(std::abs(keys.value(81) - 880.0f) < 0.001f);
    }

    // The files as the format rules give them, byte for byte.
    void fixtures_data()
    {
        QTest::addColumn<QVector<SamplerTrack>>("tracks");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("file");
        // The same raised A alone and together with a plain A. Both fall on key 69 (0x45) but need
        // different bends, and a bend acts on a whole channel, so the second case must use two
        // channels.
        const QVector<SamplerTrack> one{track({note(quarterSharpA, 0, 1000)})};
        const QVector<SamplerTrack> two{track({note(440.0f, 0, 1000), note(quarterSharpA, 0, 1000)})};
        QTest::newRow("one note, +50 cents") << one << 3
                                             << hex("4D546864 00000006 0000 0001 03E8"
                                                    "4D54726B 00000018"
                                                    "00FF5103 0F4240"
                                                    "00E00050 00904553"
                                                    "8768804553"
                                                    "00FF2F00");
        // The raised note is last in the list and so goes out first, on channel 0; the plain one
        // follows on channel 1. The second note-off has delta 00 because both notes end at tick
        // 1000.
        QTest::newRow("two bends, combined") << two << 3
                                             << hex("4D546864 00000006 0000 0001 03E8"
                                                    "4D54726B 00000024"
                                                    "00FF5103 0F4240"
                                                    "00E00050 00904553"
                                                    "00E10040 00914553"
                                                    "8768814553 00804553"
                                                    "00FF2F00");
        // In this layout the notes of the combined case are split by channel. The tempo stands in
        // the first chunk alone, and each chunk counts its deltas from 0, which is why both
        // note-offs carry 87 68.
        QByteArray shared = hex("4D546864 00000006 0001 0010 03E8"
                                "4D54726B 00000018 00FF5103 0F4240 00E00050 00904553 8768804553 00FF2F00"
                                "4D54726B 00000011 00E10040 00914553 8768814553 00FF2F00");
        // Channels without notes still get a chunk holding just the end of track, so the count of
        // 0x0010 in the header holds.
        for (int channel = 2; channel < 16; ++channel)
            shared += hex("4D54726B 00000004 00FF2F00");
        QTest::newRow("two bends, shared") << two << 1 << shared;
        // Without staves a header with a track count of 0 is all that is written; not even the
        // tempo has a chunk to go in.
        QTest::newRow("no staves, single channel")
            << QVector<SamplerTrack>() << 0 << hex("4D546864 00000006 0001 0000 03E8");
        QTest::newRow("no staves, isolated")
            << QVector<SamplerTrack>() << 2 << hex("4D546864 00000006 0002 0000 03E8");
    }
    void fixtures()
    {
        QFETCH(QVector<SamplerTrack>, tracks);
        QFETCH(int, mode);
        QFETCH(QByteArray, file);
        QCOMPARE(write(tracks, mode).toHex(' '), file.toHex(' '));
    }

    void tempoEvents()
    {
        // The second tempo falls inside the note, the third after its end at 2000. At 120 a
        // quarter lasts 500,000 microseconds, or 07A120.
        const QByteArray file =
            write({track({note(440.0f, 0, 2000)})}, 1, {{0, 60.0f}, {1000, 120.0f}, {5000, 90.0f}});
        const QVector<Message> first = readChunks(file).first();
        // The chunk runs tempo, bend, note-on, tempo at 1000, note-off at 2000, end of track: six
        // messages.
        QCOMPARE(first.at(0).bytes.toHex(), hex("FF51030F4240").toHex());
        QCOMPARE(first.at(3).tick, 1000u);
        QCOMPARE(first.at(3).bytes.toHex(), hex("FF510307A120").toHex());
        // The entry after the last note ends is not written.
        QCOMPARE(first.size(), 6);
    }

    void keysBendsAndVelocities_data()
    {
        QTest::addColumn<NSampler::NSNote>("event");
        QTest::addColumn<QByteArray>("noteOn");
        QTest::addColumn<QByteArray>("bend");
        // The mean is taken in hertz, about 453.08, which lies some 50.7 cents above key 69. A
        // choice by cents would therefore give key 70, so this row pins the comparison to distance
        // in frequency, with a tie going down.
        const float halfway = (440.0f + buildMidiKeyFrequencies().value(70)) / 2.0f;
        QTest::newRow("on a key") << note(440.0f, 0, 10) << hex("904553") << hex("E00040");
        // The stroke levels 2 and 0 map to keys 66 (0x42) and 64 (0x40). A level with no key of
        // its own, such as 100, falls back to 0x40.
        QTest::newRow("dum") << stroke(2, 0) << hex("904253") << hex("E00040");
        QTest::newRow("tek") << stroke(0, 0) << hex("904053") << hex("E00040");
        QTest::newRow("stroke off the keys") << stroke(100, 0) << hex("904053") << hex("E00040");
        // The empty bend tells the test to skip that check; this row is about the key alone.
        QTest::newRow("halfway takes the lower key") << note(halfway, 0, 10) << hex("904553") << QByteArray();
        // Loudness is clamped to 0..1 before it becomes a velocity. Unclamped, 1.5 would give
        // about 191, which does not fit the seven bits of a data byte.
        QTest::newRow("loud") << note(440.0f, 0, 10, 1.5f) << hex("90457F") << hex("E00040");
        QTest::newRow("silent") << note(440.0f, 0, 10, -0.5f) << hex("904500") << hex("E00040");
    }
    void keysBendsAndVelocities()
    {
        QFETCH(NSampler::NSNote, event);
        QFETCH(QByteArray, noteOn);
        QFETCH(QByteArray, bend);
        // One event in the combined layout puts the tempo at index 0, the bend at 1 and the
        // note-on at 2.
        const QVector<Message> messages = readChunks(write({track({event})}, 3)).first();
        QCOMPARE(messages.at(2).bytes.toHex(), noteOn.toHex());
        if (!bend.isEmpty())
            QCOMPARE(messages.at(1).bytes.toHex(), bend.toHex());
    }

    void zeroLengthNote()
    {
        // Start and end are the same tick, and the note-off must still come after its own note-on.
        // Releasing all notes of a tick before starting any would put it first and leave the note
        // sounding.
        const QVector<Message> messages = readChunks(write({track({note(440.0f, 500, 500)})}, 3)).first();
        QCOMPARE(messages.size(), 5);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(messages.at(i).tick, 500u);
        QCOMPARE(messages.at(3).bytes.toHex(), hex("804553").toHex());
    }

    void sameStartReversed()
    {
        const QVector<Message> messages =
            readChunks(write({track({note(440.0f, 0, 100), note(880.0f, 0, 100)})}, 3)).first();
        // 880 Hz is key 81 (0x51) and comes first although it is second in the list. Both notes
        // sit on a key and need the same centred bend, so they can share channel 0.
        QCOMPARE(messages.at(2).bytes.toHex(), hex("905153").toHex());
        QCOMPARE(messages.at(4).bytes.toHex(), hex("904553").toHex());
    }

    // A note that ends where another starts frees its channel first.
    void releasedBeforeTheNextNote()
    {
        const QVector<Message> messages =
            readChunks(write({track({note(440.0f, 0, 100), note(quarterSharpA, 100, 200)})}, 3)).first();
        // With the note-off first, channel 0 is free again and the new bend can go there. In the
        // other order the bend would pull the old note up while it still sounds, or the new note
        // would need a second channel.
        QCOMPARE(messages.at(3).bytes.toHex(), hex("804553").toHex());
        QCOMPARE(messages.at(4).bytes.toHex(), hex("E00050").toHex());
    }

    // Two staves in unison: the later staff's note that ends where the
    // earlier staff's next note starts is released before that note
    // starts, and so is every note that ends at a tick.
    void notesEndBeforeNotesStart()
    {
        const QVector<SamplerTrack> tracks{track({note(440.0f, 0, 1000), note(440.0f, 1000, 2000)}),
                                           track({note(440.0f, 0, 1000), note(440.0f, 1000, 2000)})};
        const QVector<Message> messages = readChunks(write(tracks, 3)).first();
        QList<Message> atTick;
        for (const Message &message : messages)
            if (message.tick == 1000)
                atTick.append(message);
        // Two note-offs, then a bend and a note-on for each staff. The unison notes hold channels
        // 0 and 1, as they are the same key at the same time.
        QCOMPARE(atTick.size(), 6);
        QCOMPARE(atTick.at(0).bytes.toHex(), hex("804553").toHex());
        QCOMPARE(atTick.at(1).bytes.toHex(), hex("814553").toHex());
    }

    // Two notes of one key at once take two channels, so that the first
    // note-off does not end both; a new bend goes to the channel the first
    // to end has freed, never to the one whose note still sounds.
    void sameKeyTwiceTakesTwoChannels_data()
    {
        QTest::addColumn<QVector<SamplerTrack>>("tracks");
        // The held note spans the whole case, the shorter one frees its channel at 1000, and the
        // raised one comes at 2000 with a bend that would detune the held note if it landed on its
        // channel.
        const NSampler::NSNote held = note(440.0f, 0, 3000);
        const NSampler::NSNote shorter = note(440.0f, 0, 1000);
        const NSampler::NSNote raised = note(quarterSharpA, 2000, 2500);
        // A staff's notes of one tick go out in reverse order: the shorter first.
        QTest::newRow("one staff") << QVector<SamplerTrack>{track({held, shorter, raised})};
        QTest::newRow("two staves") << QVector<SamplerTrack>{track({shorter, raised}), track({held})};
    }
    void sameKeyTwiceTakesTwoChannels()
    {
        QFETCH(QVector<SamplerTrack>, tracks);
        const QVector<Message> messages = readChunks(write(tracks, 3)).first();
        QCOMPARE(messages.at(2).bytes.toHex(), hex("904553").toHex());
        QCOMPARE(messages.at(4).bytes.toHex(), hex("914553").toHex());
        // No note ends at 2000, so the first message there is the raised note's bend, and its
        // status byte shows the channel that was chosen.
        const auto bend =
            std::find_if(messages.cbegin(), messages.cend(), [](const Message &m) { return m.tick == 2000; });
        QVERIFY(bend != messages.cend());
        QCOMPARE(bend->bytes.toHex(), hex("E00050").toHex());
    }

    // Seventeen notes of different bends at once: the last takes a channel
    // drawn from the seed, the same for the same seed.
    void seventeenthNote()
    {
        QVector<NSampler::NSNote> events;
        // The notes are 2 cents apart, from 0 to 32 cents above A. They share key 69 but no two
        // share a bend, so the first sixteen to be written use up all channels.
        for (int i = 0; i < 17; ++i)
            events.append(note(440.0f * std::pow(2.0f, float(i) * 2.0f / 1200.0f), 0, 1000));
        const QVector<SamplerTrack> tracks{track(events)};
        QSet<int> channels;
        for (quint32 seed = 1; seed <= 20; ++seed) {
            const QByteArray file = write(tracks, 3, tempo60, seed);
            QCOMPARE(write(tracks, 3, tempo60, seed), file);
            // After the tempo, a bend and a note-on per note; the first
            // note of the list comes last.
            const QVector<Message> messages = readChunks(file).first();
            // Index 0 is the tempo and each note takes two messages, so the seventeenth note's
            // bend is at 1 + 2 * 16 = 33. The low four bits of its status are the channel.
            channels.insert(quint8(messages.at(33).bytes.at(0)) & 0x0F);
        }
        // Twenty seeds must give at least two different channels; a fixed choice would pass the
        // repeat check above but fail here.
        QVERIFY(channels.size() > 1);
    }

    void singleChannelRuns()
    {
        QVector<SamplerTrack> tracks;
        // Kanun and Ney alternate, so each staff starts a new run. With the staff inserted below
        // there are 18 staves in 17 runs, one more than there are channels.
        for (int i = 0; i < 17; ++i)
            tracks.append(track({note(440.0f, 0, 100)}, i % 2 ? NSampler::Ney : NSampler::Kanun));
        tracks.insert(1, track({note(440.0f, 0, 100)}, NSampler::Kanun)); // adjacent: same channel
        const QVector<QVector<Message>> chunks = readChunks(write(tracks, 0));
        QCOMPARE(chunks.size(), 18);
        // The first chunk begins with the tempo and later ones with a bend, so their first message
        // shows the channel. Staff 1 shares channel 0 with staff 0, staff 2 moves on to channel 1,
        // and the last staff is run 16, which wraps round to channel 0.
        QCOMPARE(quint8(chunks.at(1).at(0).bytes.at(0)), quint8(0xE0));
        QCOMPARE(quint8(chunks.at(2).at(0).bytes.at(0)), quint8(0xE1));
        QCOMPARE(quint8(chunks.at(17).at(0).bytes.at(0)), quint8(0xE0));
    }

    // Debian's MIDI readers read every layout; they find every note.
    void outsideReaders()
    {
        const QString midicsv = tool(QStringLiteral("midicsv"));
        const QString python = tool(QStringLiteral("python3"));
        if (midicsv.isEmpty() || python.isEmpty())
            QFAIL("midicsv and python3-mido are needed (scripts/install-deps.sh)");
        QScopedPointer<NPaper> paper(makamScore(3));
        // Gives one staff another instrument, so the tracks are not all alike when the layout
        // depends on the instrument.
        paper->staffGroups[1].staves[0].timbre = NSampler::Ney;
        QMultiMap<int, QGraphicsItem *> follow;
        QMap<int, float> tempi;
        QMap<int, QPair<int, int>> signatures, beats;
        const QVector<SamplerTrack> tracks =
            paper->buildPerformance(false, false, true, follow, tempi, signatures, beats, false);
        int notes = 0;
        for (const SamplerTrack &t : tracks)
            notes += t.events.size();
        // Keeps the counts below from passing on a score that yielded few events or none.
        QVERIFY(notes > 50);
        QTemporaryDir dir;
        const QString script = QStringLiteral(
            "import mido, sys\n"
            "f = mido.MidiFile(sys.argv[1])\n"
            "print(f.type, len(f.tracks), sum(1 for t in f.tracks for m in t if m.type == 'note_on'),"
            " sum(1 for t in f.tracks for m in t if m.type == 'note_off'))\n");
        // Indexed by mode, for three staves: the layouts per staff have 3 chunks, the one per
        // channel has 16 and the combined one has 1.
        const int chunkCounts[] = {3, 16, 3, 1};
        const int types[] = {1, 1, 2, 0};
        for (int mode = 0; mode < 4; ++mode) {
            const QString path = dir.filePath(QStringLiteral("mode%1.mid").arg(mode));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(writeMidiFile(buildMidiKeyFrequencies(), tracks, tempi, mode, 200.0f, 7));
            // Closing flushes Qt's buffer; the readers are separate processes and would otherwise
            // see a file cut short.
            file.close();
            const QString csv = runReader(midicsv, {path});
            QVERIFY2(!csv.startsWith(QLatin1String("FAILED")), qPrintable(csv));
            QCOMPARE(csv.count(QStringLiteral("Note_on_c")), notes);
            QCOMPARE(csv.count(QStringLiteral("Note_off_c")), notes);
            QCOMPARE(csv.count(QStringLiteral("Start_track")), chunkCounts[mode]);
            const QString mido = runReader(python, {QStringLiteral("-c"), script, path}).trimmed();
            // The script prints type, track count, note-ons and note-offs. arg() fills every place
            // marker of the same number, so both %3 receive the note count.
            QCOMPARE(mido, QStringLiteral("%1 %2 %3 %3").arg(types[mode]).arg(chunkCounts[mode]).arg(notes));
        }
    }

    // The long score at a quarter = 66 with triplets and grace notes, read
    // by mido: every note starts within a tick of its score time, and its
    // key and the bend before it (at the receiver's usual range of two
    // semitones, which the file leaves as it is) give its tuning's
    // frequency within a cent, in every layout.
    void scoreTimesAndPitchesReadByMido_data()
    {
        QTest::addColumn<int>("mode");
        for (int mode = 0; mode < 4; ++mode)
            QTest::newRow(qPrintable(QStringLiteral("mode %1").arg(mode))) << mode;
    }
    void scoreTimesAndPitchesReadByMido()
    {
        QFETCH(int, mode);
        const QString python = tool(QStringLiteral("python3"));
        if (python.isEmpty())
            QFAIL("python3-mido is needed (scripts/install-deps.sh)");
        // build() fills this list with the notes it placed, which serve as the expected result
        // independently of the tracks.
        QList<TimingScore::Note> notes;
        QScopedPointer<NPaper> paper(TimingScore::build(45, NSampler::Kanun, notes));
        QMultiMap<int, QGraphicsItem *> follow;
        QMap<int, float> tempi;
        QMap<int, QPair<int, int>> signatures, beats;
        const QVector<SamplerTrack> tracks =
            paper->buildPerformance(false, false, true, follow, tempi, signatures, beats, false);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("timing.mid"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(writeMidiFile(buildMidiKeyFrequencies(), tracks, tempi, mode, 200.0f, 7));
        file.close();
        // Each track's bends are followed per channel, as a receiver does.
        const QString script = QStringLiteral("import mido, sys\n"
                                              "for track in mido.MidiFile(sys.argv[1]).tracks:\n"
                                              "    tick, bends = 0, {}\n"
                                              "    for m in track:\n"
                                              "        tick += m.time\n"
                                              "        if m.type == 'pitchwheel':\n"
                                              "            bends[m.channel] = m.pitch\n"
                                              "        elif m.type == 'note_on' and m.velocity > 0:\n"
                                              "            print(tick, m.note, bends.get(m.channel, 0))\n");
        const QString output = runReader(python, {QStringLiteral("-c"), script, path});
        QVERIFY2(!output.startsWith(QLatin1String("FAILED")), qPrintable(output));
        QList<QPair<int, double>> heard;
        for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(QLatin1Char(' '));
            // mido reports a bend as a signed number around 0, so 2048 on key 69 gives 2048 * 200
            // / 8192 = 50 cents. One step is about 0.024 cents, far below the tolerance of one
            // cent.
            const double cents = 100.0 * (fields.at(1).toInt() - 69) + fields.at(2).toInt() * 200.0 / 8192.0;
            heard.append({fields.at(0).toInt(), 440.0 * std::pow(2.0, cents / 1200.0)});
        }
        // Chunks are printed one after another, so with several the lines are not in order of
        // time. Sorting by tick, then frequency, lets the list be compared with the score's notes
        // index by index, and the sizes are checked first so that no index runs out.
        std::sort(heard.begin(), heard.end());
        QCOMPARE(heard.size(), notes.size());
        for (int i = 0; i < notes.size(); ++i) {
            QVERIFY2(std::abs(heard.at(i).first - notes.at(i).ticks()) <= 1.0,
                     qPrintable(QStringLiteral("note %1 at tick %2, due at %3")
                                    .arg(i)
                                    .arg(heard.at(i).first)
                                    .arg(notes.at(i).ticks())));
            // log2 of the ratio times 1200 is the distance in cents, so the limit is equally
            // strict for low and high notes.
            const double error =
                1200.0 * std::log2(heard.at(i).second / TimingScore::frequencyOf(paper.data(), notes.at(i)));
            QVERIFY2(std::abs(error) < 1.0,
                     qPrintable(QStringLiteral("note %1: %2 cents").arg(i).arg(error)));
        }
    }

    // Every note-on follows its bend on its channel at its tick, and key
    // and bend give back the note's frequency within a cent.
    void makamFrequencies_data()
    {
        QTest::addColumn<int>("mode");
        for (int mode = 0; mode < 4; ++mode)
            QTest::newRow(qPrintable(QStringLiteral("mode %1").arg(mode))) << mode;
    }
    void makamFrequencies()
    {
        QFETCH(int, mode);
        QScopedPointer<NPaper> paper(makamScore(2));
        QMultiMap<int, QGraphicsItem *> follow;
        QMap<int, float> tempi;
        QMap<int, QPair<int, int>> signatures, beats;
        const QVector<SamplerTrack> tracks =
            paper->buildPerformance(false, false, true, follow, tempi, signatures, beats, false);
        // Start tick and frequency of each event, taken from the tracks that go to the writer, so
        // the outcome does not depend on how the layout spreads them over chunks.
        QList<QPair<quint32, float>> expected;
        for (const SamplerTrack &t : tracks)
            for (const NSampler::NSNote &event : t.events)
                expected.append({event.start, event.frequency});
        const QMap<int, float> keys = buildMidiKeyFrequencies();
        QList<QPair<quint32, float>> heard;
        for (const QVector<Message> &chunk : readChunks(write(tracks, mode, tempi))) {
            for (int i = 0; i < chunk.size(); ++i) {
                const QByteArray &on = chunk.at(i).bytes;
                if ((quint8(on.at(0)) & 0xF0) != 0x90)
                    continue;
                // A note-on at index 0 would have no message before it, and the lookup of its bend
                // would be out of range.
                QVERIFY(i > 0);
                const Message &bend = chunk.at(i - 1);
                QCOMPARE(quint8(bend.bytes.at(0)), quint8(0xE0 | (quint8(on.at(0)) & 0x0F)));
                QCOMPARE(bend.tick, chunk.at(i).tick);
                // The low seven bits come first, then the high seven: 00 50 gives 0x50 * 128 =
                // 10240. Dividing by 8191 here and by 8192 in the mido test differs by at most
                // about 0.025 cents, well within the limit.
                const int value = quint8(bend.bytes.at(1)) | quint8(bend.bytes.at(2)) << 7;
                const double cents = double(value - 8192) / 8191.0 * 200.0;
                heard.append({chunk.at(i).tick,
                              float(double(keys.value(quint8(on.at(1)))) * std::pow(2.0, cents / 1200.0))});
            }
        }
        // Both lists are put in the same order, tick and then frequency, because the chunks in the
        // file need not follow the order of the tracks.
        std::sort(expected.begin(), expected.end());
        std::sort(heard.begin(), heard.end());
        QCOMPARE(heard.size(), expected.size());
        for (int i = 0; i < heard.size(); ++i) {
            QCOMPARE(heard.at(i).first, expected.at(i).first);
            const double error =
                1200.0 * std::log2(double(heard.at(i).second) / double(expected.at(i).second));
            QVERIFY2(std::abs(error) < 1.0,
                     qPrintable(QStringLiteral("note %1: %2 cents").arg(i).arg(error)));
        }
    }
};

KUVO_TEST_MAIN(TestMidiFileWriter)
#include "tst_midifilewriter.moc"
