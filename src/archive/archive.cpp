/*
 * Shows the score database as a table that can be filtered and sorted, and opens or locates the
 * file behind a row. Data takes its path through refreshQuery(), which reads the rows, hands them
 * to the one model behind the sorting proxy, sets up the columns and updates the count. Typing in
 * the filter only stores a condition and restarts a timer, whose end runs the query. Selecting a
 * row stores its full path, which the double click and the folder button use later. When the
 * archive cannot be opened there is no model, and refreshQuery() returns at once.
 */
#include "archive/archive.h"

#include <QApplication>
#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableView>
#include <QTextCharFormat>
#include <QUrl>

#include "archive/archivedatabase.h"
#include "archive/archivefilter.h"
#include "archive/archiverowmodel.h"
#include "archive/archiverows.h"
#include "archive/delegate.h"
#include "kit/messagereporter.h"
#include "score/archiveconstants.h"
#include "services/weblinks.h"

namespace {

// Never is hidden in both views, Always is shown in both, and Extra follows the box for all
// columns.
enum class Shown { Never, Always, Extra };

// An entry's position is its column number in the model. slotSelectionChange() reads columns 1 to
// 4 and 6 by number, so a moved entry must be followed there.
struct Column
{
    // The untranslated source text; nameColumns() translates it at each call, so a change of
    // language can rename the headers.
    const char *title;
    int width;
    Shown shown;
};

// One entry a column of the score table, in its order.
const Column columns[] = {
    {QT_TRANSLATE_NOOP("Archive", "ID"), 145, Shown::Never},
    {QT_TRANSLATE_NOOP("Archive", "folderDocuments"), 145, Shown::Never},
    {QT_TRANSLATE_NOOP("Archive", "folderKuvoArchive"), 145, Shown::Never},
    {QT_TRANSLATE_NOOP("Archive", "folderSub"), 145, Shown::Never},
    {QT_TRANSLATE_NOOP("Archive", "fileName"), 145, Shown::Never},
    {QT_TRANSLATE_NOOP("Archive", "fileExtension"), 145, Shown::Never},
    {QT_TRANSLATE_NOOP("Archive", "fullName"), 145, Shown::Never},
    {QT_TRANSLATE_NOOP("Archive", "Title"), 220, Shown::Always},
    {QT_TRANSLATE_NOOP("Archive", "Composer"), 180, Shown::Always},
    {QT_TRANSLATE_NOOP("Archive", "Tuning"), 160, Shown::Always},
    {QT_TRANSLATE_NOOP("Archive", "Rhythm"), 60, Shown::Always},
    {QT_TRANSLATE_NOOP("Archive", "Lyricist"), 180, Shown::Always},
    {QT_TRANSLATE_NOOP("Archive", "Sub Title"), 180, Shown::Always},
    {QT_TRANSLATE_NOOP("Archive", "Author"), 100, Shown::Extra},
    {QT_TRANSLATE_NOOP("Archive", "Description"), 65, Shown::Extra},
    {QT_TRANSLATE_NOOP("Archive", "Keywords"), 60, Shown::Extra},
    {QT_TRANSLATE_NOOP("Archive", "Accidental\nSymbol"), 90, Shown::Extra},
    {QT_TRANSLATE_NOOP("Archive", "Navigation\nSymbol"), 75, Shown::Extra},
    {QT_TRANSLATE_NOOP("Archive", "Timbre"), 55, Shown::Extra},
    {QT_TRANSLATE_NOOP("Archive", "Maqam"), 75, Shown::Extra},
    {QT_TRANSLATE_NOOP("Archive", "Usul"), 75, Shown::Extra},
    {QT_TRANSLATE_NOOP("Archive", "Flow"), 100, Shown::Never},
    {QT_TRANSLATE_NOOP("Archive", "Flow"), 35, Shown::Extra},
    {QT_TRANSLATE_NOOP("Archive", "Size\nKB"), 40, Shown::Extra},
    {QT_TRANSLATE_NOOP("Archive", "commonDenominator"), 150, Shown::Never},
};

// A box of the archive, widened so its details read comfortably.
MessageReporter::Message archiveMessage(QMessageBox::Icon icon, const QString &text)
{
    MessageReporter::Message message;
    message.icon = icon;
    message.title = Archive::tr("Archive");
    message.text = text;
    return message;
}

// How many lines a cell's text takes; one for any other value.
int linesOf(const QVariant &value)
{
    if (value.type() != QVariant::String)
        return 1;
    // One more than the number of breaks: "a\nb" takes 2 lines, an empty text 1.
    int lines = 1;
    for (const QChar c : value.toString())
        if (c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            ++lines;
    return lines;
}

// Every row as tall as its contents once, as the header's resizing to
// contents makes it, then left to the user. The header would lay out the
// text of every shown cell of every row; but the cells share one font and
// draw no pictures, so a row's height follows from the most lines among
// its shown cells, and each number of lines is measured once, on the first
// row that has it.
void resizeRowsOnce(QTableView *view)
{
    QHeaderView *header = view->verticalHeader();
    const QAbstractItemModel *model = view->model();
    // Hidden cells do not count towards a height, so the columns must be shown or hidden before
    // this runs.
    QVector<int> shown;
    for (int column = 0; column < model->columnCount(); ++column)
        if (!view->isColumnHidden(column))
            shown << column;
    QHash<int, int> heightOfLines;
    header->setUpdatesEnabled(false);
    for (int row = 0; row < model->rowCount(); ++row) {
        int lines = 1;
        for (const int column : qAsConst(shown))
            lines = qMax(lines, linesOf(model->index(row, column).data(Qt::DisplayRole)));
        // With rows of 1, 2 and 1 lines, the first two are measured and the third takes the height
        // of the first.
        auto height = heightOfLines.constFind(lines);
        if (height == heightOfLines.constEnd()) {
            // The table's own measure (public only on its base class).
            const int contents = static_cast<const QAbstractItemView *>(view)->sizeHintForRow(row);
            const int fitted = qMax(contents, header->sectionSizeHint(row));
            // A row is no lower than its label in the vertical header needs, and stays within the
            // header's smallest and largest section size.
            height = heightOfLines.insert(
                lines, qBound(header->minimumSectionSize(), fitted, header->maximumSectionSize()));
        }
        if (header->sectionSize(row) != height.value())
            header->resizeSection(row, height.value());
    }
    header->setUpdatesEnabled(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Pending events are handled here, so the table can be repainted while the caller's wait
    // cursor still shows.
    QCoreApplication::processEvents();
}

// Shows the file selected in the desktop's file manager, or opens its folder.
void showInFileManager(const QString &path)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The call takes a list of addresses and a start-up id, which is left empty.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    // An error or no answer within three seconds, as on a desktop without this service, leads to
    // the folder being opened instead.
    if (reply.type() != QDBusMessage::ReplyMessage)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace

Archive::Archive(QWidget *parent, const QString &documentsFolder)
    : QMainWindow(parent), index(documentsFolder)
{
    // The slots named "on_", object and signal are connected by name in here, so renaming one or
    // its widget cuts the connection without a compile error.
    form.setupUi(this);
    index.openArchive();
    m_filterTimer.setInterval(500);
    m_filterTimer.setSingleShot(true);
    connect(&m_filterTimer, &QTimer::timeout, this, &Archive::tour_filterKeyPress_Timer);
    // Without a usable index no model is made; refreshQuery(), changeEvent() and the column box's
    // slot test for that.
    if (!index.errors.isEmpty())
        return;
    // The model, its sorting proxy and the delegate are made once; every
    // query only gives the model new rows.
    m_tableModel = new ArchiveRowModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSortLocaleAware(true);
    // The proxy does not sort again by itself when the rows change: refreshQuery() invalidates it
    // and setupColumns() sorts.
    m_proxy->setDynamicSortFilter(false);
    m_proxy->setSourceModel(m_tableModel);
    form.tvScore->setModel(m_proxy);
    // The delegate is given the address of m_filterWords, so the list must stay this same member;
    // on_leFilter_textChanged() assigns to it in place.
    m_delegate = new Delegate(&m_filterWords, this);
    form.tvScore->setItemDelegate(m_delegate);
    // Connected after setModel(), which gives the view a new selection model; an earlier
    // connection would stay with the old one.
    connect(form.tvScore->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Archive::slotSelectionChange);
    m_filteredCount = index.totalCount;
    showRecordCount();
}

Archive::~Archive() = default;

void Archive::showErrors(const QString &text)
{
    MessageReporter::Message message = archiveMessage(QMessageBox::Critical, text);
    message.detailedText = index.errors.join(QLatin1Char('\n'));
    MessageReporter::current()->ask(nullptr, message);
}

void Archive::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!index.errors.isEmpty())
        return;
    // Each show starts afresh, without filter, path or extra columns. The box is cleared before
    // the query because refreshQuery() reads it to choose the columns.
    form.lblRecordCount->setText(QStringLiteral("?"));
    form.progressBar->hide();
    form.cbAllColumns->setChecked(false);
    // Clearing a filter that held text also starts the filter timer, so a second query follows the
    // direct one below.
    form.leFilter->clear();
    form.lePath->clear();
    m_currentPath.clear();
    resize(1100, 600);
    // On a free area of 1920 by 1040 at the origin the centres are (959, 519) and (549, 299),
    // which puts the window at (410, 220).
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    refreshQuery(QString());
    if (index.needsUpdate)
        QTimer::singleShot(2000, this, &Archive::tour_showMessage_Timer);
}

void Archive::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    form.retranslateUi(this);
    if (!m_tableModel)
        return;
    // The headers and the count are set by code, not by the form, so they are renewed separately.
    nameColumns();
    showRecordCount();
}

