#pragma once

#include <QDialog>

class QDialogButtonBox;
class QEvent;

// The common frame of the set-up dialogs: a sheet, window-modal on the
// window that opens it, whose form takes the new language when it changes
// while its buttons keep the texts the dialog gave them.
class SheetDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SheetDialog(QWidget *parent);

protected:
    // Applies the form's texts in the current language.
    virtual void retranslateUi() = 0;
    // Gives the buttons the dialog's own texts.
    virtual void relabelButtons() = 0;
    static void relabel(QDialogButtonBox *box, const QString &ok, const QString &cancel);

    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
};
