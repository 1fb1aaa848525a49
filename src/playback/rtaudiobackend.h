#pragma once

#include <memory>

#include "playback/audiobackend.h"

class RtAudio;

// The audio output through RtAudio with the platform's default API. Every
// library call that may throw is caught here, and the stream queries are
// asked only of an open stream (RtAudio throws for them otherwise).
class RtAudioBackend : public AudioBackend
{
public:
    // Null when the library cannot be set up.
    static std::unique_ptr<RtAudioBackend> create(QString *error);
    ~RtAudioBackend() override;

    QVector<Device> devices() override;
    bool openStream(unsigned deviceId, unsigned bufferFrames, RenderFunction render, void *userData,
                    QString *error) override;
    void closeStream() override;
    bool isStreamRunning() const override;
    unsigned streamSampleRate() const override;
    long streamLatency() const override;

private:
    explicit RtAudioBackend(std::unique_ptr<RtAudio> audio);
    // The library's callback (its status argument is an unsigned flag set).
    static int callback(void *outputBuffer, void *inputBuffer, unsigned frames, double streamTime,
                        unsigned status, void *backend);

    std::unique_ptr<RtAudio> audio;
    RenderFunction render = nullptr;
    void *userData = nullptr;
};