void Archive::refreshQuery(const QString &where, const QVariantList &values)
{
    if (!m_tableModel)
        return;
    // Errors from before the query are lost here; a caller that still needs them must copy them
    // first, as on_pbtnUpdate_clicked() does.
    index.errors.clear();
    // Every column in its order, each value within the readers' bound.
    ArchiveRows::Result read = ArchiveRows::read(index.database, ArchiveRows::scoreColumns(), where, values);
    m_lastError = read.error;
    // A failed query leaves the former rows and count in place. m_lastError keeps the outcome for
    // on_pbtnUpdate_clicked().
    if (m_lastError.type() != QSqlError::NoError) {
        index.errors.append(
            QStringLiteral("SqlError! (%1) %2").arg(int(m_lastError.type())).arg(m_lastError.databaseText()));
        return;
    }
    m_tableModel->setRows(ArchiveRows::scoreColumns().size(), std::move(read.rows));
    m_proxy->invalidate();
    form.tvScore->setSortingEnabled(true);
    setupColumns(form.cbAllColumns->checkState() != Qt::Unchecked);
    m_filteredCount = m_tableModel->rowCount();
    showRecordCount();
    const QString notice = ArchiveRows::notice(read);
    if (notice.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(notice);
}

void Archive::nameColumns()
{
    for (int i = 0; i < int(std::size(columns)); ++i)
        m_tableModel->setHeaderData(i, Qt::Horizontal, tr(columns[i].title), Qt::EditRole);
}

void Archive::setupColumns(bool allColumns)
{
    // Override cursors stack, so each one set needs its restore; a return between the two would
    // leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTableView *view = form.tvScore;
    nameColumns();
    for (int i = 0; i < int(std::size(columns)); ++i) {
        const Column &column = columns[i];
        // Widths the user has dragged go back to the table's values at every refresh.
        view->setColumnWidth(i, column.width);
        view->setColumnHidden(i,
                              column.shown == Shown::Never || (column.shown == Shown::Extra && !allColumns));
    }
    view->setWordWrap(false);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    // Every refresh returns to the order of the hidden ID column; a click on a header sorts only
    // until the next one.
    view->sortByColumn(0, Qt::AscendingOrder);
    view->horizontalHeader()->setSortIndicatorShown(true);
    view->horizontalHeader()->setFixedHeight(50);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setSectionsMovable(true);
    view->verticalHeader()->setSectionsMovable(true);
    // Comes after hiding and sorting, since a height depends on which cells show and belongs to
    // the row's place in the view.
    resizeRowsOnce(view);
    QPalette palette = view->palette();
    palette.setBrush(QPalette::Highlight, QColor(0, 0, 255, 120));
    palette.setBrush(QPalette::HighlightedText, Qt::white);
    view->setPalette(palette);
    QApplication::restoreOverrideCursor();
}

void Archive::on_cbAllColumns_stateChanged(int state)
{
    if (!m_tableModel)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int i = 0; i < int(std::size(columns)); ++i) {
        if (columns[i].shown == Shown::Extra)
            form.tvScore->setColumnHidden(i, state == 0);
    }
    // A column just shown may hold cells with more lines, and one just hidden may have been the
    // tallest, so the heights are worked out again.
    resizeRowsOnce(form.tvScore);
    QApplication::restoreOverrideCursor();
}

