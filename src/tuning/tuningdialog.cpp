/*
 * Runs the tuning editor: a sorted list picks one record out of the caller's vector, and the tabs
 * show that record and write each edit straight back to it. Selecting a row runs
 * on_tuningList_itemSelectionChanged, which lets loadSelectedTuning set currentIndex and fill the
 * widgets while their write-back signals are blocked. After that the edit slots reach the record
 * through current(), leave the sums to TuningArithmetic and refresh the previews. Actions that add
 * or remove records rebuild the list, which drops the selection until a row is chosen again.
 */
#include "tuning/tuningdialog.h"

#include <QAction>
#include <QColor>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGraphicsView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

#include "kit/messagereporter.h"
#include "score/items/naccidentalcluster.h"
#include "score/npaper.h"
#include "score/pitch.h"
#include "tuning/ahenklist.h"
#include "tuning/nkeysigpreview.h"
#include "tuning/npitchpreview.h"
#include "tuning/tuningarithmetic.h"

// Builds the form first, because the later steps reach into its widgets, and joins the on_ slots
// last, so that filling the list and the strip triggers none of them. The vector and the paper are
// borrowed, not copied, and must outlive the dialog.
TuningDialog::TuningDialog(QVector<TuningRecord> *tunings, const QList<QUuid> &usedTuningIds,
                           NObjects::NPaper *paper, QWidget *parent)
    : QDialog(parent), ui(new Ui_TuningDialog), tunings(tunings), usedTuningIds(usedTuningIds), paper(paper)
{
    ui->setupUi(this);
    // Only the window type is swapped for Sheet; the hint flags outside the mask stay as they
    // were.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Sheet);
    // Freezes the width that the form's resize has just set; the height stays free.
    setFixedWidth(width());
    relabelButtons();

    keySigPreview = new NKeySigPreview(paper, nullptr);
    keySigScene.addItem(keySigPreview);
    ui->viewKeySig->setScene(&keySigScene);
    pitchPreview = new NPitchPreview;
    pitchScene.addItem(pitchPreview);
    ui->viewPitch->setScene(&pitchScene);
    connect(pitchPreview, &NPitchPreview::selected, this, &TuningDialog::selectPitchLevel);

    buildDuplicateMenu();
    refreshTuningList();
    // No row is selected yet, so the tabs have no record to edit.
    // on_tuningList_itemSelectionChanged enables them.
    for (QWidget *tab : {ui->tabKey, ui->tabPitch, ui->tabTuning, ui->tabKeyMap})
        tab->setEnabled(false);
    buildAccidentalStrip();
    buildKeyMapRows();
    // Loading a tuning blocks these, so that showing it writes nothing back.
    connect(ui->spinPitchCount, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TuningDialog::changePitchCount);
    connect(ui->spinStartLevel, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TuningDialog::changeStartLevel);
    connect(keySigPreview, &NKeySigPreview::keySigChanged, this, &TuningDialog::changeKeySig);
    // Joins each slot named on_, object name and signal name to the child widget of that object
    // name, so it must come after setupUi has created the widgets.
    QMetaObject::connectSlotsByName(this);
}

TuningDialog::~TuningDialog()
{
    // The items go before their scenes, which would delete them too.
    pitchScene.removeItem(pitchPreview);
    keySigScene.removeItem(keySigPreview);
    // An item removed from its scene belongs to the caller again, so it has to be deleted here.
    delete keySigPreview;
    delete pitchPreview;
    delete ui;
}

// Gives the record being edited, or nullptr when no row is selected. The pointer leads into the
// vector's storage, so an append or a remove makes it invalid; fetch it again after either.
TuningRecord *TuningDialog::current()
{
    return currentIndex >= 0 && currentIndex < tunings->size() ? &(*tunings)[currentIndex] : nullptr;
}

void TuningDialog::relabelButtons()
{
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
}

// retranslateUi sets the form's fixed texts alone, so the name, author and comments of the record
// in the fields are left as they are.
void TuningDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

// Relabelling has to wait until QDialog::event returns. In changeEvent it would come too early,
// because Qt calls changeEvent first and only then passes the language change on to the child
// widgets, the button box among them.
bool TuningDialog::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // The button box gives its buttons their standard texts again after a
    // language change; they keep the texts of the constructor.
    if (event->type() == QEvent::LanguageChange)
        relabelButtons();
    return handled;
}

