#pragma once

#include "dialogs/sheetdialog.h"
#include <QString>

class QDialogButtonBox;
class QLabel;
class QTextEdit;

// Edits the nine descriptive texts of a score: the six of the title area
// and the author, comments and keywords kept with the score. The results
// are valid after the dialog was accepted.
class MetaDataDialog : public SheetDialog
{
    Q_OBJECT

public:
    MetaDataDialog(QString title, QString subtitle, QString composer, QString lyricist, QString maqam,
                   QString usul, QString author, QString description, QString keywords, QWidget *parent);

    QString title, subtitle, composer, lyricist, maqam, usul, author, description, keywords;

    QTextEdit *editTitle, *editSubtitle, *editComposer, *editLyricist, *editMaqam, *editUsul, *editAuthor,
        *editDesc, *editKeywords;
    QDialogButtonBox *buttonBox;
    QLabel *hint;

public slots:
    void on_buttonBox_accepted();

private:
    void setupUi();
    void retranslateUi() override;
    void relabelButtons() override;
    QList<QLabel *> rowLabels;
};
