#pragma once

#include <QList>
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
    // Whether the file writes its keys or notes in this notation, or names
    // a makam in a label, built in or not.
    static bool usedBy(const Model3D &model);
    // The built-in makam a label of the file names, as pieces of this
    // notation name theirs in their opening words ("Makam: Hicaz, Form:
    // Şarkı, Usul: Aksak"), in any case and with or without the Turkish
    // letters: its identifier in the key-signature table, empty for none.
    static QString labelledMakam(const Model3D &model);
    // The makam the file's first label names, as the label writes it
    // ("Nihâvent"), whether built in or not; empty for none.
    static QString makamLabel(const Model3D &model);
    // Whether the bars under a key are read in this notation, in a file
    // that is (fileDefault) or is not: a key that names a tuning of the
    // key-signature table is read as that tuning is written; in a file
    // labelled with a makam every other key is; else a key written step
    // by step by its steps, a western number of fifths in semitones.
    static bool readsInCommas(const MxmlKeyRecord &key, bool fileDefault, bool labelled);
    // The identifier of the table tuning the key names (empty for none),
    // and whether that is a makam.
    static QString namedTuning(const MxmlKeyRecord &key, bool *makam);
    // The signed count a glyph word stands for by itself; false for a word
    // that is none of them.
    static bool glyphCommas(const QString &word, int *commas);
    // The glyph that writes a count: the key's glyph when the key alters
    // the step by that count, else the glyph of the nearest own count.
    static QString glyphFor(int commas);

    // The key's alteration of each step (C = 0): its glyph and count, and
    // the altered steps in the order the key writes them. A key none of
    // whose alterations counts commas, and a number of fifths, alter by
    // the counts of their sharps' and flats' glyphs.
    void readKey(const MxmlKeyRecord &key);
    const QList<int> &keySteps() const { return m_keyOrder; }
    bool keyAlters(int step) const { return m_keyCommas.contains(step); }
    int keyCommas(int step) const { return m_keyCommas.value(step); }
    QString keyGlyph(int step) const { return m_keyGlyphs.value(step); }
    // The count a note means by its glyph and alter on a step. The alter is
    // in semitones, as the format means it: a sharp or flat keeps its own
    // count (or the key's, where the key writes the step with that glyph);
    // semitones off the quarter-tone grid count exactly; an unmarked note
    // takes the key's count where its alter writes it, else is read as the
    // glyph its alter stands for; another whole number in the glyph's
    // direction counts commas. No glyph and no alter: natural.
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
    QList<int> m_keyOrder;
    QVector<AccidentalSymbol> m_extra;
    // Each extra symbol's glyph (its row in the glyph table) and count.
    QVector<QPair<int, int>> m_extraOrder;
};
