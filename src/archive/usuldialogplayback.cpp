// The usul dialog's playback of its preview on the shared synthesizer.
#include <QMap>
#include <QPushButton>

#include "archive/usuldialog.h"
#include "archive/usuldialogform.h"
#include "playback/sorvanelsampler.h"
#include "score/npaper.h"
#include "services/globalservices.h"

namespace {

NSampler::SorvanelSampler *previewSampler()
{
    return GlobalServices::sharedSampler;
}

} // namespace

// The paused flag picks the icon pair for the unchecked button, at rest and while pressed. The
// checked states use the pause icons either way, so callers set the checked state separately.
void UsulDialog::setPlayStyle(bool paused)
{
    const QString border =
        QStringLiteral("border-style: solid; border-width: 1px; border-radius: 8px; border-color: #dadada;");
    const QString play = paused ? QStringLiteral("pp-play-pause") : QStringLiteral("pp-play");
    form->pbPlayPause->setStyleSheet(
        QStringLiteral(
            "QPushButton { background-image: url(:/icons/toolbar/%1.png); %2 }\n"
            "QPushButton::pressed { background-image: url(:/icons/toolbar/%1-down.png); %2 }\n"
            "QPushButton::checked { background-image: url(:/icons/toolbar/pp-pause.png); %2 }\n"
            "QPushButton::checked::pressed { background-image: url(:/icons/toolbar/pp-pause-down.png); %2 }\n"
            "QPushButton::hover { background-color: #dadafa; border-radius: 8px; }\n")
            .arg(play, border));
}

// Option changes and new previews stop the synthesizer only while it plays
// for this dialog: a score window's playback goes on.
void UsulDialog::stopIfOwner()
{
    if (m_owner && previewSampler())
        stopPreviewPlayback();
}

// Silences whatever is playing before the synthesizer gets this dialog as its owner. The m_owner
// flag is not touched here; it changes when updateSamplerOwner is called with the new owner.
void UsulDialog::takeSamplerOwnership()
{
    if (!previewSampler())
        return;
    previewSampler()->stop(false);
    previewSampler()->setUsulDialogOwner(this);
}

void UsulDialog::updateSamplerOwner(QObject *owner)
{
    if (owner == this) {
        // The synthesizer may still hold another owner's tracks, so a takeover forces a rebuild at
        // the next play. A repeated notice to the present owner leaves the built performance
        // alone.
        if (!m_owner)
            m_performanceStale = true;
        m_owner = true;
        return;
    }
    m_owner = false;
    m_performanceStale = true;
    form->pbPlayPause->setChecked(false);
    if (m_preview)
        m_preview->updateFollowLine(-1, false);
}

void UsulDialog::preparePreviewPlayback(QMultiMap<int, QGraphicsItem *> &followMap,
                                        QMap<int, QPair<int, int>> &barBeats)
{
    // The caller must have checked that the synthesizer exists. Old tracks are cleared even when
    // there is no preview to replace them.
    previewSampler()->clearTracks();
    if (!m_preview)
        return;
    QMap<int, float> tempoMap;
    QMap<int, QPair<int, int>> timeSignatures;
    const QVector<SamplerTrack> tracks = m_preview->buildPerformance(
        false, true, false, followMap, tempoMap, timeSignatures, barBeats, form->pbTekrar->isChecked());
    for (int i = 0; i < tracks.size(); ++i) {
        const SamplerTrack &track = tracks.at(i);
        // Left-out tracks can make i differ from the synthesizer's numbering, so volume and pan go
        // to the index that addTrack returned.
        if (track.events.isEmpty() || track.skip)
            continue;
        const int added = previewSampler()->addTrack(track.instrument, track.events);
        previewSampler()->setTrackVolume(added, track.volume);
        previewSampler()->setTrackPan(added, track.pan);
        // The metronome stays silent.
        if (i == tracks.size() - 1)
            previewSampler()->setTrackVolume(added, m_metronomeVolume);
    }
    m_preview->resetFollowLineCounter();
}

void UsulDialog::togglePreviewPlayback()
{
    if (!previewSampler())
        return;
    setPlayStyle(false);
    // A second press pauses. Clearing m_playFromCue makes the next press skip the jump to the cue
    // below, so play resumes without being repositioned.
    if (m_owner && previewSampler()->isPlaying()) {
        setPlayStyle(true);
        previewSampler()->stop(true);
        m_playFromCue = false;
        form->pbPlayPause->setChecked(false);
        return;
    }
    if (!m_owner)
        takeSamplerOwnership();
    // This test has to come after the takeover, which can itself mark the performance stale. A
    // rebuilt performance starts from the cue again.
    if (m_performanceStale) {
        QMultiMap<int, QGraphicsItem *> followMap;
        QMap<int, QPair<int, int>> barBeats;
        preparePreviewPlayback(followMap, barBeats);
        if (m_preview) {
            m_preview->setFollowMap(followMap);
            m_preview->setFollowPositions(barBeats);
        }
        m_performanceStale = false;
        m_playFromCue = true;
    }
    // The follow map is keyed by playing position and holds the drawn items, so the cue's start is
    // found by searching the values. The first match wins; without a match the position stays as
    // it was.
    if (m_playFromCue && m_preview && m_preview->cueItem) {
        const auto &followMap = m_preview->followMap;
        for (auto entry = followMap.cbegin(); entry != followMap.cend(); ++entry) {
            if (entry.value().get() == m_preview->cueItem) {
                previewSampler()->setPosition(quint32(qMax(0, entry.key())));
                break;
            }
        }
    }
    previewSampler()->play();
    form->pbPlayPause->setChecked(true);
}

void UsulDialog::stopPreviewPlayback()
{
    // Unlike the pause in togglePreviewPlayback, this rewinds: the follow line is reset and the
    // next play starts from the cue item, if there is one.
    if (previewSampler())
        previewSampler()->stop(false);
    if (m_preview) {
        m_preview->resetFollowLineCounter();
        m_preview->updateFollowLine(-1, false);
    }
    m_playFromCue = true;
    setPlayStyle(false);
    form->pbPlayPause->setChecked(false);
}

void UsulDialog::receiveSamplerStatus(NSampler::SamplerState state)
{
    if (!m_owner)
        return;
    // Stopped leaves m_playFromCue alone, so a pause can resume. Any state other than Playing and
    // Stopped rewinds first, so that the restart for a checked pbTekrar begins at the cue.
    if (state == NSampler::Playing) {
        form->pbPlayPause->setChecked(true);
    } else if (state == NSampler::Stopped) {
        form->pbPlayPause->setChecked(false);
    } else {
        form->pbPlayPause->setChecked(false);
        m_playFromCue = true;
        if (m_preview) {
            m_preview->updateFollowLine(-1, false);
            m_preview->resetFollowLineCounter();
        }
        if (form->pbTekrar->isChecked())
            togglePreviewPlayback();
    }
}

void UsulDialog::alignPlayCursor(int ms)
{
    if (m_owner && m_preview && previewSampler() && previewSampler()->isPlaying())
        m_preview->updateFollowLine(ms, true);
}