void Archive::showRecordCount()
{
    // With 250 records, all of them shown, the label ends in "250"; with 12 left by the filter it
    // ends in "12/250".
    if (index.totalCount == m_filteredCount)
        form.lblRecordCount->setText(tr("Record Count: %1").arg(index.totalCount));
    else
        form.lblRecordCount->setText(tr("Record Count: %1/%2").arg(m_filteredCount).arg(index.totalCount));
}

void Archive::on_leFilter_textChanged(const QString &text)
{
    // Parsed at every change but only stored: the words, the condition and its values are replaced
    // together, and the query waits for the timer.
    const ArchiveFilter filter = ArchiveFilter::fromText(text);
    m_filterWords = filter.words;
    m_filterWhere = filter.where;
    m_filterValues = filter.values;
    // Starting a running timer begins its 500 ms anew: changes at 0, 200 and 400 ms lead to one
    // query, at 900 ms.
    m_filterTimer.start();
    form.lePath->clear();
}

void Archive::tour_filterKeyPress_Timer()
{
    m_filterTimer.stop();
    refreshQuery(m_filterWhere, m_filterValues);
}

void Archive::tour_showMessage_Timer()
{
    // Tested again because two seconds have passed since showEvent() looked, and the state may
    // have changed.
    if (!index.needsUpdate)
        return;
    MessageReporter::Message message =
        archiveMessage(QMessageBox::Warning, tr("Archive Database must be updated!"));
    // A database just made stores the word "none" for its version; it is
    // shown in the interface's language.
    const QString current =
        index.databaseVersion == ArchiveDatabase::newVersion() ? tr("none") : index.databaseVersion;
    message.detailedText = tr("Current database version: %1\nNew database version: %2")
                               .arg(current, ArchiveDatabase::currentVersion());
    MessageReporter::current()->ask(nullptr, message);
}

