#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QString>
#include <QXmlStreamAttributes>

class QXmlStreamReader;

namespace NObjects {

class NPaper;

// The attributes of the element the score reader stands at, read as values.
// A checked read whose attribute is wrong (missing, no number, out of reach,
// no word of its table) gives a neutral value and notes its fault; the first
// fault noted is the element's. The element's reader asks once, before it
// builds anything, whether the element passed: a fault then ends the reading
// with its message where the element stands. The archive's index reads the
// same values from its own skim of a tag, through a source of its own.
class NScoreXmlAttributes
{
    // The messages belong to the score document's translation context.
    Q_DECLARE_TR_FUNCTIONS(NObjects::NPaper)

public:
    // The attributes of one tag, read without an XML stream reader.
    class Source
    {
    public:
        virtual ~Source() = default;
        virtual bool has(const QString &name) const = 0;
        // The value, an empty text when it is missing; it stays valid up to
        // the next value asked for.
        virtual const QString &text(const QString &name) const = 0;
    };
    // The attributes of a tag kept whole, for reading once the reader has
    // read on past the tag (its text).
    class Kept : public Source
    {
    public:
        explicit Kept(const QXmlStreamAttributes &attributes) : attributes(attributes) {}
        bool has(const QString &name) const override { return attributes.hasAttribute(name); }
        const QString &text(const QString &name) const override
        {
            value = attributes.value(name).toString();
            return value;
        }

    private:
        QXmlStreamAttributes attributes;
        mutable QString value;
    };

    // `readCharacters`, when given, adds the characters of each attribute
    // read: what the element's attributes build.
    NScoreXmlAttributes(QXmlStreamReader &xml, const NPaper *paper, qint64 *readCharacters = nullptr);
    // Values checked only: fonts are not turned to a screen's sizes.
    explicit NScoreXmlAttributes(const Source &source);

    QString text(const QString &name) const;
    bool has(const QString &name) const;

    // Plain reads: a missing or wrong value gives `absent` and is no fault.
    int integer(const QString &name, int absent = 0) const;
    float real(const QString &name) const;

    // Checked reads; `fault` is the untranslated message.
    // A decimal integer within [low, high].
    int integer(const QString &name, int low, int high, const char *fault);
    // A real, finite and within the reach of a score.
    float real(const QString &name, const char *fault);
    // A nonzero unsigned 64-bit identifier.
    quint64 reference(const QString &name, const char *fault);
    bool yesNo(const QString &name, const char *fault);
    // A font description, turned to this screen's sizes.
    QFont font(const QString &name, const char *fault);
    // A word of a table, by the table's reading function (text, ok).
    template <typename Parse> auto word(const QString &name, Parse parse, const char *fault)
    {
        bool ok = false;
        QString room;
        const auto value = parse(valueOf(name, room), ok);
        require(ok, fault);
        return value;
    }

    // Checked reads of attributes that may be left out: then `absent`.
    int optionalInteger(const QString &name, int low, int high, const char *fault);
    float optionalReal(const QString &name, const char *fault);
    bool optionalYesNo(const QString &name, bool absent, const char *fault);

    // A rule of the element beyond its single attributes.
    void require(bool holds, const char *fault);
    // A fault in words of its own, already translated.
    void note(const QString &fault);

    // True when no fault was noted; otherwise the first one is raised on
    // the stream reader, which stops there.
    bool passed();
    // True when no fault was noted.
    bool holds() const { return firstFault.isEmpty(); }

private:
    bool readReal(const QString &name, float *value) const;
    // The value, read into `room` where the source has no text of its own.
    const QString &valueOf(const QString &name, QString &room) const;

    QXmlStreamReader *xml = nullptr;
    const Source *source = nullptr;
    const NPaper *paper = nullptr;
    qint64 *readCharacters = nullptr;
    QString firstFault;
};

} // namespace NObjects
