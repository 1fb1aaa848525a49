#pragma once

#include <QObject>
#include <QVector>

class QFileDialog;
class QTimer;
class QTreeView;

// The columns of Qt's own file dialog fitted to what they list: the size,
// type and date columns as wide as their texts, the name column as wide as
// the names up to what the view leaves it. Qt sizes them for English texts
// once, and gives them default widths again when the dialog takes its
// list through a proxy model, so long names and Turkish dates were cut.
// The first time the folder is listed, the dialog grows, within its screen,
// until every column shows whole.
class FileDialogColumns : public QObject
{
    Q_OBJECT

public:
    // Follows the dialog's list from now on; a child of the dialog.
    explicit FileDialogColumns(QFileDialog *dialog);

    // The width each shown column of the view needs for its texts, with a
    // gap before the next, and its title; -1 for a hidden one.
    static QVector<int> neededWidths(const QTreeView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();
    // Widens the dialog by what its columns lack, as far as its screen
    // allows; false when it cannot grow.
    bool growBy(int lacking);

    QFileDialog *dialog;
    QTreeView *view = nullptr;
    QObject *viewport = nullptr;
    QTimer *pending;
    bool listed = false; // the dialog's folder has been listed whole
    bool grown = false;  // its first size is settled
};
