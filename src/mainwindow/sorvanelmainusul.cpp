// The Usul command: the usul library's dialog, and the score it hands over.
#include <QGuiApplication>
#include <QScreen>

#include "archive/archive.h"
#include "archive/usuldialog.h"
#include "mainwindow/sorvanelmain.h"
#include "services/globalservices.h"

void SorvanelMain::on_actionUsul_triggered()
{
    // The usuls list the works of the archive window's connection; without
    // an archive window they list none.
    const auto *archive = qobject_cast<const Archive *>(GlobalServices::archiveWindow);
    auto *dialog = new UsulDialog(this, rootFolder(), archive ? archive->index.database : QSqlDatabase());
    if (dialog->hasFailed())
        return;
    dialog->openScore = &SorvanelMain::openScoreInNewWindow;
    const QSize screen = QGuiApplication::primaryScreen()->size();
    dialog->resize(int(screen.width() * 0.98), int(screen.height() * 0.82));
    dialog->move(x() + (screen.width() - dialog->width()) / 2,
                 y() + (screen.height() - dialog->height()) / 2);
    connect(dialog, &UsulDialog::sendUsul, this, &SorvanelMain::chooseUsul);
    dialog->show();
}
