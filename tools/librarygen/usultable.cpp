/*
 * Turns a table of Turkish usuls into the bytes of a semicolon-separated file. The rows are
 * handled from top to bottom: each gets its basic and embellished patterns, either its own or
 * joined from those of its components, and these are converted to tokens and kept under the usul's
 * name for later rows. A component must therefore stand above every row that is built from it. One
 * flag collects conversion failures, and a single stroke without a token form makes the whole
 * result empty.
 */
#include "usultable.h"

#include <QMap>
#include <QStringList>
#include <QTextCodec>
#include <QVector>
#include <cmath>
#include <cstdio>

// Sources of the table: the common teaching form of the conservatory
// textbooks (the Arel-Ezgi-Uzdilek school as taught today); beats and base
// levels follow the time signatures a public makam corpus uses most for each
// usul (README.md next to this file lists the rows that depart from it).
// A compound usul without a pattern of its own is written as its components
// one after the other, each in its basic (or embellished) form; its
// embellished pattern stays empty when one of its components has none.
//
// Patterns are written here as "syllable:beats" (beats of the base level)
// and turned into the table's eight-character tokens; a pattern that holds
// a comma is a row given in tokens already.

namespace {

// One usul as it is typed in by hand. All texts are UTF-8, and none may hold a semicolon, since
// the fields are later joined with that sign without quoting.
struct Row
{
    const char *lengthClass;
    const char *name;
    // Written out as it stands. The strokes of the patterns are not added up against it, so a
    // change to either must be checked by hand: Aksak has 2+1+1+2+2+1 = 9.
    int beats;
    // The note value of one beat, such as 4 or 8. It has to be a power of two, because its
    // exponent is written as a whole number too.
    int baseLevel;
    const char *levels;
    const char *basic;       // null: the components' patterns
    const char *embellished; // null: the components' patterns; "" none
    int tempo;
    // Components separated by "|", each as beats, a dot and a name. The name must match an earlier
    // row letter for letter when a pattern is taken from it; the beats before the dot are only
    // passed on to the output.
    const char *components;
    const char *description; // null: "... bileşimidir"
};

const Row rows[] = {
    {"KISA", "Nîm Sofyan", 2, 4, "4|8", "DM:1 tk:1", "DM:1 te:0.5 ke:0.5", 80, "2",
     "İki zamanlı, en küçük usul"},
    {"KISA", "Semâî", 3, 4, "2.Darb Usûlü|4|8", "1+0,3,DM 1+0,2,tk 1+0,1,tk",
     "1+1,3,DÜ 1+1,1,me 1+1,2,te 1+1,1,ke 1+1,2,te 1+1,1,ke", 135, "3", ""},
    {"KISA", "Sofyan", 4, 4, "4|8", "1-1,3,DM 1+0,2,TE 1+0,1,ke",
     "1+0,3,DM 1+1,1,te 1+1,1,ke 1+0,2,tK 1+0,1,kâ", 75, "2.Nîm Sofyan|2.Nîm Sofyan",
     "İki Nîm Sofyân'ın bileşimidir"},
    {"KISA", "Türk Aksağı", 5, 8, "4|8", "1-1,3,DM 1-1,2,tk 1+0,1,tk",
     "1+0,3,DM 1+1,1,te 1+1,1,ke 1+0,2,tK 1+0,1,kâ 1+1,1,te 1+1,1,ke", 66, "2.Nîm Sofyan|3.Semâî",
     "Nîm Sofyân ve Semâî bileşimidir"},
    {"KISA", "Yürük Semâî", 6, 8, "4.Ağır Yürük Semâî|8", "DM:1 tk:1 tk:1 DM:1 DM:1 tk:1",
     "DM:1 te:0.5 ke:0.5 tk:1 DM:1 DM:1 te:0.5 ke:0.5", 170, "3.Semâî|3.Semâî", nullptr},
    // The import flags this row: its third stroke runs over the end of the
    // second component.
    {"KISA", "Mürekkeb Nîm Sofyân", 12, 16, "16", "DM:4 tk:3 tk:2 tk:3", "", 120,
     "4.Nîm Sofyan|4.Nîm Sofyan|4.Nîm Sofyan", "Üç Nîm Sofyân'ın sıkışık yazılışı"},
    {"KISA", "Devr-i Hindî", 7, 8, "4|8", "DM:2 tk:1 DM:1 tk:1 tk:2",
     "DM:2 tk:1 DM:1 te:0.5 ke:0.5 tk:1 te:0.5 ke:0.5", 100, "3.Semâî|4.Sofyan", nullptr},
    {"KISA", "Devr-i Turan", 7, 8, "8|16", "DM:2 tk:1 tk:1 DM:1 tk:1 tk:1",
     "DM:2 te:0.5 ke:0.5 tk:1 DM:1 te:0.5 ke:0.5 tk:1", 110, "4.Sofyan|3.Semâî", nullptr},
    {"KISA", "Düyek", 8, 8, "4|8", "DM:1 tk:2 DM:1 DM:2 tk:2",
     "DM:1 tk:1 te:0.5 ke:0.5 DM:1 DM:1 te:0.5 ke:0.5 tk:1 te:0.5 ke:0.5", 96, "4.Sofyan|4.Sofyan",
     "Sekiz zamanlı, iki Sofyan'ın bileşimidir"},
    {"KISA", "Müsemmen", 8, 8, "8", "3+0,3,DM 1-1,2,tk 3+0,3,tk",
     "1+0,3,DM 1+0,2,tK 1+0,1,kâ 1+0,2,tK 1+0,1,kâ 1+0,2,tK 1+0,1,kâ 1+1,2,te 1+1,1,ke", 66,
     "3.Semaî|5.Türk Aksağı", "Semâî ve Türk Aksağı bileşimidir"},
    {"KISA", "Aksak", 9, 8, "4.Ağır Aksak|8", "DM:2 tk:1 DM:1 DM:2 tk:2 tk:1",
     "DM:2 tk:1 DM:1 DM:2 tk:1 te:0.5 ke:0.5 tk:1", 120, "4.Sofyan|5.Türk Aksağı", nullptr},
    {"KISA", "Evfer", 9, 8, "4.Ağır Evfer|8", nullptr, nullptr, 100, "5.Türk Aksağı|4.Sofyan", nullptr},
    {"KISA", "Raks Aksağı", 9, 8, "8|16", "DM:1 tk:1 tk:1 DM:1 tk:1 DM:1 tk:1 tk:2",
     "DM:1 te:0.5 ke:0.5 tk:1 DM:1 tk:1 DM:1 tk:1 te:0.5 ke:0.5 tk:1", 130, "4.Sofyan|5.Türk Aksağı",
     nullptr},
    {"KISA", "Oynak", 9, 8, "4|8", "DM:1 tk:1 DM:1 tk:1 DM:1 tk:1 DM:1 tk:1 tk:1", nullptr, 130,
     "2.Nîm Sofyan|2.Nîm Sofyan|2.Nîm Sofyan|3.Semâî", nullptr},
    {"KISA", "Mürekkeb Semâî", 9, 8, "8", nullptr, nullptr, 150, "3.Semâî|3.Semâî|3.Semâî",
     "Üç Semâî'nin bileşimidir"},
    {"KISA", "Aksak Semâî", 10, 8, "4.Ağır Aksak Semâî|8", "DM:2 tk:1 DM:2 DM:1 tk:2 tk:2",
     "DM:2 tk:1 DM:2 DM:1 tk:1 te:0.5 ke:0.5 tk:1 te:0.5 ke:0.5", 110, "5.Türk Aksağı|5.Türk Aksağı",
     nullptr},
    // A test row: its length class is none of the three.
    {"AAAA", "Kapalı Curcuna", 10, 8, "8|16", "DM:2 tk:1 DM:1 tk:1 DM:1 tk:1 tk:1 tk:2", nullptr, 120,
     "3.Semâî|2.Nîm Sofyan|2.Nîm Sofyan|3.Semâî", nullptr},
    {"KISA", "Lenk Fâhte (Nîm Fahte)", 10, 4, "4", "DM:2 tk:2 DM:2 DM:2 tk:2", nullptr, 70,
     "4.Sofyan|6.Yürük Semâî", "Fahte'nin yarısı; Sofyan ve Yürük Semâî bileşimidir"},
    {"KISA", "Çeng-i Harbî", 10, 8, "8", nullptr, nullptr, 110, "3.Semâî|3.Semâî|4.Sofyan", nullptr},
    {"KISA", "Tek Vuruş", 11, 8, "8", nullptr, nullptr, 110, "4.Sofyan|3.Semâî|4.Sofyan", nullptr},
    {"KISA", "Firenkçîn", 12, 4, "4", nullptr, nullptr, 60, "4.Sofyan|3.Semâî|5.Türk Aksağı", nullptr},
    {"KISA", "Nîm Çenber", 12, 4, "4", nullptr, nullptr, 60, "6.Yürük Semâî|6.Yürük Semâî", nullptr},
    {"KISA", "İkiz Aksak", 12, 8, "8", nullptr, nullptr, 130,
     "3.Semâî|3.Semâî|2.Nîm Sofyan|2.Nîm Sofyan|2.Nîm Sofyan", nullptr},
    {"KISA", "Nîm Evsat", 13, 8, "8", nullptr, nullptr, 100, "4.Sofyan|4.Sofyan|5.Türk Aksağı", nullptr},
    {"KISA", "Şarkı Devr-i Revânı", 13, 4, "4|8", nullptr, nullptr, 70, "3.Semâî|3.Semâî|4.Sofyan|3.Semâî",
     nullptr},
    {"KISA", "Bektâşî Devr-i Revânı", 13, 8, "8", nullptr, nullptr, 110, "4.Sofyan|4.Sofyan|5.Türk Aksağı",
     nullptr},
    {"KISA", "Ayîn Devr-i Revânı", 14, 8, "8", nullptr, nullptr, 100, "4.Sofyan|3.Semâî|4.Sofyan|3.Semâî",
     nullptr},
    {"KISA", "Raksân", 15, 8, "8", nullptr, nullptr, 110, "3.Semâî|4.Sofyan|4.Sofyan|4.Sofyan", nullptr},
    {"BÜYÜK", "Çifte Düyek", 16, 4, "4", nullptr, nullptr, 80, "8.Düyek|8.Düyek", nullptr},
    {"BÜYÜK", "Fer", 16, 4, "4", nullptr, nullptr, 70, "6.Yürük Semâî|4.Sofyan|6.Yürük Semâî", nullptr},
    {"BÜYÜK", "Nîm Berefşan", 16, 8, "8", nullptr, nullptr, 100, "4.Sofyan|4.Sofyan|8.Düyek", nullptr},
    {"BÜYÜK", "Nîm Hafîf", 16, 4, "4", nullptr, nullptr, 70, "4.Sofyan|4.Sofyan|4.Sofyan|4.Sofyan", nullptr},
    {"BÜYÜK", "Darb-ı Türkî", 14, 4, "4", nullptr, nullptr, 70, "6.Yürük Semâî|8.Düyek", nullptr},
    {"BÜYÜK", "Nîm Devir", 18, 4, "4", nullptr, nullptr, 70, "9.Aksak|9.Aksak", nullptr},
    {"BÜYÜK", "Fahte", 20, 4, "4", nullptr, nullptr, 60,
     "10.Lenk Fâhte (Nîm Fahte)|10.Lenk Fâhte (Nîm Fahte)", "İki Lenk Fâhte'nin bileşimidir"},
    {"BÜYÜK", "Durak Evferi", 21, 4, "4", nullptr, nullptr, 50, "9.Evfer|4.Sofyan|8.Düyek", nullptr},
    {"BÜYÜK", "Hezeç", 22, 4, "4", nullptr, nullptr, 60, "9.Aksak|4.Sofyan|9.Aksak", nullptr},
    {"BÜYÜK", "Çember", 24, 4, "2.Ağır Çember|4", nullptr, nullptr, 60,
     "8.Düyek|6.Yürük Semâî|10.Lenk Fâhte (Nîm Fahte)", nullptr},
    {"BÜYÜK", "Nîm Sakîl", 24, 4, "4", nullptr, nullptr, 50, "8.Düyek|8.Düyek|8.Düyek", nullptr},
    {"BÜYÜK", "Evsât", 26, 8, "4|8", nullptr, nullptr, 90, "13.Nîm Evsat|13.Nîm Evsat", nullptr},
    {"BÜYÜK", "Beste Devr-i Revânı", 26, 4, "4", nullptr, nullptr, 60,
     "13.Şarkı Devr-i Revânı|13.Şarkı Devr-i Revânı", nullptr},
    {"BÜYÜK", "Fireng-i Fer", 28, 4, "4", nullptr, nullptr, 60, "16.Fer|12.Firenkçîn", nullptr},
    {"BÜYÜK", "Devr-i Kebîr", 28, 4, "2.Ağır Devr-i Kebîr|4", nullptr, nullptr, 60,
     "8.Düyek|6.Yürük Semâî|8.Düyek|6.Yürük Semâî", nullptr},
    {"BÜYÜK", "Remel", 28, 2, "2|4", nullptr, nullptr, 40,
     "10.Lenk Fâhte (Nîm Fahte)|8.Düyek|10.Lenk Fâhte (Nîm Fahte)", nullptr},
    {"BÜYÜK", "Muhammes", 32, 4, "4", nullptr, nullptr, 60, "8.Düyek|8.Düyek|16.Fer", nullptr},
    {"BÜYÜK", "Hafîf", 32, 4, "2.Ağır Hafîf|4|8", nullptr, nullptr, 60, "16.Nîm Hafîf|16.Nîm Hafîf", nullptr},
    {"BÜYÜK", "Berefşân", 32, 8, "4|8", nullptr, nullptr, 90, "16.Nîm Berefşan|16.Nîm Berefşan", nullptr},
    {"BÜYÜK", "Darb-ı Hüner", 36, 4, "4", nullptr, nullptr, 60, "12.Firenkçîn|24.Çember", nullptr},
    {"BÜYÜK", "Sakîl", 48, 4, "2.Ağır Sakîl|4", nullptr, nullptr, 50, "24.Nîm Sakîl|24.Nîm Sakîl", nullptr},
    // The import flags this row too: a Düm of three beats runs from the
    // second component into the third.
    {"BÜYÜK", "Hâvî", 64, 4, "4", nullptr, "", 50, "16.Nîm Hafîf|16.Nîm Hafîf|16.Nîm Hafîf|16.Nîm Hafîf",
     "Dört Nîm Hafîf'in bileşimidir"},
    {"BÜYÜK", "Darb-ı Fetih", 88, 4, "2.Ağır Darb-ı Fetih|4", nullptr, nullptr, 60,
     "4.Sofyan|6.Yürük Semâî|4.Sofyan|4.Sofyan|4.Sofyan|4.Sofyan|6.Yürük Semâî|6.Yürük Semâî|4.Sofyan|"
     "4.Sofyan|6.Yürük Semâî|4.Sofyan|16.Fer|16.Nîm Hafîf",
     "Sofyan ve Yürük Semâî dizisine Fer ve Nîm Hafîf eklenmiştir"},
    {"DİZİ", "Nîm Zencîr", 60, 4, "4", nullptr, nullptr, 60, "16.Çifte Düyek|20.Fahte|24.Çember",
     "Zencîr'in ilk üç usulü"},
    {"DİZİ", "Zencîr", 120, 4, "4", nullptr, nullptr, 60,
     "16.Çifte Düyek|20.Fahte|24.Çember|28.Devr-i Kebîr|32.Berefşân",
     "Çifte Düyek, Fahte, Çember, Devr-i Kebîr ve Berefşân dizisidir"},
    {"DİZİ", "Çar", 124, 4, "4", nullptr, nullptr, 60, "28.Devr-i Kebîr|32.Hafîf|32.Muhammes|32.Berefşân",
     "Dört büyük usulün dizisidir"},
};

// Hâvî's basic pattern: four Nîm Hafîf, the second ending in a Düm that
// reaches into the third.
const char *const haviBasic = "DM:2 TE:1 ke:1 DM:2 TE:1 ke:1 DM:2 TE:1 ke:1 DM:2 TE:1 ke:1 "
                              "DM:2 TE:1 ke:1 DM:2 TE:1 ke:1 DM:2 TE:1 ke:1 DM:3 TE:2 "
                              "TE:1 ke:1 DM:2 TE:1 ke:1 DM:2 TE:1 ke:1 DM:2 TE:1 ke:1 DM:2 TE:1 ke:1 "
                              "DM:2 TE:1 ke:1 DM:2 TE:1 ke:1 DM:2 TE:1 ke:1 DM:1";

// Gives the stroke weight that goes in the middle of a token, from 3 for the strongest to 1 for
// the lightest.
int weightOf(const QString &code)
{
    // The case of the letters counts here and for "TE" below: "TE" weighs 2, while "te" falls
    // through to 1.
    if (code == QStringLiteral("DM") || code == QStringLiteral("DÜ"))
        return 3;
    // Lowering the case lets "tK" weigh the same as "tk", which agrees with the rows that are
    // written in tokens already.
    if (code == QStringLiteral("TE") || code.toLower() == QStringLiteral("tk") ||
        code.toLower() == QStringLiteral("hk"))
        return 2;
    return 1;
}

// One stroke of `beats` beats as a token: the count and the offset from
// the base level's beat.
QString token(const QString &code, double beats, bool *ok)
{
    // A form reads as a count and an offset, and its length is the count times two to the power of
    // minus the offset. So "3+2" is three quarter beats, 0.75, and "1-2" is one note of four
    // beats. Lengths such as 3.5 or 7 have no entry. The lookup compares doubles exactly, which
    // works because multiples of a quarter have an exact binary form.
    static const QMap<double, const char *> forms{{0.25, "1+2"}, {0.5, "1+1"}, {0.75, "3+2"}, {1, "1+0"},
                                                  {1.5, "3+1"},  {2, "1-1"},   {2.5, "5+1"},  {3, "3+0"},
                                                  {4, "1-2"},    {5, "5+0"},   {6, "3-1"}};
    const auto form = forms.constFind(beats);
    if (form == forms.constEnd()) {
        *ok = false;
        return QString();
    }
    // DM with 2 beats becomes "1-1,3,DM", and te with 0.5 becomes "1+1,1,te". The token is eight
    // characters long only if the syllable has two letters.
    return QString::fromLatin1(form.value()) + QLatin1Char(',') + QString::number(weightOf(code)) +
           QLatin1Char(',') + code;
}

// Converts a whole pattern. The flag is only ever set to false here, so the caller has to start it
// at true and can check it once after several calls.
QString tokens(const QString &pattern, bool *ok)
{
    // The comma decides for the whole pattern, so the two notations cannot be mixed in one string.
    // Patterns joined from components also leave here, as they were converted when their own rows
    // were handled. Rows in tokens keep their written weights: the last "tk" of Semâî has 1, where
    // weightOf would give 2.
    if (pattern.contains(QLatin1Char(',')) || pattern.isEmpty())
        return pattern;
    QStringList out;
    for (const QString &stroke : pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = stroke.split(QLatin1Char(':'));
        // A stroke without a length, or with one that is not a number, reads as 0 beats, which has
        // no form and so counts as a failure.
        out.append(token(parts.at(0), parts.value(1).toDouble(), ok));
    }
    return out.join(QLatin1Char(' '));
}

// The finished patterns of one usul, already in tokens, as later rows take them over.
struct Patterns
{
    QString basic;
    QString embellished;
};

} // namespace

