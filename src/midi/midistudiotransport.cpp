/*
 * Turns the studio's buttons, actions and setting fields into calls on the roll, and shows the
 * roll's position in the time label. Transport buttons only pass a click to their action, so a
 * command takes the same path from the panel as from a menu; the slots of the record and metronome
 * actions then set the button to match. The checked state of actionRecord is what tells a stop
 * from a rewind. The tuning list is gathered from the open score windows into tunings and
 * tuningOwners, which the choice of a tuning later reads by row and by id.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsLineItem>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <cmath>

#include "kit/settingskeys.h"
#include "midi/midirecorder.h"
#include "midi/midiroll.h"
#include "midi/midistudio.h"
#include "midi/midistudioform.h"
#include "playback/sorvanelsampler.h"
#include "score/accidentalsymbol.h"
#include "score/npaper.h"
#include "services/globalservices.h"
#include "services/windowkeeper.h"

// Each position is built from the widths of the controls to its left, so those widths must be
// final before this runs. The panel's own width follows from the last control.
void MidiStudio::placeTransport()
{
    const int rewindWidth = ui->btnRewind->width();
    const int recordWidth = ui->btnRec->width();
    ui->btnRewind->move(0, 9);
    ui->btnRec->move(rewindWidth - 8, 0);
    // The 16 pixels are 8 of overlap on either side of the record button. With a rewind width of
    // 40 and a record width of 60, record covers 32 to 92 and forward starts at 84.
    const int forwardX = rewindWidth + recordWidth - 16;
    ui->btnForward->move(forwardX, 9);
    const int stopX = forwardX + ui->btnForward->width();
    ui->btnStop->move(stopX, 5);
    const int labelX = stopX + ui->btnStop->width() + 5;
    ui->labelTime->move(labelX, 14);
    const int metronomeX = labelX + ui->labelTime->width() + 5;
    ui->btnMetronome->move(metronomeX, 5);
    ui->remote->setFixedWidth(metronomeX + ui->btnMetronome->width());
    // The record button overlaps its neighbours and stays in front of them.
    ui->btnRec->raise();
}

// Runs on each change of the action's checked state, whether by a click, by Stop or by
// handleSamplerOwnerChange. The tempo, time signature, instrument and tuning fields are locked
// while a recording runs.
void MidiStudio::on_actionRecord_toggled(bool on)
{
    if (on) {
        if (!MRecorder::midiRecorder || !MRecorder::midiRecorder->inputOpen()) {
            // Unchecking emits toggled again, so this slot runs nested with false and resets the
            // button and the fields before the error is shown. The return then keeps the outer
            // call from starting a recording and locking the fields.
            ui->actionRecord->setChecked(false);
            MRecorder::MidiRecorder::showInputError();
            return;
        }
        roll->startRecording(-1);
    } else {
        roll->stopRecording();
    }
    ui->btnRec->setChecked(on);
    for (QWidget *control : {static_cast<QWidget *>(ui->spinTempo), static_cast<QWidget *>(ui->spinNumerator),
                             static_cast<QWidget *>(ui->spinDenominator),
                             static_cast<QWidget *>(ui->comboInst), static_cast<QWidget *>(ui->comboTuning)})
        control->setEnabled(!on);
}

// The first press during a recording ends it and leaves the cursor alone; a press while nothing
// records goes back to the start.
void MidiStudio::on_actionStop_triggered()
{
    if (ui->actionRecord->isChecked())
        ui->actionRecord->setChecked(false);
    else
        ui->actionRewind->trigger();
}

void MidiStudio::on_actionRewind_triggered()
{
    roll->setCursorPosition(0);
}

void MidiStudio::on_actionFastForward_triggered()
{
    roll->setCursorPosition(roll->endPosition);
}

void MidiStudio::on_btnRewind_clicked()
{
    ui->actionRewind->trigger();
}

void MidiStudio::on_btnRec_clicked()
{
    ui->actionRecord->trigger();
    // The button shows the action's state, also when recording was refused.
    ui->btnRec->setChecked(ui->actionRecord->isChecked());
}

void MidiStudio::on_btnForward_clicked()
{
    ui->actionFastForward->trigger();
}

void MidiStudio::on_btnStop_clicked()
{
    ui->actionStop->trigger();
}

void MidiStudio::on_btnMetronome_clicked()
{
    ui->actionMetronome->toggle();
}

void MidiStudio::on_actionMetronome_toggled(bool on)
{
    roll->setMetronome(on);
    // setChecked on a button emits no clicked signal, so this does not come back through
    // on_btnMetronome_clicked and toggle the action again.
    ui->btnMetronome->setChecked(on);
    if (QSettings *store = GlobalServices::preferencesStore)
        store->setValue(SettingsKeys::groupMIDI + QLatin1Char('/') + SettingsKeys::keyMetronome, on);
}

void MidiStudio::on_actionMuteSampler_toggled(bool on)
{
    roll->setMonitoring(!on);
}

void MidiStudio::on_actionAllowTriplets_toggled(bool on)
{
    roll->allowTriplets = on;
}

void MidiStudio::on_actionAllowGrandStaff_toggled(bool on)
{
    roll->copyToGrandStaff = on;
    if (QSettings *store = GlobalServices::preferencesStore)
        store->setValue(SettingsKeys::groupMIDI + QLatin1Char('/') + SettingsKeys::keyCopyToGrandStaff, on);
}

// The triplet setting follows the value: 12 is a multiple of 3 and switches triplets on, 16
// switches them off. A value of 0 disables the quantize command.
void MidiStudio::setQuantization(int value)
{
    roll->setQuantizeValue(value);
    ui->actionQuantize->setEnabled(value != 0);
    // Zero is also divisible by 3, so without this test choosing 0 would switch triplets on;
    // instead the setting stays as it was.
    if (value != 0)
        ui->actionAllowTriplets->setChecked(value % 3 == 0);
}

void MidiStudio::on_actionQuantize0_triggered()
{
    setQuantization(0);
}

void MidiStudio::on_actionQuantize4_triggered()
{
    setQuantization(4);
}

void MidiStudio::on_actionQuantize6_triggered()
{
    setQuantization(6);
}

void MidiStudio::on_actionQuantize8_triggered()
{
    setQuantization(8);
}

void MidiStudio::on_actionQuantize12_triggered()
{
    setQuantization(12);
}

void MidiStudio::on_actionQuantize16_triggered()
{
    setQuantization(16);
}

void MidiStudio::on_actionQuantize24_triggered()
{
    setQuantization(24);
}

void MidiStudio::on_actionQuantize32_triggered()
{
    setQuantization(32);
}

void MidiStudio::on_actionQuantize48_triggered()
{
    setQuantization(48);
}

void MidiStudio::on_actionQuantize64_triggered()
{
    setQuantization(64);
}

void MidiStudio::on_actionQuantize_triggered()
{
    roll->quantizeSelection(false);
}

// The activated signal comes from the user's choice only, so filling the box or setting its index
// in code does not change the roll's instrument.
void MidiStudio::on_comboInst_activated(int position)
{
    roll->setInstrument(NSampler::SorvanelSampler::instrumentForStaffInstrument(position));
}

void MidiStudio::on_spinTempo_valueChanged(int value)
{
    roll->setTempo(float(value));
}

// The roll takes both halves of the time signature together, so this slot and the denominator's
// each read the other half from its spin box.
void MidiStudio::on_spinNumerator_valueChanged(int value)
{
    roll->setTimeSignature(value, ui->spinDenominator->value());
}

void MidiStudio::on_spinDenominator_valueChanged(int value)
{
    roll->setTimeSignature(ui->spinNumerator->value(), value);
}

// When something other than the roll takes over the sampler, unchecking the action ends the
// recording through on_actionRecord_toggled, which also unlocks the fields.
void MidiStudio::handleSamplerOwnerChange(QObject *owner)
{
    if (roll && roll->recording && owner != roll)
        ui->actionRecord->setChecked(false);
}

// The position is the x of the record line during a recording and of the cursor line otherwise,
// converted from pixels to ticks.
void MidiStudio::updateTimeDisplay()
{
    if (!roll)
        return;
    const QGraphicsLineItem *line = roll->recording ? roll->recordLine : roll->cursorLine;
    const qint64 ticks = qint64(line->line().x1() * MidiObjects::MidiRoll::TicksPerPixel);
    // A whole note is 192000 ticks, so 6/8 gives 24000 a beat and 144000 a bar. At tick 200000 one
    // full bar has passed and 56000 ticks remain, which is 2 full beats; counted from 1, the label
    // shows bar 2, beat 3.
    const float ticksPerBar = (192000.0f / float(roll->denominator)) * float(roll->numerator);
    const float bar = std::floor(float(ticks) / ticksPerBar);
    const float k = 1.0f / 192000.0f;
    const float beat = std::floor((float(ticks) - ticksPerBar * bar) * (float(roll->denominator) * k));
    ui->labelTime->setText(tr("Bar: %1  Beat: %2").arg(qint64(bar) + 1).arg(qint64(beat) + 1));
    if (roll->followCursor && roll->recording)
        scrollToRecordHead(0);
}

void MidiStudio::scrollToRecordHead(int)
{
    const int x = int(roll->recordLine->line().x1());
    const QRect visible = ui->graphicsView->viewport()->visibleRegion().boundingRect();
    if (x > visible.right() || x < visible.left())
        ui->graphicsView->horizontalScrollBar()->setValue(x - ui->graphicsView->width() / 2);
}

// Stretches each axis on its own so that the whole roll fills the overview: a view 200 wide over a
// roll 4000 wide gets a factor of 0.05.
void MidiStudio::updateOverview()
{
    if (!roll)
        return;
    QGraphicsView *overview = ui->graphicsView_2;
    // scale multiplies the transform already set, so without the reset each update would shrink or
    // grow the last result.
    overview->resetTransform();
    overview->scale(float(overview->width()) / roll->rollWidth, float(overview->height()) / roll->rollHeight);
}

// Rebuilds the list from the open documents and keeps the user's choice by id, since a tuning's
// row can change when windows open or close.
void MidiStudio::retrieveTunings()
{
    // Must be read before the lists are cleared, while the box's row still matches an entry of
    // tunings.
    const QUuid remembered =
        ui->comboTuning->currentIndex() >= 0 && ui->comboTuning->currentIndex() < tunings.size()
            ? tunings.at(ui->comboTuning->currentIndex()).id
            : QUuid();
    tunings.clear();
    tuningOwners.clear();
    if (GlobalServices::windowKeeper && scoreWindows.document) {
        const QList<QWidget *> windows = GlobalServices::windowKeeper->windows;
        for (QWidget *window : windows) {
            NObjects::NPaper *document = scoreWindows.document(window);
            if (!document)
                continue;
            for (const TuningRecord &tuning : qAsConst(document->tunings)) {
                // The same tuning may be in several documents. The first window holding it wins
                // and becomes its owner, so it is listed once.
                if (tuningOwners.contains(tuning.id))
                    continue;
                tunings.append(tuning);
                tuningOwners.insert(tuning.id, QPointer<NObjects::NPaper>(document));
            }
        }
    }
    ui->comboTuning->clear();
    // If the remembered tuning is gone, the first row is selected.
    int current = 0;
    for (int i = 0; i < tunings.size(); ++i) {
        // Rows are added in the order of tunings, because on_comboTuning_activated uses the row as
        // an index into it.
        ui->comboTuning->addItem(tunings.at(i).name);
        if (tunings.at(i).id == remembered)
            current = i;
    }
    if (!tunings.isEmpty())
        ui->comboTuning->setCurrentIndex(current);
}

// Gives the roll the tuning together with the accidental values of the document it came from.
void MidiStudio::on_comboTuning_activated(int index)
{
    if (index < 0 || index >= tunings.size())
        return;
    const TuningRecord &tuning = tunings.at(index);
    roll->setTuning(tuning);
    QMap<QUuid, float> values;
    // The owner is held by a QPointer, which turns null once the document is destroyed; the roll
    // then gets an empty map of values.
    if (NObjects::NPaper *document = tuningOwners.value(tuning.id).data())
        for (const AccidentalSymbol &symbol : qAsConst(document->accidentals))
            values.insert(symbol.id, symbol.value);
    roll->setAccidentalValues(values);
}
