/*
 * Builds a modal dialog around a fixed table and reports the chosen row by a signal. The
 * constructor creates the widgets, connects the slots by name, fills the table through satirEkle
 * and preselects one row. A cell click enables OK, whose slot reads the name and the difference
 * back from the cell texts, emits sendAhenk and closes. The translated texts are set in
 * retranslateUi, so that a change of language can set them again.
 */
#include "tuning/ahenklist.h"

#include <QApplication>
#include <QBoxLayout>
#include <QColor>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTableWidgetItem>

#include "kit/messagereporter.h"

AhenkList::AhenkList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AhenkList"));
    auto *gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    twAhenkList = new QTableWidget(this);
    twAhenkList->setObjectName(QStringLiteral("twAhenkList"));
    gridLayout->addWidget(twAhenkList, 0, 0);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(12);
    horizontalLayout->setContentsMargins(12, horizontalLayout->contentsMargins().top(), 12, 0);
    horizontalLayout->addStretch(1);
    pbOK = new QPushButton(this);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    pbOK->setMinimumSize(90, 26);
    pbCancel = new QPushButton(this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setMinimumSize(90, 26);
    horizontalLayout->addWidget(pbOK);
    horizontalLayout->addWidget(pbCancel);
    gridLayout->addLayout(horizontalLayout, 1, 0);
    // Connects slots such as on_pbOK_clicked to the children by object name, so the names must be
    // set before this call; renaming a widget without its slot would leave the button dead.
    QMetaObject::connectSlotsByName(this);

    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QPoint centre = screen ? screen->availableGeometry().center() : QPoint();
    // The corner lies at a third of the screen's centre: an available area of 1920 by 1080 at the
    // origin has its centre at (959, 539), which puts the window at (319, 179).
    setGeometry(centre.x() / 3, centre.y() / 3, 770, 500);
    setMinimumSize(350, 200);
    setMaximumSize(790, 650);
    setSizeGripEnabled(true);
    setModal(true);
    // Changed before the dialog is first shown, because setWindowFlags hides a visible window.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                     Qt::WindowContextHelpButtonHint));

    // OK waits for a click in the table; the row preselected below does not enable it, since
    // selectRow emits no cellClicked.
    pbOK->setEnabled(false);
    pbCancel->setEnabled(true);

    twAhenkList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    twAhenkList->setSelectionMode(QAbstractItemView::SingleSelection);
    twAhenkList->setSelectionBehavior(QAbstractItemView::SelectRows);
    twAhenkList->setAlternatingRowColors(true);
    twAhenkList->verticalHeader()->setFixedWidth(30);
    twAhenkList->verticalHeader()->setMinimumSectionSize(17);
    twAhenkList->setMouseTracking(true);
    twAhenkList->setGridStyle(Qt::DotLine);
    // Rows must stay in the order of insertion: sorting could move a row while satirEkle is still
    // filling its cells, and selecting a row by number would no longer find the intended one.
    twAhenkList->setSortingEnabled(false);
    twAhenkList->setCornerButtonEnabled(true);
    twAhenkList->setColumnCount(7);
    // Called after the column count is set, because header labels are given only to columns that
    // exist.
    retranslateUi();

    nextRow = 0;
    // The numbers of a row depend on each other. The cents are 1200 times the base-2 logarithm of
    // the ratio, rounded, and the difference is the cents less 498: 3/2 gives 702, and 702 - 498 =
    // 204. Rows 12 to 23 repeat rows 0 to 11 an octave lower, so 1110 returns as -90 and 243/128
    // as 243/256. A changed row has to keep these relations.
    satirEkle(0, L"Bolâhenk Nısfiye", L"Yerinden", L"Birli", 1200, 702, 2, 1);
    satirEkle(0, L"Bolâhenk-Süpürde Mâbeyn Nısfiye", L"K. İkili Pestten", L"Küçük İkili", 1110, 612, 243,
              128);
    satirEkle(0, L"Sipürde/Mehtâbiye Nısfiyesi", L"B. İkili Pestten (1 Sesten)", L"İkili", 996, 498, 16, 9);
    satirEkle(0, L"Müstahsen Nısfiyesi", L"K. Üçlü Pestten", L"Küçük Üçlü", 906, 408, 27, 16);
    satirEkle(0, L"Müstahsen Mâbeyni Nısfiyesi", L"B. Üçlü Pestten", L"Büyük Üçlü", 792, 294, 128, 81);
    satirEkle(0, L"Kız Nısfiyesi", L"Dörtlü Pestten (4 Sesten)", L"Dörtlü", 702, 204, 3, 2);
    satirEkle(0, L"Kız Mâbeyni Nısfiyesi", L"E. Beşli Pestten", L"Artık Dörtlü", 612, 114, 729, 512);
    // The one row flagged as default: its 498 cents are the reference of the difference column, so
    // its own difference is 0.
    satirEkle(1, L"Mansur Nısfiyesi", L"Beşli Pestten (5 Sesten)", L"Beşli", 498, 0, 4, 3);
    satirEkle(0, L"Mansur Mâbeyni Nısfiyesi", L"K. Altılı Pestten", L"Küçük Altılı", 408, -90, 81, 64);
    satirEkle(0, L"Şah Nısfiyesi", L"B. Altılı Pestten", L"Altılı", 294, -204, 32, 27);
    satirEkle(0, L"Davud Nısfiyesi", L"K.Yedili Pestten", L"Küçük Yedili", 204, -294, 9, 8);
    satirEkle(0, L"Davud Mâbeyni Nısfiyesi", L"B. Yedili Pestten", L"Yedili", 90, -408, 256, 243);
    satirEkle(0, L"Bolâhenk Neyi", L"Sekizli Pestten", L"Sekizli", 0, -498, 1, 1);
    satirEkle(0, L"Bolâhenk Mâbeyni Neyi", L"K. Dokuzlu Pestten", L"K. Dokuzlu", -90, -588, 243, 256);
    satirEkle(0, L"Sipürde/Mehtâbiye Neyi", L"B. Dokuzlu Pestten (1 Sesten)", L"Dokuzlu", -204, -702, 8, 9);
    satirEkle(0, L"Müstahsen", L"K. Onlu Pestten", L"K. Onlu", -294, -792, 27, 32);
    satirEkle(0, L"Müstahsen Mâbeyni Neyi", L"B. Onlu Pestten", L"B. Onlu", -408, -906, 64, 81);
    satirEkle(0, L"Kız Neyi", L"Onbirli Pestten (4 Sesten)", L"Onbirli", -498, -996, 3, 4);
    satirEkle(0, L"Kız Mâbeyni Neyi", L"E. Onikili Pestten", L"A. Onbirli", -588, -1086, 729, 1024);
    satirEkle(0, L"Mansur Neyi", L"Onikili Pestten (5 Sesten)", L"Onikili", -702, -1200, 2, 3);
    satirEkle(0, L"Mansur Mâbeyni Neyi", L"K. Onüçlü Pestten", L"K. Onüçlü", -792, -1290, 81, 128);
    satirEkle(0, L"Şah Neyi", L"B. Onüçlü Pestten", L"Onüçlü", -906, -1404, 16, 27);
    satirEkle(0, L"Davud Neyi", L"K. Ondörtlü Pestten", L"K. Ondörtlü", -996, -1494, 9, 16);
    satirEkle(0, L"Davud Mâbeyni Neyi", L"B. Ondörtlü Pestten", L"Ondörtlü", -1110, -1608, 128, 243);

    const int widths[] = {160, 155, 90, 50, 70, 75, 85};
    for (int column = 0; column < 7; ++column)
        twAhenkList->setColumnWidth(column, widths[column]);
    // Counted from 0, this is the tinted row with difference 0; a row inserted above it would
    // require a new number here.
    twAhenkList->selectRow(7);
}

