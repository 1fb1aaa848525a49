#include "kit/filedialogcolumns.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QTreeView>

FileDialogColumns::FileDialogColumns(QFileDialog *dialog)
    : QObject(dialog), dialog(dialog), pending(new QTimer(this))
{
    // Qt's dialog names its detail view; a platform's dialog has none.
    view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    auto *files = dialog->findChild<QFileSystemModel *>();
    if (!view || !files)
        return;
    pending->setSingleShot(true);
    pending->setInterval(0);
    connect(pending, &QTimer::timeout, this, &FileDialogColumns::fit);
    auto later = [this] { pending->start(); };
    // The folder is listed in batches from a thread of the model's; the
    // sizes and dates come with the names or after them.
    root = QDir::cleanPath(files->rootPath());
    connect(files, &QFileSystemModel::directoryLoaded, this, [this](const QString &path) {
        const QString folder = QDir::cleanPath(path);
        loaded.insert(folder);
        if (folder == root)
            listed = true;
        pending->start();
    });
    connect(files, &QAbstractItemModel::rowsInserted, this, later);
    connect(files, &QAbstractItemModel::dataChanged, this, later);
    connect(files, &QAbstractItemModel::layoutChanged, this, later);
    connect(files, &QFileSystemModel::rootPathChanged, this, &FileDialogColumns::followFolder);
    viewport = view->viewport();
    dialog->installEventFilter(this);
    viewport->installEventFilter(this);
}

QVector<int> FileDialogColumns::neededWidths(const QTreeView *view)
{
    const QHeaderView *header = view->header();
    // The tree view's own measure of its rows, public in its base.
    const QAbstractItemView *rows = view;
    // Texts of neighbouring columns would otherwise run into each other.
    const int gap = 2 * view->fontMetrics().averageCharWidth();
    QVector<int> widths(header->count(), -1);
    for (int column = 0; column < widths.size(); ++column)
        if (!header->isSectionHidden(column))
            widths[column] = qMax(rows->sizeHintForColumn(column) + gap, header->sectionSizeHint(column));
    return widths;
}

int FileDialogColumns::neededWidth(const QComboBox *types)
{
    int text = 0;
    const QFontMetrics metrics = types->fontMetrics();
    for (int entry = 0; entry < types->count(); ++entry)
        text = qMax(text, metrics.horizontalAdvance(types->itemText(entry)));
    // The text stands in the edit field, a pixel in from either side, as
    // the style draws a combo box's label.
    QStyleOptionComboBox option;
    option.initFrom(types);
    option.editable = types->isEditable();
    const QRect field =
        types->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, types);
    return types->width() - field.width() + text + 2;
}

bool FileDialogColumns::eventFilter(QObject *watched, QEvent *event)
{
    // Compared, never called: the view may be half destroyed by now.
    if ((watched == dialog && event->type() == QEvent::Show) ||
        (watched == viewport && event->type() == QEvent::Resize))
        pending->start();
    return QObject::eventFilter(watched, event);
}

void FileDialogColumns::fit()
{
    if (!dialog->isVisible())
        return;
    const QVector<int> needed = neededWidths(view);
    if (needed.isEmpty())
        return;
    int others = 0;
    for (int column = 1; column < needed.size(); ++column)
        others += qMax(0, needed.at(column));
    const int room = roomBesideScrollBar();
    const int name = qMax(0, needed.first());
    if (listed && !grown) {
        grown = true;
        int lacking = name + others - room;
        if (types && types->isVisible())
            lacking = qMax(lacking, neededWidth(types) - types->width());
        if (lacking > 0 && growBy(lacking))
            return; // the view's new size fits them again
    }
    QHeaderView *header = view->header();
    for (int column = 1; column < needed.size(); ++column)
        if (needed.at(column) >= 0)
            header->resizeSection(column, needed.at(column));
    if (needed.first() >= 0)
        header->resizeSection(0, qMax(qMin(name, room - others), qMin(name, room / 4)));
}

int FileDialogColumns::roomBesideScrollBar() const
{
    int room = view->viewport()->width();
    const QScrollBar *bar = view->verticalScrollBar();
    if (bar->isVisible() || view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return room;
    // A folder the model listed before is fitted before the view lays out
    // its rows and shows the bar they need.
    const QAbstractItemView *rows = view;
    const int count = view->model()->rowCount(view->rootIndex());
    if (count > 0 && qint64(count) * rows->sizeHintForRow(0) > view->viewport()->height())
        room -= view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    return room;
}

void FileDialogColumns::followFolder(const QString &path)
{
    // The model lists the folder it leaves again when it comes back to it,
    // but not a folder it has listed while another was shown, as the name
    // field's completion has it list a typed path: that one is listed now.
    loaded.remove(root);
    root = QDir::cleanPath(path);
    listed = loaded.contains(root);
    grown = false;
    pending->start();
}

bool FileDialogColumns::growBy(int lacking)
{
    const QScreen *screen = dialog->screen();
    if (!screen)
        return false;
    const QRect area = screen->availableGeometry();
    QRect frame = dialog->frameGeometry();
    const int wider = qMin(frame.width() + lacking, area.width()) - frame.width();
    if (wider <= 0)
        return false;
    QRect inner = dialog->geometry();
    inner.setWidth(inner.width() + wider);
    // Kept on the screen: the dialog moves left as far as it grows past it.
    const int past = frame.right() + wider - area.right();
    if (past > 0)
        inner.translate(-qMin(past, frame.left() - area.left()), 0);
    dialog->setGeometry(inner);
    return true;
}
