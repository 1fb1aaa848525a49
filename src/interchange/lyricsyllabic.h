#pragma once

#include <QString>

struct MxmlLyricRecord;

// A word sung across several notes is written in a score as syllables that
// end in "-" up to its last one (the syllable is centred without the
// hyphen, which is drawn after it). MusicXML says the same with each
// lyric's `syllabic`: "begin" and "middle" go on into the next syllable.
class LyricSyllabic
{
public:
    // The score's text of an imported lyric: a syllable its file continues
    // gets its hyphen.
    static QString scoreText(const MxmlLyricRecord &lyric);
    // Fills the MusicXML text and syllabic of a score syllable. wordOpen
    // tells whether the syllable before it in its voice and verse went on
    // into it, and becomes whether this one goes on.
    static void toMusicXml(const QString &scoreText, bool &wordOpen, MxmlLyricRecord &lyric);
};
