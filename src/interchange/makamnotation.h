#pragma once

#include <QMap>
#include <QPair>
#include <QString>
#include <QUuid>
#include <QVector>

#include "score/accidentalsymbol.h"

struct Model3D;
struct MxmlKeyRecord;

// Turkish classical notation in MusicXML: the accidental words the format
// reserves for it stand for counts of Holdrian commas (53 to the octave),
// and a key's alterations count commas too. The same glyph can stand for
// another count where the key says so; a glyph at a count other than its
// own becomes an extra accidental symbol of the score, drawn with that
// glyph, so that every note sounds on the 53-comma grid.
class MakamNotation
{
public:
    // Whether the file writes its keys or notes in this notation.
    static bool usedBy(const Model3D &model);
    // Whether the bars under a key are read in this notation, in a file
    // that is (fileDefault) or is not: a key that names a tuning of the
    // key-signature table is read as that tuning is written, a key written
    // step by step by its steps, a western number of fifths in semitones.
    static bool readsInCommas(const MxmlKeyRecord &key, bool fileDefault);
    // The identifier of the table tuning the key names (empty for none),
    // and whether that is a makam.
    static QString namedTuning(const MxmlKeyRecord &key, bool *makam);
    // The signed count a glyph word stands for by itself; false for a word
    // that is none of them.
    static bool glyphCommas(const QString &word, int *commas);
    // The glyph that writes a count: the key's glyph when the key alters
    // the step by that count, else the glyph of the nearest own count.
    static QString glyphFor(int commas);

    // The key's alteration of each step (C = 0): its glyph and count.
    void readKey(const MxmlKeyRecord &key);
    bool keyAlters(int step) const { return m_keyCommas.contains(step); }
    int keyCommas(int step) const { return m_keyCommas.value(step); }
    QString keyGlyph(int step) const { return m_keyGlyphs.value(step); }
    // The count a note means by a glyph on a step: the count of an alter in
    // semitones off the quarter-tone grid, else the key's own count where
    // the key writes the step with that glyph, else the file's whole-number
    // alter, each when it agrees in direction, else the glyph's.
    int noteCommas(int step, const QString &word, double alter, bool alterWritten) const;
    // The accidental that writes a count with a glyph (null for a word
    // that is no glyph of the notation).
    QUuid accidental(const QString &word, int commas);
    // The glyph and accidental that write a count on a step.
    QUuid accidentalFor(int step, int commas);
    // The symbols made for glyphs at other counts than their own.
    const QVector<AccidentalSymbol> &extraSymbols() const { return m_extra; }

private:
    QMap<int, int> m_keyCommas;
    QMap<int, QString> m_keyGlyphs;
    QVector<AccidentalSymbol> m_extra;
    // Each extra symbol's glyph (its row in the glyph table) and count.
    QVector<QPair<int, int>> m_extraOrder;
};
