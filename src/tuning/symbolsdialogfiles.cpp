// The accidental editor's files: export and import of accidental files,
// pictures from SVG files and from the glyphs of installed fonts.
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QSvgRenderer>

#include "fileformat/accidentalfile.h"
#include "fileformat/filetypes.h"
#include "fileformat/readerlimits.h"
#include "kit/messagereporter.h"
#include "score/sharedconstants.h"
#include "score/svgrecolour.h"
#include "services/workingfolder.h"
#include "tuning/accidentallistwidget.h"
#include "tuning/accidentalmerge.h"
#include "tuning/fontsymboldialog.h"
#include "tuning/symbolpreviewer.h"
#include "tuning/symbolsdialog.h"
#include "tuning/symbolsdialogform.h"

using SharedConstants::productName;

namespace {

// "(113.2c)": a value as the replace question shows it, 0 included.
QString valueText(float value)
{
    // Unlike accidentalLabel, this gives "(0c)" for zero and not the word for a natural.
    return QStringLiteral("(") + QString::number(double(value), 'g', 6) + QStringLiteral("c)");
}

// Shows a message under the product name as title. The informative and detailed texts are
// optional, so callers with only a detailed text pass an empty QString() before it.
void report(QWidget *parent, QMessageBox::Icon icon, const QString &text,
            const QString &informative = QString(), const QString &detailed = QString())
{
    MessageReporter::show(parent, icon, productName, text, informative, detailed);
}

} // namespace

QString SymbolsDialog::workingFolder()
{
    return WorkingFolder::path();
}

void SymbolsDialog::storeWorkingFolder(const QString &chosenFile)
{
    // Takes the path of the chosen file, not of its folder; the handlers here pass on what the
    // file dialog returned.
    WorkingFolder::remember(chosenFile);
}

void SymbolsDialog::on_btnAccdExport_clicked()
{
    if (row < 0)
        return;
    const QString chosen = MessageReporter::current()->saveFileName(
        this, FileTypes::saveCaption(FileWriter::Format::Accidental), workingFolder(),
        FileTypes::saveFilter(FileWriter::Format::Accidental));
    // An empty name means the user cancelled: nothing is written and the remembered folder stays.
    if (chosen.isEmpty())
        return;
    QString error;
    // Writes the entry as it stands in the dialog, including edits the score has not received yet.
    // After a failure the folder is still remembered below, so the next attempt starts in the same
    // place.
    if (!AccidentalFile::write(chosen, current(), &error))
        report(nullptr, QMessageBox::NoIcon, tr("The accidental file could not be exported."),
               FileTypes::saveFailureHint(), error);
    storeWorkingFolder(chosen);
}

void SymbolsDialog::on_btnAccdImport_clicked()
{
    const FileType *type = FileTypes::forSuffix(SharedConstants::suffixSac);
    const QString chosen = MessageReporter::current()->openFileName(
        this, FileTypes::translate(type->importCaption), workingFolder(), FileTypes::importFilter(*type));
    if (chosen.isEmpty())
        return;
    // Stored before reading, so the folder is remembered even if the file turns out to be
    // unusable.
    storeWorkingFolder(chosen);

    const AccidentalFile::Result read = AccidentalFile::read(chosen, paper);
    // Only the Read case leaves the switch and goes on to the merge. The others report and return
    // with the list, row and the fields untouched.
    switch (read.status) {
    case AccidentalFile::Status::Read:
        // Each accidental of a score is a button of its window's strip.
        if (accidentals->size() + read.symbols.size() >= ReaderLimits::accidentalLimit) {
            report(this, QMessageBox::NoIcon, tr("The accidental file could not be imported."), QString(),
                   ReaderLimits::tooManyAccidentals());
            // The total has to stay below the limit. It is taken before the merge, so an imported
            // accidental counts here even if it would replace one in the list.
            return;
        }
        break;
    case AccidentalFile::Status::NotOpened:
        report(nullptr, QMessageBox::NoIcon, tr("The accidental file could not be opened."), QString(),
               read.errorText);
        return;
    case AccidentalFile::Status::Empty:
        report(this, QMessageBox::NoIcon, tr("The accidental file could not be imported."), QString(),
               tr("The selected accidental file is empty."));
        return;
    case AccidentalFile::Status::NotReadable:
        report(this, QMessageBox::NoIcon, tr("The accidental file could not be imported."), QString(),
               read.errorText);
        return;
    }

    const QString fileName = QFileInfo(chosen).fileName();
    // Called by the merge to let the user decide between two accidentals with the same identifier.
    // It captures fileName by reference, which holds because the merge runs within this function.
    auto ask = [this, &fileName](const AccidentalSymbol &inList, const AccidentalSymbol &imported) {
        MessageReporter::Message question;
        question.icon = QMessageBox::Warning;
        question.title = productName;
        // The five texts go into one arg() call, which fills the places in a single pass. With
        // chained calls, a name that contains "%2" would itself be taken for a place to fill.
        question.text = tr("Do you want to replace the accidental %1 %2 in your score with %3 %4 from %5?")
                            .arg(inList.name, valueText(inList.value), imported.name,
                                 valueText(imported.value), fileName);
        question.informativeText = tr("The two accidentals share the same reference number. Replacing the "
                                      "accidental in your score will update all of its copies in use.");
        question.buttons = QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::Cancel;
        // Pressing Enter without a choice cancels the import rather than replacing anything.
        question.defaultButton = QMessageBox::Cancel;
        question.buttonTexts.insert(QMessageBox::Yes,
                                    tr("Import %1 %2").arg(imported.name, valueText(imported.value)));
        question.buttonTexts.insert(QMessageBox::YesToAll, tr("Import All"));
        question.buttonTexts.insert(QMessageBox::No,
                                    tr("Keep %1 %2").arg(inList.name, valueText(inList.value)));
        question.buttonTexts.insert(QMessageBox::Cancel, tr("Cancel All"));
        switch (MessageReporter::current()->ask(this, question)) {
        case QMessageBox::Yes:
            return AccidentalMerge::Import;
        case QMessageBox::YesToAll:
            return AccidentalMerge::ImportAll;
        case QMessageBox::No:
            return AccidentalMerge::Keep;
        // Cancel lands here together with any other result, so only an explicit choice imports or
        // keeps an accidental.
        default:
            return AccidentalMerge::CancelAll;
        }
    };
    *accidentals = AccidentalMerge::merge(*accidentals, read.symbols, ask);
    // The vector was replaced as a whole, so the items and row no longer fit it. The rebuild also
    // runs after a cancelled merge.
    rebuildList();
    // The last entry is marked but not made current, so the fields stay disabled.
    if (!accidentals->isEmpty())
        markItem(accidentals->size() - 1);
}

