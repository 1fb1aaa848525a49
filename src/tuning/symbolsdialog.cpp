/*
 * Edits a list of accidentals in place through a list view, a few fields and a preview. The member
 * row ties them together: it is the index of the list view's current item, or -1, and the edit
 * handlers return at once while it is -1. A change in a field or a drag in the preview is written
 * to the entry at row and then shown in the other places. Operations that add, remove or move
 * entries change the vector first and call rebuildList afterwards, which leaves no item current
 * and so sets row back to -1.
 */
#include "tuning/symbolsdialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGraphicsView>
#include <QImage>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSvgRenderer>

#include "kit/messagereporter.h"
#include "score/npaper.h"
#include "score/svgrecolour.h"
#include "tuning/accidentallistwidget.h"
#include "tuning/symbolpreviewer.h"
#include "tuning/symbolsdialogform.h"

namespace {
// The scale a drag in the previewer may leave: the field's own range.
constexpr float smallestScale = 0.0001f;
constexpr float largestScale = 10.0f;
} // namespace

SymbolsDialog::SymbolsDialog(QVector<AccidentalSymbol> *list, NObjects::NPaper *paper, QWidget *parent)
    : QDialog(parent), form(new Ui_SymbolsDialog), preview(new SymbolPreviewer), paper(paper),
      accidentals(list)
{
    // Has to come first: it creates the widgets used below and connects the on_... slots by name.
    form->setupUi(this);
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    form->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    form->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    form->listAccidentals->setSymbolsDialog(this);
    // The scene takes ownership of the preview item.
    scene.addItem(preview);
    form->viewAccdSymbol->setScene(&scene);
    form->viewAccdSymbol->scale(2, 2);
    // No accidental is current yet, so both groups start disabled; setupUi has already disabled
    // Remove, Duplicate and Export.
    form->accidentalEditors->setEnabled(false);
    form->accidentalAcquirers->setEnabled(false);
    connect(preview, &SymbolPreviewer::transformsChanged, this, &SymbolsDialog::receiveTransforms);
    rebuildList();
    // The list is where every edit starts; the keyboard reaches it at once.
    form->listAccidentals->setFocus(Qt::OtherFocusReason);
}

SymbolsDialog::~SymbolsDialog()
{
    // Frees just the holder of the pointers. The widgets go with the dialog as its children, the
    // preview with the scene.
    delete form;
}

void SymbolsDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts anew; the buttons keep the texts given above.
        form->retranslateUi(this);
        if (row >= 0)
            relabelCurrent();
    }
    QDialog::changeEvent(event);
}

QString SymbolsDialog::accidentalLabel(const QString &name, float value)
{
    // Six significant digits without trailing zeros: 113.2 gives "113.2c", and the field's
    // smallest step above zero, 0.000001, gives "1e-06c". Only a value of exactly 0 is called
    // natural.
    const QString amount =
        value != 0 ? QString::number(double(value), 'g', 6) + QStringLiteral("c") : tr("natural");
    return name + QStringLiteral(" (") + amount + QLatin1Char(')');
}

