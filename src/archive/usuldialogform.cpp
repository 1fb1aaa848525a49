/*
 * Builds the widget tree of the usul dialog: a row of playback, tempo and level controls on top,
 * the search line and two tables around the score view in the middle, the transfer and cancel
 * buttons below. setupUi runs once on a dialog that has no layout yet, stores the widgets others
 * need in the form's members and ends with retranslateUi, which sets the texts. Widgets belong to
 * their Qt parents, so they go when the dialog goes. No signal is connected here; behaviour is
 * left to the user of the form.
 */
#include "archive/usuldialogform.h"

#include <QDialog>
#include <QFrame>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "kit/namedwidget.h"

namespace {

// Shared by the tempo and level boxes. They need a style of their own because a Qt style sheet
// also reaches child widgets: without it the borderless rule of the outer group box would apply to
// them.
const char *const usulPanelStyle = "QGroupBox {\n\ttext-align: left;\n\tpadding-left: 0px;\n\tborder: 1px "
                                   "solid #d3d3d3;\n\tborder-radius: 8px;\n}\n";

QPushButton *usulButton(QWidget *parent, const char *name, int width, int height, bool checkable)
{
    auto *result = namedWidget<QPushButton>(parent, name);
    result->setFixedSize(width, height);
    result->setCheckable(checkable);
    return result;
}

QFrame *usulFrame(QWidget *parent, const char *name)
{
    auto *result = namedWidget<QFrame>(parent, name);
    result->setFrameShape(QFrame::StyledPanel);
    result->setFrameShadow(QFrame::Raised);
    return result;
}

// The 20 is only a minimum height, below that of the 44 pixel buttons, so a space never makes the
// row taller. The layout takes ownership of the item.
void usulSpace(QBoxLayout *layout, int width, bool expanding = false)
{
    layout->addSpacerItem(new QSpacerItem(width, 20, expanding ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                                          QSizePolicy::Minimum));
}

} // namespace

