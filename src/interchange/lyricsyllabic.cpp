#include "interchange/lyricsyllabic.h"

#include "score/model3d.h"

namespace {

const QLatin1Char hyphen('-');

// The syllable's text without the hyphens that end it; none are taken from
// a text of hyphens alone, which is a syllable of its own.
QString withoutHyphens(const QString &text)
{
    int end = text.size();
    while (end > 0 && text.at(end - 1) == hyphen)
        --end;
    return end > 0 ? text.left(end) : text;
}

} // namespace

QString LyricSyllabic::scoreText(const MxmlLyricRecord &lyric)
{
    const QString &text = lyric.text.text;
    const QString syllabic = lyric.syllabic.text.trimmed();
    const bool goesOn = syllabic == QLatin1String("begin") || syllabic == QLatin1String("middle");
    if (!goesOn || text.isEmpty() || text.endsWith(hyphen))
        return text;
    return text + hyphen;
}

void LyricSyllabic::toMusicXml(const QString &scoreText, bool &wordOpen, MxmlLyricRecord &lyric)
{
    const QString text = withoutHyphens(scoreText);
    const bool goesOn = text.size() < scoreText.size();
    const char *syllabic = wordOpen ? (goesOn ? "middle" : "end") : (goesOn ? "begin" : "single");
    lyric.text = MxmlValue(text);
    lyric.syllabic = MxmlValue(QString::fromLatin1(syllabic));
    wordOpen = goesOn;
}
