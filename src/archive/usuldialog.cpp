/*
 * Lets the user pick an usul from a searchable list, see and hear it as a small score, and hand it
 * to the receiving window. A chosen row, an option button or a level button leads to
 * loadSelectedUsul, which copies the usul's record, settles the level and refills the works list;
 * that ends by starting the preview timer, whose timeout writes the score XML and draws it. Tempo
 * changes start the same timer directly. The two lists are read from temporary SQL tables on a
 * connection of the dialog's own, which has to be open before the models are made and free of
 * users before it is removed. Transfer builds the XML again from the other template and leaves it
 * in a file before the signal goes out.
 */
#include "archive/usuldialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSlider>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>

#include "archive/mydelegate.h"
#include "archive/myheaderview.h"
#include "archive/usuldialogform.h"
#include "archive/usullibrary.h"
#include "kit/messagereporter.h"
#include "playback/sorvanelsampler.h"
#include "score/commondenominator.h"
#include "score/npaper.h"
#include "services/globalservices.h"

namespace {

// The lists read SELECT *, so this column order is a contract: titles and widths go by position,
// column 0 identifies the usul of a row and column 1 gives the starting sort.
const char *const usulTable = "CREATE TEMP TABLE Usuller (id INTEGER PRIMARY KEY, numara INTEGER, adi TEXT, "
                              "zaman INTEGER, mertebe INTEGER)";
// Positions matter here too: columns 0, 9 and 10 are hidden in the view, and a double click reads
// the score's path from column 10, fullName.
const char *const worksTable =
    "CREATE TEMP TABLE Eserler (ID INTEGER PRIMARY KEY,numara    INTEGER,title     TEXT,subTitle  TEXT,"
    "composer  TEXT,lyricist  TEXT,author    TEXT,maqam     TEXT,usuls     TEXT,usuls_key TEXT,fullName  "
    "TEXT)";

// Counts the dialogs made in this process, so that each gets a connection name and a hand-over
// file name of its own even when two are open together. Widgets live in the GUI thread, so a plain
// int is enough.
int dialogCounter = 0;

// The first pair of pictures is for the unchecked button and its pressed state, the second for the
// checked one. Without b the checked rules are left out, as for the stop button, which has no
// second state.
QString buttonStyle(const QString &a, const QString &aDown, const QString &b = QString(),
                    const QString &bDown = QString())
{
    const QString border =
        QStringLiteral("border-style: solid; border-width: 1px; border-radius: 8px; border-color: #dadada;");
    auto rule = [&border](const char *selector, const QString &picture) {
        return QStringLiteral("%1 { background-image: url(:/icons/toolbar/%2); %3 }\n")
            .arg(QLatin1String(selector), picture, border);
    };
    QString sheet = rule("QPushButton", a) + rule("QPushButton::pressed", aDown);
    if (!b.isEmpty())
        sheet += rule("QPushButton::checked", b) + rule("QPushButton::checked::pressed", bDown);
    return sheet + QStringLiteral("QPushButton::hover { background-color: #dadafa; border-radius: 8px; }\n");
}

// Derives four picture names from two stems: "sus-kapali" gives sus-kapali.png and
// sus-kapali-down.png. The bar button passes "_down" because its pictures are named like
// barline_a_down.png.
QString pairStyle(const QString &off, const QString &on, const QString &down = QStringLiteral("-down"))
{
    return buttonStyle(off + QStringLiteral(".png"), off + down + QStringLiteral(".png"),
                       on + QStringLiteral(".png"), on + down + QStringLiteral(".png"));
}

// Level 8 gives M8A.png for the unchecked and M8B.png for the checked button, with no separate
// pressed picture. A level outside the five listed gets an empty sheet, so no missing picture is
// asked for.
QString levelButtonStyleSheet(int level)
{
    if (level != 2 && level != 4 && level != 8 && level != 16 && level != 32)
        return QString();
    const QString a = QStringLiteral("M%1A.png").arg(level);
    const QString b = QStringLiteral("M%1B.png").arg(level);
    return buttonStyle(a, a, b, b);
}

// The sampler is shared beyond this dialog and may be null. Callers test the pointer, and stop
// playback only while m_owner says that it is this dialog's.
NSampler::SorvanelSampler *dialogSampler()
{
    return GlobalServices::sharedSampler;
}

// A list of whole rows, one chosen at a time, sorted by clicking a title;
// both lists of the dialog look alike.
void prepareView(QTableView *view, QAbstractItemModel *source, QObject *owner)
{
    // The header is put in before setModel, so that it is attached to the model together with the
    // view. The view owns it and deletes the one it replaces.
    view->setHorizontalHeader(new MyHeaderView(Qt::Horizontal));
    auto *proxy = new QSortFilterProxyModel(owner);
    proxy->setSortLocaleAware(true);
    proxy->setDynamicSortFilter(false);
    proxy->setSourceModel(source);
    view->setItemDelegate(new MyDelegate(view));
    view->setModel(proxy);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Switching sorting on sorts at once by the header's current indicator, so callers choose
    // their own starting column with sortByColumn afterwards.
    view->setSortingEnabled(true);
    view->verticalHeader()->setDefaultSectionSize(21);
    view->verticalHeader()->setFixedWidth(50);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setShowGrid(false);
}

// The usul list's titles and widths, which every new query resets. The list
// has a fixed width: the name gives up what the titles need.
void setUsulColumns(QTableView *view, QSqlQueryModel *model)
{
    // A free function has no tr(), so the titles are marked for the UsulDialog context here and
    // translated under the same context when they are set.
    const char *const titles[] = {QT_TRANSLATE_NOOP("UsulDialog", "id"), QT_TRANSLATE_NOOP("UsulDialog", "#"),
                                  QT_TRANSLATE_NOOP("UsulDialog", "Usul Name"),
                                  QT_TRANSLATE_NOOP("UsulDialog", "Time"),
                                  QT_TRANSLATE_NOOP("UsulDialog", "Level")};
    const int widths[] = {15, 30, 130, 40, 40};
    for (int column = 0; column < 5; ++column) {
        model->setHeaderData(column, Qt::Horizontal,
                             QCoreApplication::translate("UsulDialog", titles[column]));
        view->setColumnWidth(column, widths[column]);
    }
    // Hidden from the user but still in the model: currentUsulChanged reads the id from it.
    view->setColumnHidden(0, true);
    // The scroll bar's width is taken off whether or not it is showing, so its appearance never
    // covers a column. With a maximum width of 300, a frame of 1 and a bar of 16, the columns
    // share 282 pixels; 2 is the name column.
    if (auto *header = qobject_cast<MyHeaderView *>(view->horizontalHeader()))
        header->fitTitles(2, view->maximumWidth() - 2 * view->frameWidth() -
                                 view->verticalScrollBar()->sizeHint().width());
}

// SQLite does not report a result's size, so the model loads rows in batches as the view scrolls.
// The proxy sorts just the rows already loaded, so a long list would be sorted in part without
// this.
void fetchAll(QSqlQueryModel *model)
{
    while (model->canFetchMore())
        model->fetchMore();
}

} // namespace

