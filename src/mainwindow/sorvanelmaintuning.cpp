// The window's tuning commands: the tuning editor, and the key-signature
// chooser that a bar clicked with the tuning tool asks for.
#include "mainwindow/sorvanelmain.h"

#include "kit/messagereporter.h"
#include "score/npaper.h"
#include "services/globalservices.h"
#include "services/windowkeeper.h"
#include "tuning/keysignaturedialog.h"
#include "tuning/tuningarithmetic.h"
#include "tuning/tuningdialog.h"

void SorvanelMain::on_actionTuning_triggered()
{
    if (!document)
        return;
    QVector<TuningRecord> tunings = document->tunings;
    tunings.detach();
    TuningDialog dialog(&tunings, document->usedTuningIds(), document, this);
    if (MessageReporter::current()->runDialog(&dialog) != QDialog::Accepted)
        return;
    // Looking without editing is no change to undo.
    if (TuningArithmetic::identical(tunings, document->tunings))
        return;
    document->setTuningWell(tunings);
    if (GlobalServices::windowKeeper)
        GlobalServices::windowKeeper->updateTunings();
}

void SorvanelMain::requestKeySignature(NObjects::NBar *source, QUuid tuningId)
{
    if (!document)
        return;
    KeySignatureDialog dialog(document->tunings, tuningId, this);
    if (MessageReporter::current()->runDialog(&dialog) != QDialog::Accepted)
        return;
    document->performKeySigChange(source, dialog.selectedTuningId());
}
