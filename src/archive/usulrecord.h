#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The records of the usul library: one usul of the usul table with its
// levels, components, strokes per level and the archived works in it.

// A level the usul may be written in (the beat's note value) and its name.
struct UsulLevel
{
    int level = 0;
    QString name;
};

// A smaller usul the cycle is divided into.
struct UsulComponent
{
    int beats = 0;
    QString name;
};

// One drum stroke of a pattern.
struct UsulStroke
{
    QString code;
    QString syllable;
    QString hand;
    QString direction;
    int numerator = 1;
    int denominator = 4;
    int dots = 0;
    // Played as a note of denominator tied to a dotted one (five units).
    bool tiedExtension = false;
    int weight = 0;
    int componentBeats = 0;
    QString componentName;
    int componentIndex = -1;
    bool startsComponent = false;
    bool endsComponent = false;
    QString check;

    // The stroke's length in whole notes.
    float length() const;
};

struct UsulLevelPatterns
{
    int level = 0;
    QMap<int, UsulStroke> basicStrokes;
    QMap<int, UsulStroke> embellishedStrokes;
    QString report;
};

// An archived score whose usul field names the usul.
struct UsulWork
{
    int id = 0;
    int usulNumber = -1;
    QString title;
    QString subTitle;
    QString composer;
    QString lyricist;
    QString author;
    QString maqam;
    QString usul;
    QStringList usulKeys;
    QString fullName;
};

struct UsulRecord
{
    int index = 0;
    QString lengthClass;
    QString name;
    QString nameKey;
    int beats = 0;
    int meterExponent = 0;
    int baseLevel = 0;
    QString levelsText;
    int averageTempo = 60;
    int timeNumerator = 0;
    int timeDenominator = 0;
    QString basicPattern;
    QString embellishedPattern;
    QString componentsText;
    QString description;
    QString status;
    int basicComponentsFilled = 0;
    int embellishedComponentsFilled = 0;
    QList<UsulLevel> levels;
    QList<UsulComponent> components;
    int componentCount = 0;
    QMap<int, UsulLevelPatterns> levelPatterns;
    QMap<int, UsulWork> works;
};

struct UsulLoadResult
{
    bool failed = false;
    QMap<int, UsulRecord> usuls;
};
