// The WAV and AIFF exports: the score's performance rendered on the
// exporter's thread while a window-modal progress dialog runs.
#include <QProgressDialog>
#include <QSettings>

#include "kit/settingskeys.h"
#include "mainwindow/sorvanelmain.h"
#include "playback/audioexporter.h"
#include "playback/samplertrack.h"
#include "score/npaper.h"
#include "services/globalservices.h"

namespace {

// The Audio command writes its one format in WAV form.
AudioExporter::Format audioFormat(FileWriter::Format format)
{
    return format == FileWriter::Format::Aiff ? AudioExporter::Format::Aiff : AudioExporter::Format::Wav;
}

} // namespace

void SorvanelMain::runAudioExportCommand(FileWriter::Format format)
{
    runExportCommand(format, [this, format](const QString &name, bool) { startAudioExport(name, format); });
}

void SorvanelMain::on_actionExportWAV_triggered()
{
    runAudioExportCommand(FileWriter::Format::Wave);
}

void SorvanelMain::on_actionExportAIFF_triggered()
{
    runAudioExportCommand(FileWriter::Format::Aiff);
}

void SorvanelMain::on_actionExportAudio_triggered()
{
    runAudioExportCommand(FileWriter::Format::Audio);
}

void SorvanelMain::startAudioExport(const QString &path, FileWriter::Format format)
{
    // One export at a time: a second one waits until the first has ended.
    if (audioExporter || !document)
        return;
    QMultiMap<int, QGraphicsItem *> followMap;
    QMap<int, float> tempi;
    QMap<int, QPair<int, int>> signatures;
    QMap<int, QPair<int, int>> beats;
    const QVector<SamplerTrack> tracks =
        document->buildPerformance(autopan, false, false, followMap, tempi, signatures, beats, false);
    QSettings *store = GlobalServices::preferencesStore;
    const int volume =
        store
            ? store->value(SettingsKeys::groupSound + QLatin1Char('/') + SettingsKeys::keyVolume, 70).toInt()
            : 70;
    audioExporter = new AudioExporter(tracks, path, audioFormat(format), this, float(volume) * 0.01f);
    audioExporter->start();

    auto *dialog = new QProgressDialog(tr("Exporting audio..."), tr("Cancel"), 0, 100, this, Qt::Sheet);
    // The release tails still render after 100 %: the dialog stays until
    // the exporter has finished.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &QProgressDialog::canceled, this, &SorvanelMain::cancelAudioExport, Qt::QueuedConnection);
    dialog->setFixedSize(300, dialog->height());
    exportProgress = dialog;
    dialog->exec();
}

void SorvanelMain::receiveExporterProgress(int percent)
{
    if (exportProgress)
        exportProgress->setValue(percent);
}

void SorvanelMain::closeExportProgress()
{
    QProgressDialog *dialog = exportProgress;
    exportProgress = nullptr;
    if (!dialog)
        return;
    // Hidden, it ends its exec(); deleted later, it outlives a setValue()
    // that brought the exporter's end while it ran the event loop.
    dialog->hide();
    dialog->deleteLater();
}

void SorvanelMain::cancelAudioExport()
{
    if (audioExporter)
        audioExporter->cancel();
}

void SorvanelMain::receiveExporterStatus(bool successful)
{
    // An export that a closing window already ended has been dealt with.
    if (!audioExporter)
        return;
    audioExporter->wait();
    const AudioExporter::Outcome outcome = audioExporter->outcome();
    const double seconds = audioExporter->writtenSeconds();
    delete audioExporter;
    audioExporter = nullptr;
    closeExportProgress();
    if (!successful) {
        showExportFailure(tr("The audio file could not be exported."));
        return;
    }
    switch (outcome) {
    case AudioExporter::Cancelled:
        showMessage(tr("The audio export was cancelled."),
                    tr("The file holds the first %1 seconds of the score.").arg(seconds, 0, 'f', 1),
                    QString(), true);
        break;
    case AudioExporter::Empty:
        showMessage(tr("The score holds no notes to export."),
                    tr("The audio file was written without sound."), QString(), true);
        break;
    case AudioExporter::Shortened:
        showMessage(tr("The score is too long for one audio file."),
                    tr("The file holds its first %1 hours.").arg(AudioExporter::maxLengthMs / 3600000),
                    QString(), true);
        break;
    default:
        break;
    }
}
