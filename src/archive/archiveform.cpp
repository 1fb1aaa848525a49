/*
 * Builds the archive window's widgets in code: a filter bar on top, and below it the score table
 * with a row for path and buttons and a thin progress bar. setupUi creates everything once, then
 * sets the texts through retranslateUi and finally connects the window's slots by object name.
 * retranslateUi can be called again for a new language, but only after setupUi, because it uses
 * the widgets made there.
 */
#include "archive/archiveform.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>

#include "kit/namedwidget.h"

namespace {

QPushButton *smallButton(QWidget *parent, const char *name)
{
    // The name given here is what ties a button to its on_..._clicked slot in the window.
    auto *button = namedWidget<QPushButton>(parent, name);
    button->setFixedSize(32, 28);
    return button;
}

} // namespace

void Ui_Archive::setupUi(QMainWindow *window)
{
    window->setObjectName(QStringLiteral("Archive"));
    window->resize(883, 573);
    window->setMinimumSize(500, 400);
    // Each widget gets a Qt parent, so the window deletes them all with itself; the form's
    // pointers are valid only as long as the window lives.
    centralwidget = new QWidget(window);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));
    auto *gridLayout_3 = new QGridLayout(centralwidget);

    frame = new QFrame(centralwidget);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *gridLayout_4 = new QGridLayout(frame);
    gridLayout_4->setContentsMargins(6, 6, 6, 6);
    lblFilter = new QLabel(frame);
    gridLayout_4->addWidget(lblFilter, 0, 1);
    leFilter = new QLineEdit(frame);
    // Renaming this object would cut it off from on_leFilter_textChanged, as the connection is
    // found by name at run time. The same holds for tvScore and cbAllColumns.
    leFilter->setObjectName(QStringLiteral("leFilter"));
    gridLayout_4->addWidget(leFilter, 0, 2);
    lblRecordCount = new QLabel(frame);
    lblRecordCount->setObjectName(QStringLiteral("lblRecordCount"));
    gridLayout_4->addWidget(lblRecordCount, 0, 4);
    // The expanding spacer takes up free width and pushes the check box to the right edge.
    gridLayout_4->addItem(new QSpacerItem(100, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 5);
    cbAllColumns = new QCheckBox(frame);
    cbAllColumns->setObjectName(QStringLiteral("cbAllColumns"));
    // Right to left puts the box after its text.
    cbAllColumns->setLayoutDirection(Qt::RightToLeft);
    gridLayout_4->addWidget(cbAllColumns, 0, 6);
    gridLayout_3->addWidget(frame, 0, 0);

    frame_2 = new QFrame(centralwidget);
    frame_2->setFrameShape(QFrame::StyledPanel);
    frame_2->setFrameShadow(QFrame::Raised);
    auto *gridLayout_2 = new QGridLayout(frame_2);
    gridLayout_2->setSpacing(3);
    gridLayout_2->setContentsMargins(6, 6, 6, 6);
    tvScore = new QTableView(frame_2);
    tvScore->setObjectName(QStringLiteral("tvScore"));
    tvScore->setLineWidth(0);
    // Spans nine columns, so the table covers the full width over the path row, whose items use
    // columns 1 to 7.
    gridLayout_2->addWidget(tvScore, 0, 0, 1, 9);
    lblFileName = new QLabel(frame_2);
    gridLayout_2->addWidget(lblFileName, 1, 1);
    lePath = new QLineEdit(frame_2);
    lePath->setObjectName(QStringLiteral("lePath"));
    lePath->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    gridLayout_2->addWidget(lePath, 1, 2);
    // The program draws no pictures of its own for these two; the style's serve.
    pbtnOpenSourceDir = smallButton(frame_2, "pbtnOpenSourceDir");
    pbtnOpenSourceDir->setIcon(window->style()->standardIcon(QStyle::SP_DirOpenIcon));
    pbtnOpenSourceDir->setIconSize(QSize(20, 20));
    gridLayout_2->addWidget(pbtnOpenSourceDir, 1, 3);
    gridLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 4);
    pbtnUpdate = smallButton(frame_2, "pbtnUpdate");
    pbtnUpdate->setIcon(window->style()->standardIcon(QStyle::SP_BrowserReload));
    pbtnUpdate->setIconSize(QSize(18, 18));
    gridLayout_2->addWidget(pbtnUpdate, 1, 6);
    pbtnHelp = smallButton(frame_2, "pbtnHelp");
    QFont helpFont = pbtnHelp->font();
    helpFont.setPointSize(10);
    helpFont.setBold(true);
    pbtnHelp->setFont(helpFont);
    gridLayout_2->addWidget(pbtnHelp, 1, 7);
    progressBar = new QProgressBar(frame_2);
    // Without text the bar can be a 4 pixel strip; it sits in column 2, directly under the path
    // field.
    progressBar->setFixedHeight(4);
    progressBar->setValue(1);
    progressBar->setTextVisible(false);
    gridLayout_2->addWidget(progressBar, 2, 2);
    gridLayout_3->addWidget(frame_2, 1, 0);

    window->setCentralWidget(centralwidget);
    window->setMenuBar(new QMenuBar(window));
    window->setStatusBar(new QStatusBar(window));
    // Has to follow the creation of all labels, buttons and the check box, since it sets text on
    // them through their pointers.
    retranslateUi(window);
    // Comes last because it searches the children that exist at this moment; a widget added
    // afterwards would not get its slot connected.
    QMetaObject::connectSlotsByName(window);
}

void Ui_Archive::retranslateUi(QMainWindow *window)
{
    window->setWindowTitle(tr("Archive"));
    lblFilter->setText(tr("Filter"));
    // A placeholder that also overwrites a count already shown, so after a language change the
    // count has to be written again. The filter and path fields are not touched here and keep
    // their contents.
    lblRecordCount->setText(QStringLiteral("rc"));
    cbAllColumns->setText(tr("All Columns"));
    lblFileName->setText(tr("File Name"));
    pbtnOpenSourceDir->setToolTip(tr("Open source folder"));
    pbtnUpdate->setToolTip(tr("Update the archive database"));
    pbtnHelp->setToolTip(tr("Help"));
    // The question mark is the same in every language and is therefore not passed through tr.
    pbtnHelp->setText(QStringLiteral("?"));
}