// A second call would build a second set of widgets, overwrite the members and append five more
// entries to levelButtons.
void Ui_UsulDialog::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("UsulDialog"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->resize(1303, 671);
    dialog->setSizeGripEnabled(true);
    // Qt picks a modality here only when none is set, so the window modality chosen above stays in
    // force.
    dialog->setModal(true);
    auto *verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    groupBox = new QGroupBox(dialog);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setFlat(true);
    groupBox->setStyleSheet(QStringLiteral(
        "QGroupBox {\n\ttext-align: left;\n\tpadding-left: 0px;\n\tborder: 0px solid #dadad3;\n}\n"));
    auto *panel = new QHBoxLayout(groupBox);
    panel->setObjectName(QStringLiteral("horizontalLayout_2"));
    panel->setSpacing(1);
    pbPlayPause = usulButton(groupBox, "pbPlayPause", 44, 44, true);
    pbStop = usulButton(groupBox, "pbStop", 44, 44, false);
    pbVelveleli = usulButton(groupBox, "pbVelveleli", 44, 44, true);
    pbTekrar = usulButton(groupBox, "pbTekrar", 44, 44, true);
    pbSus = usulButton(groupBox, "pbSus", 44, 44, true);
    pbRenkli = usulButton(groupBox, "pbRenkli", 44, 44, true);
    pbEnst = usulButton(groupBox, "pbEnst", 88, 44, true);
    pbBar = usulButton(groupBox, "pbBar", 88, 44, true);
    panel->addWidget(pbPlayPause);
    usulSpace(panel, 2);
    panel->addWidget(pbStop);
    usulSpace(panel, 20);
    panel->addWidget(pbVelveleli);
    usulSpace(panel, 2);
    panel->addWidget(pbTekrar);
    usulSpace(panel, 2);
    panel->addWidget(pbSus);
    usulSpace(panel, 2);
    panel->addWidget(pbRenkli);
    usulSpace(panel, 20);
    panel->addWidget(pbEnst);
    usulSpace(panel, 10);
    panel->addWidget(pbBar);
    usulSpace(panel, 10);

    groupBox_2 = new QGroupBox(groupBox);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_2->setFixedSize(180, 44);
    groupBox_2->setStyleSheet(QLatin1String(usulPanelStyle));
    auto *tempo = new QHBoxLayout(groupBox_2);
    tempo->setObjectName(QStringLiteral("horizontalLayout_3"));
    lblTempo = new QLabel(groupBox_2);
    lblTempo->setObjectName(QStringLiteral("lblTempo"));
    lblTempo->setMargin(6);
    pbTempoDecrease = usulButton(groupBox_2, "pbTempoDecrease", 16, 16, false);
    hsliderTempo = new QSlider(Qt::Horizontal, groupBox_2);
    hsliderTempo->setObjectName(QStringLiteral("hsliderTempo"));
    hsliderTempo->setMouseTracking(true);
    hsliderTempo->setTracking(true);
    // The range comes before the value because a slider clamps its value to the current range. 90
    // would also fit Qt's default of 0 to 99, but a start value such as 120 would be cut to 99 if
    // set first.
    hsliderTempo->setRange(1, 480);
    hsliderTempo->setValue(90);
    pbTempoIncrease = usulButton(groupBox_2, "pbTempoIncrease", 16, 16, false);
    tempo->addWidget(lblTempo);
    tempo->addWidget(pbTempoDecrease);
    tempo->addWidget(hsliderTempo);
    tempo->addWidget(pbTempoIncrease);
    panel->addWidget(groupBox_2);
    usulSpace(panel, 10);

    gboxDivisions = new QGroupBox(groupBox);
    gboxDivisions->setObjectName(QStringLiteral("gboxDivisions"));
    gboxDivisions->setFixedHeight(44);
    gboxDivisions->setStyleSheet(QLatin1String(usulPanelStyle));
    auto *levels = new QHBoxLayout(gboxDivisions);
    levels->setObjectName(QStringLiteral("horizontalLayout_6"));
    lblMertebe = new QLabel(gboxDivisions);
    lblMertebe->setObjectName(QStringLiteral("lblMertebe"));
    lblMertebe->setMargin(6);
    levels->addWidget(lblMertebe);
    // The order here fixes the index in levelButtons: "pb3" becomes entry 3. The buttons are
    // checkable but not exclusive, so keeping a single one checked is up to the caller.
    const char *const names[] = {"pb0", "pb1", "pb2", "pb3", "pb4"};
    for (const char *name : names) {
        QPushButton *level = usulButton(gboxDivisions, name, 24, 24, true);
        // Push buttons in a dialog are auto-default; without this a focused level button would
        // become the one that Enter presses.
        level->setAutoDefault(false);
        levelButtons.append(level);
        levels->addWidget(level);
    }
    panel->addWidget(gboxDivisions);
    // Takes up the spare width and so keeps the controls at the left. An expanding space may also
    // shrink, so the 745 does not force a minimum width on the dialog.
    usulSpace(panel, 745, true);
    verticalLayout->addWidget(groupBox, 0);

    QFrame *middle = usulFrame(dialog, "frame");
    auto *middleLayout = new QHBoxLayout(middle);
    middleLayout->setObjectName(QStringLiteral("horizontalLayout"));
    QFrame *left = usulFrame(middle, "frame_4");
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    auto *searchRow = new QFrame(left);
    searchRow->setObjectName(QStringLiteral("frame_5"));
    searchRow->setFixedHeight(26);
    auto *searchLayout = new QHBoxLayout(searchRow);
    searchLayout->setObjectName(QStringLiteral("horizontalLayout_5"));
    searchLayout->setSpacing(6);
    // The row is only 26 pixels high, so the usual layout margins would squeeze the line edit.
    searchLayout->setContentsMargins(0, 0, 0, 0);
    lblSearch = new QLabel(searchRow);
    lblSearch->setObjectName(QStringLiteral("lblSearch"));
    lineEdit = new QLineEdit(searchRow);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    searchLayout->addWidget(lblSearch);
    searchLayout->addWidget(lineEdit);
    tableView_u = new QTableView(left);
    tableView_u->setObjectName(QStringLiteral("tableView_u"));
    tableView_u->setFixedWidth(280);
    leftLayout->addWidget(searchRow);
    leftLayout->addWidget(tableView_u);
    QFrame *right = usulFrame(middle, "frame_3");
    right->setLineWidth(0);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    splitter = new QSplitter(Qt::Vertical, right);
    splitter->setObjectName(QStringLiteral("splitter"));
    // A splitter adopts widgets created as its children, in order of creation, so no addWidget is
    // needed. Creating the table first would put it above the score.
    graphicsView = new QGraphicsView(splitter);
    graphicsView->setObjectName(QStringLiteral("graphicsView"));
    tableView_e = new QTableView(splitter);
    tableView_e->setObjectName(QStringLiteral("tableView_e"));
    // Past this height the table's pane stops growing and the score view gets the rest.
    tableView_e->setMaximumHeight(450);
    rightLayout->addWidget(splitter);
    // The stretch of 1 to 4 yields to the fixed table width: a fifth of 1250 pixels is 250, less
    // than the table's 280, so the left side then keeps its minimum and the right side gets what
    // remains.
    middleLayout->addWidget(left, 1);
    middleLayout->addWidget(right, 4);
    // Extra height goes to this part, since the control row has stretch 0 and the bottom row is
    // fixed at 40 pixels.
    verticalLayout->addWidget(middle, 10);

    QFrame *bottom = usulFrame(dialog, "frame_2");
    bottom->setFixedHeight(40);
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
    bottomLayout->setSpacing(6);
    // Margins of 1 leave at most 38 of the 40 pixels for buttons 30 high; margins of 9 above and
    // below would leave 22.
    bottomLayout->setContentsMargins(9, 1, 9, 1);
    bottomLayout->addSpacerItem(new QSpacerItem(50, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pbTransfer = usulButton(bottom, "pbTransfer", 80, 30, false);
    pbCancel = usulButton(bottom, "pbCancel", 70, 30, false);
    bottomLayout->addWidget(pbTransfer);
    bottomLayout->addWidget(pbCancel);
    verticalLayout->addWidget(bottom, 1);

    // Must stay last, as it uses the labels and buttons created above.
    retranslateUi(dialog);
}

// Touches texts only, so it can run again after a language change without disturbing the tempo,
// the checked buttons or the search text. Texts and tooltips not set here must be renewed by the
// dialog.
void Ui_UsulDialog::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(tr("Usul"));
    lblTempo->setText(tr("Tempo"));
    hsliderTempo->setToolTip(tr("Tempo"));
    lblMertebe->setText(tr("Level"));
    lblSearch->setText(tr("Search"));
    pbTransfer->setText(tr("Transfer"));
    pbCancel->setText(tr("Cancel"));
}