void Archive::slotSelectionChange(const QItemSelection &, const QItemSelection &)
{
    const QModelIndex current = form.tvScore->currentIndex();
    if (!current.isValid())
        return;
    // Read through the view's own model, the proxy, so the row is the one on screen after sorting.
    // Hidden columns can be read as well.
    auto text = [&](int column) {
        return form.tvScore->model()->index(current.row(), column).data(Qt::DisplayRole).toString();
    };
    const QString sub = text(3);
    // Only the lengths of the parts matter to colourPath(). "/docs", "Arc", no subfolder and "a"
    // give 6, 4, 0 and 1; a slash for the missing subfolder would shift the name's colours by one.
    const QStringList parts = {text(1) + QLatin1Char('/'), text(2) + QLatin1Char('/'),
                               sub.isEmpty() ? QString() : sub + QLatin1Char('/'), text(4)};
    m_currentPath = text(6);
    // A read-only line edit ignores input method events, and colourPath() works by sending them,
    // so the field is writable until it is done.
    form.lePath->setReadOnly(false);
    form.lePath->setText(QDir::toNativeSeparators(m_currentPath));
    colourPath(parts);
    form.lePath->setReadOnly(true);
}

// A line edit has no rich text, so the colours are sent as the formats of an input method event
// that inserts nothing. The parts are matched to the looks by position and must not outnumber its
// four entries.
void Archive::colourPath(const QStringList &parts)
{
    struct Look
    {
        int weight;
        QColor colour;
    };
    const Look looks[] = {{QFont::Normal, QColor(0, 0, 0)},
                          {QFont::Normal, QColor(0, 0, 180)},
                          {QFont::Bold, QColor(0, 0, 180, 240)},
                          {QFont::Normal, QColor(128, 0, 0, 240)}};
    QList<QInputMethodEvent::Attribute> attributes;
    // With the cursor behind a path of 11 characters the first range starts at -11; a first part
    // of 6 characters puts the next range at -5.
    int start = -form.lePath->cursorPosition(); // relative to the cursor, as input methods count
    for (int i = 0; i < parts.size(); ++i) {
        QTextCharFormat format;
        format.setFontWeight(looks[i].weight);
        format.setForeground(looks[i].colour);
        attributes.append({QInputMethodEvent::TextFormat, start, int(parts.at(i).size()), format});
        start += parts.at(i).size();
    }
    // An event without attributes drops the formats of the path shown before.
    QInputMethodEvent clear(QString(), {});
    QCoreApplication::sendEvent(form.lePath, &clear);
    QInputMethodEvent event(QString(), attributes);
    QCoreApplication::sendEvent(form.lePath, &event);
}

