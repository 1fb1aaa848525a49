/*
 * Turns an instrument number into its list of sample records, from names and figures compiled in
 * here, and fills them with data read from disk. fileNames() gives the names, records() makes one
 * record per name in the same order, and load() pairs the two lists by index to read the files.
 * For the pitched instruments the file name is also the source of frequency and loudness, so
 * renaming a file changes its record. Instrument numbers index the tables directly, so table rows
 * and enumerators must keep the same order.
 */
#include "playback/sampletable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "playback/wavsamples.h"
#include "score/samplertypes.h"

namespace {

// The recordings of instruments 0 to 6, each name followed by ".wav": the
// frequency as written, and the level word of the recording.
const QVector<QVector<const char *>> pitchedNames = {
    // 0 kanun (108)
    {"110.5 m",  "110.7 p",  "110.9 f",    "110.9 p",   "123.5 p",  "123.5 p_1", "123.7 m",  "123.8 mf",
     "137.0 p",  "137.1 mf", "137.1 p",    "137.2 mf",  "146.7 mf", "146.7 mp",  "146.7 p",  "146.8 mf",
     "164.6 f",  "164.7 f",  "164.7 p",    "164.7 p_1", "183.1 mp", "183.2 mp",  "183.3 f",  "183.4 mf",
     "195.9 mf", "196.1 mp", "196.2 f",    "196.2 mf",  "196.2 mp", "219.8 p",   "219.9 mf", "219.9 mp",
     "220 mf",   "246.2 m",  "246.3 m",    "246.4 mf",  "246.6 mp", "261.1 m",   "261.2 m",  "261.3 mf",
     "261.4 f",  "273.5 m",  "273.6 m",    "274 f",     "274.2 mf", "293.3 mf",  "293.3 p",  "293.4 p",
     "293.7 mf", "328.7 mp", "329 f",      "329 p",     "329.1 mf", "366 f",     "366 f_1",  "366 mf",
     "366 mp",   "391.6 f",  "391.6 m",    "391.8 m",   "392 f",    "392 mf",    "439 f",    "439 mf",
     "440 mp",   "491.6 p",  "491.7 mp",   "491.8 mp",  "492 mp",   "492.5 mf",  "492.9 mf", "522.6 mp",
     "523.5 mp", "523.8 mf", "523.8 mf_1", "548 mp",    "548.1 f",  "548.2 mf",  "548.6 mp", "585.8 f",
     "586 mf",   "586 mp",   "586.5 mp",   "657 f",     "657.5 f",  "658 mp",    "658.3 mf", "735 m",
     "735.2 m",  "735.3 mp", "735.5 m",    "735.5 mf",  "781.3 mf", "783.1 m",   "783.7 mp", "784 m",
     "875.6 p",  "876.1 p",  "876.6 mp",   "876.7 f",   "985.1 m",  "985.4 mf",  "985.5 mp", "986.3 mp",
     "1042 p",   "1043.9 p", "1044.8 m",   "1046 f"},
    // 1 ney (20)
    {"193.1", "218.3", "237.4", "256.5", "286.9", "355", "386",   "436",   "471.7",  "515",
     "579",   "660.5", "695",   "731.5", "782.7", "874", "923.1", "973.4", "1029.2", "1149.2"},
    // 2 ud (31)
    {"68.7 f",  "68.9 f",  "73.0 f",  "77.7 f",  "81.9 f",  "87.1 f",  "92.3 f",  "98.1 f",
     "108.9 f", "114.9 f", "123.3 f", "138.0 f", "146.5 f", "154.5 f", "164.4 f", "174.2 f",
     "184.7 f", "195.4 f", "206.4 f", "219.4 f", "232.0 f", "259.5 f", "291.7 f", "307.2 f",
     "330.3 f", "346.5 f", "367.7 f", "438.9 f", "465.6 f", "493.1 f", "660.8 f"},
    // 3 tanbur (25)
    {"110.1 f", "117.4 f", "124.1 f", "131.2 f", "139.7 f", "147.2 f", "155.6 f", "165.6 f", "175 f",
     "184.5 f", "195.9 f", "207.4 f", "220.9 f", "234.3 f", "248.1 f", "262.3 f", "279.3 f", "296 f",
     "307.8 f", "333.3 f", "347.1 f", "372.1 f", "393.1 f", "415.3 f", "440.6 f"},
    // 4 bağlama (108)
    {"110 f",     "110 m",     "110 m_1",   "116.6 m",   "116.7 f",   "116.7 m",   "120.5 f",   "120.5 m",
     "120.9 m",   "123.4 m",   "123.4 m_1", "123.5 f",   "130.4 m",   "130.5 f",   "130.5 m",   "135.5 f",
     "135.5 m",   "135.5 m_1", "138.2 f",   "138.2 m",   "138.2 m_1", "146.4 f",   "146.4 m",   "146.4 m_1",
     "154.7 f",   "154.7 m",   "154.8 m",   "159.7 f",   "159.7 m",   "159.7 m_1", "164.8 f",   "164.8 m",
     "164.8 m_1", "174.5 f",   "174.5 m",   "181.3 m",   "181.3 m_1", "181.3 m_2", "184.8 f",   "184.8 m",
     "184.8 m_1", "195.9 f",   "195.9 m",   "195.9 m_1", "205.8 f",   "205.8 m",   "205.8 m_1", "212.2 m",
     "212.6 m",   "212.6 m_1", "219.2 m",   "219.2 m_1", "230.7 f",   "230.7 m",   "230.7 m_1", "247.3 m",
     "247.3 m_1", "247.3 m_2", "260.7 f",   "260.7 m",   "260.7 m_1", "274.9 f",   "274.9 m",   "274.9 m_1",
     "293.2 f",   "293.2 m",   "293.2 m_1", "310.6 m",   "310.6 m_1", "310.6 m_2", "322.6 m",   "322.6 m_1",
     "322.6 m_2", "329.5 f",   "329.5 m",   "329.5 m_1", "348.7 f",   "348.7 m",   "348.7 m_1", "366.7 f",
     "366.7 m",   "366.7 m_1", "378.7 m",   "378.7 m_1", "378.7 m_2", "390.6 m",   "390.6 m_1", "390.6 m_2",
     "411.2 m",   "411.2 m_1", "411.2 m_2", "424.2 f",   "424.2 m",   "424.2 m_1", "439.2 m",   "439.2 m_1",
     "439.2 m_2", "463.2 f",   "463.2 m",   "463.2 m_1", "490.4 m",   "490.4 m_1", "490.6 f",   "490.6 m",
     "490.6 m_1", "523.6 m",   "523.6 m_1", "523.6 m_2"},
    // 5 kemençe (21)
    {"220.5 f", "232.5 f", "248.3 f", "262.7 f", "280.4 f", "294 f",   "304.3 f",
     "329.3 f", "366.8 f", "413.1 f", "442.9 f", "445 f",   "468.1 f", "499.9 f",
     "521.8 f", "594.2 f", "620.5 f", "669.7 f", "703.8 f", "770.5 f", "815.3 f"},
    // 6 keman (49)
    {"195.8 f",   "195.8 p",   "208.8 f",   "208.8 p",   "216.9 f",   "216.9 p",   "236.8 p",
     "249.5 f",   "249.5 p",   "258.2 f",   "258.2 p",   "293.3 f",   "293.3 p",   "306.6 m",
     "306.6 m_1", "319.3 m",   "319.3 m_1", "328.6 m",   "328.6 m_1", "341.5 m",   "342.2 m",
     "348.7 m",   "369.7 f",   "369.7 p",   "397.4 f",   "397.4 m",   "414.4 m",   "414.4 m_1",
     "440.3 m",   "440.3 m_1", "474.8 m",   "474.8 m_1", "498.8 m",   "498.8 m_1", "524.3 m",
     "524.3 m_1", "550.5 m",   "550.5 m_1", "588.8 m",   "588.8 m_1", "623.8 m",   "623.8 m_1",
     "655.8 m",   "697.7 m",   "700.8 m",   "732.1 m",   "733.1 m",   "788.3 m",   "791.4 m"},
};

// A piano file name holds a note, not a number, so the frequency has to stand beside it.
struct PianoFile
{
    const char *name;
    float frequency;
};

// records() takes the frequency at the index where fileNames() put the name: index 5 is D4 with
// 293.67.
const PianoFile pianoFiles[] = {
    {"piyano_C2.wav", 65.406f},  {"piyano_E2.wav", 82.407f}, {"piyano_G2.wav", 97.999f},
    {"piyano_Eb3.wav", 155.56f}, {"piyano_Fs3.wav", 185.0f}, {"piyano_D4.wav", 293.67f},
    {"piyano_Ab4.wav", 415.3f},  {"piyano_B4.wav", 493.88f}, {"piyano_Gs5.wav", 830.61f},
    {"piyano_Db6.wav", 1108.7f}, {"piyano_G6.wav", 1568.0f}};

// The dum file, then the tek file, of each drum.
const char *const drumFiles[4][2] = {{"BndDum1.wav", "BndTek1.wav"},
                                     {"DrbDum1.wav", "DrbTek1.wav"},
                                     {"KdmDum1.wav", "KdmTek1.wav"},
                                     {"TefDum1.wav", "TefTek1.wav"}};

// The longest release in frames: at 44100 per second, 5000 is about 0.11 s, 50000 about 1.13 s and
// 10000 about 0.23 s. The default serves the piano, the drums and unknown numbers alike.
int releaseOf(int instrument)
{
    switch (instrument) {
    case NSampler::Ney:
    case NSampler::Kemence:
    case NSampler::Keman:
    case NSampler::SineWave:
    case NSampler::Sawtooth:
        return 5000;
    case NSampler::Kanun:
    case NSampler::Ud:
    case NSampler::Tanbur:
    case NSampler::Baglama:
        return 50000;
    default:
        return 10000;
    }
}

} // namespace

