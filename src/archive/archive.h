#pragma once

#include <QItemSelection>
#include <QMainWindow>
#include <QSqlError>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <functional>

#include "archive/archiveform.h"
#include "archive/archiveindex.h"

class Delegate;
class QSortFilterProxyModel;
class ArchiveRowModel;

// The archive window: the index of the user's score folder, searched by
// the words of a filter line. One exists a process, hidden until the score
// window's Open Archive shows it; closing only hides it.
class Archive : public QMainWindow
{
    Q_OBJECT

public:
    // The archive under documentsFolder; the user's Documents folder when empty.
    explicit Archive(QWidget *parent = nullptr, const QString &documentsFolder = QString());
    ~Archive() override;

    // The box with the gathered errors as its details.
    void showErrors(const QString &text);
    // Runs the list query with a WHERE clause and its bound values.
    void refreshQuery(const QString &where, const QVariantList &values = QVariantList());
    void setupColumns(bool allColumns);
    void showRecordCount();

    // How a found score is opened: the score window's open path, given at
    // start-up (the archive cannot reach the score windows itself).
    std::function<void(const QString &)> openScore;

    bool needsUpdate() const { return index.needsUpdate; }
    const QStringList &errors() const { return index.errors; }
    const QStringList &filterWords() const { return m_filterWords; }
    QString currentPath() const { return m_currentPath; }
    int totalCount() const { return index.totalCount; }
    int filteredCount() const { return m_filteredCount; }

    Ui_Archive form;
    ArchiveIndex index;

protected:
    void showEvent(QShowEvent *event) override;
    // A new interface language: the form, the column titles and the count.
    void changeEvent(QEvent *event) override;

private slots:
    void on_leFilter_textChanged(const QString &text);
    void tour_filterKeyPress_Timer();
    void tour_showMessage_Timer();
    void slotSelectionChange(const QItemSelection &selected, const QItemSelection &deselected);
    void on_pbtnOpenSourceDir_clicked();
    void on_tvScore_doubleClicked(const QModelIndex &modelIndex);
    void on_pbtnUpdate_clicked();
    void on_cbAllColumns_stateChanged(int state);
    void on_pbtnHelp_clicked();

private:
    void nameColumns();
    void showMissingFile();
    void setBusy(bool busy);
    void colourPath(const QStringList &parts);

    QStringList m_filterWords;
    QString m_filterWhere;
    QVariantList m_filterValues;
    QSqlError m_lastError;
    int m_filteredCount = 0;
    QTimer m_filterTimer;
    QString m_currentPath;
    ArchiveRowModel *m_tableModel = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    Delegate *m_delegate = nullptr;
};
