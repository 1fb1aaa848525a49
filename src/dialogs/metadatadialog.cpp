/*
 * Shows nine texts in a grid of labelled editors and hands them back through public members. The
 * constructor stores its arguments in those members, builds the widgets and copies the texts in;
 * only pressing OK copies them out again. After Cancel the members therefore still hold what the
 * caller passed. The rows have no keys: the label texts, the editors and the members are matched
 * by position, in the same order in each array.
 */
#include "dialogs/metadatadialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "kit/namedwidget.h"
#include "score/textlimit.h"

namespace {

// Row n of the grid takes its label from entry n, so the order must follow the edits array in
// setupUi(). The entries are source texts; retranslateUi() looks them up.
const char *const rowTexts[] = {
    QT_TRANSLATE_NOOP("MetaDataDialog", "Title:"),    QT_TRANSLATE_NOOP("MetaDataDialog", "Subtitle:"),
    QT_TRANSLATE_NOOP("MetaDataDialog", "Composer:"), QT_TRANSLATE_NOOP("MetaDataDialog", "Lyricist:"),
    QT_TRANSLATE_NOOP("MetaDataDialog", "Maqam"),     QT_TRANSLATE_NOOP("MetaDataDialog", "Usul"),
    QT_TRANSLATE_NOOP("MetaDataDialog", "Author:"),   QT_TRANSLATE_NOOP("MetaDataDialog", "Comments:"),
    QT_TRANSLATE_NOOP("MetaDataDialog", "Keywords:"),
};

QTextEdit *textEdit(QWidget *parent, const char *name, bool limited)
{
    auto *edit = namedWidget<QTextEdit>(parent, name);
    // Tab moves to the next field instead of typing a tab character, which makes the tab order set
    // in setupUi() usable.
    edit->setTabChangesFocus(true);
    if (limited) {
        edit->setMinimumHeight(36);
        edit->setMaximumHeight(52);
    }
    return edit;
}

} // namespace

MetaDataDialog::MetaDataDialog(QString title, QString subtitle, QString composer, QString lyricist,
                               QString maqam, QString usul, QString author, QString description,
                               QString keywords, QWidget *parent)
    : SheetDialog(parent), title(title), subtitle(subtitle), composer(composer), lyricist(lyricist),
      maqam(maqam), usul(usul), author(author), description(description), keywords(keywords)
{
    // The editors must exist before their pointers are gathered below.
    setupUi();
    // The qualified names pick the members, as the parameters have the same names. A new field
    // needs an entry at the same place in both arrays and a higher loop limit.
    const QString *texts[] = {&this->title,    &this->subtitle,    &this->composer,
                              &this->lyricist, &this->maqam,       &this->usul,
                              &this->author,   &this->description, &this->keywords};
    QTextEdit *edits[] = {editTitle, editSubtitle, editComposer, editLyricist, editMaqam,
                          editUsul,  editAuthor,   editDesc,     editKeywords};
    for (int i = 0; i < 9; ++i)
        edits[i]->setText(*texts[i]); // markup shows formatted, plain text as it is
    relabelButtons();
}

void MetaDataDialog::setupUi()
{
    setObjectName(QStringLiteral("MetaDataDialog"));
    resize(565, 631);
    setSizeGripEnabled(true);
    auto *grid = new QGridLayout(this);
    editTitle = textEdit(this, "editTitle", true);
    editSubtitle = textEdit(this, "editSubtitle", true);
    editComposer = textEdit(this, "editComposer", true);
    editLyricist = textEdit(this, "editLyricist", true);
    editMaqam = textEdit(this, "editMaqam", true);
    editUsul = textEdit(this, "editUsul", true);
    editAuthor = textEdit(this, "editAuthor", true);
    editDesc = textEdit(this, "editDesc", false);
    editKeywords = textEdit(this, "editKeywords", true);
    editKeywords->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    QTextEdit *edits[] = {editTitle, editSubtitle, editComposer, editLyricist, editMaqam,
                          editUsul,  editAuthor,   editDesc,     editKeywords};
    // The six title texts are laid out on the page: they keep what a score
    // text may. Author, comments and keywords are only stored, at any length.
    for (QTextEdit *laidOut : {editTitle, editSubtitle, editComposer, editLyricist, editMaqam, editUsul})
        TextLimit::hold(laidOut);
    for (int row = 0; row < 9; ++row) {
        auto *label = new QLabel(this);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        rowLabels.append(label);
        grid->addWidget(label, row, 0);
        grid->addWidget(edits[row], row, 1);
        // Links each editor to the one above it, so Tab runs down the column. The first row has no
        // predecessor.
        if (row > 0)
            setTabOrder(edits[row - 1], edits[row]);
    }
    // Row 7 holds the comments, the one editor without a height limit, so it takes the extra
    // height when the dialog grows. Row 9 stays empty as a gap between the last field (row 8) and
    // the button panel (row 10).
    grid->setRowStretch(7, 1);
    grid->setRowMinimumHeight(9, 8);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *panelLayout = new QVBoxLayout(panel);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, panel);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    panelLayout->addWidget(buttonBox);
    hint = new QLabel(panel);
    hint->setWordWrap(true);
    panelLayout->addWidget(hint);
    grid->addWidget(panel, 10, 0, 1, 2);
    retranslateUi();
    // The texts are read before the dialog closes.
    QMetaObject::connectSlotsByName(this);
    // Qt calls slots in the order they were connected. Connecting accept() after the slots found
    // by name lets on_buttonBox_accepted() fill the members before the dialog finishes and its
    // caller goes on.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void MetaDataDialog::retranslateUi()
{
    setWindowTitle(tr("Score Information"));
    // Counts over the labels made in setupUi(), so rowTexts needs at least as many entries as
    // there are rows.
    for (int row = 0; row < rowLabels.size(); ++row)
        rowLabels.at(row)->setText(tr(rowTexts[row]));
    hint->setText(tr("To show hidden page elements, choose Layout from the Score menu."));
}

void MetaDataDialog::relabelButtons()
{
    relabel(buttonBox, tr("OK"), tr("Cancel"));
}

// Copies the characters without their formatting, so a text that came in as markup goes back as
// the plain text shown. It does not close the dialog; the separate connection to accept() does.
void MetaDataDialog::on_buttonBox_accepted()
{
    title = editTitle->toPlainText();
    subtitle = editSubtitle->toPlainText();
    composer = editComposer->toPlainText();
    lyricist = editLyricist->toPlainText();
    maqam = editMaqam->toPlainText();
    usul = editUsul->toPlainText();
    author = editAuthor->toPlainText();
    description = editDesc->toPlainText();
    keywords = editKeywords->toPlainText();
}