const char *const SampleTable::folderVariable = "KUVO_SAMPLEBIN";

// The drums and the two synthetic waves share one folder, since the waves borrow a drum file. A
// number outside the table gives a null string.
QString SampleTable::folderName(int instrument)
{
    static const char *const folders[NSampler::InstrumentCount] = {
        "kanun",  "ney",     "ud",      "tanbur",  "baglama", "kemence", "keman",
        "piyano", "vurmali", "vurmali", "vurmali", "vurmali", "vurmali", "vurmali"};
    if (instrument < 0 || instrument >= NSampler::InstrumentCount)
        return QString();
    return QString::fromLatin1(folders[instrument]);
}

// An unknown instrument gives an empty list, which in turn leaves records() and load() with
// nothing to do.
QStringList SampleTable::fileNames(int instrument)
{
    QStringList names;
    if (instrument >= NSampler::Kanun && instrument <= NSampler::Keman) {
        for (const char *name : pitchedNames.at(instrument))
            names.append(QString::fromLatin1(name) + QStringLiteral(".wav"));
    } else if (instrument == NSampler::Piano) {
        for (const PianoFile &file : pianoFiles)
            names.append(QString::fromLatin1(file.name));
    } else if (instrument >= NSampler::Bendir && instrument <= NSampler::Tef) {
        // The drums must be numbered without gaps from Bendir to Tef, as the difference picks the
        // row: Bendir reads row 0, Tef row 3.
        for (const char *name : drumFiles[instrument - NSampler::Bendir])
            names.append(QString::fromLatin1(name));
    } else if (instrument == NSampler::SineWave || instrument == NSampler::Sawtooth) {
        // One name is enough to give a synthetic wave its single record; the file is the first
        // drum's dum.
        names.append(QString::fromLatin1(drumFiles[0][0]));
    }
    return names;
}