// Covers the title, the buttons and the column headers; the names in the rows do not pass through
// tr() and stay the same in every language.
void AhenkList::retranslateUi()
{
    setWindowTitle(tr("Harmony List"));
    pbOK->setText(tr("OK"));
    pbCancel->setText(tr("Cancel"));
    twAhenkList->setHorizontalHeaderLabels({tr("Former Name"), tr("Present Name"), tr("Interval Name"),
                                            tr("Cent"), tr("Difference"), tr("Numerator"),
                                            tr("Denominator")});
}

void AhenkList::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// Appends at nextRow and then advances it, so the order of the calls is the order of the rows.
// Every value is stored as text, numbers included, and the order of the texts array fixes the
// column numbers that on_pbOK_clicked relies on.
void AhenkList::satirEkle(int defaultAhenk, const wchar_t *ahenkAdi, const wchar_t *ahenkAdiYeni,
                          const wchar_t *aralikAdi, int sentDegeri, int fark, int pay, int payda)
{
    const int row = nextRow;
    twAhenkList->insertRow(row);
    twAhenkList->setRowHeight(row, 21);
    const QString texts[] = {QString::fromWCharArray(ahenkAdi),
                             QString::fromWCharArray(ahenkAdiYeni),
                             QString::fromWCharArray(aralikAdi),
                             QString::number(sentDegeri),
                             QString::number(fark),
                             QString::number(pay),
                             QString::number(payda)};
    for (int column = 0; column < 7; ++column) {
        auto *item = new QTableWidgetItem(texts[column]);
        // Columns 3 to 6 hold the numbers and are aligned right.
        if (column >= 3)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (defaultAhenk == 1)
            item->setBackground(QColor(218, 255, 224));
        // The table takes ownership of the item, so it is not deleted here.
        twAhenkList->setItem(row, column, item);
    }
    ++nextRow;
}

void AhenkList::on_pbOK_clicked()
{
    // OK stays enabled after the first click, so a selection that has since been emptied is caught
    // here; the dialog then remains open for another try.
    if (twAhenkList->selectedItems().isEmpty()) {
        MessageReporter::information(nullptr, tr("You must enter a choice!"));
        return;
    }
    const int row = twAhenkList->currentRow();
    const QString name = twAhenkList->item(row, 0)->text();
    // Column 4 holds the difference as decimal text, with its sign: "-204" becomes -204.
    const int difference = twAhenkList->item(row, 4)->text().toInt(nullptr, 10);
    emit sendAhenk(true, name, difference);
    // close() ends a visible dialog as rejected, here as in Cancel, so the dialog's result does
    // not tell the two apart; only sendAhenk marks a choice.
    close();
}

void AhenkList::on_pbCancel_clicked()
{
    close();
}

void AhenkList::on_twAhenkList_cellClicked(int row, int column)
{
    if (row >= 0 && column >= 0 && twAhenkList->currentRow() >= 0)
        pbOK->setEnabled(true);
}