void Archive::showMissingFile()
{
    MessageReporter::Message message = archiveMessage(QMessageBox::Warning, tr("The note is not in place!"));
    message.informativeText = tr("It may have been deleted or relocated.");
    MessageReporter::current()->ask(nullptr, message);
}

void Archive::on_tvScore_doubleClicked(const QModelIndex &)
{
    // The disk is asked at the moment of the click, since a listed file may have gone since.
    // Before a row is selected the path is empty and ends in the same message.
    if (!QFileInfo::exists(m_currentPath) || !QFileInfo(m_currentPath).isFile()) {
        showMissingFile();
        return;
    }
    // A callback set from outside, by start-up in the program; while it is empty a double click on
    // an existing file does nothing.
    if (openScore)
        openScore(m_currentPath);
}

void Archive::on_pbtnOpenSourceDir_clicked()
{
    if (!QFileInfo(m_currentPath).isFile()) {
        showMissingFile();
        return;
    }
    showInFileManager(m_currentPath);
}

void Archive::on_pbtnHelp_clicked()
{
    const QString address = WebLinks::dynamicUrl(WebLinks::urlScheme(), QStringLiteral("ArchiveHelpURL"));
    // An empty address needs no message here, because dynamicUrl() has already reported the
    // failure.
    if (!address.isEmpty())
        QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

void Archive::setBusy(bool busy)
{
    form.progressBar->setVisible(busy);
    // The rebuild handles events between records, so controls left enabled could start a second
    // rebuild or a query in the middle of it.
    for (QWidget *widget :
         std::initializer_list<QWidget *>{form.pbtnOpenSourceDir, form.pbtnUpdate, form.pbtnHelp,
                                          form.tvScore, form.leFilter, form.lePath, form.cbAllColumns})
        widget->setEnabled(!busy);
}

void Archive::on_pbtnUpdate_clicked()
{
    MessageReporter::Message question =
        archiveMessage(QMessageBox::Question, tr("The database will be updated. Do you want to continue?"));
    question.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    // Cancel is the default, so pressing Enter does not start the rebuild.
    question.defaultButton = QMessageBox::Cancel;
    question.buttonTexts = {{QMessageBox::Ok, tr("Ok")}, {QMessageBox::Cancel, tr("Cancel")}};
    if (MessageReporter::current()->ask(nullptr, question) != QMessageBox::Ok)
        return;

    ArchiveIndex::Progress progress;
    progress.filesFound = [this](int files) {
        // One more than the files found: with 200 files, record 200 still leaves the bar short of
        // its maximum of 201.
        form.progressBar->setMaximum(files + 1);
        setBusy(true);
    };
    progress.inserted = [this](int record) {
        form.progressBar->setValue(record);
        QCoreApplication::processEvents();
    };
    // The controls disabled in filesFound are enabled again only here.
    progress.done = [this] { setBusy(false); };
    index.rebuildIndex(progress);
    // Copied because refreshQuery() clears the list; the two sets of errors are joined below.
    const QStringList rebuildErrors = index.errors;

    refreshQuery(QString());
    // The text has not changed and sends no signal, so the slot is called directly: the whole
    // table shows first, and the typed filter returns when the timer ends.
    on_leFilter_textChanged(form.leFilter->text());
    index.errors = rebuildErrors + index.errors;
    // Errors that stay in the list make showEvent() return early, so they are kept only when the
    // last read of the table failed.
    if (!index.errors.isEmpty()) {
        showErrors(tr("The archive could not be updated!"));
        // A failed update leaves the index as it was, usable.
        if (m_lastError.type() == QSqlError::NoError)
            index.errors.clear();
        return;
    }
    // Notices are not failures: the rebuild succeeded, and the details name what was only partly
    // read.
    if (!index.notices.isEmpty()) {
        MessageReporter::Message message = archiveMessage(
            QMessageBox::Information, tr("Some files were listed with what could be read of them."));
        message.detailedText = index.notices.join(QLatin1Char('\n'));
        MessageReporter::current()->ask(nullptr, message);
    }
}
