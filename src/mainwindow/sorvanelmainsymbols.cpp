// The Symbols command: the accidental symbols editor on a copy of the
// score's accidental list.
#include "kit/messagereporter.h"
#include "mainwindow/sorvanelmain.h"
#include "score/npaper.h"
#include "tuning/symbolsdialog.h"

void SorvanelMain::on_actionSymbols_triggered()
{
    if (!document)
        return;
    QVector<AccidentalSymbol> symbols = document->accidentals;
    SymbolsDialog dialog(&symbols, document, this);
    if (MessageReporter::current()->runDialog(&dialog) != QDialog::Accepted)
        return;
    // Looking without editing leaves the score and its undo history as
    // they were.
    if (symbols == document->accidentals)
        return;
    document->setForeignAccidentalSymbols(symbols);
}
