/*
 * Declares an undoable edit that carries two full sets of the three metadata strings, new and old,
 * so that either direction can be applied without consulting the other.
 */
#pragma once

#include <QString>
#include <QUndoCommand>

namespace NObjects {

class NPaper;

// Changes the score's author, description and keywords.
class NCmdChangeMetaData : public QUndoCommand
{
public:
    NCmdChangeMetaData(NPaper *paper, const QString &author, const QString &description,
                       const QString &keywords);
    ~NCmdChangeMetaData() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    QString newAuthor;
    QString newDescription;
    QString newKeywords;
    QString oldAuthor;
    QString oldDescription;
    QString oldKeywords;
};

} // namespace NObjects
