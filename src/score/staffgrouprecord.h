#pragma once

#include <QString>
#include <QUuid>
#include <QVector>

#include "score/staffrecord.h"

// Staves joined by a brace or bracket, top to bottom.
struct StaffGroupRecord
{
    StaffGroupRecord();

    QUuid id;
    QString longName;
    QString shortName;
    bool inUse = true;
    QVector<StaffRecord> staves;
    int groupLine = 0; // 0 none, 1 brace, 2 bracket
};
