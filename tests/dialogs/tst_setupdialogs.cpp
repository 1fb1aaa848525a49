/*
 * Drives the page layout, score information and clean-up dialogs directly through their widgets
 * and compares the public result fields with what was entered. Page sizes go in as score units,
 * appear as centimetres and come back as units when OK is clicked, so the layout tests cover both
 * directions of the conversion. Warnings are read from the shared RecordingReporter, which init()
 * empties before a test. The last test keeps these dialogs and the staff dialog open together
 * while the interface language switches to Turkish and back.
 */
#include "common/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include "common/turkishinterface.h"
#include "dialogs/cleanupdialog.h"
#include "dialogs/metadatadialog.h"
#include "dialogs/pagelayoutdialog.h"
#include "dialogs/staffdialog.h"

namespace {

// A4 portrait at 100 %, margins of 2 cm (87 units), a 3 cm title (130.5).
PageLayoutDialog *a4Dialog(float scale = 1.0f, int tab = 0)
{
    // At 100 % one centimetre is 43.5 units: 913.5 / 43.5 = 21.0, 1291.95 / 43.5 = 29.7 and 87 /
    // 43.5 = 2. The first six flags are title, subtitle, composer, lyricist, maqam and usul, then
    // come the scale, two extra pages, and the flags for bar and page numbers. The caller owns the
    // dialog, hence the QScopedPointer at the call sites.
    return new PageLayoutDialog(913.5f, 1291.95f, 87, 87, 87, 87, 130.5f, true, false, true, false, true,
                                false, scale, 2, true, false, nullptr, tab);
}

} // namespace