// The order of the steps matters: tables before models, models before the selection is connected,
// timers and connections before the first row is selected. When the tables cannot be made, the
// constructor returns early with none of the later parts set up.
UsulDialog::UsulDialog(QWidget *parent, const QString &folder, const QSqlDatabase &archive)
    : QDialog(parent), form(new Ui_UsulDialog), m_folder(folder)
{
    form->setupUi(this);
    setWindowFlags(Qt::Sheet);
    // The dialog deletes itself once closed, so it has to be created with new, and its creator
    // must not use the pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    const int number = ++dialogCounter;
    // Process id and dialog number together keep apart several dialogs and several running
    // programs that share the folder: the second dialog of process 4321 writes
    // usul.4321-2.kuvotemp.
    m_handOverPath = QStringLiteral("%1/usul.%2-%3.kuvotemp")
                         .arg(folder)
                         .arg(QCoreApplication::applicationPid())
                         .arg(number);

    form->splitter->setHandleWidth(3);
    form->splitter->setSizes({400, 150});
    form->splitter->setStyleSheet(QStringLiteral("QSplitter::handle {    background: #909090;}"));
    setPlayStyle(false);
    form->pbStop->setStyleSheet(
        buttonStyle(QStringLiteral("pp-stop.png"), QStringLiteral("pp-stop-down.png")));
    form->pbVelveleli->setStyleSheet(
        pairStyle(QStringLiteral("velvele-kapali"), QStringLiteral("velvele-acik")));
    form->pbTekrar->setStyleSheet(pairStyle(QStringLiteral("tekrar-kapali"), QStringLiteral("tekrar-acik")));
    form->pbSus->setStyleSheet(pairStyle(QStringLiteral("sus-kapali"), QStringLiteral("sus-acik")));
    form->pbRenkli->setStyleSheet(pairStyle(QStringLiteral("renk-kapali"), QStringLiteral("renk-acik")));
    form->pbEnst->setStyleSheet(pairStyle(QStringLiteral("enst-bendir"), QStringLiteral("enst-kudum")));
    form->pbBar->setStyleSheet(
        pairStyle(QStringLiteral("barline_a"), QStringLiteral("barline_b"), QStringLiteral("_down")));
    for (QGroupBox *panel : {form->groupBox_2, form->gboxDivisions}) {
        panel->layout()->setContentsMargins(6, 7, 6, 7);
        panel->layout()->setSpacing(6);
    }
    form->pbTempoDecrease->setStyleSheet(QStringLiteral(
        "QPushButton { background-image: url(:/icons/toolbar/mini-left-arrow.png); border-width: 1px; }\n"
        "QPushButton::pressed { background-image: url(:/icons/toolbar/mini-left-arrow.png); "
        "border-width: 2px; }\n"));
    form->pbTempoIncrease->setStyleSheet(QStringLiteral(
        "QPushButton { background-image: url(:/icons/toolbar/mini-right-arrow.png); border-width: 1px; }\n"
        "QPushButton::pressed { background-image: url(:/icons/toolbar/mini-right-arrow.png); "
        "border-width: 2px; }\n"));

    UsulLibrary library;
    const UsulLoadResult loaded = library.load(archive);
    m_failed = loaded.failed;
    m_usuls = loaded.usuls;

    // A connection of the dialog's own to the archive database (or to a
    // database in memory when there is no archive): its temporary tables
    // are its alone.
    m_connectionName = QStringLiteral("usul-dialog-%1").arg(number);
    if (archive.isOpen())
        m_database = QSqlDatabase::cloneDatabase(archive, m_connectionName);
    else {
        m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        m_database.setDatabaseName(QStringLiteral(":memory:"));
    }
    // cloneDatabase copies the settings of a connection, not its open state, so the copy has to be
    // opened even when the archive already is.
    if (!m_database.open()) {
        showSqlFailure(tr("The usul tables could not be opened."), m_database.lastError().text());
        m_failed = true;
    }
    if (m_failed || !createUsulTables()) {
        m_failed = true;
        // Closing waits for the event loop, because the caller is still constructing the dialog
        // and has yet to show it.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    setUpUsulTable();
    setUpWorksTable();
    loadTemplates();

    // Set before valueChanged is connected, so that moving the value into the range does not start
    // a preview.
    form->hsliderTempo->setRange(20, 480);
    form->lblTempo->setStyleSheet(
        QStringLiteral("background: #ccc; color: black; border-radius: 4px; padding: 2px; "));
    // Building and drawing a score is too slow for each step of the slider. Every change of value
    // restarts the wait, so three clicks on an arrow at 0, 100 and 200 ms give one preview, at 500
    // ms.
    m_previewTimer = new QTimer(this);
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(300);
    connect(form->hsliderTempo, &QSlider::valueChanged, this, &UsulDialog::setTempo);
    connect(form->hsliderTempo, &QSlider::sliderMoved, m_previewTimer, &QTimer::stop);
    connect(form->hsliderTempo, &QSlider::sliderReleased, this, [this] { m_previewTimer->start(); });
    connect(m_previewTimer, &QTimer::timeout, this, &UsulDialog::regeneratePreview);

    // The same delay for typing: the list is queried again once the text has rested for half a
    // second.
    m_searchTimer = new QTimer(this);
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(500);
    connect(form->lineEdit, &QLineEdit::textChanged, this, [this] { m_searchTimer->start(); });
    connect(m_searchTimer, &QTimer::timeout, this, &UsulDialog::filterUsuls);
    buildSearchIndex();
    form->lblMertebe->setStyleSheet(QStringLiteral("background: #ccc; color: black; border-radius: 4px;"));

    // The selection model comes into being with setModel, so this has to follow setUpUsulTable. It
    // stays valid because searching renews the query under the same proxy and never gives this
    // view another model.
    connect(form->tableView_u->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &UsulDialog::currentUsulChanged);
    connect(form->pbPlayPause, &QPushButton::clicked, this, &UsulDialog::togglePreviewPlayback);
    connect(form->pbStop, &QPushButton::clicked, this, [this] {
        if (m_owner)
            stopPreviewPlayback();
    });
    // An option takes the whole path of loading the usul again, and -1 also returns the level to
    // the usul's base level.
    for (QPushButton *option : {form->pbVelveleli, form->pbSus, form->pbRenkli, form->pbEnst, form->pbTekrar})
        connect(option, &QPushButton::clicked, this, [this] { loadSelectedUsul(-1); });
    // -9 keeps the level chosen before, unlike the options above.
    connect(form->pbBar, &QPushButton::clicked, this, [this] { loadSelectedUsul(-9); });
    for (int i = 0; i < form->levelButtons.size(); ++i)
        connect(form->levelButtons.at(i), &QPushButton::clicked, this, [this, i] { loadSelectedUsul(i); });
    // The arrows go through the slider, which clamps: at 20 a further step down changes nothing,
    // emits nothing and so starts no preview.
    connect(form->pbTempoDecrease, &QPushButton::clicked, this,
            [this] { form->hsliderTempo->setValue(form->hsliderTempo->value() - 1); });
    connect(form->pbTempoIncrease, &QPushButton::clicked, this,
            [this] { form->hsliderTempo->setValue(form->hsliderTempo->value() + 1); });
    connect(form->pbTransfer, &QPushButton::clicked, this, &UsulDialog::sendToMainWindow);
    connect(form->pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(form->tableView_e, &QTableView::doubleClicked, this, &UsulDialog::on_tableView_e_doubleClicked);
    // A direct connection runs the slot inside the sampler's emit, in the emitting thread, before
    // the emit returns; a queued one would let the dialog act on a stale owner for a while.
    if (dialogSampler())
        connect(dialogSampler(), &NSampler::SorvanelSampler::ownerChanged, this,
                &UsulDialog::updateSamplerOwner, Qt::DirectConnection);
    // Closing stops only this dialog's own playback.
    connect(this, &QDialog::rejected, this, [this] {
        if (m_owner)
            stopPreviewPlayback();
        m_playFromCue = false;
    });

    form->graphicsView->setFocus();
    // Makes the first row current, which runs currentUsulChanged and fills the works list. The
    // next line can therefore select a work, and the check of m_failed below also sees a failure
    // of that first load.
    form->tableView_u->selectRow(0);
    form->tableView_e->selectRow(0);
    updateToolTips();
    if (m_failed)
        QTimer::singleShot(0, this, &QWidget::close);
}

// The order is binding. Playback stops while the paper still exists; the models go before the
// database because they hold queries on it. They were created without a parent, so nothing else
// deletes them.
UsulDialog::~UsulDialog()
{
    if (m_owner && dialogSampler())
        dialogSampler()->stop(false);
    m_scene.clear();
    delete m_usulModel;
    delete m_worksModel;
    m_usulModel = nullptr;
    m_worksModel = nullptr;
    m_database.close();
    // removeDatabase needs a connection that no query and no QSqlDatabase object still uses, so
    // the member is replaced by an empty one first.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    delete form;
}

void UsulDialog::showSqlFailure(const QString &text, const QString &detail)
{
    MessageReporter::critical(this, text, QString(), detail);
}

// The query is local and ends with the call, so no finished statement lingers to block a later
// DROP. On false the user has already been told.
bool UsulDialog::runStatement(const QString &sql, const QString &failure)
{
    QSqlQuery query(m_database);
    if (query.exec(sql))
        return true;
    showSqlFailure(failure, query.lastError().text());
    return false;
}

bool UsulDialog::createUsulTables()
{
    if (!runStatement(QStringLiteral("DROP TABLE IF EXISTS Usuller"),
                      QStringLiteral("Usuller table could not be deleted.")) ||
        !runStatement(QLatin1String(usulTable), QStringLiteral("Usuller table could not be created.")))
        return false;
    if (!m_database.transaction()) {
        showSqlFailure(QStringLiteral("Transaction could not be started."), QString());
        return false;
    }
    // All rows go in under one transaction, which is much faster than a commit per row and leaves
    // the table empty if one fails. The usul's index serves as primary key as well as number, so
    // two records with the same index make the whole creation fail.
    QSqlQuery insert(m_database);
    insert.prepare(QStringLiteral("INSERT INTO Usuller (id, numara, adi, zaman, mertebe) "
                                  "VALUES (:id, :numara, :adi, :zaman, :mertebe)"));
    for (const UsulRecord &usul : qAsConst(m_usuls)) {
        insert.bindValue(QStringLiteral(":id"), usul.index);
        insert.bindValue(QStringLiteral(":numara"), usul.index);
        insert.bindValue(QStringLiteral(":adi"), usul.name);
        insert.bindValue(QStringLiteral(":zaman"), usul.beats);
        insert.bindValue(QStringLiteral(":mertebe"), usul.baseLevel);
        if (!insert.exec()) {
            const QString detail = insert.lastError().text();
            m_database.rollback();
            showSqlFailure(QStringLiteral("Query could not be inserted."), detail);
            return false;
        }
    }
    if (!m_database.commit()) {
        // Read before the rollback, which can replace the connection's last error.
        const QString detail = m_database.lastError().text();
        m_database.rollback();
        showSqlFailure(QStringLiteral("Database commit could not be completed."), detail);
        return false;
    }
    return runStatement(QStringLiteral("DROP TABLE IF EXISTS Eserler"),
                        QStringLiteral("Eserler table could not be deleted.")) &&
           runStatement(QLatin1String(worksTable), QStringLiteral("Eserler table could not be created."));
}

void UsulDialog::setUpUsulTable()
{
    m_usulModel = new QSqlQueryModel;
    m_usulModel->setQuery(QStringLiteral("SELECT * FROM Usuller"), m_database);
    fetchAll(m_usulModel);
    QTableView *view = form->tableView_u;
    prepareView(view, m_usulModel, this);
    view->sortByColumn(1, Qt::AscendingOrder);
    setUsulColumns(view, m_usulModel);
}

// The works model has no query yet, so the view starts on an empty proxy that the first load
// replaces. The settings below belong to the view and outlast the proxies; those in prepareView
// are made anew with each load.
void UsulDialog::setUpWorksTable()
{
    m_worksModel = new QSqlQueryModel;
    QTableView *view = form->tableView_e;
    prepareView(view, m_worksModel, this);
    view->setWordWrap(false);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
}

// The works of the loaded usul. A failure rolls back, leaves the list as it
// was and no transaction open; the next load tries afresh.
void UsulDialog::fillWorksTable()
{
    if (!m_database.transaction()) {
        showSqlFailure(tr("Transaction error (1)"), m_database.lastError().text());
        m_failed = true;
        return;
    }
    // Rolls back before the message is shown, so no transaction stays open while the user reads
    // it. Returning through this also skips the end of the function, so the tempo and the preview
    // timer are left alone.
    auto fail = [this](const QString &text, const QString &detail) {
        m_database.rollback();
        showSqlFailure(text, detail);
        m_failed = true;
    };
    QSqlQuery query(m_database);
    // Deleted in the same transaction as the inserts, so a rollback brings the old rows back; the
    // model is queried again only after the commit.
    if (!query.exec(QStringLiteral("DELETE FROM Eserler")))
        return fail(tr("Delete error (1)"), query.lastError().text());
    query.prepare(QStringLiteral(
        "INSERT INTO Eserler "
        "(ID,numara,title,subTitle,composer,lyricist,author,maqam,usuls,usuls_key,fullName) "
        "VALUES "
        "(:ID,:numara,:title,:subTitle,:composer,:lyricist,:author,:maqam,:usuls,:usuls_key,:fullName)"));
    // Numbers the works from 1 in the order of the record, which becomes the "#" column and the
    // starting order. The work's id is the primary key, so a work listed twice fails the insert
    // and with it the load.
    int n = 1;
    for (const UsulWork &work : qAsConst(m_currentUsul.works)) {
        query.bindValue(QStringLiteral(":ID"), work.id);
        query.bindValue(QStringLiteral(":numara"), n++);
        query.bindValue(QStringLiteral(":title"), work.title);
        query.bindValue(QStringLiteral(":subTitle"), work.subTitle);
        query.bindValue(QStringLiteral(":composer"), work.composer);
        query.bindValue(QStringLiteral(":lyricist"), work.lyricist);
        query.bindValue(QStringLiteral(":author"), work.author);
        query.bindValue(QStringLiteral(":maqam"), work.maqam);
        query.bindValue(QStringLiteral(":usuls"), work.usul);
        query.bindValue(QStringLiteral(":usuls_key"), work.usulKeys.join(QLatin1Char('\n')));
        query.bindValue(QStringLiteral(":fullName"), work.fullName);
        if (!query.exec())
            return fail(QStringLiteral("Insert Query Error!"), query.lastError().text());
    }
    if (!m_database.commit())
        return fail(tr("Commit error!"), m_database.lastError().text());
    // A successful load clears the failure of an earlier one.
    m_failed = false;
    m_worksModel->setQuery(QStringLiteral("SELECT * FROM Eserler"), m_database);
    fetchAll(m_worksModel);
    QTableView *view = form->tableView_e;
    // The view does not own its model, and each load makes a new proxy with the dialog as parent.
    // The old one is remembered here and deleted once the view has let go of it; otherwise they
    // would pile up until the dialog closes.
    QAbstractItemModel *oldProxy = view->model();
    prepareView(view, m_worksModel, this);
    delete oldProxy;
    nameWorkColumns();
    const int widths[] = {1, 15, 200, 150, 120, 120, 120, 100, 100, 1, 1};
    for (int column = 0; column < 11; ++column)
        view->setColumnWidth(column, widths[column]);
    // Hiding keeps the data within reach: the path in column 10 is still read on a double click.
    for (int column : {0, 9, 10})
        view->setColumnHidden(column, true);
    view->sortByColumn(1, Qt::AscendingOrder);
    if (auto *header = qobject_cast<MyHeaderView *>(view->horizontalHeader()))
        header->fitTitles();
    // setValue emits nothing when the slider already stands at the average, so the timer is
    // started explicitly and the newly loaded usul gets its preview either way. The slider clamps
    // the average to its range: 600 becomes 480.
    m_previewTimer->stop();
    form->hsliderTempo->setValue(m_currentUsul.averageTempo);
    m_previewTimer->start();
}

// A new query resets the titles, so this runs after each load as well as on a change of language.
void UsulDialog::nameWorkColumns()
{
    const char *const titles[] = {QT_TR_NOOP("ID"),        QT_TR_NOOP("#"),        QT_TR_NOOP("Title"),
                                  QT_TR_NOOP("SubTitle"),  QT_TR_NOOP("Composer"), QT_TR_NOOP("Lyricist"),
                                  QT_TR_NOOP("Author"),    QT_TR_NOOP("Maqam"),    QT_TR_NOOP("Usuls"),
                                  QT_TR_NOOP("usuls_key"), QT_TR_NOOP("fullName")};
    for (int column = 0; column < 11; ++column)
        m_worksModel->setHeaderData(column, Qt::Horizontal, tr(titles[column]));
}

void UsulDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // A language change can arrive while the constructor is still running or after it gave up,
    // when there are no models to name.
    if (event->type() != QEvent::LanguageChange || !m_usulModel || !m_worksModel)
        return;
    form->retranslateUi(this);
    // retranslateUi covers the texts of the form; titles, tool tips and the tempo label are set in
    // code and have to be renewed here.
    setUsulColumns(form->tableView_u, m_usulModel);
    nameWorkColumns();
    updateToolTips();
    showTempo(form->hsliderTempo->value());
}

// Gives an usul one entry for its own name and one for each named level, so a search also finds it
// by a level's name: three levels of which two are named make three entries. The running size
// serves as the key.
void UsulDialog::buildSearchIndex()
{
    m_searchIndex.clear();
    for (const UsulRecord &usul : qAsConst(m_usuls)) {
        m_searchIndex.insert(m_searchIndex.size(), SearchEntry{usul.index, usul.nameKey});
        for (const UsulLevel &level : usul.levels)
            if (!level.name.isEmpty())
                m_searchIndex.insert(m_searchIndex.size(),
                                     SearchEntry{usul.index, makeCommonDenominator(level.name, 0)});
    }
}

void UsulDialog::filterUsuls()
{
    m_searchResult.clear();
    // The text goes through the same reduction as the level names in the index, so both sides
    // compare in one form. Blanks alone are trimmed to an empty text, which every key contains,
    // and so show the full list.
    const QString text = makeCommonDenominator(form->lineEdit->text(), 0).trimmed();
    QList<int> numbers;
    // An usul can match through several of its entries but may be listed once.
    for (const SearchEntry &entry : qAsConst(m_searchIndex))
        if (entry.key.contains(text) && !numbers.contains(entry.number))
            numbers.append(entry.number);
    std::sort(numbers.begin(), numbers.end());
    for (int number : qAsConst(numbers))
        m_searchResult.append(QString::number(number));
    // Resetting the model loads no usul: m_currentUsul and its preview stay until a row becomes
    // current again.
    m_usulModel->clear();
    // Only numbers of our own reach the statement.
    QString sql = QStringLiteral("SELECT * FROM Usuller");
    // Text without a match must give an empty list, not the unfiltered one, hence the condition
    // that is never true. Matches 3 and 12 give "WHERE numara IN (3,12)".
    if (m_searchResult.isEmpty() && !form->lineEdit->text().isEmpty())
        sql += QStringLiteral(" WHERE 1 = 2");
    else if (!m_searchResult.isEmpty())
        sql +=
            QStringLiteral(" WHERE numara IN (") + m_searchResult.join(QLatin1Char(',')) + QLatin1Char(')');
    m_usulModel->setQuery(sql, m_database);
    fetchAll(m_usulModel);
    setUsulColumns(form->tableView_u, m_usulModel);
}

// Both templates are read once and reused for each score: the neutral one for the preview, the
// treble one for the transfer. If one cannot be opened, the user is told, its bytes stay empty and
// the dialog goes on.
void UsulDialog::loadTemplates()
{
    QFile neutral(QStringLiteral(":/Library/csv/empty_score_tr_neutral.kvxml"));
    if (!neutral.open(QIODevice::ReadOnly))
        MessageReporter::critical(this, tr("empty_score_tr_neutral.xml can not open!"));
    m_neutralTemplate = neutral.readAll();
    QFile treble(QStringLiteral(":/Library/csv/empty_score_tr_treble.kvxml"));
    if (!treble.open(QIODevice::ReadOnly))
        MessageReporter::critical(this, tr("empty_score_tr_treble.xml can not open!"));
    m_trebleTemplate = treble.readAll();
}

// The usul is found by its own row number, so a skipped row of the table
// shifts nothing.
void UsulDialog::currentUsulChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Moving to another cell of the same row is no new choice and must not restart the load.
    if (!current.isValid() || current.row() == previous.row())
        return;
    const QModelIndex index = form->tableView_u->currentIndex();
    if (!index.isValid())
        return;
    // Read through the view's index, so the proxy maps the row whatever the current sort order is.
    const int id = index.sibling(index.row(), 0).data().toInt();
    m_selectedUsulKey = 0;
    for (auto usul = m_usuls.cbegin(); usul != m_usuls.cend(); ++usul)
        if (usul->index == id)
            m_selectedUsulKey = usul.key();
    loadSelectedUsul(-1);
}

