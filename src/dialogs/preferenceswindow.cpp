/*
 * Shows the program's settings on five pages and saves each change as it is made, with no OK or
 * Cancel. Construction reads stored values into the controls before connecting their signals, so
 * loading writes nothing back. Afterwards a change runs a handler that stores the value and then,
 * depending on the setting, acts on a shared service, emits appPrefsChanged or does nothing more.
 * The two device lists differ: they are refilled and connected when the window is shown. Some
 * helpers read the store rather than the controls, so handlers write to it first.
 */
#include "dialogs/preferenceswindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontDialog>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QToolBar>
#include <QTranslator>

#include "dialogs/editorslots.h"
#include "dialogs/preferenceswindowform.h"
#include "kit/messagereporter.h"
#include "kit/settingskeys.h"
#include "playback/sorvanelsampler.h"
#include "services/globalservices.h"
#include "services/interfacelanguage.h"
#include "services/midiinputs.h"
#include "services/updatenotification.h"
#include "services/windowkeeper.h"

using namespace SettingsKeys;

namespace {

// Serves both as the fallback when no paper colour is stored and as the colour that the reset
// button commits.
const QColor defaultPaper(248, 248, 240);
// Indexed like pages[] in showPage, which adds 56 to get the window height: page 0 gives 436 + 56
// = 492. A new page needs an entry in both arrays.
const int pageHeights[] = {436, 466, 161, 171, 131};

// Returns the fallback for a missing key without writing it. The settings object is shared, so
// each beginGroup needs its endGroup; otherwise later keys would land inside this group.
QVariant stored(const QString &group, const QString &key, const QVariant &fallback)
{
    QSettings *settings = GlobalServices::preferencesStore;
    settings->beginGroup(group);
    const QVariant value = settings->value(key, fallback);
    settings->endGroup();
    return value;
}

// An index outside the items shows no selection.
void selectIndex(QComboBox *combo, int index)
{
    // With two items a stored 3 becomes -1, as can happen when a device has been removed, while a
    // stored 1 is kept.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// Starts from Georgia at 18 pixels and replaces it only if the key exists. The text is in the
// format of QFont::toString, as chooseFont writes it.
QFont storedFont(const QString &key)
{
    QFont font(QStringLiteral("Georgia"));
    font.setPixelSize(18);
    QSettings *settings = GlobalServices::preferencesStore;
    settings->beginGroup(groupText);
    // Inside a group, allKeys gives names relative to that group, so the bare key can be compared.
    if (settings->allKeys().contains(key))
        font.fromString(settings->value(key).toString());
    settings->endGroup();
    return font;
}

} // namespace

// Opens the output from the stored device and latency, not from the controls, so a handler has to
// store its new value before calling this. Without a sampler, or with an index outside its device
// list, nothing is opened.
void applySoundSettings()
{
    const int latency = stored(groupSound, keyOutputLatency, 1).toInt();
    const int device = stored(groupSound, keySoundOut, 0).toInt();
    NSampler::SorvanelSampler *sampler = GlobalServices::sharedSampler;
    if (sampler && device >= 0 && device < sampler->outputDeviceNames.size())
        sampler->openAudio(device, latency);
}

PreferencesWindow::PreferencesWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui_PreferencesWindow)
{
    ui->setupUi(this);
    ui->checkOpenGL->setEnabled(false);
    ui->checkOpenGL->hide();
    ui->label_checkOpenGL->setEnabled(false);
    ui->label_checkOpenGL->hide();

    // An exclusive group keeps at most one of its checkable actions checked, so choosing a page
    // clears the mark on the previous one.
    auto *pages = new QActionGroup(this);
    pages->setExclusive(true);
    for (QAction *action :
         {ui->actionGeneral, ui->actionSound, ui->actionAppearance, ui->actionText, ui->actionMIDI})
        pages->addAction(action);

    // A scene deletes the items it still holds when it is destroyed, and paperColor is a member,
    // not a heap object. It must therefore be destroyed before the scene, which means being
    // declared after it.
    scene.addItem(&paperColor);
    ui->graphicsView->setScene(&scene);
    ui->graphicsView->setSceneRect(paperColor.boundingRect());

    // This order matters: setting the controls emits change signals, which would otherwise store
    // values again, reopen the audio output and raise the restart warning of
    // voiceColorIndexChanged.
    loadControls();
    connectControls();

    ui->toolBar->setVisible(true);
    ui->toolBar->setMovable(false);
    ui->toolBar->setFloatable(false);
    ui->toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (QWidget *page : {ui->prefSound, ui->prefAppearance, ui->prefText, ui->prefMIDI})
        page->hide();
}

