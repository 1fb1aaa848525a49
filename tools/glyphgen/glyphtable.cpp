#include "glyphtable.h"

#include <QPolygonF>

namespace GlyphTable {
namespace {

// A music-font glyph at its own size for `scale`, origin `below` scene units
// under the box top (-1: the ink's own top).
Row music(const char *file, uint codePoint, const char *name, double scale, double below = -1,
          double factor = 1)
{
    Row r;
    r.file = QString::fromLatin1(file);
    r.codePoint = codePoint;
    r.smuflName = QString::fromLatin1(name);
    r.scale = scale;
    r.originBelowTop = below;
    r.sizeFactor = factor;
    return r;
}

Row boxed(const char *file, uint codePoint, const char *name, double width, double height)
{
    Row r = music(file, codePoint, name, 1);
    r.fit = Fit::Box;
    r.boxWidth = width;
    r.boxHeight = height;
    return r;
}

Row aspect(const char *file, uint codePoint, const char *name, double xStretch = 1)
{
    Row r = music(file, codePoint, name, 0.08);
    r.fit = Fit::Aspect;
    r.xStretch = xStretch;
    return r;
}

// A flag is stacked from hooks cut out of the font's sixteenth flag.
Row flagHook(const char *file, Hook hook, double inkHeight = 0)
{
    Row r = boxed(file, 0xE242, "flag16thUp", 91.008, 278);
    r.fit = Fit::FlagHook;
    r.scale = 0.09;
    r.hook = hook;
    r.inkHeight = inkHeight;
    return r;
}

Row timeDigit(const QString &file, uint codePoint, const char *name)
{
    Row r = music("", codePoint, name, 0.45);
    r.file = file;
    r.fit = Fit::StaffAdvance;
    r.boxHeight = 16; // two rows fill the five-line staff
    return r;
}

Row words(const char *file, const QString &text, TextStyle style, double em, double scale)
{
    Row r;
    r.file = QString::fromLatin1(file);
    r.source = Source::Text;
    r.text = text;
    r.textStyle = style;
    r.textEm = em;
    r.scale = scale;
    return r;
}

Row drawn(const char *file, QPainterPath (*shape)(), double width, double height)
{
    Row r;
    r.file = QString::fromLatin1(file);
    r.source = Source::Shape;
    r.shape = shape;
    r.boxWidth = width;
    r.boxHeight = height;
    return r;
}

Row besideRoom(Row r, double room, Align align)
{
    r.extraWidth = room;
    r.align = align;
    return r;
}

QPainterPath triangle(bool up)
{
    QPainterPath p;
    const QPolygonF shape =
        up ? QPolygonF({{2, 12}, {8, 4}, {14, 12}}) : QPolygonF({{2, 4}, {14, 4}, {8, 12}});
    p.addPolygon(shape);
    p.closeSubpath();
    return p;
}

QPainterPath sortAscending()
{
    return triangle(true);
}
QPainterPath sortDescending()
{
    return triangle(false);
}

// A return arrow: down from the top right, then left to an arrow head.
QPainterPath lineBreakArrow()
{
    QPainterPath p;
    p.addPolygon(QPolygonF(
        {{10.5, 1}, {12, 1}, {12, 9.5}, {5, 9.5}, {5, 12}, {1, 8.75}, {5, 5.5}, {5, 8}, {10.5, 8}}));
    p.closeSubpath();
    return p;
}

// A grip with arrow heads up and down: the staff can be stretched.
QPainterPath resizerHandle()
{
    QPainterPath p;
    p.addPolygon(QPolygonF({{5, 0}, {10, 6}, {0, 6}}));
    p.closeSubpath();
    p.addPolygon(QPolygonF({{0, 14}, {10, 14}, {5, 20}}));
    p.closeSubpath();
    p.addRect(QRectF(3.5, 6, 3, 8));
    return p;
}

QVector<Row> buildRows()
{
    QVector<Row> t;
    // Accidentals: the origin below the top is minus the record's y offset, so
    // that the glyph's staff position meets the note's centre.
    t << music("accidentals/svg/natural.svg", 0xE261, "accidentalNatural", 0.08, 10.5)
      << music("accidentals/svg/fazla_d.svg", 0xE444, "accidentalKomaSharp", 0.08, 11)
      << music("accidentals/svg/fazla_b.svg", 0xE443, "accidentalKomaFlat", 0.08, 15)
      << music("accidentals/svg/bakiyye_d.svg", 0xE445, "accidentalBakiyeSharp", 0.08, 11)
      << music("accidentals/svg/bakiyye_b.svg", 0xE442, "accidentalBakiyeFlat", 0.08, 15)
      << music("accidentals/svg/kmuc_d.svg", 0xE446, "accidentalKucukMucennebSharp", 0.08, 10.5)
      << music("accidentals/svg/kmuc_b.svg", 0xE441, "accidentalKucukMucennebFlat", 0.08, 15)
      << music("accidentals/svg/bmuc_d.svg", 0xE447, "accidentalBuyukMucennebSharp", 0.085, 11.5)
      << music("accidentals/svg/bmuc_b.svg", 0xE440, "accidentalBuyukMucennebFlat", 0.08, 15)
      << music("accidentals/svg/quarter3_d.svg", 0xE283, "accidentalThreeQuarterTonesSharpStein", 0.08, 11)
      << music("accidentals/svg/quarter3_b.svg", 0xE281, "accidentalThreeQuarterTonesFlatZimmermann", 0.08,
               15)
      << music("accidentals/svg/tanini_d.svg", 0xE263, "accidentalDoubleSharp", 0.08, 3.5)
      << music("accidentals/svg/tanini_b.svg", 0xE264, "accidentalDoubleFlat", 0.08, 15)
      << music("accidentals/svg/sharp1.svg", 0xE450, "accidental1CommaSharp", 0.08, 17)
      << music("accidentals/svg/sharp2.svg", 0xE451, "accidental2CommaSharp", 0.08, 17)
      << music("accidentals/svg/sharp3.svg", 0xE452, "accidental3CommaSharp", 0.08, 17)
      << music("accidentals/svg/sharp5.svg", 0xE453, "accidental5CommaSharp", 0.08, 18)
      << music("accidentals/svg/flat1.svg", 0xE454, "accidental1CommaFlat", 0.08, 17)
      << music("accidentals/svg/flat2.svg", 0xE455, "accidental2CommaFlat", 0.08, 17)
      << music("accidentals/svg/flat3.svg", 0xE456, "accidental3CommaFlat", 0.08, 17)
      << music("accidentals/svg/flat4.svg", 0xE457, "accidental4CommaFlat", 0.08, 17);

    // Articulations and ornaments: the ink box, placed outside the staff by the program.
    t << music("articulations/svg/staccato.svg", 0xE4A2, "articStaccatoAbove", 0.2)
      << music("articulations/svg/plus.svg", 0xE633, "pluckedLeftHandPizzicato", 0.325)
      << music("articulations/svg/fermata.svg", 0xE4C0, "fermataAbove", 0.3)
      << music("articulations/svg/inverted_fermata.svg", 0xE4C1, "fermataBelow", 0.3)
      << music("articulations/svg/accent.svg", 0xE4A0, "articAccentAbove", 0.125)
      << music("articulations/svg/tenuto.svg", 0xE4A4, "articTenutoAbove", 0.15)
      << music("articulations/svg/trill.svg", 0xE566, "ornamentTrill", 0.35)
      << music("articulations/svg/mordent.svg", 0xE56D, "ornamentMordent", 0.17)
      << music("articulations/svg/inverted-mordent.svg", 0xE56C, "ornamentShortTrill", 0.17)
      << music("articulations/svg/turn.svg", 0xE567, "ornamentTurn", 0.17)
      << music("articulations/svg/inverted-turn.svg", 0xE568, "ornamentTurnInverted", 0.17)
      << music("articulations/svg/marcato.svg", 0xE4AC, "articMarcatoAbove", 0.2)
      << music("articulations/svg/inverted-marcato.svg", 0xE4AD, "articMarcatoBelow", 0.2)
      << music("articulations/svg/staccatissimo.svg", 0xE4A6, "articStaccatissimoAbove", 0.16)
      << music("articulations/svg/inverted-staccatissimo.svg", 0xE4A7, "articStaccatissimoBelow", 0.16)
      << music("articulations/svg/up-arrow.svg", 0xEB60, "arrowBlackUp", 0.35, -1, 0.75)
      << music("articulations/svg/down-arrow.svg", 0xEB64, "arrowBlackDown", 0.35, -1, 0.75)
      << music("articulations/svg/comma-centered.svg", 0xE4CE, "breathMarkComma", 0.45)
      << besideRoom(music("articulations/svg/comma-left.svg", 0xE4CE, "breathMarkComma", 0.45), 8,
                    Align::Left)
      << besideRoom(music("articulations/svg/comma-right.svg", 0xE4CE, "breathMarkComma", 0.45), 8,
                    Align::Right);

    // Navigation signs and words.
    t << music("symbols/svg/coda.svg", 0xE048, "coda", 0.6, -1, 0.7)
      << music("symbols/svg/segno.svg", 0xE047, "segno", 0.475, -1, 0.8)
      << words("symbols/svg/fine.svg", QStringLiteral("Fine"), TextStyle::BoldItalic, 18, 0.475)
      << words("symbols/svg/son.svg", QStringLiteral("Son"), TextStyle::BoldItalic, 18, 0.475)
      << words("symbols/svg/ds.svg", QStringLiteral("D.S."), TextStyle::BoldItalic, 18, 0.475)
      << words("symbols/svg/ds-al-coda.svg", QStringLiteral("D.S. al Coda"), TextStyle::BoldItalic, 18, 0.475)
      << words("symbols/svg/dc-al-coda.svg", QStringLiteral("D.C. al Coda"), TextStyle::BoldItalic, 18, 0.475)
      << words("symbols/svg/al-coda.svg", QStringLiteral("al Coda"), TextStyle::BoldItalic, 18, 0.475)
      << words("symbols/svg/ds-al-fine.svg", QStringLiteral("D.S. al Fine"), TextStyle::BoldItalic, 18, 0.475)
      << words("symbols/svg/dc-al-fine.svg", QStringLiteral("D.C. al Fine"), TextStyle::BoldItalic, 18, 0.475)
      << words("symbols/svg/kodaya.svg", QStringLiteral("Kodaya"), TextStyle::BoldItalic, 18, 0.475)
      << words("symbols/svg/senyoya.svg", QStringLiteral("Senyoya"), TextStyle::BoldItalic, 18, 0.475)
      // The placeholder of an accidental the score lacks: about two staff spaces high.
      << words("symbols/svg/unknown.svg", QStringLiteral("?"), TextStyle::Bold, 22, 0.6);

    // Dynamics.
    t << words("dynamics/svg/cresc.svg", QStringLiteral("cresc."), TextStyle::Italic, 16, 0.55)
      << words("dynamics/svg/dim.svg", QStringLiteral("dim."), TextStyle::Italic, 16, 0.55)
      << music("dynamics/svg/mp.svg", 0xE52C, "dynamicMP", 0.6)
      << music("dynamics/svg/p.svg", 0xE520, "dynamicPiano", 0.6)
      << music("dynamics/svg/pp.svg", 0xE52B, "dynamicPP", 0.6)
      << music("dynamics/svg/ppp.svg", 0xE52A, "dynamicPPP", 0.6)
      << music("dynamics/svg/mf.svg", 0xE52D, "dynamicMF", 0.625)
      << music("dynamics/svg/f.svg", 0xE522, "dynamicForte", 0.625)
      << music("dynamics/svg/ff.svg", 0xE52F, "dynamicFF", 0.625)
      << music("dynamics/svg/fff.svg", 0xE530, "dynamicFFF", 0.625)
      << music("dynamics/svg/sfz.svg", 0xE539, "dynamicSforzato", 0.625)
      << music("dynamics/svg/sfp.svg", 0xE537, "dynamicSforzandoPiano", 0.625);

    // Clefs: the origin (the clef's line) lies the clef's offset below the top.
    t << music("clefs/svg/cleftreble.svg", 0xE050, "gClef", 0.09, 37)
      << music("clefs/svg/clefbass.svg", 0xE062, "fClef", 1.2, 7.5)
      << music("clefs/svg/clefalto.svg", 0xE05C, "cClef", 0.085, 16)
      << music("clefs/svg/clefneutral.svg", 0xE069, "unpitchedPercussionClef1", 0.18, 8);

    // Note heads are scaled to a height by the program, which also widens them
    // by 15 %: the outline is narrowed by as much.
    t << aspect("notes/svg/quarternote.svg", 0xE0A4, "noteheadBlack", 1 / 1.15)
      << aspect("notes/svg/halfnote.svg", 0xE0A3, "noteheadHalf", 1 / 1.15)
      << aspect("notes/svg/wholenote.svg", 0xE0A2, "noteheadWhole", 1 / 1.15)
      // Flags and rests have fixed artwork boxes. A flag hangs one hook per
      // value from the stem end, six units apart: the short upper hooks first,
      // the lower one (alone for an eighth) nearest the heads. The lower hook
      // is shortened to 1.9 spaces so that it clears the heads of its chord on
      // the shortest stem it hangs from (two voices, a second at the top).
      << flagHook("notes/svg/tail.svg", Hook::Lower, 15.2) << flagHook("notes/svg/tailshort.svg", Hook::Upper)
      << boxed("rests/svg/rest4.svg", 0xE4E5, "restQuarter", 51.274, 138.198)
      << boxed("rests/svg/rest8.svg", 0xE4E6, "rest8th", 44.606, 82.292);

    // Time signatures.
    const char *digitNames[] = {"timeSig0", "timeSig1", "timeSig2", "timeSig3", "timeSig4",
                                "timeSig5", "timeSig6", "timeSig7", "timeSig8", "timeSig9"};
    for (int d = 0; d < 10; ++d)
        t << timeDigit(QStringLiteral("time/svg/time%1.svg").arg(d), 0xE080 + d, digitNames[d]);
    t << timeDigit(QStringLiteral("time/svg/timeplus.svg"), 0xE08C, "timeSigPlus")
      << music("time/svg/time-commontime.svg", 0xE08A, "timeSigCommon", 0.45)
      << music("time/svg/time-cuttime.svg", 0xE08B, "timeSigCutCommon", 0.45);

    // Brackets: the brace is stretched to the group; the corner is drawn at
    // bracket width / 30, and a bracket is half a space wide.
    t << aspect("bracket/svg/curly-bracket.svg", 0xE000, "brace")
      << music("bracket/svg/bracket-corner.svg", 0xE003, "bracketTop", 4.0 / 30);

    // Icons and handles.
    t << drawn("orderSign/svg/sort-ascending.svg", sortAscending, 16, 16)
      << drawn("orderSign/svg/sort-descending.svg", sortDescending, 16, 16)
      << drawn("signs/svg/linebreak-arrow.svg", lineBreakArrow, 13, 13)
      << drawn("signs/svg/resizer-handle.svg", resizerHandle, 10, 20);
    return t;
}

} // namespace

const QVector<Row> &rows()
{
    static const QVector<Row> table = buildRows();
    return table;
}

} // namespace GlyphTable
