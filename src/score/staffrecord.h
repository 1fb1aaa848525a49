#pragma once

#include <QString>
#include <QUuid>

struct StaffGroupRecord;

// One staff: its names, sound, range, line count and display options.
struct StaffRecord
{
    // A staff with no group (used when a vector of staves grows).
    StaffRecord();
    // A staff created for the given group.
    explicit StaffRecord(const StaffGroupRecord &group);

    QUuid id;
    QUuid groupId;
    bool inUse = true;
    bool dynamicHeight = false;
    QString longName;
    QString shortName;
    bool quiet = false;
    int max = 18;
    int min = -10;
    int lines = 5;
    int black = -1; // index of the heavy line, -1 for none
    int timbre = 7; // NSampler::InstrumentType, piano
};