// Cuts the signals before deleting ui. The controls are destroyed later, by the base class, and a
// signal sent then would reach handlers of an object that is already partly gone.
PreferencesWindow::~PreferencesWindow()
{
    // hideEvent does this as well, but once destruction has reached QWidget that override can no
    // longer run, so a window destroyed while visible is unregistered here.
    if (WindowKeeper *keeper = GlobalServices::windowKeeper)
        keeper->unregisterWindow(this);
    disconnectControls();
    delete ui;
}

void PreferencesWindow::loadControls()
{
    // Only "tr" in either case selects entry 1; another value leaves the combo box as the form set
    // it up.
    const QString language = stored(groupSorvanel, keyLanguage, languageEn).toString().toLower();
    if (language == QLatin1String("tr"))
        ui->comboLang->setCurrentIndex(1);
    ui->checkIncompat->setChecked(stored(groupSorvanel, keyWarnIncompat, true).toBool());
    ui->checkFollowMe->setChecked(stored(groupSorvanel, keyEnsureCursorVisible, true).toBool());
    ui->checkAccdQuarter->setChecked(stored(groupSorvanel, keyAccdQuarter, true).toBool());
    ui->checkAccdAEU->setChecked(stored(groupSorvanel, keyAccdAEU, true).toBool());
    ui->checkAccdTFM->setChecked(stored(groupSorvanel, keyAccdTFM, true).toBool());
    ui->checkAccdHelm->setChecked(stored(groupSorvanel, keyAccdHelm, false).toBool());
    // Hidden, but still loaded from the store, with false as its default where the other
    // accidental switches have true.
    ui->checkAccdHelm->hide();
    ui->checkScale12->setChecked(stored(groupSorvanel, keyScale12, true).toBool());
    ui->checkScaleMaqam->setChecked(stored(groupSorvanel, keyScaleMaqam, true).toBool());
    ui->checkScaleMicro->setChecked(stored(groupSorvanel, keyScaleMicro, true).toBool());

    // The list has to be filled before selectIndex, which checks the stored index against the
    // number of items. No reconnecting is needed yet, because showEvent does that.
    fillSoundDevices(false);
    selectIndex(ui->comboSoundOut, stored(groupSound, keySoundOut, 0).toInt());
    ui->sliderVolume->setValue(stored(groupSound, keyVolume, 30).toInt());
    ui->sliderLatency->setValue(stored(groupSound, keyOutputLatency, 1).toInt());
    ui->checkAutopan->setChecked(stored(groupSound, keyAutopan, false).toBool());
    ui->checkAuditionNotes->setChecked(stored(groupSound, keyAuditionNotes, true).toBool());
    ui->checkReverb->setChecked(stored(groupSound, keyReverb, true).toBool());
    selectIndex(ui->comboMetroInstrument, stored(groupSound, keyMetronomeInstrument, 0).toInt());
    selectIndex(ui->comboVoiceColor, stored(groupAppearance, keyShowVoiceColor, 0).toInt());
    updateLatencyLabel();

    // The colour is stored as one number, 0xAARRGGBB. Taking the three parts out drops the alpha,
    // so the paper is opaque: 0xFFF8F8F0 gives 248, 248, 240.
    const QRgb paper = stored(groupAppearance, keyPaperColor, defaultPaper.rgba()).toUInt();
    paperColor.setColor(QColor(qRed(paper), qGreen(paper), qBlue(paper)));
    selectIndex(ui->comboRender, stored(groupAppearance, keyRenderQuality, 2).toInt());
    ui->checkOpenGL->setChecked(stored(groupAppearance, keyOpenGL, false).toBool());

    ui->lblLyrics->setFont(storedFont(keyLyricsFont));
    ui->lblFloater->setFont(storedFont(keyFloaterFont));

    fillMidiInputs(false);
    selectIndex(ui->comboMidiIn, stored(groupMIDI, keyInputDevice, 0).toInt());
    ui->checkFollowRecording->setChecked(stored(groupMIDI, keyFollowCursor, true).toBool());
    ui->checkUpdate->setChecked(stored(groupUpdate, keyNotify, true).toBool());
}

