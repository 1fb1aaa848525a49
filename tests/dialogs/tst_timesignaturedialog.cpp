/*
 * Checks how the time signature dialog turns a radio button and two text fields into a pair of
 * strings, beatNumber and beatValue. change() runs one table row: it picks a choice, fills in the
 * fields and clicks OK, then expects either an accepted dialog with new strings or one recorded
 * warning and a dialog that stays open. The remaining tests cover the opening state, Cancel after
 * a refusal and a change of language.
 */
#include "common/testmain.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/timesignaturedialog.h"

class TestTimeSignatureDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row too, which lets change() expect exactly one message, or none.
    void init() { RecordingReporter::instance()->clear(); }

    void opensOnFourFour()
    {
        TimeSignatureDialog dialog;
        QVERIFY(dialog.radioCustom->isChecked());
        QCOMPARE(dialog.editBeatNumber->text(), QStringLiteral("4"));
        QCOMPARE(dialog.editBeatValue->text(), QStringLiteral("4"));
        QCOMPARE(dialog.size(), QSize(461, 180));
        QCOMPARE(dialog.buttonBox->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Change"));
        // Starts out false, so a caller that reads it without an accepted OK sees no change.
        QVERIFY(!dialog.changeAccepted);
    }

    void change_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        // For an accepted row the two strings are joined with a slash; for a refused row this is
        // the exact text of the warning.
        QTest::addColumn<QString>("result"); // beat number/beat value, or the warning

        // The ready-made choices store "0" as the beat number and tell themselves apart by the
        // beat value: 4 for common time, 2 for cut time, 0 for none. The letters in the fields
        // prove that the text is not checked for these choices.
        QTest::newRow("common time whatever the fields") << "common"
                                                         << "a"
                                                         << "b" << true << "0/4";
        QTest::newRow("cut time") << "cut"
                                  << "3"
                                  << "4" << true << "0/2";
        QTest::newRow("no time signature") << "none"
                                           << "3"
                                           << "4" << true << "0/0";
        // The sum is kept as typed, "3+2+2", and not added up to 7, so the grouping of the beats
        // is preserved.
        QTest::newRow("additive") << "custom"
                                  << "3+2+2"
                                  << "8" << true << "3+2+2/8";
        // A plus sign only joins numbers, and a bar cannot count in zeroth notes.
        QTest::newRow("a lone plus") << "custom"
                                     << "+"
                                     << "4" << false << "Enter numbers and the plus sign only.";
        QTest::newRow("two plus signs in a row") << "custom"
                                                 << "3++2"
                                                 << "4" << false << "Enter numbers and the plus sign only.";
        QTest::newRow("a leading plus") << "custom"
                                        << "+3"
                                        << "4" << false << "Enter numbers and the plus sign only.";
        QTest::newRow("beat value zero") << "custom"
                                         << "3"
                                         << "0" << false << "Enter numbers only.";
        // Comparing the text with "0" would let this through; what counts is that the number is
        // zero.
        QTest::newRow("beat value of zeros") << "custom"
                                             << "3"
                                             << "00" << false << "Enter numbers only.";
        // The beat value need not be a power of two.
        QTest::newRow("beat value three") << "custom"
                                          << "3"
                                          << "3" << true << "3/3";
        // Digits are accepted in any script Qt counts as digits here, and the strings keep them
        // unconverted.
        QTest::newRow("digits of another script")
            << "custom" << QString::fromUtf8("٣") << QString::fromUtf8("٤") << true
            << QString::fromUtf8("٣/٤");
        QTest::newRow("empty beat number") << "custom"
                                           << ""
                                           << "4" << false << "Enter numbers and the plus sign only.";
        // Blanks are not trimmed or skipped, not even around a plus sign.
        QTest::newRow("blanks") << "custom"
                                << "3 + 2"
                                << "4" << false << "Enter numbers and the plus sign only.";
        QTest::newRow("a letter") << "custom"
                                  << "3a"
                                  << "4" << false << "Enter numbers and the plus sign only.";
        QTest::newRow("plus in the beat value") << "custom"
                                                << "3"
                                                << "4+4" << false << "Enter numbers only.";
        QTest::newRow("empty beat value") << "custom"
                                          << "3"
                                          << "" << false << "Enter numbers only.";
    }
    void change()
    {
        QFETCH(QString, choice);
        QFETCH(QString, number);
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        QFETCH(QString, result);
        TimeSignatureDialog dialog;
        // The dialog has to be on screen for the later checks of visibility and keyboard focus.
        dialog.show();
        // A choice that is none of the three ready-made names falls through to the custom button.
        QRadioButton *radio = choice == QLatin1String("common") ? dialog.radioCommon
                              : choice == QLatin1String("cut")  ? dialog.radioCut
                              : choice == QLatin1String("none") ? dialog.radioNone
                                                                : dialog.radioCustom;
        radio->setChecked(true);
        dialog.editBeatNumber->setText(number);
        dialog.editBeatValue->setText(value);
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.changeAccepted, accepted);
        if (accepted) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.beatNumber + QLatin1Char('/') + dialog.beatValue, result);
            // An accepted change must not warn about anything.
            QVERIFY(RecordingReporter::instance()->messages.isEmpty());
        } else {
            QVERIFY(dialog.isVisible()); // open for correction
            QCOMPARE(RecordingReporter::instance()->messages.size(), 1);
            QCOMPARE(RecordingReporter::instance()->messages.first().text, result);
            QCOMPARE(RecordingReporter::instance()->messages.first().icon, QMessageBox::Warning);
            // The strings keep their earlier values.
            QCOMPARE(dialog.beatNumber + QLatin1Char('/') + dialog.beatValue, QStringLiteral("4/4"));
            // Only the warning about the beat number mentions the plus sign, so the word tells
            // which field should get the focus. Changing the warning texts has to keep this
            // difference.
            QLineEdit *faulty =
                result.contains(QLatin1String("plus")) ? dialog.editBeatNumber : dialog.editBeatValue;
            // Focus arrives once the window system has activated the window, so the comparison is
            // repeated until it holds or times out.
            QTRY_COMPARE(QApplication::focusWidget(), faulty);
        }
    }

    void cancelAfterARefusedChange()
    {
        TimeSignatureDialog dialog;
        dialog.show();
        dialog.editBeatNumber->setText(QStringLiteral("x"));
        // The refused OK comes first, to show that it leaves nothing behind for Cancel to hand
        // out: the strings are still the opening "4/4".
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        dialog.buttonBox->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!dialog.changeAccepted);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.beatNumber + QLatin1Char('/') + dialog.beatValue, QStringLiteral("4/4"));
    }

    void languageChangeResetsTheFields()
    {
        TimeSignatureDialog dialog;
        dialog.editBeatNumber->setText(QStringLiteral("7"));
        // sendEvent() delivers at once and does not take the event over, so it can live on the
        // stack; postEvent() would need one from the heap.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&dialog, &change);
        // Setting the form's texts again also rewrites the fields, so the typed 7 is lost and the
        // opening 4 returns.
        QCOMPARE(dialog.editBeatNumber->text(), QStringLiteral("4"));
        // The button box brings its own text for OK, so the dialog has to put "Change" back after
        // the event.
        QCOMPARE(dialog.buttonBox->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Change"));
    }
};

KUVO_TEST_MAIN(TestTimeSignatureDialog)
#include "tst_timesignaturedialog.moc"
