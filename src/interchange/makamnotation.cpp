#include "interchange/makamnotation.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "interchange/keysignaturetable.h"
#include "score/builtinaccidentals.h"
#include "score/commondenominator.h"
#include "score/model3d.h"
#include "score/pitch.h"
#include "score/sharedconstants.h"

namespace {

struct Glyph
{
    const char *word;
    int commas;
    const QString *accidental;
};

const QVector<Glyph> &glyphs()
{
    using namespace SharedConstants;
    static const QVector<Glyph> table = {
        {"quarter-flat", -1, &accidentalFazlaFlat},
        {"slash-flat", -4, &accidentalBakiyyeFlat},
        {"flat", -5, &accidentalKucukMucennepFlat},
        {"double-slash-flat", -8, &accidentalBuyukMucennepFlat},
        {"quarter-sharp", 1, &accidentalFazlaSharp},
        {"sharp", 4, &accidentalBakiyyeSharp},
        {"slash-quarter-sharp", 5, &accidentalKucukMucennepSharp},
        {"slash-sharp", 8, &accidentalBuyukMucennepSharp},
        {"natural", 0, &accidentalNatural},
        {"double-sharp", 9, &accidentalTaniniSharp},
        {"flat-flat", -9, &accidentalTaniniFlat},
    };
    return table;
}

const Glyph *findGlyph(const QString &word)
{
    const QString lower = word.trimmed().toLower();
    for (const Glyph &glyph : glyphs())
        if (lower == QLatin1String(glyph.word))
            return &glyph;
    return nullptr;
}

// Words only this notation uses.
bool turkishOnly(const QString &word)
{
    const QString lower = word.trimmed().toLower();
    return lower == QLatin1String("slash-flat") || lower == QLatin1String("double-slash-flat") ||
           lower == QLatin1String("slash-quarter-sharp") || lower == QLatin1String("slash-sharp");
}

// The largest count an alteration is read with: under three semitones, as
// the export writes it back in semitones off the quarter-tone grid.
constexpr int maxCommas = 13;

// An alteration on the quarter-tone grid. A count of commas comes no nearer
// to it than 0.94 cents (11 commas), and exported alterations carry six
// digits, so only a hair's breadth counts as on the grid.
bool onQuarterToneGrid(double semitones)
{
    return std::fabs(semitones * 2 - std::round(semitones * 2)) <= 0.005;
}

bool wholeNumber(const QString &text, int *value)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::fabs(number) > maxCommas || number != std::round(number))
        return false;
    *value = int(number);
    return true;
}

// What a glyph word means in western notation, in semitones.
double westernSemitones(const QString &word)
{
    int commas = 0;
    MakamNotation::glyphCommas(word, &commas);
    const double size = std::abs(commas) == 1 ? 0.5 : std::abs(commas) == 9 ? 2.0 : commas == 0 ? 0.0 : 1.0;
    return commas < 0 ? -size : size;
}

// The glyph a western alteration (in semitones) is written with, empty for
// one no glyph writes.
QString westernGlyph(double semitones)
{
    for (const Glyph &glyph : glyphs()) {
        const QString word = QString::fromLatin1(glyph.word);
        if (glyph.commas != 0 && !turkishOnly(word) && westernSemitones(word) == semitones)
            return word;
    }
    return QString();
}

// A key alteration in commas rather than semitones: a Turkish-only glyph; a
// whole number beyond a double alteration; a glyph (or no word) altered by a
// whole count other than its western meaning, or by semitones off the
// quarter-tone grid (as this program exports commas).
bool commaKey(const MxmlKeyStepRecord &entry)
{
    const QString &word = entry.accidental.text;
    if (turkishOnly(word))
        return true;
    int own = 0;
    const bool glyph = MakamNotation::glyphCommas(word, &own) && own != 0;
    int alter = 0;
    if (wholeNumber(entry.alter.text, &alter)) {
        if (std::abs(alter) > 2)
            return true;
        return glyph && alter != 0 && double(alter) != westernSemitones(word);
    }
    bool ok = false;
    const double semitones = entry.alter.text.trimmed().toDouble(&ok);
    return (glyph || word.trimmed().isEmpty()) && ok && std::isfinite(semitones) &&
           std::fabs(semitones) < 3 && !onQuarterToneGrid(semitones);
}

