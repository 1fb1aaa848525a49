#pragma once

#include <QString>

// The folder the file dialogs open in: the folder of the file last chosen
// in any of them, kept in the preferences.
class WorkingFolder
{
public:
    static QString path();
    // Remembers the folder of a chosen file.
    static void remember(const QString &chosenFile);
};
