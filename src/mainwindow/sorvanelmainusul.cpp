// The Usul command: the usul library's dialog, and the score it hands over.
#include <QGuiApplication>
#include <QScreen>

#include "archive/usuldialog.h"
#include "mainwindow/sorvanelmain.h"

void SorvanelMain::on_actionUsul_triggered()
{
    auto *dialog = new UsulDialog(this, rootFolder());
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
