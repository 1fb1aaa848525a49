#pragma once

#include <QApplication>
#include <QProgressDialog>
#include <QStringList>

#include "common/recordingreporter.h"

// A reporter that lets the document show its progress dialogs, as the
// program does, and notes for each box the titles of the progress dialogs
// still on the screen behind it.
struct ProgressWatch : RecordingReporter
{
    QStringList progressBehindBoxes;

    // The titles of the progress dialogs on the screen, joined by commas.
    static QString openProgressDialogs()
    {
        QStringList titles;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog *>(widget) && widget->isVisible())
                titles << widget->windowTitle();
        return titles.join(QLatin1Char(','));
    }

    bool showsProgress() const override { return true; }
    QMessageBox::StandardButton ask(QWidget *parent, const Message &message) override
    {
        progressBehindBoxes << openProgressDialogs();
        return RecordingReporter::ask(parent, message);
    }
};
