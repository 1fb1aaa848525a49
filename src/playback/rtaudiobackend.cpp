#include "playback/rtaudiobackend.h"

#include <QByteArray>
#include <RtAudio.h>
#include <new>
#include <vector>

#include "playback/jackserver.h"

namespace {

QString messageOf(const RtAudioError &error)
{
    return QString::fromUtf8(error.getMessage().c_str());
}

// KUVO_AUDIO_API ("alsa", "pulse" or "jack") names the sound system to
// use; without it the first that has a device, which is JACK whenever a
// JACK server runs.
RtAudio::Api chosenApi()
{
    const QByteArray name = qgetenv("KUVO_AUDIO_API").toLower();
    if (name == "alsa")
        return RtAudio::LINUX_ALSA;
    if (name == "pulse")
        return RtAudio::LINUX_PULSE;
    if (name == "jack")
        return RtAudio::UNIX_JACK;
    return RtAudio::UNSPECIFIED;
}

// Left to choose, the library asks JACK first, and JACK's client prints
// that no server runs when none does: without a server the first other
// system with a device is taken, as the library would take it.
std::unique_ptr<RtAudio> openLibrary()
{
    const RtAudio::Api api = chosenApi();
    if (api != RtAudio::UNSPECIFIED || JackServer::running())
        return std::make_unique<RtAudio>(api);
    std::vector<RtAudio::Api> apis;
    RtAudio::getCompiledApi(apis);
    std::unique_ptr<RtAudio> last;
    for (const RtAudio::Api candidate : apis) {
        if (candidate == RtAudio::UNIX_JACK || candidate == RtAudio::RTAUDIO_DUMMY)
            continue;
        last = std::make_unique<RtAudio>(candidate);
        if (last->getDeviceCount() > 0)
            break;
    }
    return last ? std::move(last) : std::make_unique<RtAudio>(api);
}

} // namespace

std::unique_ptr<RtAudioBackend> RtAudioBackend::create(QString *error)
{
    try {
        std::unique_ptr<RtAudio> audio = openLibrary();
        // The library's own warnings go to the error stream, which a
        // machine without a sound server fills at every start.
        audio->showWarnings(false);
        return std::unique_ptr<RtAudioBackend>(new RtAudioBackend(std::move(audio)));
    } catch (const RtAudioError &failure) {
        if (error)
            *error = messageOf(failure);
    } catch (const std::bad_alloc &) {
        if (error)
            error->clear();
    }
    return nullptr;
}

RtAudioBackend::RtAudioBackend(std::unique_ptr<RtAudio> newAudio) : audio(std::move(newAudio)) {}

RtAudioBackend::~RtAudioBackend()
{
    closeStream();
}

QVector<AudioBackend::Device> RtAudioBackend::devices()
{
    QVector<Device> result;
    try {
        const unsigned count = audio->getDeviceCount();
        for (unsigned id = 0; id < count; ++id) {
            const RtAudio::DeviceInfo info = audio->getDeviceInfo(id);
            if (!info.probed)
                continue;
            Device device;
            device.id = id;
            device.name = QString::fromUtf8(info.name.c_str());
            device.outputChannels = int(info.outputChannels);
            result.append(device);
        }
    } catch (const RtAudioError &) {
        // A device that cannot be described is not offered.
    }
    return result;
}

int RtAudioBackend::callback(void *outputBuffer, void *, unsigned frames, double, unsigned, void *backend)
{
    auto *self = static_cast<RtAudioBackend *>(backend);
    self->render(static_cast<float *>(outputBuffer), frames, self->userData);
    return 0;
}

bool RtAudioBackend::openStream(unsigned deviceId, unsigned bufferFrames, RenderFunction renderFunction,
                                void *renderData, QString *error)
{
    closeStream();
    render = renderFunction;
    userData = renderData;
    RtAudio::StreamParameters output;
    output.deviceId = deviceId;
    output.nChannels = 2;
    output.firstChannel = 0;
    unsigned frames = bufferFrames;
    try {
        audio->openStream(&output, nullptr, RTAUDIO_FLOAT32, 44100, &frames, &RtAudioBackend::callback, this);
        audio->startStream();
        return true;
    } catch (const RtAudioError &failure) {
        if (error)
            *error = messageOf(failure);
    }
    closeStream();
    return false;
}

void RtAudioBackend::closeStream()
{
    try {
        if (audio->isStreamOpen())
            audio->closeStream();
    } catch (const RtAudioError &) {
        // Closing releases what it can; the stream counts as closed.
    }
}

bool RtAudioBackend::isStreamRunning() const
{
    return audio->isStreamOpen() && audio->isStreamRunning();
}

unsigned RtAudioBackend::streamSampleRate() const
{
    try {
        return audio->isStreamOpen() ? audio->getStreamSampleRate() : 0;
    } catch (const RtAudioError &) {
        return 0;
    }
}

long RtAudioBackend::streamLatency() const
{
    try {
        return audio->isStreamOpen() ? audio->getStreamLatency() : 0;
    } catch (const RtAudioError &) {
        return 0;
    }
}