QByteArray UsulTable::csv()
{
    QMap<QString, Patterns> byName;
    QStringList lines{
        QStringLiteral("Sira;Usul  Uzunluğu;UsulAdi;Zaman;UstelMertebe;Mertebe;Ktp İlk Mrtb;Mertebeler;"
                       "DumTek;Velvele;OrtalamaTempo;Usul Bileşenleri Zaman;Usul Bileşenleri (İsim)")};
    int number = 0;
    bool ok = true;
    for (const Row &row : rows) {
        const QString name = QString::fromUtf8(row.name);
        const QStringList components = QString::fromUtf8(row.components).split(QLatin1Char('|'));
        QStringList names;
        Patterns patterns;
        // Only a null pointer asks for the components' embellished patterns; an empty text is a
        // pattern of its own and suppresses them.
        bool embellishedFromParts = !row.embellished;
        for (const QString &component : components) {
            // Takes everything after the first dot, so "10.Lenk Fâhte (Nîm Fahte)" gives the name
            // alone. An entry with no dot, such as the "2" of Nîm Sofyan, gives an empty name and
            // adds nothing to the description.
            const QString part = component.section(QLatin1Char('.'), 1);
            if (!part.isEmpty())
                names.append(part);
            // The names are still collected for the description, but no pattern has to be looked
            // up when neither depends on the components.
            if (row.basic && !embellishedFromParts)
                continue;
            // An unknown name gives empty patterns instead of an error, so a misspelt component
            // would go unreported and leave a gap in the joined pattern.
            const Patterns known = byName.value(part);
            if (!row.basic)
                patterns.basic += (patterns.basic.isEmpty() ? QString() : QStringLiteral(" ")) + known.basic;
            if (embellishedFromParts) {
                // One component without an embellished pattern drops the part collected so far.
                // With the flag off, later components cannot start it again, so a partial pattern
                // is never stored.
                if (known.embellished.isEmpty())
                    embellishedFromParts = false, patterns.embellished.clear();
                else
                    patterns.embellished +=
                        (patterns.embellished.isEmpty() ? QString() : QStringLiteral(" ")) +
                        known.embellished;
            }
        }
        // This row has a null basic pattern, so the loop has just joined four plain Nîm Hafîf. The
        // special pattern has to replace that result after the loop.
        if (name == QStringLiteral("Hâvî"))
            patterns.basic = QString::fromLatin1(haviBasic);
        // A row's own patterns take precedence over whatever came from the components.
        if (row.basic)
            patterns.basic = QString::fromUtf8(row.basic);
        if (row.embellished)
            patterns.embellished = QString::fromUtf8(row.embellished);
        patterns.basic = tokens(patterns.basic, &ok);
        patterns.embellished = tokens(patterns.embellished, &ok);
        // Stored after the conversion, so that a compound usul joins tokens with tokens. Storing
        // the typed form would mix both notations in one string, and tokens() would then leave the
        // typed strokes as they are.
        byName.insert(name, patterns);
        // A given description is used even when it is empty, as for Semâî. Otherwise two or more
        // names are joined, with repeats kept: Firenkçîn gets "Sofyan, Semâî ve Türk Aksağı
        // bileşimidir".
        QString description;
        if (row.description)
            description = QString::fromUtf8(row.description);
        else if (names.size() > 1)
            description = names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" ve ") +
                          names.last() + QStringLiteral(" bileşimidir");
        // A base level of 8 gives 3. Rounding guards against a logarithm that lands just below the
        // whole number.
        const int exponent = int(std::lround(std::log2(row.baseLevel)));
        // The thirteen fields must keep the order of the header line. The base level fills two
        // neighbouring columns, Mertebe and Ktp İlk Mrtb, and the last column takes the
        // description.
        lines.append(QStringList{QString::number(++number), QString::fromUtf8(row.lengthClass), name,
                                 QString::number(row.beats), QString::number(exponent),
                                 QString::number(row.baseLevel), QString::number(row.baseLevel),
                                 QString::fromUtf8(row.levels), patterns.basic, patterns.embellished,
                                 QString::number(row.tempo), QString::fromUtf8(row.components), description}
                         .join(QLatin1Char(';')));
        // Checked in every round so that the message names the row at fault. The caller gets an
        // empty array, never a table cut short.
        if (!ok) {
            std::fprintf(stderr, "kuvo_librarygen: a stroke of %s has no token form\n", row.name);
            return QByteArray();
        }
    }
    // The Turkish single-byte character set keeps each token at eight bytes, even with letters
    // such as Ü or â. A character outside the set would be replaced and lost. Every line ends in
    // CR LF, the last one too.
    return QTextCodec::codecForName("ISO 8859-9")
        ->fromUnicode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}