// An alteration in semitones off the quarter-tone grid, as the format means
// it (and as this program exports): the comma count it stands for.
bool semitoneCommas(double semitones, int *commas)
{
    if (!std::isfinite(semitones) || std::fabs(semitones) >= 3 || onQuarterToneGrid(semitones))
        return false;
    *commas = Pitch::commasOfCents(Pitch::centsOfSemitones(semitones));
    return *commas != 0;
}

} // namespace

namespace {

// A makam name as it is compared: its search key without the word breaks,
// so "Hicaz-Hümâyun", "Hicaz Hümayun" and "hicazhumayun" are one name.
QString makamNameKey(const QString &name)
{
    return makeCommonDenominator(name, 1).remove(QLatin1Char('_'));
}

// The makam a text labels, as the label writes it ("Makam: Nihâvent, Form:
// Şarkı" or "Maqam: ..."), empty for none.
QString makamOfLabel(const QString &text)
{
    static const QRegularExpression label(QStringLiteral("(?:^|[^\\w])ma[kq]am\\s*:\\s*([^,;\\n]+)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::UseUnicodePropertiesOption);
    if (!text.contains(QLatin1Char(':')))
        return QString();
    const QRegularExpressionMatch match = label.match(text);
    return match.hasMatch() ? match.captured(1).simplified() : QString();
}

// The table identifier of the built-in makam a label names, empty for none.
QString builtInMakam(const QString &named)
{
    const QString key = makamNameKey(named);
    for (const KeySignatureTable::Entry &entry : KeySignatureTable::instance().entries())
        if (entry.isMakam() && !key.isEmpty() && QString(entry.englishId).remove(QLatin1Char('_')) == key)
            return entry.englishId;
    return QString();
}

// Every makam label of the file, the credits first, in the order written.
QStringList makamLabels(const Model3D &model)
{
    QStringList labels;
    const auto add = [&labels](const QString &text) {
        const QString named = makamOfLabel(text);
        if (!named.isEmpty())
            labels << named;
    };
    for (const MxmlCreditRecord &credit : model.credits)
        add(credit.creditWords.text);
    for (const MxmlPartRecord &part : model.parts)
        for (const MxmlMeasureRecord &measure : part.measures)
            for (const ExportElementRecord &element : measure.elements)
                for (const MxmlDirectionRecord &direction : element.directions)
                    for (const ExportDirectionSet &type : direction.directionTypes)
                        add(type.wordsText.text);
    return labels;
}

} // namespace

QString MakamNotation::labelledMakam(const Model3D &model)
{
    for (const QString &named : makamLabels(model)) {
        const QString makam = builtInMakam(named);
        if (!makam.isEmpty())
            return makam;
    }
    return QString();
}

QString MakamNotation::makamLabel(const Model3D &model)
{
    return makamLabels(model).value(0);
}

bool MakamNotation::usedBy(const Model3D &model)
{
    // A key in commas decides; a Turkish glyph on a note does, unless a key
    // alters by fractions of a semitone (quarter-tone notation).
    bool glyphs = false;
    bool fractions = false;
    for (const MxmlPartRecord &part : model.parts)
        for (const MxmlMeasureRecord &measure : part.measures)
            for (const ExportElementRecord &element : measure.elements) {
                for (const MxmlKeyStepRecord &entry : element.attributes.key.steps) {
                    if (commaKey(entry))
                        return true;
                    int whole = 0;
                    fractions = fractions || (!entry.alter.text.trimmed().isEmpty() &&
                                              !wholeNumber(entry.alter.text, &whole));
                }
                glyphs = glyphs || turkishOnly(element.accidental.text);
            }
    return (glyphs && !fractions) || !makamLabel(model).isEmpty();
}

QString MakamNotation::namedTuning(const MxmlKeyRecord &key, bool *makam)
{
    const KeySignatureTable::Entry *entry = KeySignatureTable::instance().find(key.tuningId);
    if (!entry)
        return QString();
    *makam = entry->isMakam();
    return key.tuningId;
}

bool MakamNotation::readsInCommas(const MxmlKeyRecord &key, bool fileDefault, bool labelled)
{
    // The tuning the key names decides; then a makam the file is labelled
    // with, whatever the key; then the key's own steps; then a western
    // number of fifths; else the file as a whole.
    bool makam = false;
    if (!namedTuning(key, &makam).isEmpty())
        return makam;
    if (labelled)
        return true;
    if (!key.steps.isEmpty()) {
        for (const MxmlKeyStepRecord &entry : key.steps)
            if (commaKey(entry))
                return true;
        return false;
    }
    int fifths = 0;
    if (wholeNumber(key.fifths.text, &fifths) && fifths != 0 && std::abs(fifths) <= Pitch::stepsPerOctave)
        return false;
    return fileDefault;
}

bool MakamNotation::glyphCommas(const QString &word, int *commas)
{
    const Glyph *glyph = findGlyph(word);
    if (glyph)
        *commas = glyph->commas;
    return glyph;
}

QString MakamNotation::glyphFor(int commas)
{
    const Glyph *best = nullptr;
    for (const Glyph &glyph : glyphs()) {
        if (glyph.commas == 0 || (glyph.commas < 0) != (commas < 0))
            continue;
        if (!best || std::abs(glyph.commas - commas) < std::abs(best->commas - commas))
            best = &glyph;
    }
    return commas == 0 || !best ? QStringLiteral("natural") : QString::fromLatin1(best->word);
}

void MakamNotation::readKey(const MxmlKeyRecord &key)
{
    m_keyCommas.clear();
    m_keyGlyphs.clear();
    m_keyOrder.clear();
    const auto alterStep = [this](int step, int commas, const QString &glyph) {
        if (commas == 0)
            return;
        if (!m_keyOrder.contains(step))
            m_keyOrder.append(step);
        m_keyCommas.insert(step, commas);
        m_keyGlyphs.insert(step, glyph);
    };
    // A key no alteration of which counts commas is written in semitones:
    // each sharp or flat stands for its glyph's count.
    bool inCommas = false;
    for (const MxmlKeyStepRecord &entry : key.steps)
        inCommas = inCommas || commaKey(entry);
    for (const MxmlKeyStepRecord &entry : key.steps) {
        const QString letter = entry.step.text.trimmed();
        const int step = letter.size() == 1 ? Pitch::stepOfLetter(letter.at(0)) : -1;
        if (step < 0)
            continue;
        int own = 0;
        const bool glyph = glyphCommas(entry.accidental.text, &own);
        bool ok = false;
        const double semitones = entry.alter.text.trimmed().toDouble(&ok);
        int commas = 0;
        if (!inCommas && !(glyph && own != 0)) {
            const QString western = ok ? westernGlyph(semitones) : QString();
            if (!western.isEmpty())
                glyphCommas(western, &commas);
            else if (ok && std::isfinite(semitones) && std::fabs(semitones) < 3)
                commas = Pitch::commasOfCents(Pitch::centsOfSemitones(semitones));
            alterStep(step, commas, western.isEmpty() ? glyphFor(commas) : western);
            continue;
        }
        const bool counted =
            inCommas && (wholeNumber(entry.alter.text, &commas) || semitoneCommas(semitones, &commas));
        if (!counted)
            commas = own;
        alterStep(step, commas,
                  glyph && own != 0 ? entry.accidental.text.trimmed().toLower() : glyphFor(commas));
    }
    // A western number of fifths: its sharps or flats at their glyphs' counts.
    int fifths = 0;
    if (key.steps.isEmpty() && wholeNumber(key.fifths.text, &fifths) &&
        std::abs(fifths) <= Pitch::stepsPerOctave) {
        const QString word = QLatin1String(fifths > 0 ? "sharp" : "flat");
        int commas = 0;
        glyphCommas(word, &commas);
        for (int i = 0; i < std::abs(fifths); ++i)
            alterStep(fifths > 0 ? Pitch::stepOfSharp(i) : Pitch::stepOfFlat(i), commas, word);
    }
}

int MakamNotation::noteCommas(int step, const QString &word, double alter, bool alterWritten) const
{
    int own = 0;
    int written = 0;
    // Semitones off the quarter-tone grid are exact (this program exports them).
    if (alterWritten && semitoneCommas(alter, &written) &&
        (!glyphCommas(word, &own) || (own != 0 && (written < 0) == (own < 0))))
        return written;
    const bool whole =
        alterWritten && std::isfinite(alter) && alter == std::round(alter) && std::fabs(alter) <= maxCommas;
    if (!glyphCommas(word, &own)) {
        if (!alterWritten || !std::isfinite(alter))
            return 0;
        // Unmarked: the key's own count, written as the key writes it; an
        // alteration a western glyph stands for, read as that glyph; any
        // other whole number counts commas.
        if (whole && m_keyCommas.contains(step) && int(alter) == m_keyCommas.value(step))
            return m_keyCommas.value(step);
        const QString glyph = westernGlyph(alter);
        if (!glyph.isEmpty())
            return noteCommas(step, glyph, alter, true);
        return whole ? int(alter) : 0;
    }
    if (own == 0)
        return 0;
    // The key's count where the key writes the step with this glyph; a
    // whole number other than the glyph's western size, in its direction,
    // counts commas; else the glyph's own count. A sharp written with
    // alter 1 is a sharp, whatever the key counts in.
    if (m_keyGlyphs.value(step) == word.trimmed().toLower())
        return m_keyCommas.value(step);
    written = int(alter);
    if (whole && written != 0 && (written < 0) == (own < 0) && alter != westernSemitones(word))
        return written;
    return own;
}

QUuid MakamNotation::accidental(const QString &word, int commas)
{
    const Glyph *glyph = findGlyph(word);
    if (!glyph)
        return QUuid();
    if (commas == glyph->commas || glyph->commas == 0)
        return QUuid(*glyph->accidental);
    // The same glyph at another count: a symbol of its own, the same in
    // every import so that a score imported twice shares it.
    static const QUuid space(QStringLiteral("{0b6f3c1e-8a4d-4f27-9b1e-5d2c7a9e4f61}"));
    const QUuid id = QUuid::createUuidV5(space, QString::fromLatin1(glyph->word) + QString::number(commas));
    for (const AccidentalSymbol &symbol : qAsConst(m_extra))
        if (symbol.id == id)
            return id;
    static const QVector<AccidentalSymbol> builtIn = [] {
        QVector<AccidentalSymbol> symbols;
        QMap<int, QUuid> legacy;
        BuiltinAccidentals::append(symbols, legacy, false, true, false);
        return symbols;
    }();
    for (const AccidentalSymbol &symbol : builtIn) {
        if (symbol.id != QUuid(*glyph->accidental))
            continue;
        AccidentalSymbol made = symbol;
        made.id = id;
        made.value = float(Pitch::centsOfCommas(commas));
        made.name = QCoreApplication::translate("MakamNotation", "%1 (%2 commas)")
                        .arg(symbol.name)
                        .arg(commas > 0 ? QStringLiteral("+%1").arg(commas) : QString::number(commas));
        // In one order whatever order the file meets them in (parts need not
        // come in the order of their staves), so a score's export reads back
        // with its symbols as they were.
        const QPair<int, int> order(int(glyph - glyphs().constData()), commas);
        const int at =
            int(std::upper_bound(m_extraOrder.cbegin(), m_extraOrder.cend(), order) - m_extraOrder.cbegin());
        m_extraOrder.insert(at, order);
        m_extra.insert(at, made);
        return id;
    }
    return QUuid();
}

QUuid MakamNotation::accidentalFor(int step, int commas)
{
    if (commas == 0)
        return QUuid(SharedConstants::accidentalNatural);
    if (m_keyCommas.value(step) == commas)
        return accidental(m_keyGlyphs.value(step), commas);
    return accidental(glyphFor(commas), commas);
}
