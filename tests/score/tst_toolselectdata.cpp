/*
 * Checks the record that travels with a tool type: whether the pair arrives intact through
 * string-based connections, what a fresh record holds and which value each tool starts with.
 * String-based connections match signatures as text at run time, and a queued one also needs both
 * types known to Qt's meta-type system, so neither problem would show when compiling.
 */
#include "common/testmain.h"

#include "score/toolselectdata.h"

using namespace NObjects;

// Stands in for the palette button, the window relay and the document: the
// pair must pass through string-based and queued connections by value.
class ToolRelay : public QObject
{
    Q_OBJECT
public:
    // The value -1 differs from the type sent below, so the waiting comparison cannot succeed
    // before the slot has run.
    ToolSelectType lastType = ToolSelectType(-1);
    ToolSelectData lastData;
signals:
    // The parameter types carry their namespace because moc records them as written, and the text
    // inside SIGNAL and SLOT has to match that.
    void toolSelected(NObjects::ToolSelectType type, NObjects::ToolSelectData data);
public slots:
    void selectTool(NObjects::ToolSelectType type, NObjects::ToolSelectData data)
    {
        lastType = type;
        lastData = data;
    }
};

class TestToolSelectData : public QObject
{
    Q_OBJECT
private slots:
    void travelsThroughSignals_data()
    {
        QTest::addColumn<int>("connection");
        QTest::newRow("direct") << int(Qt::DirectConnection);
        QTest::newRow("queued") << int(Qt::QueuedConnection);
    }

    void travelsThroughSignals()
    {
        QFETCH(int, connection);
        ToolRelay sender;
        ToolRelay receiver;
        // A signature that does not match makes connect() return false at run time, hence the
        // check on its result.
        QVERIFY(connect(&sender, SIGNAL(toolSelected(NObjects::ToolSelectType, NObjects::ToolSelectData)),
                        &receiver, SLOT(selectTool(NObjects::ToolSelectType, NObjects::ToolSelectData)),
                        Qt::ConnectionType(connection)));

        ToolSelectData data;
        data.accidental = QUuid::createUuid();
        emit sender.toolSelected(SelectAccidental, data);
        data.accidental = QUuid(); // the receiver holds its own copy
        // A direct call has already arrived here; a queued one is delivered only while this macro
        // runs the event loop.
        QTRY_COMPARE(receiver.lastType, SelectAccidental);
        QVERIFY(!receiver.lastData.accidental.isNull());
    }

    void newRecordIsZeroedWithNullAccidental()
    {
        const ToolSelectData data;
        QVERIFY(data.accidental.isNull());
        QCOMPARE(data.number, 0);
        QCOMPARE(data.flag, false);
        QCOMPARE(data.handMode, 0);
    }

    // The document's starting tool state, one row per palette strip.
    void initialValues_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("value");
        auto row = [](const char *name, ToolSelectType type, int value) {
            QTest::newRow(name) << int(type) << value;
        };
        row("category note", SelectCategory, CategoryNote);
        row("voice 0", SelectVoice, 0);
        row("quarter note", SelectNoteValue, 4);
        row("no dots", SelectDots, 0);
        row("visible rests", SelectRestVisibility, 1);
        row("bass clef", SelectClef, 1);
        row("clef locked", SelectClefLock, 1);
        row("beam notes", SelectBeamTool, 0);
        row("tie notes", SelectTieTool, 0);
        row("accent", SelectArticulation, 4);
        row("inside slurs", SelectArticulationPlacement, 1);
        row("slashed grace before", SelectOrnament, 3);
        row("lyrics", SelectTextTool, 0);
        row("crescendo hairpin", SelectDynamic, 0);
        row("one staff", SelectDynamicScope, 0);
        row("dividend 3", SelectTupletDividend, 3);
        row("divisor 2", SelectTupletDivisor, 2);
        row("erase anything", SelectEraser, 0);
        row("repeat line", SelectBarTool, 3);
        row("coda", SelectNavigation, 0);
        row("key signature", SelectSignature, 0);
        row("select notes", SelectHandMode, 1);
        row("all voices", SelectHandVoice, -1);
    }

    void initialValues()
    {
        QFETCH(int, type);
        QFETCH(int, value);
        const ToolSelectData d = initialToolSelectData(ToolSelectType(type));
        // The type's number is the index, so the entries must keep the order of the enum, and a
        // type inserted there needs an entry at the same place. Several types share a field:
        // number is 4 for the quarter note but 3 for the dividend. Flags are compared as 0 or 1.
        const int fields[] = {d.category, d.number,    d.number,     d.number,    int(d.flag),    0,
                              d.clef,     int(d.flag), d.beamTool,   d.tieTool,   d.articulation, int(d.flag),
                              d.ornament, d.textTool,  d.dynamic,    int(d.flag), d.number,       d.number,
                              d.eraser,   d.barTool,   d.navigation, d.signature, d.handMode,     d.number};
        QCOMPARE(fields[type], value);
        // The accidental is an id and not a number, so it has no place in the array and is checked
        // for every row instead.
        QVERIFY(d.accidental.isNull());
    }
};

KUVO_TEST_MAIN(TestToolSelectData)
#include "tst_toolselectdata.moc"