// Leaves out comboSoundOut and comboMidiIn, which their fill methods connect. A sender added here
// also belongs in the list in disconnectControls.
void PreferencesWindow::connectControls()
{
    using Self = PreferencesWindow;
    // The signal is overloaded in Qt 5, so the int version has to be picked explicitly.
    const auto comboIndex = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(ui->comboLang, comboIndex, this, &Self::langIndexChanged);
    connect(ui->checkIncompat, &QCheckBox::toggled, this, &Self::incompatToggled);
    connect(ui->checkUpdate, &QCheckBox::toggled, this, &Self::updateNotifyToggled);
    connect(ui->checkAccdQuarter, &QCheckBox::toggled, this, &Self::accdQuarterToggled);
    connect(ui->checkAccdAEU, &QCheckBox::toggled, this, &Self::accdAEUToggled);
    connect(ui->checkAccdTFM, &QCheckBox::toggled, this, &Self::accdTFMToggled);
    connect(ui->checkAccdHelm, &QCheckBox::toggled, this, &Self::accdHelmToggled);
    connect(ui->checkScale12, &QCheckBox::toggled, this, &Self::scale12Toggled);
    connect(ui->checkScaleMaqam, &QCheckBox::toggled, this, &Self::scaleMaqamToggled);
    connect(ui->checkScaleMicro, &QCheckBox::toggled, this, &Self::scaleMicroToggled);
    connect(ui->sliderLatency, &QSlider::valueChanged, this, &Self::latencyChanged);
    connect(ui->sliderVolume, &QSlider::valueChanged, this, &Self::volumeChanged);
    connect(ui->comboMetroInstrument, comboIndex, this, &Self::metroInstrumentIndexChanged);
    connect(ui->checkReverb, &QCheckBox::toggled, this, &Self::reverbToggled);
    connect(ui->checkAutopan, &QCheckBox::toggled, this, &Self::autopanToggled);
    connect(ui->checkAuditionNotes, &QCheckBox::toggled, this, &Self::auditionNotesToggled);
    connect(ui->checkFollowMe, &QCheckBox::toggled, this, &Self::followMeToggled);
    connect(&paperColor, &NPaperColor::colorClicked, this, &Self::changePaperColor);
    // Unlike currentIndexChanged, activated answers only to the user, and also when the same entry
    // is chosen again.
    connect(ui->comboRender, QOverload<int>::of(&QComboBox::activated), this, &Self::qualityChanged);
    connect(ui->comboVoiceColor, comboIndex, this, &Self::voiceColorIndexChanged);
    connect(ui->checkOpenGL, &QCheckBox::toggled, this, &Self::openGLtoggled);
    connect(ui->checkFollowRecording, &QCheckBox::toggled, this, &Self::followRecordingToggled);
}

void PreferencesWindow::disconnectControls()
{
    // The element type is spelled out because the pointers have different classes and none could
    // be deduced. The device combo boxes are included although they are connected elsewhere.
    for (QObject *sender : std::initializer_list<QObject *>{ui->comboLang,
                                                            ui->checkIncompat,
                                                            ui->checkUpdate,
                                                            ui->checkAccdQuarter,
                                                            ui->checkAccdAEU,
                                                            ui->checkAccdTFM,
                                                            ui->checkAccdHelm,
                                                            ui->checkScale12,
                                                            ui->checkScaleMaqam,
                                                            ui->checkScaleMicro,
                                                            ui->sliderLatency,
                                                            ui->sliderVolume,
                                                            ui->comboMetroInstrument,
                                                            ui->checkReverb,
                                                            ui->checkAutopan,
                                                            ui->checkAuditionNotes,
                                                            ui->checkFollowMe,
                                                            ui->comboRender,
                                                            ui->comboVoiceColor,
                                                            ui->checkOpenGL,
                                                            ui->checkFollowRecording,
                                                            ui->comboSoundOut,
                                                            ui->comboMidiIn,
                                                            &paperColor})
        disconnect(sender, nullptr, this, nullptr);
}

void PreferencesWindow::emitAppPrefsChanged()
{
    emit appPrefsChanged();
}

// Counterpart of stored. A call to stored straight afterwards already sees the new value, which
// applySoundSettings and updateLatencyLabel depend on.
void PreferencesWindow::store(const QString &group, const QString &key, const QVariant &value)
{
    QSettings *settings = GlobalServices::preferencesStore;
    settings->beginGroup(group);
    settings->setValue(key, value);
    settings->endGroup();
}

