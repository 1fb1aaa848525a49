/*
 * Builds a modal dialog whose list, spin box and buttons feed three public fields the caller
 * reads: mode, bendRange and exportConfirmed. The constructor lays out the widgets, connects the
 * slots by object name, then puts the caller's mode and range through the same widgets, so the
 * fields hold what is shown. List positions and mode numbers differ; entryModes maps between them,
 * and the item texts and descriptions follow its order.
 */
#include "midi/midiexportdialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "score/pitch.h"

namespace {

// The writer's mode of each entry of the list, in the list's order.
constexpr int entryModes[] = {1, 3, 2, 0};
// Must match the length of entryModes, the item texts in retranslateUi() and the cases in
// description().
constexpr int entryCount = 4;

// Finds the list position that holds the mode: mode 3 gives entry 1 and mode 0 gives entry 3. An
// unknown mode selects entry 0, which stands for mode 1.
int entryForMode(int mode)
{
    for (int i = 0; i < entryCount; ++i)
        if (entryModes[i] == mode)
            return i;
    return 0;
}

} // namespace

MidiExportDialog::MidiExportDialog(QWidget *parent, int mode, float bendRange)
    : QDialog(parent), bendRange(bendRange)
{
    setupUi();
    setWindowFlags(Qt::Sheet | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setWindowModality(Qt::WindowModal);
    // Comes after adjustSize() in setupUi(), so the size frozen here already counts the texts.
    setFixedSize(size());
    comboMode->setCurrentIndex(entryForMode(mode));
    // setCurrentIndex() emits nothing when the index stays at 0, so the slot is called directly to
    // store the mode and show its description.
    on_comboMode_currentIndexChanged(comboMode->currentIndex());
    // The box limits the range to 0 to an octave of cents; its signal stores what it shows.
    spinBendRange->setValue(double(bendRange));
    // Read back because setValue() emits nothing when the box already shows the value, 200 for
    // example. The parameter hides the field of the same name, hence this->.
    this->bendRange = float(spinBendRange->value());
}

void MidiExportDialog::setupUi()
{
    setObjectName(QStringLiteral("MidiExportDialog"));
    auto *grid = new QGridLayout(this);

    label_2 = new QLabel(this);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setPixmap(QPixmap(QStringLiteral(":/icons/toolbar/keyboard.png")));
    label_2->setAlignment(Qt::AlignTop);
    grid->addWidget(label_2, 0, 0, 4, 1);

    label_3 = new QLabel(this);
    label_3->setObjectName(QStringLiteral("label_3"));
    QFont bold = label_3->font();
    bold.setWeight(75);
    label_3->setFont(bold);
    grid->addWidget(label_3, 0, 1, 1, 2);

    comboMode = new QComboBox(this);
    comboMode->setObjectName(QStringLiteral("comboMode"));
    // The entries start empty but must exist before retranslateUi(), because setItemText() does
    // nothing for a missing index.
    for (int i = 0; i < entryCount; ++i)
        comboMode->addItem(QString());
    grid->addWidget(comboMode, 1, 1, 1, 2);

    labelMode = new QLabel(this);
    labelMode->setObjectName(QStringLiteral("labelMode"));
    labelMode->setWordWrap(true);
    labelMode->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Reserves room for the descriptions, which change with the entry while the dialog's size
    // stays fixed.
    labelMode->setMinimumSize(420, 110);
    grid->addWidget(labelMode, 2, 1, 1, 2);

    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 3, 1);

    spinBendRange = new QDoubleSpinBox(this);
    spinBendRange->setObjectName(QStringLiteral("spinBendRange"));
    // Must come before setValue(): the default maximum of 99.99 would cut the 200 set next.
    spinBendRange->setMaximum(Pitch::centsPerOctave);
    spinBendRange->setValue(200);
    grid->addWidget(spinBendRange, 3, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnExport = new QPushButton(this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnExport->setDefault(true);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnExport);
    grid->addLayout(buttons, 4, 0, 1, 3);

    setTabOrder(spinBendRange, btnCancel);
    setTabOrder(btnCancel, btnExport);
    setTabOrder(btnExport, comboMode);
    retranslateUi();
    adjustSize();
    // Needs the object names set above: on_btnExport_clicked() is found through the name
    // btnExport. Coming last, it keeps the slots from running while the widgets are being filled.
    QMetaObject::connectSlotsByName(this);
}

void MidiExportDialog::retranslateUi()
{
    setWindowTitle(tr("Export MIDI File"));
    label_3->setText(tr("How do you want to export your score to MIDI?"));
    comboMode->setItemText(0, tr("Shared Multi-channel (Recommended)"));
    comboMode->setItemText(1, tr("Combined Multi-channel"));
    comboMode->setItemText(2, tr("Isolated Multi-channel"));
    comboMode->setItemText(3, tr("Single Channel"));
    labelMode->setText(description(comboMode->currentIndex()));
    label->setText(tr("Pitch Bend Range:"));
    spinBendRange->setPrefix(tr("±"));
    spinBendRange->setSuffix(tr(" cents"));
    btnExport->setText(tr("Export"));
    btnCancel->setText(tr("Cancel"));
}

QString MidiExportDialog::description(int index) const
{
    const QString blankLine = QStringLiteral("\n\n");
    switch (index) {
    case 0:
        return tr("Distributes all the notes in the score among 16 MIDI tracks, with each track mapped to a "
                  "MIDI "
                  "channel. If there are more than 16 simultaneous notes in the score, some notes may be "
                  "detuned.") +
               blankLine +
               tr("This mode is recommended for most MIDI hardware and audio software when exporting "
                  "microtonal "
                  "scores.");
    case 1:
        return tr(
            "Distributes all the notes in the score among 16 MIDI channels, all combined into a single MIDI "
            "track. If there are more than 16 simultaneous notes in the score, some notes may be detuned.");
    case 2:
        return tr(
            "Uses up to 16 MIDI channels for each staff in the score, with each staff in a separate MIDI "
            "track. If there are more than 16 simultaneous notes in a staff, some notes may be detuned.");
    case 3:
        return tr("Groups staves with the same instrument into a single channel, with each staff in a "
                  "separate "
                  "MIDI track. This may insert Pitch Bend messages while other notes are playing in the same "
                  "channel.") +
               blankLine + tr("This mode may not be compatible with scores using non-12-TET tunings.");
    default:
        return QString();
    }
}

void MidiExportDialog::on_comboMode_currentIndexChanged(int index)
{
    // A combo box reports -1 when it has no current entry; the last valid mode is then kept.
    if (index < 0 || index >= entryCount)
        return;
    mode = entryModes[index];
    labelMode->setText(description(index));
}

void MidiExportDialog::on_spinBendRange_valueChanged(double value)
{
    bendRange = float(value);
}

void MidiExportDialog::on_btnExport_clicked()
{
    // close() makes exec() return the rejected result for this button too, so the caller has to
    // test exportConfirmed.
    exportConfirmed = true;
    close();
}

void MidiExportDialog::on_btnCancel_clicked()
{
    exportConfirmed = false;
    close();
}

void MidiExportDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}