QIcon SymbolsDialog::pictureIcon(const QByteArray &svg, int size)
{
    QSvgRenderer renderer(NObjects::SvgRecolour::hardened(svg));
    const QSize natural = renderer.defaultSize();
    // A picture without a usable size cannot be scaled in proportion, so it gets the empty icon as
    // well.
    if (!renderer.isValid() || natural.isEmpty())
        return QIcon();
    // A 100 x 50 picture in a square of 20 becomes 20 x 10. A 1000 x 10 one would come out 20 x 0,
    // an image that cannot be painted on, hence the minimum of one pixel.
    const QSize fitted = natural.scaled(size, size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; they must be cleared before the picture is blended over
    // them.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter);
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

void SymbolsDialog::rebuildList()
{
    // Clearing removes the current item, and the currentItemChanged slot then sets row to -1 and
    // disables the editors. Callers that still need row must use it before this call.
    form->listAccidentals->clear();
    // With the form's icon size of 24 the pictures are drawn to fit 20 pixels.
    const int iconSide = form->listAccidentals->iconSize().width() - 4;
    for (const AccidentalSymbol &symbol : qAsConst(*accidentals))
        new QListWidgetItem(pictureIcon(symbol.svg, iconSide), accidentalLabel(symbol.name, symbol.value),
                            form->listAccidentals);
}

void SymbolsDialog::setEditingEnabled(bool enabled)
{
    // Add and Import are not switched here, because they work without a current accidental.
    form->accidentalEditors->setEnabled(enabled);
    form->accidentalAcquirers->setEnabled(enabled);
    form->btnAccdRemove->setEnabled(enabled);
    form->btnAccdDuplicate->setEnabled(enabled);
    form->btnAccdExport->setEnabled(enabled);
}

void SymbolsDialog::markItem(int index)
{
    // Selecting does not emit currentItemChanged, so row and the fields stay as they are until an
    // item becomes current.
    if (QListWidgetItem *item = form->listAccidentals->item(index))
        item->setSelected(true);
}

void SymbolsDialog::relabelCurrent()
{
    // item() returns null for a row of -1, which also keeps current() from being called without a
    // valid index.
    if (QListWidgetItem *item = form->listAccidentals->item(row))
        item->setText(accidentalLabel(current().name, current().value));
}

void SymbolsDialog::on_listAccidentals_currentItemChanged(QListWidgetItem *item, QListWidgetItem *)
{
    const int index = item ? form->listAccidentals->row(item) : -1;
    // Covers both no current item and an item without an entry in the vector. From here on row is
    // either -1 or a valid index, which current() relies on without checking.
    if (index < 0 || index >= accidentals->size()) {
        row = -1;
        setEditingEnabled(false);
        return;
    }
    row = index;
    setEditingEnabled(true);
    // Showing an accidental changes nothing in it: a value beyond the
    // fields' ranges or digits stays as it is until the user edits it.
    const AccidentalSymbol &symbol = current();
    {
        // setValue would emit valueChanged, and the handlers would write the rounded field value
        // back. A stored scale of 0.33333 shows as 33.33 % and would turn into 0.3333 merely by
        // being selected.
        const QSignalBlocker name(form->editAccdName);
        const QSignalBlocker value(form->spinAccdValue);
        const QSignalBlocker scale(form->spinAccdScale);
        form->editAccdName->setText(symbol.name);
        form->spinAccdValue->setValue(double(symbol.value));
        form->spinAccdScale->setValue(double(symbol.scale) * 100.0);
    }
    preview->setSymbolSvg(symbol.svg);
    updatePreviewTransforms();
}

void SymbolsDialog::updatePreviewTransforms()
{
    if (row < 0)
        return;
    // Passes the stored values rather than the field's, so the preview is not limited to the two
    // decimals of the scale field.
    preview->setTransforms(current().scale, current().xOffset, current().yOffset);
}

void SymbolsDialog::on_editAccdName_textEdited(const QString &text)
{
    if (row < 0)
        return;
    current().name = text;
    relabelCurrent();
}

void SymbolsDialog::on_spinAccdValue_valueChanged(double value)
{
    if (row < 0)
        return;
    current().value = float(value);
    relabelCurrent();
}

void SymbolsDialog::on_spinAccdScale_valueChanged(double value)
{
    if (row < 0)
        return;
    // The field shows percent, the symbol stores a factor: 150 becomes 1.5.
    current().scale = float(value * 0.01);
    updatePreviewTransforms();
}

void SymbolsDialog::receiveTransforms(float scale, float xOffset, float yOffset)
{
    if (row < 0)
        return;
    AccidentalSymbol &symbol = current();
    // A press and release without a move reports the values unchanged.
    if (scale == symbol.scale && xOffset == symbol.xOffset && yOffset == symbol.yOffset)
        return;
    // A drag to 12.5 is stored as 10, the 1000 % at which the field ends. The check above comes
    // first, so a mere click does not clamp a stored scale that is already out of range.
    symbol.scale = qBound(smallestScale, scale, largestScale);
    symbol.xOffset = xOffset;
    symbol.yOffset = yOffset;
    {
        // The field rounds to two decimals: 0.123456 shows as 12.35. With signals on, that rounded
        // number would replace the exact scale from the drag.
        const QSignalBlocker blocker(form->spinAccdScale);
        form->spinAccdScale->setValue(double(symbol.scale) * 100.0);
    }
    // Sends the values back to the preview, since the scale may have been clamped.
    updatePreviewTransforms();
}

void SymbolsDialog::resetPictureTransforms()
{
    if (row < 0)
        return;
    AccidentalSymbol &symbol = current();
    symbol.scale = 1.0f;
    symbol.xOffset = 0.0f;
    symbol.yOffset = 0.0f;
    {
        const QSignalBlocker blocker(form->spinAccdScale);
        form->spinAccdScale->setValue(100);
    }
    updatePreviewTransforms();
}

void SymbolsDialog::on_btnAccdReset_clicked()
{
    resetPictureTransforms();
}

void SymbolsDialog::on_btnAccdAdd_clicked()
{
    AccidentalSymbol symbol;
    symbol.name = tr("New Accidental");
    symbol.kind = 1;
    // The new entry goes right after the current one, or to the end if none is current. The
    // position is kept in a variable because rebuildList resets row before markItem needs it.
    const int at = row < 0 ? accidentals->size() : row + 1;
    accidentals->insert(at, symbol);
    rebuildList();
    markItem(at);
}

void SymbolsDialog::on_btnAccdDuplicate_clicked()
{
    if (row < 0)
        return;
    // A copy by value, not a reference: the insert below may move the vector's storage.
    AccidentalSymbol copy = current();
    // Uses are looked up by identifier, so the copy needs its own to count as a separate
    // accidental.
    copy.id = QUuid::createUuid();
    copy.name += QLatin1Char(' ') + tr("(Copy)");
    accidentals->insert(row + 1, copy);
    rebuildList();
}

QString SymbolsDialog::usersOf(const AccidentalSymbol &symbol) const
{
    // Without a score nothing can refer to the symbol. The empty result lets
    // on_btnAccdRemove_clicked go ahead.
    if (!paper)
        return QString();
    const NObjects::NPaper::AccidentalUse use = paper->accidentalUse(symbol.id);
    QStringList users;
    if (use.notes > 0)
        users << (use.notes == 1 ? tr("1 note of the score") : tr("%1 notes of the score").arg(use.notes));
    for (const QString &tuning : use.keySignatures)
        users << tr("the key signature of the tuning \"%1\"").arg(tuning);
    for (const QString &tuning : use.keyMaps)
        users << tr("the key map of the tuning \"%1\"").arg(tuning);
    return users.join(QLatin1Char('\n'));
}

void SymbolsDialog::on_btnAccdRemove_clicked()
{
    if (row < 0)
        return;
    // Notes and tunings refer to an accidental by its identifier alone:
    // without it they would point at nothing.
    const QString users = usersOf(current());
    if (!users.isEmpty()) {
        MessageReporter::warning(
            this,
            tr("The accidental %1 cannot be removed because the score still uses it.").arg(current().name),
            users);
        return;
    }
    accidentals->remove(row);
    rebuildList();
}

void SymbolsDialog::moveAccidental(int from, int to)
{
    // A move to the same place stops here too, which spares a rebuild that would lose the current
    // item.
    if (from < 0 || to < 0 || from >= accidentals->size() || to >= accidentals->size() || from == to)
        return;
    // The entry ends up at index to: moving 0 to 2 turns A, B, C, D into B, C, A, D.
    accidentals->move(from, to);
    rebuildList();
}

void SymbolsDialog::on_buttonBox_rejected()
{
    reject();
}

void SymbolsDialog::on_buttonBox_accepted()
{
    accept();
}
