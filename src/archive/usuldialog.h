#pragma once

#include <QByteArray>
#include <QDialog>
#include <QMap>
#include <QMultiMap>
#include <QPair>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

#include "archive/usulpreviewwriter.h"
#include "archive/usulrecord.h"
#include "score/ngesturalscene.h"
#include "score/samplertypes.h"

class QGraphicsItem;
class QModelIndex;
class QPushButton;
class QSqlQueryModel;
class QTimer;
class Ui_UsulDialog;
namespace NObjects {
class NPaper;
}

// The browser of the usul library: the usuls with a search line, the
// generated one-cycle score of the chosen usul, the archived works in it,
// its playback on the shared synthesizer and the hand-over of the score to
// a new score window. Each dialog keeps its own tables on its own
// connection to the archive database, so two dialogs never disturb each
// other; it is deleted when it closes.
class UsulDialog : public QDialog
{
    Q_OBJECT

public:
    // `archive` is the archive's connection, whose scores the usuls list
    // (none when it is not open); the dialog clones it for tables of its own.
    UsulDialog(QWidget *parent, const QString &folder, const QSqlDatabase &archive);
    ~UsulDialog() override;

    struct SearchEntry
    {
        int number = 0;
        QString key;
    };

    // The hand-over file this dialog writes: its own, in the folder.
    QString handOverPath() const { return m_handOverPath; }
    bool hasFailed() const { return m_failed; }
    const UsulRecord &currentUsul() const { return m_currentUsul; }
    int levelValue() const { return m_levelValue; }
    NObjects::NPaper *previewDocument() const { return m_preview; }
    const QString &generatedText() const { return m_generatedText; }
    bool ownsSampler() const { return m_owner; }

    void loadSelectedUsul(int levelChoice);
    void buildPreviewXml(bool treble);
    void showPreview();
    void sendToMainWindow();
    void togglePreviewPlayback();
    void stopPreviewPlayback();

    Ui_UsulDialog *form = nullptr;
    // How a listed work is opened: the score window's open path, given by
    // the opener (the dialog cannot reach the score windows itself).
    std::function<void(const QString &)> openScore;

signals:
    // The score is in handOverPath().
    void sendUsul();

protected:
    // A new interface language: the form, the lists' titles and the tooltips.
    void changeEvent(QEvent *event) override;

public slots:
    void updateSamplerOwner(QObject *owner);
    void alignPlayCursor(int ms);
    void receiveSamplerStatus(NSampler::SamplerState state);
    void on_tableView_e_doubleClicked();
    void regeneratePreview();

private:
    bool createUsulTables();
    void setUpUsulTable();
    void setUpWorksTable();
    void fillWorksTable();
    void buildSearchIndex();
    void filterUsuls();
    void loadTemplates();
    void currentUsulChanged(const QModelIndex &current, const QModelIndex &previous);
    void updateToolTips();
    void nameWorkColumns();
    void showTempo(int value);
    void updateLevelButtons();
    void setTempo(int value);
    // Loads the performance into the synthesizer; gives the follow map
    // (start time to item) and the bar and beat of each time.
    void preparePreviewPlayback(QMultiMap<int, QGraphicsItem *> &followMap,
                                QMap<int, QPair<int, int>> &barBeats);
    void takeSamplerOwnership();
    void stopIfOwner();
    void setPlayStyle(bool paused);
    bool runStatement(const QString &sql, const QString &failure);
    void showSqlFailure(const QString &text, const QString &detail);
    UsulPreviewWriter::Options previewOptions() const;

    QString m_folder;
    QString m_handOverPath;
    NObjects::NGesturalScene m_scene;
    NObjects::NPaper *m_preview = nullptr;
    bool m_owner = false;
    bool m_performanceStale = true;
    bool m_playFromCue = true;
    bool m_failed = false;
    float m_metronomeVolume = 0.0f;
    QTimer *m_previewTimer = nullptr;
    QTimer *m_searchTimer = nullptr;
    QMap<int, UsulRecord> m_usuls;
    UsulRecord m_currentUsul;
    int m_levelIndex = -1;
    int m_levelValue = -1;
    QString m_levelName;
    QMap<int, SearchEntry> m_searchIndex;
    QStringList m_searchResult;
    QSqlDatabase m_database;
    QString m_connectionName;
    QSqlQueryModel *m_usulModel = nullptr;
    QSqlQueryModel *m_worksModel = nullptr;
    int m_selectedUsulKey = 0;
    QByteArray m_neutralTemplate;
    QByteArray m_trebleTemplate;
    QString m_generatedText;
};
