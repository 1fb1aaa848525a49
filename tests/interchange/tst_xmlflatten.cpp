/*
 * Checks how XML text is turned into a flat list of events, whose keys join the path of lower-case
 * element names with the kind of event. The same flattener is used in two ways: flatten() returns
 * the whole list, and read() hands the events to a sink one by one. The case table runs both over
 * the same text and expects them to agree, apart from the events the sink refuses. The other tests
 * look at attributes and places in the text, and at the error left by malformed input.
 */
#include <QtTest>

#include "common/testmain.h"
#include "interchange/xmleventsink.h"
#include "interchange/xmlflatten_class.h"

class TestXmlFlatten : public QObject
{
    Q_OBJECT

    static XmlFlatEvents flatten(const QString &text)
    {
        // The flattener lives only for this call; the events are returned by value.
        xmlFlatten_class flattener(text, nullptr);
        return flattener.flatten();
    }

    // "key=value" of every event, in order, for compact comparisons.
    static QStringList keyValues(const XmlFlatEvents &events)
    {
        QStringList list;
        for (const XmlFlatEvent &event : events)
            list << event.key + QLatin1Char('=') + event.value;
        return list;
    }

    // Takes no end events and reads the text of no container element, as a
    // reader that acts at once on a part, measure or note does.
    class PickySink : public XmlEventSink
    {
    public:
        // Gives a key its index in `keys` as its code, so the code leads back to the key in
        // readsText() and take(). The -1 refuses the event, and take() is then not expected for
        // it. The list is not searched first, so a key asked for twice would get two codes that
        // both name it.
        int codeOf(const QString &key) override
        {
            if (key.endsWith(QLatin1String("(:end:)")))
                return -1;
            keys << key;
            return keys.size() - 1;
        }
        bool readsText(int code) const override
        {
            const QString &key = keys.at(code);
            // Cuts the key down to the element's own name: "key;fifths(:start:)" loses all from
            // the bracket on and then keeps what follows the last semicolon, "fifths".
            const QString name = key.left(key.indexOf(QLatin1Char('('))).section(QLatin1Char(';'), -1);
            return !containers.contains(name);
        }
        void take(int code, const XmlFlatEvent &event) override
        {
            // Written in the same form as keyValues(), so both lists can be compared with the same
            // expected strings.
            taken << keys.at(code) + QLatin1Char('=') + event.value;
        }
        // In the cases below these elements hold no text of their own. One that did would be
        // expected with its text, which this sink does not ask for.
        const QStringList containers{QStringLiteral("score-partwise"), QStringLiteral("r"),
                                     QStringLiteral("a"), QStringLiteral("note"), QStringLiteral("key")};
        QStringList keys;
        QStringList taken;
    };

private slots:
    void reproducesTheEventTable()
    {
        const XmlFlatEvents events =
            flatten(QStringLiteral("<score-partwise version=\"3.1\"><part id=\"P1\"><measure "
                                   "number=\"1\"></measure></part></score-partwise>"));
        struct Row
        {
            const char *key;
            const char *value;
            const char *attributeName;
            const char *attributeValue;
        };
        // An attribute shows up twice: in the list of its element's start event, and as an event
        // of its own right after it. Elements close from the inside out, so the end events come in
        // reverse order.
        const Row table[] = {
            {"score-partwise(:start:)", "", "version", "3.1"},
            {"score-partwise(:attr:version)", "3.1", nullptr, nullptr},
            {"score-partwise;part(:start:)", "", "id", "P1"},
            {"score-partwise;part(:attr:id)", "P1", nullptr, nullptr},
            {"score-partwise;part;measure(:start:)", "", "number", "1"},
            {"score-partwise;part;measure(:attr:number)", "1", nullptr, nullptr},
            {"score-partwise;part;measure(:end:)", "", nullptr, nullptr},
            {"score-partwise;part(:end:)", "", nullptr, nullptr},
            {"score-partwise(:end:)", "", nullptr, nullptr},
        };
        QCOMPARE(events.size(), 9);
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(events.at(i).key, QString::fromLatin1(table[i].key));
            QCOMPARE(events.at(i).value, QString::fromLatin1(table[i].value));
            // A null name marks the rows whose event has to carry no attributes, which are the
            // attribute events themselves and the end events.
            if (table[i].attributeName) {
                QCOMPARE(events.at(i).attributes.size(), 1);
                QCOMPARE(events.at(i).attributes.at(0).name, QString::fromLatin1(table[i].attributeName));
                QCOMPARE(events.at(i).attributes.at(0).value, QString::fromLatin1(table[i].attributeValue));
            } else {
                QVERIFY(events.at(i).attributes.isEmpty());
            }
        }
        // Attribute events carry the start tag's place; names are lower case.
        QCOMPARE(events.at(3).line, events.at(2).line);
        QCOMPARE(events.at(3).column, events.at(2).column);
        // `name` is the element alone, without the path that `key` has.
        QCOMPARE(events.at(4).name, QStringLiteral("measure"));
    }

    void cases_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QStringList>("expected");
        // Element names are folded to lower case, but the attribute stays "ID" as written.
        QTest::newRow("case folding keeps attribute names")
            << QStringLiteral("<Score-Partwise><PART ID=\"x\"/></Score-Partwise>")
            << QStringList{QStringLiteral("score-partwise(:start:)="),
                           QStringLiteral("score-partwise;part(:start:)="),
                           QStringLiteral("score-partwise;part(:attr:ID)=x"),
                           QStringLiteral("score-partwise;part(:end:)="),
                           QStringLiteral("score-partwise(:end:)=")};
        QTest::newRow("short form") << QStringLiteral("<note><chord/></note>")
                                    << QStringList{QStringLiteral("note(:start:)="),
                                                   QStringLiteral("note;chord(:start:)="),
                                                   QStringLiteral("note;chord(:end:)="),
                                                   QStringLiteral("note(:end:)=")};
        // The text belongs to the start event, not to an event of its own. Runs of spaces and line
        // breaks inside it become one space, and the ends are trimmed.
        QTest::newRow("text simplified")
            << QStringLiteral("<r><w>a  b\n c</w><s> C </s></r>")
            << QStringList{QStringLiteral("r(:start:)="), QStringLiteral("r;w(:start:)=a b c"),
                           QStringLiteral("r;w(:end:)="), QStringLiteral("r;s(:start:)=C"),
                           QStringLiteral("r;s(:end:)="), QStringLiteral("r(:end:)=")};
        // The start event comes before the comment although its text ends after it, so it can be
        // handed on only once the whole text is known.
        QTest::newRow("text split by entities and comments is joined")
            << QStringLiteral("<w>Sab&#226; &amp; <!-- x -->Hicaz</w>")
            << QStringList{QStringLiteral("w(:start:)=Sabâ & Hicaz"), QStringLiteral("w(:Comment:)= x "),
                           QStringLiteral("w(:end:)=")};
        // "first" is dropped, not joined to "last", and the start of w still comes before the
        // events of its child.
        QTest::newRow("text split by a child keeps the last piece")
            << QStringLiteral("<w>first<b/>last</w>")
            << QStringList{QStringLiteral("w(:start:)=last"), QStringLiteral("w;b(:start:)="),
                           QStringLiteral("w;b(:end:)="), QStringLiteral("w(:end:)=")};
        // Unlike element text, a comment keeps its outer spaces, and the tag inside it makes no
        // events.
        QTest::newRow("comment inside key, untrimmed")
            << QStringLiteral("<key><!-- <kuvo-tuning id=\"rast\"/> --><fifths>0</fifths></key>")
            << QStringList{QStringLiteral("key(:start:)="),
                           QStringLiteral("key(:Comment:)= <kuvo-tuning id=\"rast\"/> "),
                           QStringLiteral("key;fifths(:start:)=0"), QStringLiteral("key;fifths(:end:)="),
                           QStringLiteral("key(:end:)=")};
        // Outside the root there is no path, so the key begins with the bracket.
        QTest::newRow("comment outside the root")
            << QStringLiteral("<!--c--><a/>")
            << QStringList{QStringLiteral("(:Comment:)=c"), QStringLiteral("a(:start:)="),
                           QStringLiteral("a(:end:)=")};
        // The elements left open, a and c, get no end events.
        QTest::newRow("malformed keeps what was read")
            << QStringLiteral("<a><b>x</b><c>")
            << QStringList{QStringLiteral("a(:start:)="), QStringLiteral("a;b(:start:)=x"),
                           QStringLiteral("a;b(:end:)="), QStringLiteral("a;c(:start:)=")};
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("not xml") << QStringLiteral("just text") << QStringList();
    }

    void cases()
    {
        QFETCH(QString, xml);
        QFETCH(QStringList, expected);
        QCOMPARE(keyValues(flatten(xml)), expected);

        // Streamed to a reader that takes some events only, the same events
        // come in the same order, each text whole where it is read.
        PickySink sink;
        // A fresh flattener over the same text, so nothing is carried over from the first run.
        xmlFlatten_class flattener(xml, nullptr);
        flattener.read(sink);
        // Leaves out the end events, which the sink refuses with -1. They are matched by
        // contains(), since each expected string goes on with "=" after the key.
        QStringList kept;
        for (const QString &event : qAsConst(expected))
            if (!event.contains(QLatin1String("(:end:)")))
                kept << event;
        QCOMPARE(sink.taken, kept);
    }

    void reportsWhereMalformedInputStopped()
    {
        // The closing tag that does not match b stands on the second line, and lines count from 1.
        // The error is asked for after flatten(), which is what meets it.
        xmlFlatten_class flattener(QStringLiteral("<a>\n<b></a>"), nullptr);
        flattener.flatten();
        QVERIFY(!flattener.errorString().isEmpty());
        QCOMPARE(flattener.errorLine(), 2);
    }
};

// As the Q_OBJECT class is defined in this .cpp file, its .moc has to be included after it.
KUVO_TEST_MAIN(TestXmlFlatten)
#include "tst_xmlflatten.moc"