// levelChoice is the position of a level button, -1 for the usul's base level, or -9 to keep the
// level as it is. The works list is filled last because that starts the preview timer.
void UsulDialog::loadSelectedUsul(int levelChoice)
{
    updateToolTips();
    if (levelChoice != -9) {
        m_levelIndex = levelChoice;
        m_levelValue = -1;
        m_levelName.clear();
    }
    stopIfOwner();
    m_playFromCue = false;
    m_performanceStale = true;
    // An unknown key gives an empty record, which the following steps take as no levels and no
    // works.
    m_currentUsul = m_usuls.value(m_selectedUsulKey);
    updateLevelButtons();
    fillWorksTable();
}

// The texts depend on the checked states and on the language, so this runs again at each load and
// each language change. With pbSus checked its tip reads "Rests: Visible".
void UsulDialog::updateToolTips()
{
    struct Option
    {
        QPushButton *button;
        const char *label, *on, *off;
    };
    const Option options[] = {
        {form->pbVelveleli, QT_TR_NOOP("Rhythm"), QT_TR_NOOP("Velveleli"), QT_TR_NOOP("Normal")},
        {form->pbTekrar, QT_TR_NOOP("Number of repetitions"), QT_TR_NOOP("Continuously"),
         QT_TR_NOOP("Two Passes")},
        {form->pbSus, QT_TR_NOOP("Rests"), QT_TR_NOOP("Visible"), QT_TR_NOOP("Invisible")},
        {form->pbRenkli, QT_TR_NOOP("Second Voice"), QT_TR_NOOP("Colored"), QT_TR_NOOP("Black")},
        {form->pbEnst, QT_TR_NOOP("Instrument"), QT_TR_NOOP("Kudum"), QT_TR_NOOP("Bendir")},
        {form->pbBar, QT_TR_NOOP("Usul measurement structure"), QT_TR_NOOP("Single"),
         QT_TR_NOOP("Measure by Measure")},
    };
    form->pbPlayPause->setToolTip(tr("Play"));
    form->pbStop->setToolTip(tr("Stop"));
    form->lblTempo->setToolTip(tr("Tempo"));
    form->pbTempoDecrease->setToolTip(tr("Slow down the tempo"));
    form->pbTempoIncrease->setToolTip(tr("Increasing the tempo"));
    form->lblMertebe->setToolTip(tr("Level"));
    for (const Option &option : options)
        option.button->setToolTip(tr(option.label) + QStringLiteral(": ") +
                                  tr(option.button->isChecked() ? option.on : option.off));
}