// Takes what follows the frequency in a file name. The part from the underscore on only tells
// takes apart and is dropped, so "mf_1" counts as "mf" and gives 0.8. Whole words are compared, so
// "mp" matches neither "m" nor "p".
float SampleTable::loudnessOfMark(const QString &mark)
{
    const QString word = mark.section(QLatin1Char('_'), 0, 0);
    static const struct
    {
        const char *word;
        float loudness;
    } marks[] = {{"p", 0.2f}, {"mp", 0.4f}, {"m", 0.6f}, {"mf", 0.8f}, {"f", 1.0f}};
    for (const auto &entry : marks)
        if (word == QLatin1String(entry.word))
            return entry.loudness;
    // Names without a mark, such as those of the ney, end here with the same value a fresh record
    // has.
    return 0.5f;
}

// Describes the recordings without touching the disk, so the data of each record is still empty.
// Fields not set in a branch keep their defaults: the piano, the drums and the waves stay stereo
// and have no fileName.
QVector<SampleRecord> SampleTable::records(int instrument)
{
    QVector<SampleRecord> result;
    const QStringList names = fileNames(instrument);
    for (int i = 0; i < names.size(); ++i) {
        SampleRecord record;
        record.release = releaseOf(instrument);
        // The branches test upper bounds only and so rely on the enumerators' order: pitched,
        // piano, drums, then waves. A negative number never gets here, because its name list is
        // empty.
        if (instrument <= NSampler::Keman) {
            // Cutting the four characters of ".wav" leaves, for example, "523.8 mf_1": the part
            // before the space gives 523.8, the part after it goes to loudnessOfMark().
            const QString stem = names.at(i).chopped(4);
            record.frequency = stem.section(QLatin1Char(' '), 0, 0).toFloat();
            record.recordedLoudness = loudnessOfMark(stem.section(QLatin1Char(' '), 1));
            record.fileName = names.at(i);
            record.stereo = false;
        } else if (instrument == NSampler::Piano) {
            record.frequency = pianoFiles[i].frequency;
        } else if (instrument <= NSampler::Tef) {
            // The dum file comes first in each row and answers to level 2, the tek file to level
            // 0.
            record.level = i == 0 ? 2 : 0;
            record.attack = 100;
        } else {
            record.attack = 200;
            if (instrument == NSampler::SineWave) {
                record.loopEnd = 44099;
            } else {
                record.loopMode = 1;
                record.loopEnd = 1;
            }
        }
        result.append(record);
    }
    return result;
}

