#include "fileformat/readerlimits.h"

#include <QHash>
#include <QLocale>

#include "score/textlimit.h"

namespace {

QString number(qint64 value)
{
    return QLocale().toString(value);
}

// The index just past the first `end` at or after `from`, or the text's size.
int skipPast(const QString &text, const QLatin1String &end, int from)
{
    const int at = text.indexOf(end, from);
    return at < 0 ? text.size() : at + end.size();
}

// A sum that stops growing at a bound far beyond every limit: entities that
// refer to one another may multiply past any integer.
constexpr qint64 countCeiling = qint64(1) << 50;
qint64 saturated(qint64 a, qint64 b)
{
    return std::min(countCeiling, a + b);
}

// What a reference to an internal entity puts into the document.
struct Expansion
{
    qint64 characters = 0;
    qint64 elements = 0;
    int depth = 0;
};

// The name of the reference at `at` (an ampersand), or an empty text; `end`
// is set just past its semicolon.
QStringRef referenceName(const QString &text, int at, int *end)
{
    constexpr int longestName = 256;
    if (at + 1 >= text.size() || text.at(at + 1) == QLatin1Char('#'))
        return QStringRef();
    // Looked for only as far as a name may reach: a text of ampersands
    // without semicolons stays one pass.
    const int reach = std::min(text.size(), at + longestName + 1);
    int semicolon = at + 1;
    while (semicolon < reach && text.at(semicolon) != QLatin1Char(';'))
        ++semicolon;
    if (semicolon >= reach)
        return QStringRef();
    *end = semicolon + 1;
    return text.midRef(at + 1, semicolon - at - 1);
}

// What an entity's replacement text holds, the entities it refers to
// already declared (a reader refuses a reference to one declared later).
Expansion expansionOf(const QString &value, const QHash<QString, Expansion> &entities)
{
    Expansion expansion;
    expansion.characters = value.size();
    int depth = 0;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('&')) {
            int end = i;
            const QStringRef name = referenceName(value, i, &end);
            const auto known = entities.constFind(name.toString());
            if (name.isEmpty() || known == entities.cend())
                continue;
            expansion.characters = saturated(expansion.characters, known->characters);
            expansion.elements = saturated(expansion.elements, known->elements);
            expansion.depth = std::max(expansion.depth, depth + known->depth);
        } else if (c == QLatin1Char('<') && i + 1 < value.size()) {
            const QChar next = value.at(i + 1);
            if (next == QLatin1Char('/')) {
                depth = std::max(0, depth - 1);
            } else if (next != QLatin1Char('!') && next != QLatin1Char('?')) {
                expansion.elements = saturated(expansion.elements, 1);
                const int close = value.indexOf(QLatin1Char('>'), i);
                if (close < 0 || value.at(close - 1) != QLatin1Char('/'))
                    expansion.depth = std::max(expansion.depth, ++depth);
            }
        }
    }
    return expansion;
}

// The general entities declared with a value in the internal subset of a
// document type declaration that starts at `from`; the index just past the
// declaration is returned. Parameter and external entities expand to
// nothing here: the readers never fetch or use them.
int readDocumentType(const QString &text, int from, QHash<QString, Expansion> *entities)
{
    const int subset = text.indexOf(QLatin1Char('['), from);
    const int close = text.indexOf(QLatin1Char('>'), from);
    if (subset < 0 || (close >= 0 && close < subset))
        return close < 0 ? text.size() : close + 1;
    int i = subset + 1;
    while (i < text.size() && text.at(i) != QLatin1Char(']')) {
        if (text.midRef(i, 4) == QLatin1String("<!--")) {
            i = skipPast(text, QLatin1String("-->"), i + 4);
            continue;
        }
        if (text.midRef(i, 8) != QLatin1String("<!ENTITY")) {
            // Another declaration: to its end, past quoted texts.
            QChar quote;
            for (++i; i < text.size(); ++i) {
                const QChar c = text.at(i);
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    quote = c;
                } else if (c == QLatin1Char('>') || c == QLatin1Char(']')) {
                    break;
                }
            }
            if (i < text.size() && text.at(i) == QLatin1Char('>'))
                ++i;
            continue;
        }
        int at = i + 8;
        auto skipBlanks = [&] {
            while (at < text.size() && text.at(at).isSpace())
                ++at;
        };
        skipBlanks();
        const bool parameter = at < text.size() && text.at(at) == QLatin1Char('%');
        if (parameter) {
            ++at;
            skipBlanks();
        }
        const int nameStart = at;
        while (at < text.size() && !text.at(at).isSpace() && text.at(at) != QLatin1Char('>'))
            ++at;
        const QString name = text.mid(nameStart, at - nameStart);
        skipBlanks();
        if (at < text.size() && (text.at(at) == QLatin1Char('"') || text.at(at) == QLatin1Char('\''))) {
            const QChar quote = text.at(at);
            const int end = text.indexOf(quote, at + 1);
            if (end < 0)
                return text.size();
            // The first declaration of a name is the one that holds.
            if (entities && !parameter && !entities->contains(name))
                entities->insert(name, expansionOf(text.mid(at + 1, end - at - 1), *entities));
            at = end + 1;
        }
        i = skipPast(text, QLatin1String(">"), at);
    }
    return skipPast(text, QLatin1String(">"), i);
}

} // namespace