// Joins name and value: a symbol worth 50 reads "name (50c)", one worth exactly 0 reads "name
// (natural)". Six significant digits are kept, so 22.641509 shows as 22.6415c. The index must be
// valid in the paper's accidentals.
QString TuningDialog::accidentalLabel(int index) const
{
    const AccidentalSymbol &symbol = paper->accidentals.at(index);
    const QString value = symbol.value == 0.0f
                              ? tr("natural")
                              : QString::number(double(symbol.value), 'g', 6) + QLatin1Char('c');
    return symbol.name + QStringLiteral(" (") + value + QLatin1Char(')');
}

void TuningDialog::buildAccidentalStrip()
{
    // The eraser is the first row and carries no id, where each other row carries the id of its
    // accidental as text.
    auto *eraser = new QListWidgetItem(QIcon(QStringLiteral(":/icons/palette/eraser.png")), QString());
    eraser->setData(Qt::UserRole, QString());
    eraser->setToolTip(tr("Eraser"));
    ui->accdList->addItem(eraser);
    for (int i = 0; i < paper->accidentals.size(); ++i) {
        const AccidentalSymbol &symbol = paper->accidentals.at(i);
        QPixmap picture;
        picture.loadFromData(symbol.svg, "SVG");
        // A picture that fails to load has height 0; it counts as square, so that nothing is
        // divided by zero.
        const float aspect = picture.height() > 0 ? float(picture.width()) / float(picture.height()) : 1.0f;
        // Nearly square signs get a smaller box than tall or wide ones. A 20 by 20 picture becomes
        // 16 by 16, while one of 10 by 30 has the aspect 0.33 and is fitted into 24 by 24 as 8 by
        // 24.
        const int side = aspect >= 0.95f && aspect <= 1.05f ? 16 : 24;
        if (!picture.isNull())
            picture = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        auto *item = new QListWidgetItem(QIcon(picture), QString());
        item->setData(Qt::UserRole, symbol.id.toString());
        item->setToolTip(accidentalLabel(i));
        ui->accdList->addItem(item);
    }
    ui->accdList->setCurrentRow(0);
}

// ---- the list ------------------------------------------------------------------

void TuningDialog::refreshTuningList()
{
    // Clearing drops the selection, and the selection slot then sets currentIndex to -1 and
    // disables the tabs. A caller that wants a tuning selected afterwards has to select it itself.
    ui->tuningList->clear();
    for (const TuningRecord &tuning : qAsConst(*tunings)) {
        auto *item = new QListWidgetItem(tuning.name);
        item->setData(Qt::UserRole, tuning.id.toString());
        // Red marks the tunings that on_btnRemove_clicked refuses to remove.
        if (usedTuningIds.contains(tuning.id))
            item->setData(Qt::ForegroundRole, QColor(255, 0, 0));
        ui->tuningList->addItem(item);
    }
    // The rows are in order of name and the vector is in order of insertion, so a row number is no
    // index into the vector. The id stored in the item links the two.
    ui->tuningList->sortItems(Qt::AscendingOrder);
}

// Looks the row up by id, since sorting may have put it anywhere. Making it current also selects
// it, which loads the tuning through the selection slot. An unknown id leaves the selection
// unchanged.
void TuningDialog::selectTuning(const QUuid &id)
{
    for (int row = 0; row < ui->tuningList->count(); ++row) {
        if (QUuid(ui->tuningList->item(row)->data(Qt::UserRole).toString()) == id) {
            ui->tuningList->setCurrentRow(row);
            return;
        }
    }
}

// The tabs, Remove, Duplicate and Export need a selected tuning and follow the selection here; Add
// and Import work without one.
void TuningDialog::on_tuningList_itemSelectionChanged()
{
    const bool any = !ui->tuningList->selectedItems().isEmpty();
    for (QWidget *w : {ui->tabKey, ui->tabPitch, ui->tabTuning, ui->tabKeyMap})
        w->setEnabled(any);
    for (QWidget *w : {static_cast<QWidget *>(ui->btnRemove), static_cast<QWidget *>(ui->btnDuplicate),
                       static_cast<QWidget *>(ui->btnExport)})
        w->setEnabled(any);
    loadSelectedTuning();
}