void SymbolsDialog::on_btnAccdAcquireSVG_clicked()
{
    if (row < 0)
        return;
    const QString filter =
        tr("SVG files") + QStringLiteral(" (*.svg);;") + tr("All files") + QStringLiteral(" (*.*)");
    const QString chosen =
        MessageReporter::current()->openFileName(this, tr("Open SVG File"), workingFolder(), filter);
    if (chosen.isEmpty())
        return;
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly)) {
        report(this, QMessageBox::Warning, tr("The SVG file could not be opened."),
               FileTypes::saveFailureHint());
    } else {
        // Kept as a score keeps its glyphs: without what points outside.
        const QByteArray picture = NObjects::SvgRecolour::hardened(file.readAll());
        // The check runs on the hardened bytes, because those are what gets stored; a picture that
        // is valid only before that step is refused.
        const QSvgRenderer renderer(picture);
        if (picture.isEmpty() || !renderer.isValid()) {
            report(this, QMessageBox::Warning, tr("The file you have selected is not a valid SVG file."));
        } else {
            setAccidentalPicture(picture);
            // The old scale and offsets were set for the previous picture, so the new one starts
            // at 100 % without an offset.
            resetPictureTransforms();
        }
    }
    // Reached after success and after both errors, so the next file dialog opens in this folder
    // either way.
    storeWorkingFolder(chosen);
}

void SymbolsDialog::on_btnAccdAcquireFont_clicked()
{
    if (row < 0)
        return;
    FontSymbolDialog dialog(this);
    // The dialog lives on the stack of this function, so its picture can still be read after it
    // has closed.
    if (MessageReporter::current()->runDialog(&dialog) != QDialog::Accepted)
        return;
    const QSvgRenderer renderer(dialog.picture);
    // A picture can be valid SVG and still have an empty view box. Such a glyph has no area to
    // show, so it is refused before the current picture is touched.
    if (dialog.picture.isEmpty() || !renderer.isValid() || renderer.viewBoxF().isEmpty()) {
        report(nullptr, QMessageBox::Critical,
               tr("%1 was unable to create a glyph from the selected font.").arg(productName));
        return;
    }
    setAccidentalPicture(dialog.picture);
    resetPictureTransforms();
}

void SymbolsDialog::setAccidentalPicture(const QByteArray &svg)
{
    if (row < 0)
        return;
    // Changes the entry, its icon and the preview directly instead of calling rebuildList. The
    // item therefore stays current, and resetPictureTransforms, which the callers run next, still
    // finds a valid row.
    current().svg = svg;
    if (QListWidgetItem *item = form->listAccidentals->item(row))
        item->setIcon(pictureIcon(svg, form->listAccidentals->iconSize().width()));
    preview->setSymbolSvg(svg);
}