// Marks that combine with the letter before them, and letters of scripts
// beyond those the score's fonts draw (Latin, Greek, Cyrillic, and the
// signs common to all).
void ReaderLimits::ScoreCounts::addText(const QString &text)
{
    textCharacters += text.size();
    for (const QChar c : text) {
        if (c.unicode() < 0x0300)
            continue;
        if (c.isMark()) {
            ++combiningMarks;
            continue;
        }
        switch (c.script()) {
        case QChar::Script_Common:
        case QChar::Script_Inherited:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
            break;
        default:
            ++fallbackCharacters;
        }
    }
}

ReaderLimits::Cost ReaderLimits::chargeOf(const ScoreCounts &counts)
{
    // A linked text is charged as one, not as a floating text too.
    const qint64 units[] = {counts.bars(),         counts.barGroups,
                            counts.chords,         counts.notes,
                            counts.marks,          counts.textCharacters,
                            counts.combiningMarks, counts.fallbackCharacters,
                            counts.musicXmlNotes,  counts.floatingTexts - counts.linkedTexts,
                            counts.linkedTexts,    counts.messages,
                            counts.noteAccidentals};
    const Cost costs[] = {barCost,           barGroupCost,      chordCost,         noteCost,
                          markCost,          textCharacterCost, combiningMarkCost, fallbackCharacterCost,
                          musicXmlNoteCost,  floatingTextCost,  linkedTextCost,    messageCost,
                          noteAccidentalCost};
    Cost charge{0, 0};
    for (int i = 0; i < int(std::size(units)); ++i) {
        charge.bytes += units[i] * costs[i].bytes;
        charge.microseconds += units[i] * costs[i].microseconds;
    }
    return {charge.bytes / 100 * ReaderBudget::marginPercent,
            charge.microseconds / 100 * ReaderBudget::marginPercent};
}

ReaderLimits::Cost ReaderLimits::claimOf(qint64 documentCharacters)
{
    if (documentCharacters < 0)
        return {memoryBudget, workBudgetUs};
    const qint64 thousands = documentCharacters / 1000;
    return {std::min(memoryBudget, claimOfAnyDocument.bytes + thousands * claimPerThousandCharacters.bytes),
            std::min(workBudgetUs,
                     claimOfAnyDocument.microseconds + thousands * claimPerThousandCharacters.microseconds)};
}

qint64 ReaderLimits::writtenCharactersOf(const ScoreCounts &counts)
{
    using W = WrittenCharacters;
    return W::anyFile + counts.barGroups * W::barGroup + counts.bars() * W::bar + counts.chords * W::chord +
           counts.notes * W::note + counts.marks * W::mark + counts.textCharacters * W::textCharacter +
           counts.floatingTexts * W::floatingText + counts.staves * W::staff + counts.tunings * W::tuning +
           counts.accidentals * W::accidental + counts.musicXmlNotes * musicXmlCharactersPerNote;
}

