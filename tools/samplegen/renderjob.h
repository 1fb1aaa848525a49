#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "noteplan.h"

// One run of the SoundFont player over a few notes of one sound, and the
// files cut from what it plays: each pitched note measured and resampled to
// its frequency, each scaled to its peak.
struct RenderJob
{
    QVector<PlannedNote> notes;

    struct Settings
    {
        QString fluidsynth;
        QString soundFont;
        QString outputFolder;
        QString workFolder;
    };

    // Lines of the tuning report (file, measured cents before and after);
    // errors start with "error:".
    QStringList run(const Settings &settings, int index) const;
};