// The page layout, score information and clean-up dialogs on their own.
class TestSetupDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so a warning left by one row
    // cannot end up in the list the next one compares.
    void init() { RecordingReporter::instance()->clear(); }

    // The alternating true and false flags passed by a4Dialog() make a mix-up of two neighbouring
    // check boxes show up here.
    void pageLayoutShowsCentimetres()
    {
        QScopedPointer<PageLayoutDialog> dialog(a4Dialog());
        QCOMPARE(dialog->spinWidth->text(), QStringLiteral("21.00cm"));
        QCOMPARE(dialog->spinHeight->text(), QStringLiteral("29.70cm"));
        QCOMPARE(dialog->spinTop->value(), 2.0);
        QCOMPARE(dialog->spinTitleHeight->value(), 3.0);
        QCOMPARE(dialog->spinStaffScale->value(), 100.0);
        QCOMPARE(dialog->spinExtraPages->value(), 2.0);
        QVERIFY(dialog->checkTitle->isChecked() && dialog->checkComposer->isChecked() &&
                dialog->checkMaqam->isChecked());
        QVERIFY(!dialog->checkSubtitle->isChecked() && !dialog->checkLyricist->isChecked() &&
                !dialog->checkUsul->isChecked());
        QVERIFY(dialog->chkBarNumbers->isChecked() && !dialog->chkPageNumbers->isChecked());
        QCOMPARE(dialog->tabWidget->currentIndex(), 0);
        QCOMPARE(dialog->size(), QSize(350, 433));
    }

    // Half the staff size keeps the paper in centimetres: twice the units.
    void staffScaleChangesTheUnits_data()
    {
        // The paper stays 21 cm wide while a unit shrinks with the staff: at 50 % a centimetre
        // holds 43.5 / 0.5 = 87 units, so the width is 21 * 87 = 1827 and the height 29.7 * 87 =
        // 2583.9.
        QTest::addColumn<double>("percent");
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::newRow("100 %") << 100.0 << 913.5f << 1291.95f;
        QTest::newRow("50 %") << 50.0 << 1827.0f << 2583.9f;
    }
    void staffScaleChangesTheUnits()
    {
        QFETCH(double, percent);
        QFETCH(float, width);
        QFETCH(float, height);
        QScopedPointer<PageLayoutDialog> dialog(a4Dialog());
        dialog->spinStaffScale->setValue(percent);
        // The unit fields are read only after OK, which does the conversion with the new scale.
        dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        QVERIFY(dialog->accepted);
        QCOMPARE(dialog->staffScale, float(percent / 100));
        QCOMPARE(dialog->pageWidth, width);
        QCOMPARE(dialog->pageHeight, height);
        // Margins scale like the paper: at 50 % the 2 cm margin becomes 87 * 100 / 50 = 174 units.
        // The number of extra pages is a plain count and must not scale.
        QCOMPARE(dialog->leftMargin, 87.0f * 100 / float(percent));
        QCOMPARE(dialog->extraPages, 2);
    }

    void presets()
    {
        QScopedPointer<PageLayoutDialog> dialog(a4Dialog(1.0f, 1));
        QCOMPARE(dialog->tabWidget->currentIndex(), 1);
        // Entry 2 is A4 landscape and entry 1 A4 portrait; both set the paper only, so the 2 cm
        // margin stays. The handler is called directly because changing a combo box from code does
        // not emit activated().
        dialog->on_comboSize_activated(2);
        QCOMPARE(dialog->spinWidth->value(), 29.7);
        QCOMPARE(dialog->spinHeight->value(), 21.0);
        QCOMPARE(dialog->spinLeft->value(), 2.0);
        dialog->spinWidth->setValue(10);
        // Entry 0 stands for a custom size and must leave the typed 10 cm alone.
        dialog->on_comboSize_activated(0);
        QCOMPARE(dialog->spinWidth->value(), 10.0);
        dialog->on_comboSize_activated(1);
        QCOMPARE(dialog->spinHeight->value(), 29.7);
    }

    void refusals_data()
    {
        QTest::addColumn<double>("title");
        QTest::addColumn<double>("left");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("tab");
        // Both rows sit exactly on the limit, so equality is refused too. The page is 29.7 cm high
        // with margins of 2 cm above and below, which leaves 29.7 - 4 = 25.7 cm for the title.
        QTest::newRow("title area as high as the page")
            << 25.7 << 2.0 << "The title space cannot be larger than the page height." << 0;
        // The left margin of 19 cm and the untouched right margin of 2 cm add up to the full 21 cm
        // width, leaving no room for music.
        QTest::newRow("margins as wide as the page")
            << 3.0 << 19.0 << "Page margins cannot be larger than the page's dimensions." << 1;
    }
    void refusals()
    {
        QFETCH(double, title);
        QFETCH(double, left);
        QFETCH(QString, warning);
        QFETCH(int, tab);
        // Opens on the other tab (1 - tab), so the later check proves that the refusal itself
        // brought up the tab with the faulty field.
        QScopedPointer<PageLayoutDialog> dialog(a4Dialog(1.0f, 1 - tab));
        dialog->show();
        dialog->spinTitleHeight->setValue(title);
        dialog->spinLeft->setValue(left);
        // Taken after the edits but before OK: neither the refused OK nor the Cancel may write to
        // the result fields.
        const float before = dialog->pageWidth;
        dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!dialog->accepted);
        QVERIFY(dialog->isVisible());
        QCOMPARE(RecordingReporter::instance()->texts(), QStringList{warning + QStringLiteral(" | ")});
        QCOMPARE(dialog->tabWidget->currentIndex(), tab);
        // Cancel after a refusal hands nothing back.
        dialog->buttonBox->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!dialog->accepted);
        QCOMPARE(dialog->pageWidth, before);
    }

    void scoreInformation()
    {
        // Every text is passed in the order title, subtitle, composer, lyricist, maqam, usul,
        // author, description, keywords. The two null strings check that empty fields are
        // accepted.
        MetaDataDialog dialog(QStringLiteral("<b>Song</b>"), QString(), QStringLiteral("Dede"), QString(),
                              QStringLiteral("Hicaz"), QStringLiteral("Düyek"), QStringLiteral("Me"),
                              QStringLiteral("notes"), QStringLiteral("keys"), nullptr);
        QCOMPARE(dialog.editTitle->toPlainText(), QStringLiteral("Song")); // markup shown formatted
        QCOMPARE(dialog.editUsul->toPlainText(), QStringLiteral("Düyek"));
        QVERIFY(dialog.editKeywords->tabChangesFocus());
        dialog.editSubtitle->setPlainText(QStringLiteral("two\nlines"));
        dialog.editDesc->setPlainText(QStringLiteral("more notes"));
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Filled in from the editors on OK. The title loses its bold markup and the subtitle keeps
        // its line break; the null QString() in the expected list equals an empty one, as
        // QString's comparison makes no difference between them.
        const QStringList texts = {dialog.title,    dialog.subtitle,    dialog.composer,
                                   dialog.lyricist, dialog.maqam,       dialog.usul,
                                   dialog.author,   dialog.description, dialog.keywords};
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("Song"), QStringLiteral("two\nlines"), QStringLiteral("Dede"),
                              QString(), QStringLiteral("Hicaz"), QStringLiteral("Düyek"),
                              QStringLiteral("Me"), QStringLiteral("more notes"), QStringLiteral("keys")}));
    }

    void cleanUpKeepsTheBoxesAndFlagsInStep()
    {
        CleanUpDialog dialog(false, true, nullptr);
        QVERIFY(!dialog.checkAccidentals->isChecked());
        QVERIFY(dialog.checkTuning->isChecked());
        QCOMPARE(dialog.buttonBox->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Clean Up"));
        // The flags follow the boxes at once, so they are checked before OK is clicked.
        dialog.checkAccidentals->setChecked(true);
        dialog.checkTuning->setChecked(false);
        QVERIFY(dialog.accidentals);
        QVERIFY(!dialog.tunings);
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // A language chosen while the dialogs are open reaches their forms; the
    // buttons keep the dialog's own texts, the instrument list its separators.
    void languageChangeWhileOpen()
    {
        // The staff dialog works on this list through a pointer, so the list is declared first and
        // outlives it.
        QVector<StaffGroupRecord> groups(1);
        StaffDialog staves(&groups);
        QScopedPointer<PageLayoutDialog> layout(a4Dialog());
        CleanUpDialog cleanUp(false, true, nullptr);
        MetaDataDialog information(QString(), QString(), QString(), QString(), QString(), QString(),
                                   QString(), QString(), QString(), nullptr);
        {
            // Turkish lasts as long as this object. The end of the block destroys it, and the
            // checks after the block expect the English texts again.
            TurkishInterface turkish;
            QVERIFY(turkish.isLoaded());
            QCOMPARE(staves.windowTitle(), QStringLiteral("Porteler"));
            QCOMPARE(staves.buttonBox->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Tamam"));
            QCOMPARE(staves.comboInst->itemText(6), QStringLiteral("Keman"));
            QCOMPARE(staves.comboInst->itemText(14), QStringLiteral("Sinüs dalgası"));
            // Entry 8 is a separator and has no text; translating the list must not put an
            // instrument name there or shift the entries behind it.
            QVERIFY(staves.comboInst->itemText(8).isEmpty());
            QCOMPARE(layout->windowTitle(), QStringLiteral("Sayfa Düzeni"));
            QCOMPARE(layout->spinWidth->suffix(), QStringLiteral("cm"));
            QCOMPARE(cleanUp.buttonBox->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Temizle"));
            QCOMPARE(information.windowTitle(), QStringLiteral("Nota Bilgileri"));
            QCOMPARE(information.hint->text(),
                     QStringLiteral("Gizli sayfa öğelerini göstermek için Nota menüsünden "
                                    "Sayfa Düzeni'ni seçin."));
        }
        // Going back matters as much as going there: OK must again read "Clean Up", a text the
        // dialog sets itself, and not the standard button text.
        QCOMPARE(staves.windowTitle(), QStringLiteral("Staves"));
        QCOMPARE(cleanUp.buttonBox->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Clean Up"));
        QCOMPARE(layout->tabWidget->tabText(1), QStringLiteral("Paper Size"));
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
KUVO_TEST_MAIN(TestSetupDialogs)
#include "tst_setupdialogs.moc"