qint64 ReaderLimits::buildingCharacters(const QString &text)
{
    const QChar *c = text.constData();
    const int size = text.size();
    qint64 building = 0;
    int i = 0;
    while (i < size) {
        if (c[i] != QLatin1Char('<')) {
            // Blanks between elements build nothing; a text's own count.
            if (!c[i].isSpace())
                ++building;
            ++i;
            continue;
        }
        const QStringRef rest = text.midRef(i, 9);
        int end = -1;
        if (rest.startsWith(QLatin1String("<!--")))
            end = skipPast(text, QLatin1String("-->"), i + 4);
        else if (rest.startsWith(QLatin1String("<?")))
            end = skipPast(text, QLatin1String("?>"), i + 2);
        else if (rest.startsWith(QLatin1String("<!DOCTYPE")))
            end = readDocumentType(text, i + 9, nullptr);
        if (end >= 0) {
            i = end;
            continue;
        }
        // A tag whole (its quoted values may hold ">").
        const int from = i;
        QChar quote;
        for (++i; i < size; ++i) {
            const QChar ch = c[i];
            if (!quote.isNull()) {
                if (ch == quote)
                    quote = QChar();
            } else if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
                quote = ch;
            } else if (ch == QLatin1Char('>')) {
                ++i;
                break;
            }
        }
        building += i - from;
    }
    return building;
}

QString ReaderLimits::checkScore(const ScoreCounts &counts, qint64 documentCharacters)
{
    if (counts.staves >= staffLimit)
        return tooManyStaves(counts.staves);
    if (counts.bars() >= barLimit)
        return tooManyBars(counts.bars());
    if (counts.chords >= chordLimit)
        return tooManyChords(counts.chords);
    if (counts.notes >= noteLimit)
        return tooManyNotes(counts.notes);
    if (counts.musicXmlNotes >= musicXmlNoteLimit)
        return tooManyMusicXmlNotes(counts.musicXmlNotes);
    if (counts.marks >= markLimit)
        return tooManyMarks(counts.marks);
    if (counts.textCharacters >= textCharacterLimit)
        return tooManyTextCharacters(counts.textCharacters);
    if (counts.floatingTexts >= floatingTextLimit)
        return tooManyFloatingTexts(counts.floatingTexts);
    if (counts.messages >= messageLimit)
        return tooManyMessages(counts.messages);
    if (counts.tunings >= tuningLimit)
        return tooManyTunings(counts.tunings);
    if (counts.accidentals >= accidentalLimit)
        return tooManyAccidentals(counts.accidentals);
    // Each count within its own limit, all of them together within what
    // the document may claim.
    const Cost charge = chargeOf(counts);
    const Cost claim = claimOf(claimingCharacters(counts, documentCharacters));
    if (charge.bytes >= claim.bytes || charge.microseconds >= claim.microseconds)
        return tooLarge(counts, documentCharacters);
    return QString();
}

qint64 ReaderLimits::claimingCharacters(const ScoreCounts &counts, qint64 documentCharacters)
{
    if (documentCharacters < 0)
        return documentCharacters;
    // A character that costs more to draw claims as much more: a text the
    // writer writes claims what drawing it is charged.
    const qint64 drawn = documentCharacters + counts.combiningMarks * (combiningMarkClaim - 1) +
                         counts.fallbackCharacters * (fallbackCharacterClaim - 1);
    return std::min(drawn, writtenCharactersOf(counts));
}

QString ReaderLimits::tooManyAttributes()
{
    return tr("The file has an element with more than %1 attributes.").arg(number(maxAttributesPerElement));
}

QString ReaderLimits::tooDeep()
{
    return tr("The file nests its elements more than %1 deep.").arg(number(maxElementDepth));
}

QString ReaderLimits::tooManyElements()
{
    return tr("The file has more than %1 elements.").arg(number(maxElements));
}

QString ReaderLimits::tooManyCharacters()
{
    return tr("The file holds more than %1 characters once its entities are expanded.")
        .arg(number(maxDocumentCharacters));
}

QString ReaderLimits::tooManyStaves(qint64 count)
{
    return tr("The score has %1 staves or more; a score may have at most %2.")
        .arg(number(count), number(staffLimit - 1));
}

QString ReaderLimits::tooManyBars(qint64 count)
{
    return tr("The score has %1 bars or more in all its staves together; a score may have at most %2.")
        .arg(number(count), number(barLimit - 1));
}