// Points currentIndex at the record whose id the selected row carries and shows it. The index is
// reset first, so with no selection, or with an id that is not in the vector, current() gives
// nullptr and the edit slots do nothing.
void TuningDialog::loadSelectedTuning()
{
    currentIndex = -1;
    selectedLevel = 0;
    const QList<QListWidgetItem *> selected = ui->tuningList->selectedItems();
    if (selected.isEmpty())
        return;
    const QUuid id(selected.first()->data(Qt::UserRole).toString());
    for (int i = 0; i < tunings->size(); ++i) {
        if (tunings->at(i).id == id) {
            currentIndex = i;
            break;
        }
    }
    TuningRecord *tuning = current();
    if (!tuning)
        return;
    // Showing a tuning writes nothing back: a spin box rounds the octave
    // ratio to its decimals and clamps the first level to its range.
    {
        const QSignalBlocker blockCount(ui->spinPitchCount);
        const QSignalBlocker blockStart(ui->spinStartLevel);
        const QSignalBlocker blockOctave(ui->spinOctave);
        const QSignalBlocker blockComments(ui->editComments);
        const QSignalBlocker blockKeySig(keySigPreview);
        // The name and author fields need no blocker: their slots listen to textEdited, which
        // setText does not emit.
        ui->editName->setText(tuning->name);
        ui->editAuthor->setText(tuning->author);
        ui->editComments->setPlainText(tuning->description);
        ui->spinPitchCount->setValue(tuning->levels.size());
        // firstKey must not be called on an empty map, so a tuning without levels shows 0.
        ui->spinStartLevel->setValue(tuning->levels.isEmpty() ? 0 : tuning->levels.firstKey());
        ui->spinOctave->setValue(double(tuning->octave));
        ui->editFrequency->clear();
        keySigPreview->setKeySignature(tuning->keySignature, tuning->levels.size());
    }
    refreshPitchPreview();
    loadKeyMapRows();
}

void TuningDialog::on_editName_textEdited(const QString &text)
{
    TuningRecord *tuning = current();
    if (!tuning)
        return;
    tuning->name = text;
    const QList<QListWidgetItem *> selected = ui->tuningList->selectedItems();
    if (!selected.isEmpty())
        selected.first()->setText(text);
    // The row moves to its new sorted place, but the selection belongs to the item and moves with
    // it, so currentIndex still fits.
    ui->tuningList->sortItems(Qt::AscendingOrder);
}

void TuningDialog::on_editAuthor_textEdited(const QString &text)
{
    if (TuningRecord *tuning = current())
        tuning->author = text;
}

// textChanged is also emitted when the program sets the text, which is why loadSelectedTuning
// blocks this field while filling it.
void TuningDialog::on_editComments_textChanged()
{
    if (TuningRecord *tuning = current())
        tuning->description = ui->editComments->toPlainText();
}

void TuningDialog::on_spinOctave_valueChanged(double value)
{
    if (TuningRecord *tuning = current())
        tuning->octave = float(value);
}

// ---- adding, removing, duplicating ------------------------------------------------

void TuningDialog::on_btnAdd_clicked()
{
    // The new record is left unselected, since the refresh ends with no row chosen.
    tunings->append(TuningRecord(tr("New Tuning")));
    refreshTuningList();
}

void TuningDialog::refuse(const QString &text)
{
    MessageReporter::Message message;
    message.icon = QMessageBox::NoIcon;
    message.text = text;
    MessageReporter::current()->ask(this, message);
}

// Refuses a tuning the score uses, and the last one left. The second check also guarantees that a
// row remains to be selected afterwards.
void TuningDialog::on_btnRemove_clicked()
{
    const int row = ui->tuningList->currentRow();
    TuningRecord *tuning = current();
    if (!tuning)
        return;
    if (usedTuningIds.contains(tuning->id)) {
        refuse(tr("This tuning is used in the score and cannot be removed."));
        return;
    }
    if (tunings->size() == 1) {
        refuse(tr("This tuning cannot be removed because you must have at least one tuning in your score."));
        return;
    }
    // From here on the tuning pointer is invalid, so nothing below may use it.
    tunings->remove(currentIndex);
    refreshTuningList();
    // Selects the row that moved up into the gap, or the one above if the last row went. With
    // three tunings and row 2 removed, two rows remain, 2 is not below 2, and row 1 is chosen.
    ui->tuningList->setCurrentRow(row < ui->tuningList->count() ? row : row - 1);
}

