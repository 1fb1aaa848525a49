// The transport bar: Play and Pause, Stop, the seek buttons, the metronome
// and the position label. Every window plays through the one shared
// synthesizer, which serves one owner at a time.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "playback/audioexporter.h"
#include "playback/samplertrack.h"
#include "playback/sorvanelsampler.h"
#include "score/npaper.h"
#include "score/toolselecttype.h"
#include "services/globalservices.h"

using NSampler::SorvanelSampler;

namespace {

constexpr int jumpMs = 5000;
constexpr int heldJumpMs = 250;
constexpr float metronomeVolume = 0.2f;

// Can be null, so callers test it first; preparePlayback() does not and relies on
// on_actionPlay_triggered() having done so.
SorvanelSampler *sampler()
{
    return GlobalServices::sharedSampler;
}

} // namespace

void SorvanelMain::connectTransport()
{
    // With the direct connection below, updateSamplerOwner() has finished before the signal's
    // emitter goes on, so ownsSampler and performanceStale are already up to date when it returns.
    seekTimer.setInterval(75);
    if (sampler())
        connect(sampler(), &SorvanelSampler::ownerChanged, this, &SorvanelMain::updateSamplerOwner,
                Qt::DirectConnection);
}

QString SorvanelMain::positionText(int ms, int bar, int beat)
{
    // Reports slightly before the start (the output latency) read as 0.
    const int position = std::max(0, ms);
    // 125300 ms gives 2 minutes and 5300 / 1000 = 5 seconds, shown as [02:05]. Two digits is a
    // minimum, so 100 minutes shows three.
    const int minutes = position / 60000;
    const int seconds = position % 60000 / 1000;
    return tr("[%1:%2]   Bar: %3  Beat: %4")
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(bar)
        .arg(beat);
}

// Puts the bar and beat fields back along with the text, because alignPlayCursor() keeps showing
// the last values it found.
void SorvanelMain::resetPositionLabel()
{
    form->labelTime->setText(positionText(0, 0, 0));
    shownPosition = 0;
    currentBar = 0;
    currentBeat = 0;
    positionIndex = 0;
}

// Loads the synthesizer with a fresh performance of the document and fills both maps for the
// caller to hand on. Needs a synthesizer and a document, and this window as owner, since it clears
// whatever tracks are loaded.
void SorvanelMain::preparePlayback(QMultiMap<int, QGraphicsItem *> &followMap,
                                   QMap<int, QPair<int, int>> &barBeatMap)
{
    SorvanelSampler *synth = sampler();
    synth->clearTracks();
    QMap<int, float> tempi;
    QMap<int, QPair<int, int>> signatures;
    const QVector<SamplerTrack> tracks =
        document->buildPerformance(autopan, true, false, followMap, tempi, signatures, barBeatMap, true);
    // Stays -1 if the last track turns out empty or skipped; on_btnMetronome_toggled() then leaves
    // the volumes alone.
    metronomeTrack = -1;
    for (int i = 0; i < tracks.size(); ++i) {
        const SamplerTrack &track = tracks.at(i);
        if (track.events.isEmpty() || track.skip)
            continue;
        // Skipped tracks make the synthesizer's numbering differ from `i`, so volume and pan go by
        // the index returned here.
        const int t = synth->addTrack(track.instrument, track.events);
        synth->setTrackVolume(t, track.volume);
        synth->setTrackPan(t, track.pan);
        // The last track built is the metronome. It is loaded even when switched off, at volume 0,
        // so the button can bring it in without a rebuild.
        if (i == tracks.size() - 1) {
            metronomeTrack = t;
            synth->setTrackVolume(t, form->btnMetronome->isChecked() ? metronomeVolume : 0.0f);
        }
    }
    document->resetFollowLineCounter();
    positionIndex = 0;
}

