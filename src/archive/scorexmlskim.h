#pragma once

#include <QByteArray>
#include <QString>
#include <array>

#include "archive/archivescorerecord.h"
#include "archive/scoreindexrules.h"
#include "fileformat/nscorexmlattributes.h"
#include "fileformat/scorexmlcount.h"
#include "fileformat/scorexmlorder.h"
#include "fileformat/scorexmlstructure.h"

// The foreign symbols, tuning list, staves and bars of a score's XML, read
// for the archive's index without an XML reader. The tuning list is three
// quarters of a saved score and the index keeps only the names of the
// tunings in use; of the symbols their names and ids, of the bars a few
// attributes. The skim reads the text only when it is of the shape the
// score writer gives it, well formed to the root's end: elements in the
// order of the format's sections, attributes, text, the references to
// XML's own entities and those the writer gives tabs and line ends in
// values. Anything else (a comment, CDATA section, processing instruction
// or declaration, another character reference, a section of the format
// given twice or out of order) is left to the XML reader, which then reads
// the whole text. Every element is judged (its place, what it names and its
// values) and counted as the score window judges and counts it, by the
// index's rules (`ScoreIndexRules`) as the XML reader's pass takes them; at
// what the window refuses, the skim leaves the text to the XML reader too,
// which marks the file damaged.
class ScoreXmlSkim : private NObjects::NScoreXmlAttributes::Source
{
public:
    using Element = ScoreIndexRules::Element;

    // Where the start tag of the foreign symbols or of the tuning list,
    // whichever comes first, begins in a score's XML; -1 when it has
    // neither, or when a comment, a section or a declaration comes before
    // it (which could hold text that looks like the tag).
    static int start(const QByteArray &xml);
    // Reads `xml` (UTF-8) from the start tag at `from`, a child of the root
    // element `root`, to the root's end, going on from what the text before
    // `from` opened and defined in `structure`, its elements added to
    // `count`. False when it cannot.
    bool read(const QByteArray &xml, int from, const QByteArray &root, ScoreXmlStructure &structure,
              ScoreXmlCount &count);

    // What the skimmed part holds, in its order: tunings in use, time
    // signatures, navigation symbols and timbres; and the notes'
    // accidentals and the foreign symbols.
    ArchiveScoreRecord found;
    ScoreIndexRules::Kept kept;

private:
    // One attribute of the tag read last.
    struct Attribute
    {
        int name = 0;
        int nameLength = 0;
        int value = 0;
        int valueLength = 0;
        // Without references and white space other than blanks, its value
        // is its bytes.
        bool plain = true;
    };

    bool readText(int &at) const;
    bool readTag(int &at, bool &closed, bool &endTag);
    bool readAttributes(int &at);
    bool readElement(Element element);
    // Whether the window takes the element of the tag read last.
    bool holds(Element element);
    bool counts(Element element, bool closed, int textStart, ScoreXmlCount &count);
    // The content the window reads as text; false where it refuses it or
    // where the skim cannot read it so.
    bool readsAsText(Element element, bool closed, int textStart);
    bool laidOutText(int at, QString *text) const;
    Element elementOfTag() const;
    void skipSpace(int &at) const;
    QString value(const QByteArray &name, int tagStart, int tagEnd, bool *ok) const;
    // The tag read last, as the checks of the values read it.
    const Attribute *attributeNamed(const QString &name) const;
    bool has(const QString &name) const override;
    const QString &text(const QString &name) const override;

    const char *data = nullptr;
    int size = 0;
    // The name of the tag read last, and its attributes.
    int nameStart = 0;
    int nameLength = 0;
    // The writer gives a tag at most a dozen attributes; a tag of more is
    // left to the XML reader, whose time grows with their square.
    static constexpr int mostAttributes = 16;
    std::array<Attribute, mostAttributes> attributes;
    int attributeCount = 0;
    int chordDepth = 0;
    // A foreign symbol's content is its picture, never an element.
    bool inSymbol = false;
    ScoreXmlStructure *structure = nullptr;
    int currentTagStart = 0;
    int currentTagEnd = 0;
    // The value read last, read into this room, kept from one value to the
    // next; an attribute that is missing reads as the empty text.
    mutable QString valueRoom;
    // A value with references that the XML reader could not read from its
    // tag alone, since this was cleared.
    mutable bool valueLost = false;
    const QString noValue;
};
