// The Window menu and Quit.
#include "mainwindow/sorvanelmain.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>

#include "kit/messagereporter.h"
#include "mainwindow/quitsavedialog.h"
#include "mainwindow/sorvanelmainform.h"
#include "services/globalservices.h"
#include "services/windowkeeper.h"

namespace {

const QString placeholder = QStringLiteral("[*]");

// A menu entry shows an ampersand rather than taking it as a mnemonic.
QString menuText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

void SorvanelMain::updateWindowMenu()
{
    form->menuWindow->clear();
    delete windowMenuGroup;
    windowMenuGroup = new QActionGroup(this);
    windowMenuGroup->setExclusive(true);
    WindowKeeper *keeper = GlobalServices::windowKeeper;
    if (!keeper)
        return;

    const QList<QWidget *> windows = keeper->windows;
    for (int i = 0; i < windows.size(); ++i) {
        QWidget *window = windows.at(i);
        QString name;
        if (auto *score = qobject_cast<SorvanelMain *>(window)) {
            const QString path = score->windowFilePath();
            name = path.isEmpty() ? score->titleName() : QFileInfo(path).fileName();
            if (score->isWindowModified())
                name += QLatin1Char('*');
        } else {
            name = window->windowTitle().remove(placeholder);
        }
        auto *action =
            new QAction(QString::number(i + 1) + QStringLiteral(". ") + menuText(name), form->menuWindow);
        // A guarded pointer: an entry never leads to a window that is gone.
        action->setData(QVariant::fromValue(QPointer<QWidget>(window)));
        connect(action, &QAction::triggered, this, &SorvanelMain::runWindowMenuAction);
        action->setCheckable(window == this);
        action->setChecked(window == this);
        windowMenuGroup->addAction(action);
        form->menuWindow->addAction(action);
    }
}

void SorvanelMain::runWindowMenuAction()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const QPointer<QWidget> window = action->data().value<QPointer<QWidget>>();
    WindowKeeper *keeper = GlobalServices::windowKeeper;
    if (!window || !keeper || !keeper->windows.contains(window.data()))
        return;
    window->show();
    if (window->isMinimized())
        window->showNormal();
    window->activateWindow();
}

// Asks once which scores to save when two or more hold changes; a single
// modified window asks its own question as it closes.
void SorvanelMain::on_actionClose_All_triggered()
{
    {
        QuitSaveDialog dialog(nullptr);
        if (dialog.modifiedCount >= 2) {
            MessageReporter::current()->runDialog(&dialog);
            if (dialog.outcome == QuitSaveDialog::StopQuitting)
                return;
        }
    }
    // Closing stops at the first window that refuses.
    QApplication::closeAllWindows();
}