// ---- pages ---------------------------------------------------------------------

void PreferencesWindow::showPage(int index, bool animate)
{
    // Lifts the fixed size that fixateWindowSize may have left; with equal minimum and maximum
    // sizes the window could not change height.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Remembered so that showEvent can return to the same page when the window is opened again.
    currentPage = index;
    QWidget *pages[] = {ui->prefGeneral, ui->prefSound, ui->prefAppearance, ui->prefText, ui->prefMIDI};
    for (QWidget *page : pages)
        page->hide();
    pages[index]->show();
    pages[index]->move(0, 0);
    // Only the height changes; position and width stay. Going to page 4 ends at 131 + 56 = 187.
    const QRect start = geometry();
    const QRect target(start.left(), start.top(), start.width(), pageHeights[index] + 56);
    auto *animation = new QPropertyAnimation(this, "geometry");
    animation->setStartValue(start);
    animation->setEndValue(target);
    // A duration of 0 jumps straight to the target, so a window being opened does not visibly grow
    // or shrink.
    animation->setDuration(animate ? 250 : 0);
    // The size can only be fixed once the animation has reached its final height; fixing it
    // earlier would stop the window halfway.
    if (animate)
        connect(animation, &QPropertyAnimation::finished, this, &PreferencesWindow::fixateWindowSize);
    // The animation deletes itself when it stops, so each call can create a new one.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Equal minimum and maximum sizes keep the user from resizing the window until the next showPage
// lifts them.
void PreferencesWindow::fixateWindowSize()
{
    setMinimumSize(size());
    setMaximumSize(size());
}

// The toolbar slots pass positions in the pages[] array of showPage, from 0 here to 4 for MIDI.
void PreferencesWindow::on_actionGeneral_triggered()
{
    showPage(0, true);
}

void PreferencesWindow::on_actionSound_triggered()
{
    showPage(1, true);
}

void PreferencesWindow::on_actionAppearance_triggered()
{
    showPage(2, true);
}

void PreferencesWindow::on_actionText_triggered()
{
    showPage(3, true);
}

void PreferencesWindow::on_actionMIDI_triggered()
{
    showPage(4, true);
}

// Can run many times in a window's life, so the device lists are brought up to date on each
// showing. The fill methods drop the old connection first, which keeps a handler from being
// connected twice.
void PreferencesWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (WindowKeeper *keeper = GlobalServices::windowKeeper)
        keeper->registerWindow(this);
    showPage(currentPage, false);
    fillSoundDevices(true);
    fillMidiInputs(true);
}

void PreferencesWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    if (WindowKeeper *keeper = GlobalServices::windowKeeper)
        keeper->unregisterWindow(this);
}

