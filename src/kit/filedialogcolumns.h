#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>

class QComboBox;
class QFileDialog;
class QTimer;
class QTreeView;

// The columns of Qt's own file dialog fitted to what they list: the size,
// type and date columns as wide as their texts, the name column as wide as
// the names up to what the view leaves it. Qt sizes them for English texts
// once, and gives them default widths again when the dialog takes its
// list through a proxy model, so long names and Turkish dates were cut.
// Each time a folder is listed, the dialog grows, within its screen, until
// every column and the longest file type show whole.
class FileDialogColumns : public QObject
{
    Q_OBJECT

public:
    // Follows the dialog's list from now on; a child of the dialog.
    explicit FileDialogColumns(QFileDialog *dialog);

    // The width each shown column of the view needs for its texts, with a
    // gap before the next, and its title; -1 for a hidden one.
    static QVector<int> neededWidths(const QTreeView *view);
    // The width the list of file types needs to show its longest entry whole.
    static int neededWidth(const QComboBox *types);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();
    // The width the columns have once the list shows its vertical scroll
    // bar, where its rows will need it.
    int roomBesideScrollBar() const;
    // Another folder shown: fitted anew once it is listed.
    void followFolder(const QString &path);
    // Widens the dialog by what its columns or types lack, as far as its screen
    // allows; false when it cannot grow.
    bool growBy(int lacking);

    QFileDialog *dialog;
    QTreeView *view = nullptr;
    QComboBox *types = nullptr;
    QObject *viewport = nullptr;
    QTimer *pending;
    QString root;         // the folder shown
    QSet<QString> loaded; // folders the model has listed and keeps listed
    bool listed = false;  // the dialog's folder has been listed whole
    bool grown = false;   // the dialog's size is settled for this folder
};