// Shows one button for each level, as far as there are buttons, and settles m_levelIndex. Setting
// the checked state here does not emit clicked, so no new load is started.
void UsulDialog::updateLevelButtons()
{
    for (QPushButton *button : qAsConst(form->levelButtons)) {
        button->hide();
        button->setChecked(false);
    }
    const QList<UsulLevel> &levels = m_currentUsul.levels;
    const int shown = qMin(levels.size(), form->levelButtons.size());
    // No choice, or one beyond this usul's levels, falls back to the base level: with levels 4, 8
    // and 16 and base 8 the index becomes 1. If the base level is not among those shown, the first
    // one is taken.
    if (m_levelIndex < 0 || m_levelIndex >= shown) {
        m_levelIndex = 0;
        for (int i = 0; i < shown; ++i) {
            if (levels.at(i).level == m_currentUsul.baseLevel) {
                m_levelIndex = i;
                break;
            }
        }
    }
    if (shown > 0) {
        m_levelValue = levels.at(m_levelIndex).level;
        m_levelName = levels.at(m_levelIndex).name;
    }
    for (int i = 0; i < shown; ++i) {
        QPushButton *button = form->levelButtons.at(i);
        button->setStyleSheet(levelButtonStyleSheet(levels.at(i).level));
        button->setToolTip(levels.at(i).name.isEmpty() ? QStringLiteral(".") : levels.at(i).name);
        button->show();
    }
    // An usul without levels leaves the index at 0, and this test keeps at() from reaching a
    // button that stands for nothing.
    if (m_levelIndex < shown)
        form->levelButtons.at(m_levelIndex)->setChecked(true);
}