void PreferencesWindow::keyPressEvent(QKeyEvent *event)
{
    // QMainWindow does not close on Escape by itself as a dialog does. With a modifier held, the
    // key goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Qt sends LanguageChange when a translator is installed or removed, so this window's texts follow
// a language switch without a call from langIndexChanged.
void PreferencesWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

// ---- devices -------------------------------------------------------------------

void PreferencesWindow::refillDevices(QComboBox *combo, const QStringList &names)
{
    // Keeps the selection by name, since positions shift when devices come and go: with B chosen
    // in {A, B}, a new list {B} selects 0. If the name is gone or nothing was selected, the result
    // is -1. It must be set explicitly, because adding items to an empty combo box selects the
    // first one.
    const QString previous = combo->currentText();
    combo->clear();
    combo->addItems(names);
    combo->setCurrentIndex(previous.isEmpty() ? -1 : names.indexOf(previous));
}

// Refilling changes the current index several times. The handler is disconnected meanwhile, so
// that these changes neither overwrite the stored device nor reopen the output. Without a sampler
// the list is empty.
void PreferencesWindow::fillSoundDevices(bool reconnect)
{
    if (reconnect)
        disconnect(ui->comboSoundOut, nullptr, this, nullptr);
    NSampler::SorvanelSampler *sampler = GlobalServices::sharedSampler;
    refillDevices(ui->comboSoundOut, sampler ? sampler->outputDeviceNames : QStringList());
    if (reconnect)
        connect(ui->comboSoundOut, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PreferencesWindow::soundOutIndexChanged);
}

// Works like fillSoundDevices, but asks for the port names afresh on each call.
void PreferencesWindow::fillMidiInputs(bool reconnect)
{
    if (reconnect)
        disconnect(ui->comboMidiIn, nullptr, this, nullptr);
    refillDevices(ui->comboMidiIn, MidiInputs::portNames());
    if (reconnect)
        connect(ui->comboMidiIn, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PreferencesWindow::midiInputIndexChanged);
}

void PreferencesWindow::soundOutIndexChanged(int index)
{
    // A cleared selection is not a choice, so the stored device stays as it was.
    if (index < 0)
        return;
    // What is stored is the position in the list, not the device name. It is written first because
    // both calls below read the store.
    store(groupSound, keySoundOut, index);
    applySoundSettings();
    updateLatencyLabel();
}

void PreferencesWindow::midiInputIndexChanged(int index)
{
    if (index < 0)
        return;
    store(groupMIDI, keyInputDevice, index);
    MidiInputs::openPort(index);
}

// ---- general -------------------------------------------------------------------

void PreferencesWindow::langIndexChanged(int index)
{
    // Ignores -1, which a combo box reports when nothing is selected.
    if (index != 0 && index != 1)
        return;
    InterfaceLanguage::apply(index == 1, GlobalServices::appTranslator, GlobalServices::qtTranslator);
    store(groupSorvanel, keyLanguage, index == 1 ? languageTr : languageEn);
    // Comes after the translators have been switched, so that the editors pick up texts in the new
    // language.
    retranslateEditors();
}

void PreferencesWindow::retranslateEditors()
{
    // The editor windows live in the layers above; they are told by name.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Compares the exact class name, so a subclass would not match. invokeMethod finds the
        // method by name at run time, which means that it has to be a slot or marked Q_INVOKABLE.
        const QByteArray name = widget->metaObject()->className();
        if (name == EditorSlots::scoreWindowClass || name == EditorSlots::midiStudioClass)
            QMetaObject::invokeMethod(widget, EditorSlots::retranslate);
    }
}

void PreferencesWindow::incompatToggled(bool checked)
{
    store(groupSorvanel, keyWarnIncompat, checked);
    emit appPrefsChanged();
}

void PreferencesWindow::updateNotifyToggled(bool checked)
{
    store(groupUpdate, keyNotify, checked);
    emit appPrefsChanged();
    // Turning the setting on also asks for a check, if a notifier exists; turning it off only
    // stores and announces the change.
    if (checked && GlobalServices::updateNotifier)
        GlobalServices::updateNotifier->checkForUpdatesLater();
}

// This and the other accidental and scale switches only store their value. They emit no
// appPrefsChanged, so listeners to that signal are not told.
void PreferencesWindow::accdQuarterToggled(bool checked)
{
    store(groupSorvanel, keyAccdQuarter, checked);
}

void PreferencesWindow::accdAEUToggled(bool checked)
{
    store(groupSorvanel, keyAccdAEU, checked);
}

void PreferencesWindow::accdTFMToggled(bool checked)
{
    store(groupSorvanel, keyAccdTFM, checked);
}

void PreferencesWindow::accdHelmToggled(bool checked)
{
    store(groupSorvanel, keyAccdHelm, checked);
}

void PreferencesWindow::scale12Toggled(bool checked)
{
    store(groupSorvanel, keyScale12, checked);
}

void PreferencesWindow::scaleMaqamToggled(bool checked)
{
    store(groupSorvanel, keyScaleMaqam, checked);
}

void PreferencesWindow::scaleMicroToggled(bool checked)
{
    store(groupSorvanel, keyScaleMicro, checked);
}

// ---- playback ------------------------------------------------------------------

void PreferencesWindow::latencyChanged(int value)
{
    // The value is the slider's position, not milliseconds; latencyMs does the conversion for the
    // label.
    store(groupSound, keyOutputLatency, value);
    applySoundSettings();
    updateLatencyLabel();
}

void PreferencesWindow::updateLatencyLabel()
{
    const int latency = stored(groupSound, keyOutputLatency, 1).toInt();
    // The 'g' format gives up to six significant digits without trailing zeros, so 12.5 reads
    // "12.5 ms".
    ui->lblLatency->setText(QString::number(NSampler::SorvanelSampler::latencyMs(latency), 'g', 6) +
                            QStringLiteral(" ms"));
}