QString ReaderLimits::tooManyChords(qint64 count)
{
    return tr("The score has %1 chords and rests or more; a score may have at most %2.")
        .arg(number(count), number(chordLimit - 1));
}

QString ReaderLimits::tooManyNotes(qint64 count)
{
    return tr("The score has %1 notes or more; a score may have at most %2.")
        .arg(number(count), number(noteLimit - 1));
}

QString ReaderLimits::tooManyMusicXmlNotes(qint64 count)
{
    return tr("The score has %1 notes or more; a score may have at most %2.")
        .arg(number(count), number(musicXmlNoteLimit - 1));
}

QString ReaderLimits::tooManyMarks(qint64 count)
{
    return tr("The score has %1 marks or more (lyrics, articulations, dynamics, slurs, tuplets, beams, "
              "texts); a score may have at most %2.")
        .arg(number(count), number(markLimit - 1));
}

QString ReaderLimits::tooManyTextCharacters(qint64 count)
{
    return tr("The texts of the score have %1 characters or more; they may have at most %2.")
        .arg(number(count), number(textCharacterLimit - 1));
}

QString ReaderLimits::tooManyFloatingTexts(qint64 count)
{
    return tr("The score has %1 texts placed on their own or more; a score may have at most %2.")
        .arg(number(count), number(floatingTextLimit - 1));
}

QString ReaderLimits::textTooLong(qint64 count)
{
    return tr("The score has a text of %1 characters or more; a text may have at most %2.")
        .arg(number(count), number(TextLimit::maxLength));
}

QString ReaderLimits::tooManyTunings(qint64 count)
{
    return tr("The file has %1 tunings or more; a file may have at most %2.")
        .arg(number(count), number(tuningLimit - 1));
}

QString ReaderLimits::tooManyAccidentals(qint64 count)
{
    return tr("The file has %1 accidental symbols or more; a file may have at most %2.")
        .arg(number(count), number(accidentalLimit - 1));
}

QString ReaderLimits::keySignatureTooLong()
{
    return tr("The score has a key signature of %1 accidentals or more.").arg(number(keySignatureLimit));
}

QString ReaderLimits::tooLarge(const ScoreCounts &counts, qint64 documentCharacters)
{
    const Cost charge = chargeOf(counts);
    const qint64 claiming = claimingCharacters(counts, documentCharacters);
    const Cost claim = claimOf(claiming);
    constexpr qint64 megabyte = 1024 * 1024;
    auto seconds = [](qint64 microseconds) { return QLocale().toString(double(microseconds) / 1e6, 'f', 1); };
    const QString need =
        tr("The score is too large: its %1 bars, %2 chords, %3 notes, %4 marks and %5 text characters "
           "need some %6 MB and %7 seconds to be laid out.")
            .arg(number(counts.bars()), number(counts.chords + counts.musicXmlNotes),
                 number(counts.notes + counts.musicXmlNotes),
                 number(counts.marks + counts.floatingTexts + counts.messages), number(counts.textCharacters),
                 number(charge.bytes / megabyte + 1), seconds(charge.microseconds));
    if (claim.bytes >= memoryBudget && claim.microseconds >= workBudgetUs)
        return need + QLatin1Char(' ') +
               tr("A score may take at most %1 MB and %2 seconds.")
                   .arg(number(memoryBudget / megabyte), seconds(workBudgetUs));
    return need + QLatin1Char(' ') +
           tr("%1 characters of a file may ask for at most %2 MB and %3 seconds.")
               .arg(number(claiming), number(claim.bytes / megabyte), seconds(claim.microseconds));
}

QString ReaderLimits::unpacksTooLarge(qint64 bytes, qint64 cap)
{
    return tr("The compressed file unpacks to %1 bytes or more; a file may unpack to at most %2.")
        .arg(number(bytes), number(cap));
}

QString ReaderLimits::fileTooLarge(qint64 bytes, qint64 cap)
{
    return tr("The file has %1 bytes or more; a file may have at most %2.").arg(number(bytes), number(cap));
}

QString ReaderLimits::tooManyMessages(qint64 count)
{
    return tr("The import leaves %1 messages or more; it may leave at most %2.")
        .arg(number(count), number(messageLimit - 1));
}

