#pragma once

#include <QVector>

#include "playback/audiobackend.h"

// An audio output for tests: any devices, any actual rate and latency, and
// the stream's callback pulled by hand at any speed.
class FakeAudioBackend : public AudioBackend
{
public:
    QVector<Device> deviceList{{0, QStringLiteral("Fake stereo"), 2}};
    unsigned rate = 44100;
    long latency = 0;
    bool failOpen = false;
    // What the last open asked for.
    unsigned openedDevice = 0;
    unsigned openedFrames = 0;
    int opens = 0;

    QVector<Device> devices() override { return deviceList; }
    bool openStream(unsigned deviceId, unsigned bufferFrames, RenderFunction render, void *userData,
                    QString *error) override
    {
        closeStream();
        ++opens;
        openedDevice = deviceId;
        openedFrames = bufferFrames;
        if (failOpen) {
            *error = QStringLiteral("fake device refused");
            return false;
        }
        renderFunction = render;
        renderData = userData;
        return true;
    }
    void closeStream() override { renderFunction = nullptr; }
    bool isStreamRunning() const override { return renderFunction != nullptr; }
    unsigned streamSampleRate() const override { return isStreamRunning() ? rate : 0; }
    long streamLatency() const override { return isStreamRunning() ? latency : 0; }

    // One callback of frames stereo frames, as the stream's thread would run it.
    QVector<float> pull(unsigned frames)
    {
        QVector<float> out(int(2 * frames), 1.0f);
        if (renderFunction)
            renderFunction(out.data(), frames, renderData);
        return out;
    }

private:
    RenderFunction renderFunction = nullptr;
    void *renderData = nullptr;
};