void PreferencesWindow::volumeChanged(int value)
{
    store(groupSound, keyVolume, value);
    // The store keeps the slider value and the sampler gets a fraction: 30 becomes 0.3.
    if (GlobalServices::sharedSampler)
        GlobalServices::sharedSampler->setVolume(float(value) * 0.01f);
}

void PreferencesWindow::metroInstrumentIndexChanged(int index)
{
    store(groupSound, keyMetronomeInstrument, index);
    emit appPrefsChanged();
}

void PreferencesWindow::reverbToggled(bool checked)
{
    store(groupSound, keyReverb, checked);
    // Takes effect on the shared sampler directly, so no appPrefsChanged is emitted.
    if (GlobalServices::sharedSampler)
        GlobalServices::sharedSampler->reverbEnabled = checked;
}

void PreferencesWindow::autopanToggled(bool checked)
{
    store(groupSound, keyAutopan, checked);
    emit appPrefsChanged();
}

void PreferencesWindow::auditionNotesToggled(bool checked)
{
    store(groupSound, keyAuditionNotes, checked);
    emit appPrefsChanged();
}

void PreferencesWindow::followMeToggled(bool checked)
{
    store(groupSorvanel, keyEnsureCursorVisible, checked);
    emit appPrefsChanged();
}

// ---- appearance ----------------------------------------------------------------

void PreferencesWindow::changePaperColor()
{
    QColorDialog dialog(paperColor.color, this);
    dialog.setWindowTitle(tr("Choose Color"));
    dialog.setOptions(QColorDialog::ColorDialogOptions());
    // A cancelled dialog leaves the store and the preview untouched.
    if (MessageReporter::current()->runDialog(&dialog) != QDialog::Accepted)
        return;
    const QColor chosen = dialog.currentColor();
    if (chosen.isValid())
        commitPaperColor(chosen);
}

// Shared by the colour dialog and the reset button. The number has the format that loadControls
// takes apart, and it is stored before the signal so that listeners can read the new colour.
void PreferencesWindow::commitPaperColor(QColor newcolor)
{
    store(groupAppearance, keyPaperColor, uint(newcolor.rgba()));
    paperColor.setColor(newcolor);
    emit appPrefsChanged();
}

void PreferencesWindow::on_btnReset_clicked()
{
    // Writes the default as an ordinary value instead of removing the key.
    commitPaperColor(defaultPaper);
}

void PreferencesWindow::qualityChanged(int value)
{
    store(groupAppearance, keyRenderQuality, value);
    emit appPrefsChanged();
}

// Runs on a change of entry, not when the stored entry is loaded, because loading comes before
// connecting. The warning therefore does not appear just from opening the window.
void PreferencesWindow::voiceColorIndexChanged(int index)
{
    store(groupAppearance, keyShowVoiceColor, index);
    emit appPrefsChanged();
    MessageReporter::warning(
        nullptr, tr("The 'Working voice' change will take effect when the application is restarted."));
}

void PreferencesWindow::openGLtoggled(bool checked)
{
    store(groupAppearance, keyOpenGL, checked);
    emit appPrefsChanged();
}

// ---- fonts and MIDI --------------------------------------------------------------

bool PreferencesWindow::chooseFont(QWidget *sample, const QString &key)
{
    QFontDialog dialog(sample->font(), this);
    dialog.setWindowTitle(QString());
    dialog.setOptions(QFontDialog::FontDialogOptions());
    if (MessageReporter::current()->runDialog(&dialog) != QDialog::Accepted)
        return false;
    const QFont font = dialog.currentFont();
    sample->setFont(font);
    // storedFont reads this text back with fromString, so the two formats have to stay a pair.
    store(groupText, key, font.toString());
    emit appPrefsChanged();
    return true;
}

void PreferencesWindow::on_btnLyricsFont_clicked()
{
    // Label and key must be paired as in loadControls, or the sample would show another text's
    // font after the next start.
    chooseFont(ui->lblLyrics, keyLyricsFont);
}

void PreferencesWindow::on_btnFloaterFnt_clicked()
{
    chooseFont(ui->lblFloater, keyFloaterFont);
}

void PreferencesWindow::followRecordingToggled(bool checked)
{
    // Saved with the MIDI settings, apart from keyEnsureCursorVisible, which followMeToggled
    // stores in another group.
    store(groupMIDI, keyFollowCursor, checked);
    emit appPrefsChanged();
}
