/*
 * Gathers the open score windows that hold unsaved changes and asks once which of them to save.
 * The constructor fills the window list and the visible rows in step, so a row number is also an
 * index into `windows`. Each button slot records its answer in `outcome` and then closes the
 * dialog. Saving and discarding both end by clearing the modified marks, while cancelling leaves
 * them alone.
 */
#include "mainwindow/quitsavedialog.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

#include "mainwindow/sorvanelmain.h"
#include "services/globalservices.h"
#include "services/windowkeeper.h"

QuitSaveDialog::QuitSaveDialog(QWidget *parent) : QDialog(parent)
{
    setupUi();
    setWindowModality(Qt::ApplicationModal);
    // setupUi has already resized the dialog, so this pins it at 488 by 354; calling it earlier
    // would fix another size.
    setFixedSize(size());

    // The registry keeps the windows in the order they opened: the rows,
    // and the saves, follow that order.
    if (WindowKeeper *keeper = GlobalServices::windowKeeper) {
        for (QWidget *widget : qAsConst(keeper->windows)) {
            auto *window = qobject_cast<SorvanelMain *>(widget);
            // Widgets of other classes come out of the cast as null and are skipped, as are score
            // windows without changes.
            if (!window || !window->isWindow() || !window->isWindowModified())
                continue;
            ++modifiedCount;
            // Every append here needs its addItem below: on_btnSave_clicked looks up row n of the
            // list as entry n of `windows`.
            windows.append(window);
            const QString path = window->windowFilePath();
            const QFileInfo file(path);
            // A file /music/a.xml reads "a.xml in /music"; a score without a path shows its title
            // name instead.
            listFilename->addItem(path.isEmpty() ? window->titleName()
                                                 : tr("%1 in %2").arg(file.fileName(), file.absolutePath()));
        }
    }
    listFilename->selectAll();
    // With no rows selectAll changes nothing and sends no signal, so the button state is set here
    // directly.
    on_listFilename_itemSelectionChanged();
}

void QuitSaveDialog::setupUi()
{
    setObjectName(QStringLiteral("QuitSaveDialog"));
    resize(488, 354);

    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(15, 15, 61, 61);
    label->setPixmap(QPixmap(QStringLiteral(":/pix/img/appicon.png")));
    label->setScaledContents(true);

    QFont bold = font();
    bold.setWeight(75);
    label_2 = new QLabel(this);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setGeometry(90, 20, 381, 36);
    label_2->setFont(bold);
    label_2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_2->setWordWrap(true);

    label_3 = new QLabel(this);
    label_3->setObjectName(QStringLiteral("label_3"));
    label_3->setGeometry(90, 60, 381, 26);
    label_3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_3->setWordWrap(true);

    listFilename = new QListWidget(this);
    listFilename->setObjectName(QStringLiteral("listFilename"));
    listFilename->setGeometry(90, 101, 381, 181);
    listFilename->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listFilename->setAlternatingRowColors(true);
    listFilename->setSelectionMode(QAbstractItemView::MultiSelection);
    listFilename->setSelectionBehavior(QAbstractItemView::SelectRows);

    btnDontSave = new QPushButton(this);
    btnDontSave->setObjectName(QStringLiteral("btnDontSave"));
    btnDontSave->setGeometry(85, 305, 111, 32);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(230, 305, 96, 32);
    btnSave = new QPushButton(this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setGeometry(323, 305, 151, 32);
    btnSave->setDefault(true);

    retranslateUi();
    // Finds the on_<object name>_<signal> slots by name, so the children and their object names
    // must exist before this call.
    QMetaObject::connectSlotsByName(this);
}

void QuitSaveDialog::retranslateUi()
{
    setWindowTitle(tr("Save Changes"));
    label_2->setText(tr("Do you want to save your changes to the scores listed below?"));
    label_3->setText(tr("Select the scores you want to save. Changes in unselected scores will be lost."));
    btnDontSave->setText(tr("Discard All"));
    btnCancel->setText(tr("Cancel"));
    btnSave->setText(tr("Save Selected"));
}

void QuitSaveDialog::on_listFilename_itemSelectionChanged()
{
    const int selected = listFilename->selectedItems().size();
    // With three rows, three selected gives "Save All" and two "Save Selected"; none selected
    // disables the button.
    btnSave->setEnabled(selected > 0);
    btnSave->setText(selected == listFilename->count() ? tr("Save All") : tr("Save Selected"));
}

void QuitSaveDialog::clearModifiedMarks()
{
    for (const QPointer<SorvanelMain> &window : qAsConst(windows))
        if (window)
            window->setWindowModified(false);
}

// Saves the chosen scores in row order; the first that stays unsaved (its
// Save As cancelled, a failed write) stops the quit, and every other window
// keeps its changes.
void QuitSaveDialog::on_btnSave_clicked()
{
    outcome = Saved;
    hide();
    for (int row = 0; row < windows.size(); ++row) {
        // A guarded copy, because the window may be deleted while its save runs; it is tested
        // again afterwards.
        const QPointer<SorvanelMain> window = windows.at(row);
        if (!window || !listFilename->item(row)->isSelected())
            continue;
        window->saveWithVersionCheck();
        if (window && window->isWindowModified()) {
            outcome = StopQuitting;
            close();
            return;
        }
    }
    // Reached only when no chosen window stayed modified. What this clears are the marks of the
    // unselected rows, whose changes are given up.
    clearModifiedMarks();
    close();
}

void QuitSaveDialog::on_btnDontSave_clicked()
{
    outcome = Discarded;
    clearModifiedMarks();
    close();
}

void QuitSaveDialog::on_btnCancel_clicked()
{
    // Also the initial value of `outcome`, so a dialog closed without any button stops the quit as
    // well.
    outcome = StopQuitting;
    close();
}