// Play and Pause in one: takes the synthesizer over from another window, pauses when this window
// is already playing, and otherwise starts or resumes.
void SorvanelMain::on_actionPlay_triggered()
{
    SorvanelSampler *synth = sampler();
    if (!synth || !document)
        return;
    // Gaining ownership marks the performance stale in updateSamplerOwner(), which leads to the
    // rebuild below.
    if (!ownsSampler) {
        synth->stop(false);
        synth->setOwner(this);
    } else if (synth->isPlaying()) {
        synth->stop(true);
        // After a pause the next Play goes on from where it stopped instead of going back to the
        // cue.
        startFromCue = false;
        return;
    }
    if (performanceStale) {
        QMultiMap<int, QGraphicsItem *> followMap;
        QMap<int, QPair<int, int>> barBeatMap;
        preparePlayback(followMap, barBeatMap);
        document->setFollowMap(followMap);
        document->setFollowPositions(barBeatMap);
        performanceStale = false;
        // A position paused in the old performance need not fit the new one, so playing starts
        // from the cue again.
        startFromCue = true;
    }
    // Looks for the first entry that points to the cue item and starts at its time. Without a cue,
    // or if the map lacks it, the position stays as it is.
    if (startFromCue) {
        if (QGraphicsItem *cue = document->cueItem) {
            for (auto it = document->followMap.cbegin(); it != document->followMap.cend(); ++it) {
                if (it.value().get() == cue) {
                    synth->setPosition(quint32(it.key()));
                    break;
                }
            }
        }
    }
    synth->play();
}

void SorvanelMain::on_btnPlay_released()
{
    form->actionPlay->trigger();
}

void SorvanelMain::on_actionStop_triggered()
{
    // Another window's playback is not this window's to stop.
    if (!ownsSampler || !sampler())
        return;
    sampler()->stop(false);
    resetPositionLabel();
    if (document) {
        document->resetFollowLineCounter();
        document->updateFollowLine(-1, false);
    }
    startFromCue = true;
}

void SorvanelMain::on_btnStop_clicked()
{
    form->actionStop->trigger();
}

// Goes through the Stop action so that the label, follow line and cue flag are reset too. A paused
// performance is left as it is.
void SorvanelMain::stopForEdit()
{
    if (ownsSampler && sampler() && sampler()->isPlaying())
        form->actionStop->trigger();
}

void SorvanelMain::jumpBy(int ms)
{
    if (!ownsSampler || !sampler())
        return;
    // A jump back stops at the start: the clock counts unsigned.
    const qint64 target = std::max<qint64>(0, qint64(sampler()->position()) + ms);
    // At 3000 ms a jump of -5000 gives -2000 and lands on 0. The upper bound is the largest
    // quint32, so the cast cannot wrap.
    sampler()->setPosition(quint32(std::min<qint64>(target, 0xFFFFFFFFLL)));
    if (document)
        document->resetFollowLineCounter();
    // alignPlayCursor() searches forward from this index, so after a jump back it has to begin at
    // the first beat again.
    positionIndex = 0;
}

void SorvanelMain::on_actionRewind_triggered()
{
    jumpBy(-jumpMs);
}

void SorvanelMain::on_actionFastForward_triggered()
{
    jumpBy(jumpMs);
}

void SorvanelMain::startSeeking(bool forward)
{
    // Drops the earlier connection first; otherwise repeated presses would add up and every tick
    // would jump several times. The first jump comes one interval after the press.
    seekTimer.disconnect();
    connect(&seekTimer, &QTimer::timeout, this,
            forward ? &SorvanelMain::timedJumpForward : &SorvanelMain::timedJumpBackward);
    seekTimer.start();
}

void SorvanelMain::on_btnRewind_pressed()
{
    startSeeking(false);
}

void SorvanelMain::on_btnForward_pressed()
{
    startSeeking(true);
}

void SorvanelMain::on_btnRewind_released()
{
    seekTimer.stop();
    seekTimer.disconnect();
}

void SorvanelMain::on_btnForward_released()
{
    // Both directions share seekTimer, so one release handler serves either button.
    on_btnRewind_released();
}

