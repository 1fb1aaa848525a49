/*
 * Opens the MIDI export dialog with stored settings and checks what it shows and what its caller
 * would read back. The constructor takes a stored mode and a bend range; the tests then work the
 * controls and read `mode`, `bendRange` and `exportConfirmed`. No file is written here.
 */
#include "common/testmain.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>

#include "common/turkishinterface.h"
#include "midi/midiexportdialog.h"

class TestMidiExportDialog : public QObject
{
    Q_OBJECT
private slots:
    // The stored mode opens its entry; one outside the four opens the first.
    void storedMode_data()
    {
        // Entries are not in the order of the mode numbers: entries 0 to 3 stand for modes 1, 3, 2
        // and 0. An unknown 7 opens entry 0 and also turns `mode` into 1.
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("mode");
        QTest::newRow("shared") << 1 << 0 << 1;
        QTest::newRow("combined") << 3 << 1 << 3;
        QTest::newRow("isolated") << 2 << 2 << 2;
        QTest::newRow("single") << 0 << 3 << 0;
        QTest::newRow("unknown") << 7 << 0 << 1;
    }
    void storedMode()
    {
        QFETCH(int, stored);
        QFETCH(int, entry);
        QFETCH(int, mode);
        MidiExportDialog dialog(nullptr, stored, 200);
        QCOMPARE(dialog.comboMode->currentIndex(), entry);
        QCOMPARE(dialog.mode, mode);
        QVERIFY(!dialog.labelMode->text().isEmpty());
    }

    void choosingAnEntry()
    {
        MidiExportDialog dialog(nullptr, 1, 200);
        QVERIFY(dialog.labelMode->text().contains(QStringLiteral("recommended")));
        // Choosing in code has to update `mode` and the description as a user's choice does.
        dialog.comboMode->setCurrentIndex(3);
        QCOMPARE(dialog.mode, 0);
        QVERIFY(dialog.labelMode->text().contains(QStringLiteral("non-12-TET")));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Export MIDI File"));
        QVERIFY(dialog.btnExport->isDefault());
    }

    void bendRangeLimited_data()
    {
        QTest::addColumn<float>("stored");
        QTest::addColumn<float>("used");
        // The limits apply on opening, before anything is edited: 5000 becomes 1200, and 33.337 is
        // rounded to 33.34.
        QTest::newRow("default") << 200.0f << 200.0f;
        QTest::newRow("above 1200") << 5000.0f << 1200.0f;
        QTest::newRow("negative") << -5.0f << 0.0f;
        QTest::newRow("two decimals") << 33.337f << 33.34f;
    }
    void bendRangeLimited()
    {
        QFETCH(float, stored);
        QFETCH(float, used);
        MidiExportDialog dialog(nullptr, 1, stored);
        QCOMPARE(dialog.bendRange, used);
        dialog.spinBendRange->setValue(150);
        QCOMPARE(dialog.bendRange, 150.0f);
    }

    // A change of language reaches the open dialog.
    void turkish()
    {
        MidiExportDialog dialog(nullptr, 0, 200);
        TurkishInterface turkish;
        QVERIFY(turkish.isLoaded());
        // The dialog was built before the translation was installed, so the change waits as a
        // posted event; this delivers it at once.
        QCoreApplication::sendPostedEvents(&dialog, QEvent::LanguageChange);
        QCOMPARE(dialog.comboMode->currentText(), QStringLiteral("Tek Kanallı"));
        QCOMPARE(dialog.btnExport->text(), QStringLiteral("Dışa Aktar"));
        QVERIFY(dialog.labelMode->text().startsWith(QStringLiteral("Aynı çalgının")));
    }

    // Only Export confirms; Cancel and Escape write nothing.
    void buttons_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("export") << 0 << true;
        QTest::newRow("cancel") << 1 << false;
        QTest::newRow("escape") << 2 << false;
    }
    void buttons()
    {
        QFETCH(int, how);
        QFETCH(bool, confirmed);
        MidiExportDialog dialog(nullptr, 1, 200);
        // Without being shown first, the dialog would be invisible anyway and the check that it
        // closed would prove nothing.
        dialog.show();
        if (how == 0)
            dialog.btnExport->click();
        else if (how == 1)
            dialog.btnCancel->click();
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.exportConfirmed, confirmed);
    }
};

KUVO_TEST_MAIN(TestMidiExportDialog)
#include "tst_midiexportdialog.moc"
