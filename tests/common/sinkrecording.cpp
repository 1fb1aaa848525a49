/*
 * Runs parec as a child process and gathers its output in one growing byte buffer. frames() is the
 * only place that reads the pipe, so the waits call it on each turn and look at samples only below
 * the count it returned. Between turns they run the event loop for 20 ms, and they give up when
 * the time is over or the recorder has ended.
 */
#include "common/sinkrecording.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstring>

SinkRecording::~SinkRecording()
{
    if (process.state() != QProcess::NotRunning)
        stop();
}

bool SinkRecording::begin()
{
    process.start(QStringLiteral("parec"),
                  {QStringLiteral("--device=kuvo_null.monitor"), QStringLiteral("--format=float32le"),
                   QStringLiteral("--rate=%1").arg(rate), QStringLiteral("--channels=1"),
                   QStringLiteral("--raw"), QStringLiteral("--latency-msec=50")});
    return process.waitForStarted(5000) && waitForFrames(rate / 10);
}

int SinkRecording::frames()
{
    // The division leaves out a frame that has arrived in part; its bytes stay in the buffer and
    // the next read completes them.
    raw += process.readAllStandardOutput();
    return raw.size() / int(sizeof(float));
}

bool SinkRecording::waitForFrames(int count, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (frames() < count) {
        if (clock.elapsed() > timeoutMs || process.state() != QProcess::Running)
            return false;
        QTest::qWait(20);
    }
    return true;
}

int SinkRecording::waitForSound(float level, int from, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // next outlives each turn, so a frame is looked at once, and what has arrived is searched
    // before the time-out is checked.
    for (int next = from;;) {
        for (const int count = frames(); next < count; ++next)
            if (std::fabs(sampleAt(next)) > level)
                return next;
        if (clock.elapsed() > timeoutMs || process.state() != QProcess::Running)
            return -1;
        QTest::qWait(20);
    }
}

int SinkRecording::waitForQuiet(float level, int count, int from, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // quietFrom moves to just after the last loud frame. With count 100 and a loud frame at 30 it
    // is 31, and the wait ends once 131 frames are recorded. The quiet found reaches to the newest
    // frame read.
    for (int next = from, quietFrom = from;;) {
        for (const int total = frames(); next < total; ++next)
            if (std::fabs(sampleAt(next)) > level)
                quietFrom = next + 1;
        if (next - quietFrom >= count)
            return quietFrom;
        if (clock.elapsed() > timeoutMs || process.state() != QProcess::Running)
            return -1;
        QTest::qWait(20);
    }
}

int SinkRecording::firstOnset(float level, int from)
{
    const int block = rate / 20;
    auto loudest = [this](int start, int count) {
        float peak = 0;
        for (int frame = qMax(0, start); frame < start + count; ++frame)
            peak = std::max(peak, std::fabs(sampleAt(frame)));
        return peak;
    };
    // The block before `from` is the first to compare with; loudest() cuts it off at frame 0.
    float before = loudest(from - block, block);
    for (int start = from, count = frames(); start + block <= count; start += block) {
        const float now = loudest(start, block);
        // With level 0.1, block peaks of 0.2, 0.25 and 0.5 give an onset at the third: 0.25 is not
        // above 0.3, but 0.5 is above 0.375.
        if (now > level && now > 1.5f * before)
            return start;
        before = now;
    }
    return -1;
}

QVector<float> SinkRecording::stop()
{
    frames();
    process.terminate();
    process.waitForFinished(5000);
    // Reads again after the end, for what the recorder wrote while it was closing.
    frames();
    return samples();
}

float SinkRecording::peak(const QVector<float> &samples, int from, int count)
{
    const int end = count < 0 ? samples.size() : qMin(samples.size(), from + count);
    float loudest = 0;
    for (int i = qMax(0, from); i < end; ++i)
        loudest = std::max(loudest, std::fabs(samples.at(i)));
    return loudest;
}

float SinkRecording::sampleAt(int frame) const
{
    float sample;
    // Copied rather than cast, as the buffer is bytes, not floats. The frame is not checked: it
    // must lie below the last frames().
    memcpy(&sample, raw.constData() + size_t(frame) * sizeof(float), sizeof sample);
    return sample;
}

QVector<float> SinkRecording::samples() const
{
    QVector<float> decoded(raw.size() / int(sizeof(float)));
    memcpy(decoded.data(), raw.constData(), size_t(decoded.size()) * sizeof(float));
    return decoded;
}
