/*
 * Builds the dialog from a list of tunings and the id to preselect, then reads back the combo box
 * and the selected id.
 */
#include "common/testmain.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>

#include "tuning/keysignaturedialog.h"

namespace {
QStringList comboTexts(const KeySignatureDialog &dialog)
{
    QStringList texts;
    for (int i = 0; i < dialog.comboBox->count(); ++i)
        texts << dialog.comboBox->itemText(i);
    return texts;
}
} // namespace

class TestKeySignatureDialog : public QObject
{
    Q_OBJECT

private slots:
    void orderAndPreselection()
    {
        const TuningRecord rast(QStringLiteral("rast"));
        const TuningRecord segah(QStringLiteral("Segah"));
        const TuningRecord cargah(QStringLiteral("Çargah"));
        KeySignatureDialog dialog({rast, segah, cargah}, rast.id);
        // The order follows character codes, not the alphabet: S is 0x53, r is 0x72 and Ç is 0xC7.
        QCOMPARE(comboTexts(dialog), (QStringList{"Segah", "rast", "Çargah"}));
        // The preselection goes by id, so it holds although rast has moved to the second place.
        QCOMPARE(dialog.selectedTuningId(), rast.id);
        QCOMPARE(dialog.size(), QSize(357, 137));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Key Signature"));
        QCOMPARE(dialog.buttonBox->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Change"));

        KeySignatureDialog unknown({rast, segah, cargah}, QUuid::createUuid());
        // An id that is not in the list selects the first entry in sorted order, not the first one
        // passed in.
        QCOMPARE(unknown.selectedTuningId(), segah.id);
    }

    void sameNames()
    {
        const TuningRecord first(QStringLiteral("Hicaz"));
        const TuningRecord second(QStringLiteral("Hicaz"));
        const TuningRecord other(QStringLiteral("Acem"));
        KeySignatureDialog dialog({first, second, other}, first.id);
        // Tunings of the same name share one entry, and the later one supplies its id.
        QCOMPARE(comboTexts(dialog), (QStringList{"Acem", "Hicaz"}));
        QCOMPARE(dialog.comboBox->itemData(1).toString(), second.id.toString());
        // The id of the first Hicaz went with its entry, so the selection falls back to Acem.
        QCOMPARE(dialog.selectedTuningId(), other.id);
    }

    void emptyList()
    {
        KeySignatureDialog dialog({}, QUuid::createUuid());
        // With nothing to select the answer is a null id.
        QVERIFY(dialog.selectedTuningId().isNull());
    }
};

KUVO_TEST_MAIN(TestKeySignatureDialog)
#include "tst_keysignaturedialog.moc"
