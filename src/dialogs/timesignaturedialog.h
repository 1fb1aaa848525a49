#pragma once

#include "dialogs/sheetdialog.h"
#include <QString>

class QAbstractButton;
class QDialogButtonBox;
class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

// Asks for a time signature and hands it back as two texts: common time,
// cut time, none at all, or a fraction whose beat number may be additive
// (3+2+2 over 8). It knows nothing of the score and always opens on 4 over 4.
class TimeSignatureDialog : public SheetDialog
{
    Q_OBJECT

public:
    explicit TimeSignatureDialog(QWidget *parent = nullptr);

    // Read by the caller after exec(); "0" as beat number marks common
    // time ("0"/"4"), cut time ("0"/"2") and no signature ("0"/"0").
    QString beatNumber;
    QString beatValue;
    bool changeAccepted = false;

    QLabel *label;
    QRadioButton *radioCommon;
    QRadioButton *radioCut;
    QRadioButton *radioCustom;
    QLineEdit *editBeatNumber;
    QFrame *line;
    QLineEdit *editBeatValue;
    QRadioButton *radioNone;
    QDialogButtonBox *buttonBox;

    // Runs the dialog without a parent window, as the plain-text import
    // asks it; true with the two texts when the user accepted a signature.
    static bool ask(QWidget *parent, QString *beatNumber, QString *beatValue);

public slots:
    void on_buttonBox_clicked(QAbstractButton *button);

private:
    void setupUi();
    void retranslateUi() override;
    void relabelButtons() override;
    // A refused "Change": the warning, then the faulty field takes the focus.
    void refuse(const QString &text, QLineEdit *field);
};
