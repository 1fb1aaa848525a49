/*
 * Turns a Model3D or a ScoreSnapshot into indented plain text, mostly one record to a line, so
 * that a change shows as a small line difference. `model` walks parts and measures and hands each
 * element record to `element`, while `snapshot` walks its nested containers itself. Both end with
 * the list from `messages`, and optional name=text pairs go through `field`. Wording, spacing and
 * order all reach the text, so changing one of them here changes the dumps that contain that
 * record.
 */
#pragma once

#include <QStringList>
#include <QTextStream>

#include "score/model3d.h"
#include "score/scoresnapshot.h"

// Text dumps of the reader's model and the converter's snapshot, compared
// with golden files. Empty fields are left out to keep them readable.
namespace MxmlDump {

// Callers that build a value from several parts pass an empty string when the deciding part is
// missing; otherwise the separators alone would make the value non-empty and it would be printed.
inline void field(QStringList &out, const char *name, const QString &text)
{
    if (!text.isEmpty())
        out << QString::fromLatin1(name) + QLatin1Char('=') + text;
}

// One line per message, in list order. Only a message that is not lossy gets the "(expected)"
// mark, so a change of that flag shows in the dump too.
inline QString messages(const MxmlMessageList &list)
{
    QString text;
    for (const MxmlMessage &m : list)
        text += QStringLiteral("  %1 %2 [%3] %4 @%5:%6%7\n")
                    .arg(m.module, m.type, m.idx_map, m.message)
                    .arg(m.line)
                    .arg(m.column)
                    .arg(m.lossy ? QString() : QStringLiteral(" (expected)"));
    return text;
}

// Gives one "element" line, then further lines for attributes, barlines, directions and the
// remaining notations, each only when there is something to show. The result ends with a newline,
// so `model` can append it as it is.
inline QString element(const ExportElementRecord &e)
{
    QStringList out;
    field(out, "voice", e.voice.text);
    field(out, "staff", e.staff.text);
    // Printed even when it is zero, unlike the dots below, which are left out at zero.
    out << QStringLiteral("base=%1").arg(e.chordBase);
    if (e.isChord)
        out << QStringLiteral("chord");
    if (e.rest)
        out << QStringLiteral("rest");
    if (e.measureRest)
        out << QStringLiteral("measure-rest");
    // The slash text follows the bare word without a check, so a grace note with no slash text
    // reads "grace/".
    if (e.grace)
        out << QStringLiteral("grace/") + e.graceSlash.text;
    // The first part alone decides whether there is a pitch. An empty second part keeps its
    // commas, so C with nothing and 4 reads "pitch=C,,4" and the parts cannot be confused.
    field(out, "pitch",
          e.pitch.first.isEmpty() ? QString()
                                  : e.pitch.first.text + QLatin1Char(',') + e.pitch.second.text +
                                        QLatin1Char(',') + e.pitch.third.text);
    field(out, "type", e.type.text);
    if (e.dots)
        out << QStringLiteral("dots=%1").arg(e.dots);
    field(out, "dur", e.duration.text);
    field(out, "tie", e.tie.text);
    field(out, "tied", e.notations.tied.text);
    field(out, "acc", e.accidental.text);
    field(out, "print", e.printObject.text);
    // The actual count decides: 3 actual and 2 normal notes read "tm=3/2", and with no actual
    // count nothing is printed.
    field(out, "tm",
          e.timeModification.actualNotes.text.isEmpty()
              ? QString()
              : e.timeModification.actualNotes.text + QLatin1Char('/') + e.timeModification.normalNotes.text);
    QString text = QStringLiteral("    element ") + out.join(QLatin1Char(' ')) + QLatin1Char('\n');
    const MxmlAttributesRecord &a = e.attributes;
    // Beats or divisions decide whether the attributes get a line; the keys, clefs and staff
    // details are printed as part of that line.
    if (!a.beats.isEmpty() || !a.divisions.isEmpty()) {
        QStringList attr;
        field(attr, "div", a.divisions.text);
        field(attr, "fifths", a.key.fifths.text);
        field(attr, "tuning", a.key.tuningId);
        for (const MxmlKeyStepRecord &s : a.key.steps)
            attr << QStringLiteral("key-step=%1/%2/%3").arg(s.step.text, s.alter.text, s.accidental.text);
        // The slash makes this value non-empty in any case, so a record with divisions but no
        // beats or beat type shows "time=/".
        field(attr, "time", a.beats.text + QLatin1Char('/') + a.beatType.text);
        field(attr, "staves", a.staves.text);
        // The map key becomes part of the name, which tells several clefs of one element apart.
        // Only the second and third parts of a clef are printed.
        for (auto c = a.clefs.cbegin(); c != a.clefs.cend(); ++c)
            attr << QStringLiteral("clef%1=%2/%3").arg(c.key()).arg(c->second.text, c->third.text);
        for (auto d = a.staffDetails.cbegin(); d != a.staffDetails.cend(); ++d)
            attr << QStringLiteral("lines%1=%2").arg(d.key()).arg(d->lines.text);
        field(attr, "repeat", a.measureRepeatText.text);
        text += QStringLiteral("      attributes ") + attr.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    // Barline fields keep fixed places instead of being left out: a barline without an ending
    // still finishes with "ending=/", and an empty bar style leaves two spaces in a row.
    for (auto b = e.barlines.cbegin(); b != e.barlines.cend(); ++b)
        text += QStringLiteral("      barline %1 %2 %3 %4 ending=%5/%6\n")
                    .arg(b.key())
                    .arg(b->location.text, b->barStyle.value.text, b->repeatDirection.text,
                         b->endingNumber.text, b->endingType.text);
    // Each direction gets one line: its direction types in brackets, separated by "; ", then its
    // sounds, separated by commas. Within one type the parts are separated by commas.
    for (auto d = e.directions.cbegin(); d != e.directions.cend(); ++d) {
        QStringList types;
        for (const ExportDirectionSet &t : d->directionTypes) {
            QStringList parts;
            field(parts, "words", t.wordsText.text);
            // The word follows the value after ">" only when there is one, so a value f without a
            // word reads "dyn=f".
            field(parts, "dyn",
                  t.dynamics.value.text +
                      (t.dynamics.word.isEmpty() ? QString() : QLatin1Char('>') + t.dynamics.word));
            // A wedge needs its type to be printed at all. Once it has one, "#" and ">" are both
            // written, even around an empty number or word.
            field(parts, "wedge",
                  t.wedgeType.value.text.isEmpty()
                      ? QString()
                      : t.wedgeType.value.text + QLatin1Char('#') + t.wedgeNumber.text + QLatin1Char('>') +
                            t.wedgeType.word);
            field(parts, "coda", t.coda.text);
            field(parts, "segno", t.segno.text);
            // Either the beat unit or the count per minute is enough. A quarter with one dot at 60
            // reads "metronome=quarter+1=60".
            field(parts, "metronome",
                  t.beatUnit.text.isEmpty() && t.perMinute.text.isEmpty() ? QString()
                                                                          : QStringLiteral("%1+%2=%3")
                                                                                .arg(t.beatUnit.text)
                                                                                .arg(t.beatUnitDots)
                                                                                .arg(t.perMinute.text));
            // A type with no printable part still adds an empty item, so the number of separators
            // shows how many types the direction holds.
            types << parts.join(QLatin1Char(','));
        }
        QStringList sounds;
        for (const MxmlSoundRecord &s : d->sounds)
            sounds << s.name + QLatin1Char('=') + s.value.value.text;
        text += QStringLiteral("      direction %1 [%2] %3\n")
                    .arg(d.key())
                    .arg(types.join(QStringLiteral("; ")), sounds.join(QLatin1Char(',')));
    }
    // Everything from here down to the metronomes shares one line, in the order of these loops; an
    // element with none of it gets no line.
    QStringList extra;
    for (const MxmlBeamRecord &b : e.beams)
        extra << QStringLiteral("beam%1=%2").arg(b.number.text, b.value.text);
    // The slash and the syllabic come only when there is a syllabic: "lyric1=La/begin" against
    // "lyric1=La".
    for (const MxmlLyricRecord &l : e.lyrics)
        extra << QStringLiteral("lyric%1=%2").arg(l.number.text, l.text.text) +
                     (l.syllabic.isEmpty() ? QString() : QLatin1Char('/') + l.syllabic.text);
    for (const MxmlSlurRecord &s : e.notations.slurs)
        extra << QStringLiteral("slur%1=%2").arg(s.number.text, s.type.text);
    // A starting tuplet of 3 eighths in the time of 2 reads "tuplet1=start(3:2 eighth/eighth)".
    // Missing numbers or types leave the punctuation standing.
    for (const MxmlTupletRecord &t : e.notations.tuplets)
        extra << QStringLiteral("tuplet%1=%2(%3:%4 %5/%6)")
                     .arg(t.number.text, t.type.text, t.actualNumber.text, t.normalNumber.text,
                          t.actualType.text, t.normalType.text);
    // The recorded name stands before ">" and the separate word field after it, so a change in
    // either one shows. Articulations below use the same form.
    for (const MxmlOrnamentRecord &o : e.notations.ornaments)
        extra << QStringLiteral("ornament=%1>%2@%3").arg(o.name.text, o.nameWord, o.placementWord);
    for (const MxmlArticulationRecord &a : e.notations.articulations)
        extra << QStringLiteral("articulation=%1>%2@%3").arg(a.name.text, a.nameWord, a.placementWord);
    if (!e.notations.fermata.fermata.isEmpty())
        extra << QStringLiteral("fermata=%1>%2")
                     .arg(e.notations.fermata.fermata.text, e.notations.fermata.fermataWord);
    for (const MxmlNavigationMark &m : e.navigationMarks)
        extra << QStringLiteral("mark=%1/%2").arg(m.word, m.side);
    for (const MxmlDirectionWords &w : e.words)
        extra << QStringLiteral("words=\"%1\"").arg(w.text);
    for (const MxmlMetronomeRecord &m : e.metronomes)
        extra << QStringLiteral("tempo=%1+%2=%3").arg(m.beatUnit.text).arg(m.dots).arg(m.perMinute.text);
    if (!extra.isEmpty())
        text += QStringLiteral("      ") + extra.join(QLatin1Char(' ')) + QLatin1Char('\n');
    return text;
}

inline QString model(const Model3D &m)
{
    // The four strings go into a single arg() call, which fills all places in one pass. In chained
    // calls a "%1" inside a title would be taken for a place to fill.
    QString text = QStringLiteral("model title=\"%1\" composer=\"%2\" page=%3x%4\n")
                       .arg(m.movementTitle.text, m.composer.text, m.pageWidth.text, m.pageHeight.text);
    for (auto c = m.credits.cbegin(); c != m.credits.cend(); ++c)
        text += QStringLiteral("  credit %1 %2=\"%3\"\n")
                    .arg(c.key())
                    .arg(c->creditType.text, c->creditWords.text);
    for (auto p = m.partList.cbegin(); p != m.partList.cend(); ++p) {
        QStringList staves;
        for (const MxmlScoreInstrumentRecord &s : p->instruments)
            staves << QStringLiteral("%1:%2").arg(s.id.text).arg(s.lines);
        text += QStringLiteral("  score-part %1 %2 \"%3\" staves=%4\n")
                    .arg(p.key())
                    .arg(p->id.text, p->partName.text, staves.join(QLatin1Char(',')));
    }
    for (auto p = m.parts.cbegin(); p != m.parts.cend(); ++p) {
        text += QStringLiteral("  part %1 %2\n").arg(p.key()).arg(p->id.text);
        for (auto measure = p->measures.cbegin(); measure != p->measures.cend(); ++measure) {
            text += QStringLiteral("   measure %1 number=%2\n").arg(measure.key()).arg(measure->number.text);
            for (const ExportElementRecord &e : measure->elements)
                text += element(e);
        }
    }
    // Numbers of one position are joined by commas and positions by spaces: the vectors {0,1} and
    // {2} read "positions 0,1 2".
    QStringList positions;
    for (const QVector<int> &p : m.positions) {
        QStringList n;
        for (int i : p)
            n << QString::number(i);
        positions << n.join(QLatin1Char(','));
    }
    text += QStringLiteral("  positions ") + positions.join(QLatin1Char(' ')) + QLatin1Char('\n');
    // The heading is written even for an empty list, so a score without messages is visibly one
    // without them.
    text += QStringLiteral("  messages\n") + messages(m.messages);
    return text;
}

// Nests as the snapshot does: bar groups, bars, voices, chords, with the notes of a chord on its
// line. Staff groups come before them and messages last.
inline QString snapshot(const ScoreSnapshot &s)
{
    QString text = QStringLiteral("snapshot %1|%2|%3|%4|%5 title=\"%6\" composer=\"%7\"\n")
                       .arg(s.format, s.creator, s.generation, s.version, s.flow, s.title, s.composer);
    for (const SnapStaffGroupRecord &g : s.staffGroups) {
        QStringList staves;
        for (const SnapStaffRecord &st : g.staves)
            staves << QStringLiteral("lines=%1 timbre=%2").arg(st.lines).arg(st.timbre);
        text += QStringLiteral("  group \"%1\" [%2]\n").arg(g.longName, staves.join(QStringLiteral("; ")));
    }
    // The outer level gets no heading of its own; its groups simply follow each other, told apart
    // by their own keys and start and end lines.
    for (auto line = s.lines.cbegin(); line != s.lines.cend(); ++line)
        for (auto g = line->cbegin(); g != line->cend(); ++g) {
            text += QStringLiteral("  bargroup %1 time=%2/%3 ending=%4 lines=%5/%6 tempo=%7+%8=%9\n")
                        .arg(g.key())
                        .arg(g->beatNumber, g->beatValue, g->ending, g->startLine, g->endLine)
                        .arg(g->tempoBeat)
                        .arg(g->tempoDots)
                        .arg(g->tempoPerMinute);
            for (auto b = g->bars.cbegin(); b != g->bars.cend(); ++b) {
                QStringList keys;
                // Skips the first character and keeps the next eight, so a text like
                // "{1a2b3c4d-...}" shrinks to "1a2b3c4d". Two values that agree in those eight
                // characters look the same in the dump.
                for (auto k = b->keyLevels.cbegin(); k != b->keyLevels.cend(); ++k)
                    keys << QStringLiteral("%1:%2").arg(k.key()).arg(k->toString().mid(1, 8));
                // The word "decide" follows the closing bracket only when the flag is set.
                text += QStringLiteral("   bar %1 clef=%2/%3 tuning=%4 keys=[%5]%6 repeats=%7\n")
                            .arg(b.key())
                            .arg(b->clefType)
                            .arg(b->clefLevel)
                            .arg(b->tuningKey, keys.join(QLatin1Char(',')),
                                 b->keyLevelsDecide ? QStringLiteral(" decide") : QString())
                            .arg(b->barRepeats);
                for (auto v = b->voices.cbegin(); v != b->voices.cend(); ++v) {
                    text += QStringLiteral("    voice %1 number=%2%3\n")
                                .arg(v.key())
                                .arg(v->voiceNumber)
                                .arg(v->measureRest ? QStringLiteral(" measure-rest") : QString());
                    for (auto c = v->chords.cbegin(); c != v->chords.cend(); ++c) {
                        QStringList notes;
                        // A level of MxmlNoValue means a rest. Otherwise the level is followed by
                        // "~" and a shortened accidental if there is one, then "-tie" if tied:
                        // level 5, tied and without accidental, reads "5-tie".
                        for (const SnapNoteRecord &n : c->notes)
                            notes << (n.level == MxmlNoValue ? QStringLiteral("rest")
                                                             : QString::number(n.level)) +
                                         (n.accidental.isNull()
                                              ? QString()
                                              : QLatin1Char('~') + n.accidental.toString().mid(1, 8)) +
                                         (n.tied ? QStringLiteral("-tie") : QString());
                        // A chord value of MxmlNoValue is written as "none", so the marker's own
                        // number never appears in the dump.
                        text += QStringLiteral(
                                    "     chord %1 value=%2 dot=%3 grace=%4/%5 tremolo=%6 print=%7 [%8]\n")
                                    .arg(c.key())
                                    .arg(c->value == MxmlNoValue ? QStringLiteral("none")
                                                                 : QString::number(c->value))
                                    .arg(c->dot)
                                    .arg(c->grace, c->graceSlash, c->tremolo, c->printObject,
                                         notes.join(QLatin1Char(' ')));
                    }
                }
            }
        }
    text += QStringLiteral("  messages\n") + messages(s.messages);
    return text;
}

} // namespace MxmlDump
