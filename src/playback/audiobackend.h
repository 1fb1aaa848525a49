#pragma once

#include <QString>
#include <QVector>

// The seam between the synthesizer and the audio library: the real output
// (RtAudioBackend) and the tests' fake stand behind it. No operation throws,
// and the stream values read as 0 while no stream is open.
class AudioBackend
{
public:
    struct Device
    {
        unsigned id = 0;
        QString name;
        int outputChannels = 0;
    };
    // Fills frames interleaved stereo float frames; runs on the stream's thread.
    using RenderFunction = void (*)(float *out, unsigned frames, void *userData);

    virtual ~AudioBackend();

    virtual QVector<Device> devices() = 0;
    // Opens and starts a stereo float stream at 44100 frames per second (or
    // the rate the device offers). False with the library's message on failure,
    // the stream then closed.
    virtual bool openStream(unsigned deviceId, unsigned bufferFrames, RenderFunction render, void *userData,
                            QString *error) = 0;
    // Returns once no callback runs any more; harmless without a stream.
    virtual void closeStream() = 0;
    virtual bool isStreamRunning() const = 0;
    virtual unsigned streamSampleRate() const = 0;
    // Frames of output latency.
    virtual long streamLatency() const = 0;
};