// Expects `root` without a trailing slash, as one is added here.
QVector<SampleRecord> SampleTable::load(int instrument, const QString &root)
{
    QVector<SampleRecord> result = records(instrument);
    const QStringList names = fileNames(instrument);
    const QString folder = root + QLatin1Char('/') + folderName(instrument) + QLatin1Char('/');
    // The names are taken from the list because fileName is set for pitched instruments only. The
    // number of records does not depend on which files exist.
    for (int i = 0; i < result.size(); ++i)
        result[i].data = NSampler::loadWavSamples(folder + names.at(i));
    return result;
}

// Tries the environment variable, then the program's own folder, then the standard data folders.
// The program's folder is known only once a QCoreApplication exists.
QString SampleTable::locateRoot()
{
    // A set variable wins without a check that the folder exists; an empty one counts as unset.
    const QString variable = qEnvironmentVariable(folderVariable);
    if (!variable.isEmpty())
        return variable;
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/samplebin");
    if (QFileInfo(beside).isDir())
        return beside;
    const QString installed =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("kuvo/samplebin"),
                               QStandardPaths::LocateDirectory);
    // With no folder found, the path beside the program is returned although it is no directory,
    // so the caller still gets a path to build file names from.
    return installed.isEmpty() ? beside : installed;
}