void SorvanelMain::timedJumpBackward()
{
    jumpBy(-heldJumpMs);
}

void SorvanelMain::timedJumpForward()
{
    jumpBy(heldJumpMs);
}

void SorvanelMain::updateSamplerOwner(QObject *owner)
{
    if (owner == this) {
        // Coming from another owner, the loaded tracks cannot be counted on to be this window's; a
        // repeated notice to the present owner forces no rebuild.
        if (!ownsSampler)
            performanceStale = true;
        ownsSampler = true;
        return;
    }
    ownsSampler = false;
    performanceStale = true;
    metronomeTrack = -1;
    form->btnPlay->setChecked(false);
    if (document)
        document->updateFollowLine(-1, false);
}

void SorvanelMain::receiveSamplerStatus(NSampler::SamplerState state)
{
    if (!ownsSampler)
        return;
    switch (state) {
    case NSampler::Playing:
        form->btnPlay->setChecked(true);
        break;
    case NSampler::Stopped:
        form->btnPlay->setChecked(false);
        break;
    case NSampler::Finished:
        form->btnPlay->setChecked(false);
        resetPositionLabel();
        // Has to be set before the loop below calls Play, which reads it to go back to the cue.
        startFromCue = true;
        if (document) {
            document->updateFollowLine(-1, false);
            document->resetFollowLineCounter();
            if (document->toolCategory == NObjects::CategoryOptionalLoop)
                on_actionPlay_triggered();
        }
        break;
    default:
        break;
    }
}

void SorvanelMain::alignPlayCursor(int position)
{
    if (!ownsSampler)
        return;
    if (document && sampler() && sampler()->isPlaying()) {
        document->updateFollowLine(position, ensureCursorVisible);
        const QMap<int, QPair<int, int>> &beats = document->followPositions;
        if (!beats.isEmpty()) {
            const QList<int> keys = beats.keys();
            // Keys ascend. With beats at 0, 500 and 1000, position 600 takes the beat at 500 and
            // stores index 2; the next call at 700 stops there at once and the fields still hold
            // the beat at 500. Past the last key the index is not moved.
            for (int i = positionIndex; i < keys.size(); ++i) {
                if (position < keys.at(i)) {
                    positionIndex = i;
                    break;
                }
                currentBar = beats.value(keys.at(i)).first;
                currentBeat = beats.value(keys.at(i)).second;
            }
        }
    }
    shownPosition = position;
    form->labelTime->setText(positionText(position, currentBar, currentBeat));
}

void SorvanelMain::on_btnMetronome_toggled(bool checked)
{
    // The metronome's own track only: a build whose metronome track was
    // empty added none, and the last track is then a staff's.
    if (ownsSampler && !performanceStale && sampler() && metronomeTrack >= 0 &&
        metronomeTrack < sampler()->tracks().size())
        sampler()->setTrackVolume(metronomeTrack, checked ? metronomeVolume : 0.0f);
    // The button holds the state and the menu entry mirrors it. Setting the check mark does not
    // emit triggered(), so the two do not call each other in a loop.
    form->actionMetronomeMenu->setChecked(checked);
}

void SorvanelMain::on_actionMetronomeMenu_triggered()
{
    form->btnMetronome->toggle();
}

void SorvanelMain::shutDownTransport()
{
    seekTimer.stop();
    if (audioExporter) {
        // The exporter has to be told to stop and then waited for before it is deleted, as it may
        // still be working.
        audioExporter->cancel();
        audioExporter->wait();
        delete audioExporter;
        audioExporter = nullptr;
    }
    closeExportProgress();
    SorvanelSampler *synth = sampler();
    if (!synth)
        return;
    // Disconnected before the owner is cleared, so that giving up the synthesizer does not call
    // back into this window as it shuts down.
    disconnect(synth, nullptr, this, nullptr);
    if (ownsSampler) {
        ownsSampler = false;
        synth->stop(false);
        synth->clearTracks();
        synth->setOwner(nullptr);
    }
}