void UsulDialog::showTempo(int value)
{
    form->lblTempo->setText(tr("Tempo") + QStringLiteral(": ") + QString::number(value));
    // The label is as wide as its text, which grows and shrinks between two and three digits.
    form->lblTempo->adjustSize();
    form->lblTempo->show();
}

// The tempo is written into the score's XML, so a new value needs the whole preview built again,
// once the slider has come to rest.
void UsulDialog::setTempo(int value)
{
    showTempo(value);
    if (m_previewTimer) {
        m_previewTimer->stop();
        m_previewTimer->start();
    }
}

void UsulDialog::on_tableView_e_doubleClicked()
{
    const QModelIndex index = form->tableView_e->currentIndex();
    if (!index.isValid())
        return;
    // Column 10 holds fullName. Without a path, or when no openScore callback was set, the double
    // click does nothing.
    const QString path = index.sibling(index.row(), 10).data().toString();
    if (!path.isEmpty())
        if (openScore)
            openScore(path);
}

// Takes the state of the buttons and the slider at the moment of building. The rests and the
// second voice's colour are not among the options; showPreview applies them to the drawn paper.
UsulPreviewWriter::Options UsulDialog::previewOptions() const
{
    UsulPreviewWriter::Options options;
    options.usul = m_currentUsul;
    options.levelIndex = m_levelIndex;
    options.levelValue = m_levelValue;
    options.levelName = m_levelName;
    options.embellished = form->pbVelveleli->isChecked();
    options.kudum = form->pbEnst->isChecked();
    options.wholeCycle = form->pbBar->isChecked();
    options.tempo = form->hsliderTempo->value();
    return options;
}

