// The MIDI file export: the layout dialog, the performance in MIDI timing
// and the writer, through a save file so that a failed export leaves any
// file it would replace whole.
#include "mainwindow/sorvanelmain.h"

#include <QDateTime>
#include <QGraphicsView>
#include <QMap>
#include <QPair>
#include <QSaveFile>
#include <QSettings>

#include "kit/messagereporter.h"
#include "kit/settingskeys.h"
#include "mainwindow/sorvanelmainform.h"
#include "midi/midiexportdialog.h"
#include "midi/midifilewriter.h"
#include "playback/samplertrack.h"
#include "score/npaper.h"
#include "services/globalservices.h"

namespace {

// Joins group and key with a slash, so one value can be read or written without opening the group.
// This holds only while the store has no group open, because QSettings would put an open group in
// front of the path.
QString mainWindowKey(const QString &key)
{
    return SettingsKeys::groupMainWindow + QLatin1Char('/') + key;
}

} // namespace

void SorvanelMain::on_actionExportMidi_triggered()
{
    const QString chosen = askExportName(FileWriter::Format::Midi);
    if (chosen.isEmpty())
        return;
    QSettings *store = GlobalServices::preferencesStore;
    // With nothing stored yet, the dialog starts from mode 1 and a bend range of 200.
    const int storedMode = int(store->value(mainWindowKey(SettingsKeys::keyMidiExportMode), 1).toUInt());
    const float storedRange =
        store->value(mainWindowKey(SettingsKeys::keyMidiPitchBendRange), 200.0f).toFloat();
    MidiExportDialog dialog(this, storedMode, storedRange);
    MessageReporter::current()->runDialog(&dialog);
    // Leaving the dialog without confirming writes no file and keeps the stored mode, range and
    // folder as they were.
    if (!dialog.exportConfirmed)
        return;
    exportMidiFile(chosen, dialog.mode, dialog.bendRange);
    // exportMidiFile returns no result, so the folder and both choices are kept even when it has
    // reported a failure.
    storeWorkingFolder(chosen);
    store->setValue(mainWindowKey(SettingsKeys::keyMidiExportMode), unsigned(dialog.mode));
    store->setValue(mainWindowKey(SettingsKeys::keyMidiPitchBendRange), dialog.bendRange);
}

void SorvanelMain::exportMidiFile(const QString &fileName, int mode, float bendRange)
{
    // Opened before the performance is built, so a place that cannot be written is reported
    // without doing that work.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        showExportFailure(tr("The MIDI file could not be saved."));
        return;
    }
    form->graphicsView->setCursor(Qt::WaitCursor);
    // The call needs all four maps, but only tempoMap goes on to the writer with the tracks.
    QMultiMap<int, QGraphicsItem *> followMap;
    QMap<int, float> tempoMap;
    QMap<int, QPair<int, int>> timeSignatureMap;
    QMap<int, QPair<int, int>> barBeatMap;
    const QVector<SamplerTrack> tracks = document->buildPerformance(false, false, true, followMap, tempoMap,
                                                                    timeSignatureMap, barBeatMap, false);
    // Channels for notes beyond 16 different bends are drawn from the time.
    const QByteArray bytes = writeMidiFile(buildMidiKeyFrequencies(), tracks, tempoMap, mode, bendRange,
                                           quint32(QDateTime::currentSecsSinceEpoch()));
    // The order matters: commit runs only after a full write. After a short write the save file is
    // destroyed uncommitted, which discards its temporary data.
    const bool written = file.write(bytes) == bytes.size() && file.commit();
    form->graphicsView->setCursor(Qt::ArrowCursor);
    if (!written)
        showExportFailure(tr("The MIDI file could not be saved."));
}