void TuningDialog::buildDuplicateMenu()
{
    // The menu is a member without a parent widget, so it does not take over the dialog's font by
    // itself.
    duplicateMenu.setFont(font());
    // Each action carries its shift in cents as data, and duplicateTuningRelative reads it back
    // through sender(). The action's text doubles as the label of the copy.
    auto add = [this](const QString &text, float cents) {
        QAction *action = duplicateMenu.addAction(text);
        action->setData(cents);
        connect(action, &QAction::triggered, this, &TuningDialog::duplicateTuningRelative);
    };
    add(tr("Duplicate As Is"), 0.0f);
    duplicateMenu.addSeparator();
    add(tr("1 Octave Higher"), float(Pitch::centsPerOctave));
    add(tr("1 Octave Lower"), -float(Pitch::centsPerOctave));
    duplicateMenu.addSeparator();
    QAction *harmony = duplicateMenu.addAction(tr("Duplicate in Harmony"));
    harmony->setData(0.0f);
    connect(harmony, &QAction::triggered, this, &TuningDialog::showAhenkList);
}

void TuningDialog::on_btnDuplicate_clicked()
{
    duplicateMenu.popup(ui->btnDuplicate->mapToGlobal(QPoint(0, ui->btnDuplicate->height())));
}

void TuningDialog::duplicateTuningRelative()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (action)
        duplicateTuning(action->text(), int(action->data().toFloat()));
}

// show() returns at once, so the choice arrives later through sendAhenk and applies to whichever
// tuning is selected then.
void TuningDialog::showAhenkList()
{
    auto *table = new AhenkList(this);
    table->show();
    connect(table, &AhenkList::sendAhenk, this, &TuningDialog::chooseAhenk);
}

// The chosen ahenk moves every level of the selected tuning by its
// difference, so that a tuning of any range keeps its intervals.
void TuningDialog::chooseAhenk(bool, const QString &ahenkAdi, int fark)
{
    // The flag is ignored: the difference is taken as a relative shift in cents whatever it says.
    duplicateTuning(ahenkAdi, fark);
}

void TuningDialog::duplicateTuning(const QString &label, int cents)
{
    const TuningRecord *tuning = current();
    if (!tuning)
        return;
    // The copy is complete before the append, which may move the vector's storage and with it the
    // record that tuning points to.
    tunings->append(TuningArithmetic::duplicate(*tuning, label, cents, tr(" (Copy)")));
    refreshTuningList();
}

// ---- pitch levels -------------------------------------------------------------

void TuningDialog::refreshPitchPreview()
{
    // Locks the pitch fields until a level is clicked again, because after a change of count or
    // first level selectedLevel may name a level that no longer exists.
    ui->widgetPitchEditor->setEnabled(false);
    const TuningRecord *tuning = current();
    pitchPreview->setLevels(tuning ? tuning->levels : QMap<int, float>());
}

void TuningDialog::selectPitchLevel(int level)
{
    const TuningRecord *tuning = current();
    if (!tuning)
        return;
    selectedLevel = level;
    ui->widgetPitchEditor->setEnabled(true);
    ui->editCent->setText(tuning->centsTexts.value(level));
    ui->editFraction->setText(tuning->fractionTexts.value(level));
    updateCalculateButtons();
    // Six decimals are for display. setText emits no textEdited, so the rounded number is not
    // written back to the level.
    ui->editFrequency->setText(QString::number(double(tuning->levels.value(level, 0.0f)), 'f', 6));
    ui->editFrequency->setStyleSheet(QString());
}

// Stores each readable number while it is being typed: entering 440 stores 4, then 44, then 440.
// Unreadable text, an empty field included, turns the field red and leaves the last stored
// frequency in place.
void TuningDialog::on_editFrequency_textEdited(const QString &text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    if (!ok) {
        ui->editFrequency->setStyleSheet(QStringLiteral("QLineEdit{background-color: rgba(255,0,0,100)}"));
        return;
    }
    changeFrequency(value);
    ui->editFrequency->setStyleSheet(QString());
}

void TuningDialog::changeFrequency(float value)
{
    TuningRecord *tuning = current();
    if (!tuning)
        return;
    tuning->levels.insert(selectedLevel, value);
    // Updates the one level in the preview. refreshPitchPreview would disable the editor and
    // interrupt the typing.
    pitchPreview->setLevelFrequency(selectedLevel, value);
}

// The text is kept with its level even when it is no number. The frequency changes only when
// Calculate is clicked.
void TuningDialog::on_editCent_textEdited(const QString &text)
{
    if (TuningRecord *tuning = current())
        tuning->centsTexts.insert(selectedLevel, text);
    updateCalculateButtons();
}

void TuningDialog::on_editFraction_textEdited(const QString &text)
{
    if (TuningRecord *tuning = current())
        tuning->fractionTexts.insert(selectedLevel, text);
    updateCalculateButtons();
}

