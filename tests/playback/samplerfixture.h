#pragma once

#include <QVector>
#include <memory>

#include "playback/fakeaudiobackend.h"
#include "playback/sorvanelsampler.h"

// Synthesizers for the tests: offline, or on a fake output pulled by hand;
// the sampled instruments play records the test gives them.
namespace SamplerFixture {

// A mono record of the given values (the last value held for `frames`).
inline SampleRecord record(QVector<float> values, float frequency = 440.0f, int attack = 0, int release = 0)
{
    SampleRecord sample;
    sample.data = std::move(values);
    sample.frequency = frequency;
    sample.attack = attack;
    sample.release = release;
    sample.stereo = false;
    return sample;
}

inline QVector<float> constant(float value, int frames)
{
    return QVector<float>(frames, value);
}

// Every sampled instrument plays the one record.
inline void useRecord(NSampler::SorvanelSampler &sampler, const SampleRecord &sample)
{
    sampler.setSampleLoader([sample](int instrument) {
        if (instrument == NSampler::SineWave || instrument == NSampler::Sawtooth)
            return NSampler::SorvanelSampler::builtInSamples(instrument);
        return QVector<SampleRecord>{sample};
    });
}

inline NSampler::NSNote note(quint32 start, quint32 end, float frequency = 440.0f)
{
    NSampler::NSNote note;
    note.start = start;
    note.end = end;
    note.frequency = frequency;
    return note;
}

// frames stereo frames rendered at once.
inline QVector<float> render(NSampler::SorvanelSampler &sampler, int frames)
{
    QVector<float> out(2 * frames);
    sampler.render(out.data(), unsigned(frames));
    return out;
}

struct Live
{
    FakeAudioBackend *output;
    std::unique_ptr<NSampler::SorvanelSampler> sampler;
};

// A synthesizer on a fake output running at rate, its stream open.
inline Live live(unsigned rate = 44100)
{
    auto backend = std::make_unique<FakeAudioBackend>();
    backend->rate = rate;
    FakeAudioBackend *output = backend.get();
    auto sampler = std::make_unique<NSampler::SorvanelSampler>(std::move(backend));
    sampler->openAudio(0, 1);
    return {output, std::move(sampler)};
}

} // namespace SamplerFixture
