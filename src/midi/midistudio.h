#pragma once

#include <QGraphicsScene>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QUuid>
#include <QVector>
#include <functional>

#include "score/tuningrecord.h"

class QAction;
class QActionGroup;
class Ui_MidiStudio;

namespace NObjects {
class NPaper;
}
namespace MidiObjects {
class MidiRoll;
}

// A window that records from the MIDI input into a piano roll, edits and
// quantizes the take and copies it into notation. The recording lives as long
// as the window; it leaves only through Copy.
class MidiStudio : public QMainWindow
{
    Q_OBJECT

public:
    // What the studio needs of the score windows, which it cannot reach
    // itself; start-up installs it.
    struct ScoreWindows
    {
        std::function<NObjects::NPaper *(QWidget *window)> document; // null: not a score window
        std::function<void()> newScore;
        std::function<void()> openScore;
    };
    static ScoreWindows scoreWindows;

    explicit MidiStudio(QWidget *parent = nullptr);
    ~MidiStudio() override;

    // Called by name by the preferences window after a language change
    // (`EditorSlots`).
    Q_INVOKABLE void retranslate();

    Ui_MidiStudio *ui;
    QGraphicsScene scene;
    MidiObjects::MidiRoll *roll = nullptr;
    QActionGroup *windowMenuGroup = nullptr;
    QActionGroup *quantizeGroup = nullptr;
    QPointer<QAction> undoAction;
    QPointer<QAction> redoAction;
    QPointer<QAction> undoSeparator;
    QVector<TuningRecord> tunings;
    // Guarded: a score window may close before the list is refreshed.
    QMap<QUuid, QPointer<NObjects::NPaper>> tuningOwners;

public slots:
    void markModified();
    void loadAppPrefs();
    void updateTimeDisplay();
    void scrollToRecordHead(int xPos);
    void on_actionShowAboutBox_triggered();
    void on_actionNewScore_triggered();
    void on_actionNewMIDIRecording_triggered();
    void on_actionClose_triggered();
    void on_actionQuit_triggered();
    void on_actionOpen_triggered();
    void on_actionRecord_toggled(bool on);
    void on_actionStop_triggered();
    void on_btnStop_clicked();
    void on_btnRec_clicked();
    void on_actionQuantize4_triggered();
    void on_actionQuantize6_triggered();
    void on_actionQuantize8_triggered();
    void on_actionQuantize12_triggered();
    void on_actionQuantize16_triggered();
    void on_actionQuantize24_triggered();
    void on_actionQuantize32_triggered();
    void on_actionQuantize48_triggered();
    void on_actionQuantize64_triggered();
    void on_actionQuantize0_triggered();
    void on_actionPreferences_triggered();
    void on_actionQuantize_triggered();
    void on_comboTuning_activated(int index);
    void on_actionMuteSampler_toggled(bool on);
    void on_actionCut_triggered();
    void on_actionCopy_triggered();
    void on_actionDelete_triggered();
    void on_actionSelectAll_triggered();
    void on_actionSelectNone_triggered();
    void on_actionPaste_triggered();
    void on_comboInst_activated(int position);
    void on_actionAllowTriplets_toggled(bool on);
    void on_spinNumerator_valueChanged(int value);
    void on_spinDenominator_valueChanged(int value);
    void on_spinTempo_valueChanged(int value);
    void on_actionUpdate_triggered();
    void on_actionRewind_triggered();
    void on_actionFastForward_triggered();
    void on_btnRewind_clicked();
    void on_btnForward_clicked();
    void on_btnMetronome_clicked();
    void on_actionMetronome_toggled(bool on);
    void on_actionAllowGrandStaff_toggled(bool on);
    void handleSamplerOwnerChange(QObject *owner);
    void on_actionToolBar_triggered();
    void setActionToolBarText();
    void on_actionGoOnlineSupport_triggered();
    void updateOverview();
    void updateWindowMenu();
    void runWindowMenuAction();
    void retrieveTunings();
    void updateEditCommands();

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createUndoActions();
    void saveWindowSettings();
    void restoreWindowSettings();
    void placeTransport();
    void nameInstruments();
    void setQuantization(int value);
    bool confirmClose();
};