QString ReaderLimits::elementNameTooLong()
{
    return tr("The file has an element name of more than %1 characters.").arg(number(maxElementNameLength));
}

QString ReaderLimits::tooManyPathCharacters()
{
    return tr("The names of the file's elements, each with the names it is nested in, hold more than %1 "
              "characters together.")
        .arg(number(maxElementPathCharacters));
}

QString ReaderLimits::notAScoreFile()
{
    return tr("The file is not a score file: its bytes are not a compressed score.");
}

QString ReaderLimits::scoreTooLarge()
{
    return tr("The score is too large to be opened.");
}

QString ReaderLimits::checkXmlShape(const QString &text)
{
    const QChar *c = text.constData();
    const int size = text.size();
    int depth = 0;
    qint64 elements = 0;
    qint64 characters = size;
    QHash<QString, Expansion> entities;
    // A reference to an internal entity at `at`: what it expands to counts
    // as if it stood there. False when that is beyond a limit.
    QString refusal;
    auto expand = [&](int at, int *end) {
        if (entities.isEmpty())
            return true;
        const QStringRef name = referenceName(text, at, end);
        const auto known = entities.constFind(name.toString());
        if (name.isEmpty() || known == entities.cend())
            return true;
        characters = saturated(characters, known->characters);
        elements = saturated(elements, known->elements);
        if (depth + known->depth > maxElementDepth)
            refusal = tooDeep();
        else if (elements > maxElements)
            refusal = tooManyElements();
        else if (characters > maxDocumentCharacters)
            refusal = tooManyCharacters();
        return refusal.isEmpty();
    };
    int i = 0;
    while (i < size) {
        if (c[i] != QLatin1Char('<')) {
            if (c[i] == QLatin1Char('&')) {
                int end = i + 1;
                if (!expand(i, &end))
                    return refusal;
                i = std::max(end, i + 1);
                continue;
            }
            ++i;
            continue;
        }
        // Nearly every tag is a start or end tag: only the rest are compared.
        const QChar next = i + 1 < size ? c[i + 1] : QChar();
        if (next == QLatin1Char('!') || next == QLatin1Char('?')) {
            const QStringRef rest = text.midRef(i, 9);
            if (rest.startsWith(QLatin1String("<!--"))) {
                i = skipPast(text, QLatin1String("-->"), i + 4);
                continue;
            }
            if (rest.startsWith(QLatin1String("<![CDATA["))) {
                i = skipPast(text, QLatin1String("]]>"), i + 9);
                continue;
            }
            if (rest.startsWith(QLatin1String("<!DOCTYPE"))) {
                i = readDocumentType(text, i + 9, &entities);
                continue;
            }
            if (next == QLatin1Char('?')) {
                i = skipPast(text, QLatin1String("?>"), i + 2);
                continue;
            }
        }
        const bool declaration = next == QLatin1Char('!');
        const bool endTag = next == QLatin1Char('/');
        // To the tag's end, past quoted values, counting the attributes.
        int attributes = 0;
        QChar quote;
        bool closes = false;
        const int nameStart = i + 1;
        int nameEnd = -1;
        for (++i; i < size; ++i) {
            const QChar ch = c[i];
            if (nameEnd < 0 && (ch.isSpace() || ch == QLatin1Char('/') || ch == QLatin1Char('>')))
                nameEnd = i;
            if (!quote.isNull()) {
                if (ch == quote) {
                    quote = QChar();
                } else if (ch == QLatin1Char('&')) {
                    int end = i + 1;
                    if (!expand(i, &end))
                        return refusal;
                }
            } else if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
                quote = ch;
            } else if (ch == QLatin1Char('=')) {
                ++attributes;
            } else if (ch == QLatin1Char('>')) {
                closes = c[i - 1] == QLatin1Char('/');
                ++i;
                break;
            }
        }
        if (declaration)
            continue;
        if (endTag) {
            depth = qMax(0, depth - 1);
            continue;
        }
        if ((nameEnd < 0 ? i : nameEnd) - nameStart > maxElementNameLength)
            return elementNameTooLong();
        if (attributes > maxAttributesPerElement)
            return tooManyAttributes();
        if (++elements > maxElements)
            return tooManyElements();
        if (!closes && ++depth > maxElementDepth)
            return tooDeep();
    }
    return QString();
}
