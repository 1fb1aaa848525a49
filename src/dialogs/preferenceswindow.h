#pragma once

#include <QGraphicsScene>
#include <QMainWindow>
#include <QVariant>

#include "dialogs/npapercolor.h"

class Ui_PreferencesWindow;
class QComboBox;

// The application's preferences: five pages chosen on the tool bar and no
// OK or Cancel. Every change is stored the moment it happens; what the open
// windows must follow is announced through appPrefsChanged(), what concerns
// the synthesizer, the MIDI input, the translator or the update check is
// done on that service directly. One instance lives for the whole run.
class PreferencesWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit PreferencesWindow(QWidget *parent = nullptr);
    ~PreferencesWindow() override;

    // The score windows call this after they stored a preference of their
    // own (hidden items, automatic beaming), so that every window follows.
    void emitAppPrefsChanged();

    Ui_PreferencesWindow *ui;
    QGraphicsScene scene;
    // Declared after the scene, which shows it: it goes first.
    NPaperColor paperColor;
    int currentPage = 0;

signals:
    void appPrefsChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Escape closes the window, as it closes a dialog.
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void on_actionGeneral_triggered();
    void on_actionSound_triggered();
    void on_actionAppearance_triggered();
    void on_actionText_triggered();
    void on_actionMIDI_triggered();
    void fixateWindowSize();
    void langIndexChanged(int index);
    void incompatToggled(bool checked);
    void updateNotifyToggled(bool checked);
    void accdQuarterToggled(bool checked);
    void accdAEUToggled(bool checked);
    void accdTFMToggled(bool checked);
    void accdHelmToggled(bool checked);
    void scale12Toggled(bool checked);
    void scaleMaqamToggled(bool checked);
    void scaleMicroToggled(bool checked);
    void soundOutIndexChanged(int index);
    void latencyChanged(int value);
    void volumeChanged(int value);
    void metroInstrumentIndexChanged(int index);
    void reverbToggled(bool checked);
    void autopanToggled(bool checked);
    void auditionNotesToggled(bool checked);
    void followMeToggled(bool checked);
    void changePaperColor();
    void commitPaperColor(QColor newcolor);
    void on_btnReset_clicked();
    void qualityChanged(int value);
    void voiceColorIndexChanged(int index);
    void openGLtoggled(bool checked);
    void on_btnLyricsFont_clicked();
    void on_btnFloaterFnt_clicked();
    void midiInputIndexChanged(int index);
    void followRecordingToggled(bool checked);

private:
    void showPage(int index, bool animate);
    void updateLatencyLabel();
    void fillSoundDevices(bool reconnect);
    void fillMidiInputs(bool reconnect);
    void retranslateEditors();
    void loadControls();
    void connectControls();
    void disconnectControls();
    // Fills a device list, choosing the entry of the remembered name again.
    static void refillDevices(QComboBox *combo, const QStringList &names);
    // Opens the group, stores, closes it again: no group stays open while a
    // dialog or box runs.
    static void store(const QString &group, const QString &key, const QVariant &value);
    bool chooseFont(QWidget *sample, const QString &key);
};

// Reopens the audio output on the stored device and latency; a stored
// device that the synthesizer does not list is not used.
void applySoundSettings();