// Preview and transfer share m_generatedText, so it holds whichever was built last.
void UsulDialog::buildPreviewXml(bool treble)
{
    UsulPreviewWriter writer;
    m_generatedText = writer.build(treble ? m_trebleTemplate : m_neutralTemplate, treble, previewOptions());
}

void UsulDialog::showPreview()
{
    // Clearing the scene deletes the old paper, so the pointer is dropped at once.
    m_scene.clear();
    m_preview = nullptr;
    // Without the reset each preview would shrink the last scale further, from 0.9 to 0.81 and so
    // on.
    form->graphicsView->resetTransform();
    form->graphicsView->scale(0.9, 0.9);
    m_preview = new NObjects::NPaper(form->graphicsView, form->graphicsView->logicalDpiY(), true, true, true,
                                     false, true, true, true, m_generatedText,
                                     NObjects::NPaper::InputPreviewXml, form->pbRenkli->isChecked() ? 1 : 0,
                                     QString(), QString(), QString(), QStringLiteral("kuvo"));
    m_preview->setItemVisibility(form->pbSus->isChecked());
    m_preview->toolCategory = NObjects::CategoryOptionalLoop;
    // The scene then keeps no search tree of its items, which saves its upkeep while they are
    // added.
    m_scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    form->graphicsView->setScene(&m_scene);
    m_scene.addItem(m_preview);
    m_scene.setPaper(m_preview);
}

