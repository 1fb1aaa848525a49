// The synthesizer's audio output: opening the stream, the warning when it
// cannot be started, and the position reports while playing.
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QtGlobal>
#include <cmath>

#include "kit/messagereporter.h"
#include "playback/sorvanelsampler.h"
#include "score/customevents.h"
#include "score/sharedconstants.h"

namespace NSampler {

// The index is held to 0..16 and each step doubles the buffer: index 0 gives 128 frames, index 3
// gives 128 << 3 = 1024.
unsigned SorvanelSampler::bufferFramesForLatency(int latencyIndex)
{
    // Shifted, not 2^index by exp and log, which gives 1023 for index 3.
    return 128u << qBound(0, latencyIndex, 16);
}

// Reckoned at 44.1 frames a millisecond, whatever rate an open stream has: index 3 gives 1024 /
// 44.1 = 23.2, rounded to 23.
int SorvanelSampler::latencyMs(int latencyIndex)
{
    return int(std::lround(double(bufferFramesForLatency(latencyIndex)) / 44.1));
}

bool SorvanelSampler::isStreamRunning() const
{
    return backend && backend->isStreamRunning();
}

// The stream takes a plain function, so openAudio passes `this` along and it comes back here as
// the last argument.
void SorvanelSampler::renderToDevice(float *out, unsigned frames, void *sampler)
{
    static_cast<SorvanelSampler *>(sampler)->render(out, frames);
}

void SorvanelSampler::openAudio(int deviceIndex, int latencyIndex)
{
    if (!backend)
        return;
    // Closing comes before the index check, so a negative index just turns the output off.
    backend->closeStream();
    if (deviceIndex < 0)
        return;
    // An index without an entry falls back to device id 0, and the insert keeps that choice for
    // the next opening.
    const unsigned deviceId = deviceIds.value(deviceIndex, 0);
    deviceIds.insert(deviceIndex, deviceId);
    QString error;
    if (!backend->openStream(deviceId, bufferFramesForLatency(latencyIndex), &SorvanelSampler::renderToDevice,
                             this, &error)) {
        showAudioError(error);
        return;
    }
    // These two fit the render loop to the device: 48000 Hz gives 48 samples per millisecond and a
    // ratio of 0.91875. A rate of 0 keeps the earlier values.
    const unsigned rate = backend->streamSampleRate();
    if (rate > 0) {
        samplesPerMs = float(rate) * 0.001f;
        rateRatio = 44100.0f / float(rate);
    }
}

void SorvanelSampler::showAudioError(const QString &details)
{
    MessageReporter::Message message;
    message.icon = QMessageBox::Warning;
    message.text = tr("The audio subsystem could not be started. %1 will not be able to play music.")
                       .arg(SharedConstants::productName);
    message.informativeText =
        tr("Please try selecting a different sound output device in the Preferences window.");
    message.detailedText = details;
    message.buttons = QMessageBox::Ok;
    message.buttonTexts.insert(QMessageBox::Ok, tr("Continue"));
    MessageReporter::current()->ask(nullptr, message);
}

// Posted, not called, because renderFrames asks for it with the mutex held; event() then runs from
// the event loop of the object's thread.
void SorvanelSampler::postPositionEvent()
{
    QCoreApplication::postEvent(this, new QEvent(CustomEvents::PlayPosition));
}

bool SorvanelSampler::event(QEvent *e)
{
    if (e->type() != CustomEvents::PlayPosition)
        return QObject::event(e);
    int ms = int(clock.load());
    // The stream is asked only while it is open.
    const unsigned rate = backend ? backend->streamSampleRate() : 0;
    // The clock counts what is rendered, not what is heard, so the stream's latency comes off:
    // clock 2000 with 1024 frames at 44100 Hz reports 1976.
    if (rate > 0)
        ms = int(float(clock.load()) - float(backend->streamLatency()) / float(rate) * 1000.0f);
    emit positionChanged(ms);
    return true;
}

} // namespace NSampler
