#include "dialogs/sheetdialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>

SheetDialog::SheetDialog(QWidget *parent) : QDialog(parent)
{
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Sheet);
    setWindowModality(Qt::WindowModal);
}

void SheetDialog::relabel(QDialogButtonBox *box, const QString &ok, const QString &cancel)
{
    box->button(QDialogButtonBox::Ok)->setText(ok);
    box->button(QDialogButtonBox::Cancel)->setText(cancel);
}

void SheetDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

bool SheetDialog::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // The language change reaches the button box after changeEvent, and
    // the box gives its buttons their standard texts again.
    if (event->type() == QEvent::LanguageChange)
        relabelButtons();
    return handled;
}