// Playback is stopped before showPreview deletes the paper on screen.
void UsulDialog::regeneratePreview()
{
    stopIfOwner();
    m_playFromCue = false;
    m_performanceStale = true;
    buildPreviewXml(false);
    showPreview();
}

// The score goes to a file of this dialog's own, written whole or not at
// all; the receiving window reads it and removes it.
void UsulDialog::sendToMainWindow()
{
    buildPreviewXml(true);
    // qCompress puts the uncompressed length in front of the zlib data, so the receiver has to
    // read the file with qUncompress.
    const QByteArray bytes = qCompress(m_generatedText.toUtf8(), 9);
    QDir().mkpath(m_folder);
    QSaveFile file(m_handOverPath);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure at any of
    // the three steps leaves an earlier file untouched. A folder that could not be made shows up
    // here as a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        MessageReporter::critical(this,
                                  tr("The usul could not be handed over: %1 could not be written.")
                                      .arg(QDir::toNativeSeparators(m_handOverPath)),
                                  QString(), file.errorString());
        m_generatedText.clear();
        return;
    }
    // Comes after the build, so the score handed over carries the tempo the user had set.
    form->hsliderTempo->setValue(m_currentUsul.averageTempo);
    // The file is complete before the signal goes out, and accept comes last because it closes the
    // dialog, which then deletes itself.
    emit sendUsul();
    accept();
}