// Only checks that the texts can be read; the values are thrown away. toFloat expects a decimal
// point whatever the user's locale, so 701.955 enables the button and 701,955 does not.
void TuningDialog::updateCalculateButtons()
{
    bool ok = false;
    ui->editCent->text().toFloat(&ok);
    ui->btnCent->setEnabled(ok);
    int a = 0;
    int b = 0;
    ui->btnFraction->setEnabled(TuningArithmetic::parseFraction(ui->editFraction->text(), &a, &b));
}

void TuningDialog::on_btnCent_clicked()
{
    const TuningRecord *tuning = current();
    bool ok = false;
    const float cents = ui->editCent->text().toFloat(&ok);
    if (!tuning || tuning->levels.isEmpty() || !ok)
        return;
    // The map is sorted by level, so first() is the frequency of the lowest level. From 440 Hz,
    // 1200 cents give 880 Hz.
    const float f = TuningArithmetic::transposedFrequency(tuning->levels.first(), cents);
    ui->editFrequency->setText(QString::number(double(f), 'f', 6));
    changeFrequency(f);
}

void TuningDialog::on_btnFraction_clicked()
{
    const TuningRecord *tuning = current();
    int a = 0;
    int b = 0;
    // A zero denominator would give an infinite frequency, which no score keeps.
    if (!tuning || tuning->levels.isEmpty() ||
        !TuningArithmetic::parseFraction(ui->editFraction->text(), &a, &b) || b == 0)
        return;
    // Both parts become float before the division, since 3/2 in integers would be 1. With the
    // lowest level at 440 Hz, 3/2 gives 660 Hz.
    const float f = float(a) / float(b) * tuning->levels.first();
    ui->editFrequency->setText(QString::number(double(f), 'f', 6));
    changeFrequency(f);
}

void TuningDialog::changePitchCount(int value)
{
    if (TuningRecord *tuning = current()) {
        TuningArithmetic::setLevelCount(*tuning, value);
        // The key's places on the staff follow the levels to the octave.
        keySigPreview->cluster->setKeySignaturePreview(tuning->levels.size());
    }
    refreshPitchPreview();
}

void TuningDialog::changeStartLevel(int value)
{
    if (TuningRecord *tuning = current())
        TuningArithmetic::setFirstLevel(*tuning, value);
    refreshPitchPreview();
}

void TuningDialog::on_editTransposeAllCent_textEdited(const QString &text)
{
    bool ok = false;
    text.toFloat(&ok);
    ui->btnTransposeAllCent->setEnabled(ok);
}

void TuningDialog::on_editTransposeAllHoldrian_textEdited(const QString &text)
{
    bool ok = false;
    text.toFloat(&ok);
    ui->btnTransposeAllHoldrian->setEnabled(ok);
}

void TuningDialog::on_btnTransposeAllCent_clicked()
{
    transposeAll(ui->editTransposeAllCent, float(Pitch::centsPerOctave));
}

void TuningDialog::on_btnTransposeAllHoldrian_clicked()
{
    transposeAll(ui->editTransposeAllHoldrian, float(Pitch::commasPerOctave));
}

// An amount equal to the divisions is one octave and doubles each frequency; a negative amount
// lowers them. The field keeps its text, so a second click moves the levels again.
void TuningDialog::transposeAll(QLineEdit *field, float divisions)
{
    TuningRecord *tuning = current();
    bool ok = false;
    const float amount = field->text().toFloat(&ok);
    if (!tuning || field->text().isEmpty() || !ok)
        return;
    TuningArithmetic::transpose(*tuning, amount, divisions);
    refreshPitchPreview();
}

// ---- key signature ------------------------------------------------------------------

void TuningDialog::on_accdList_currentItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    // The parameter hides the method current() here. It is null when the list loses its current
    // row. For the eraser the cluster receives a null id.
    if (current)
        keySigPreview->cluster->setCurrentAccidental(QUuid(current->data(Qt::UserRole).toString()));
}

void TuningDialog::changeKeySig()
{
    if (TuningRecord *tuning = current())
        tuning->keySignature = keySigPreview->cluster->levelList;
}

// Changes the view of the staff and not the record. The form limits the minimum to 0 at most and
// the maximum to 0 at least, so the two cannot cross.
void TuningDialog::on_spinMinLevel_valueChanged(int value)
{
    keySigPreview->setLevelRange(value, keySigPreview->maxLevel);
}

void TuningDialog::on_spinMaxLevel_valueChanged(int value)
{
    keySigPreview->setLevelRange(keySigPreview->minLevel, value);
}
