/*
 * Swaps author, description and keywords as one set, so a single undo step restores all three.
 */
#include "score/commands/ncmdchangemetadata.h"

#include <QCoreApplication>

#include "score/npaper.h"

namespace NObjects {

// A caller that changes one field must pass the present text of the others, since an empty string
// is stored like other text.
NCmdChangeMetaData::NCmdChangeMetaData(NPaper *paper, const QString &author, const QString &description,
                                       const QString &keywords)
    : paper(paper), newAuthor(author), newDescription(description), newKeywords(keywords),
      oldAuthor(paper->author), oldDescription(paper->description), oldKeywords(paper->keywords)
{
    setText(QCoreApplication::translate("NPaper", "Change Score Information"));
}

NCmdChangeMetaData::~NCmdChangeMetaData() = default;

void NCmdChangeMetaData::redo()
{
    paper->setMetaData(newAuthor, newDescription, newKeywords);
}

void NCmdChangeMetaData::undo()
{
    paper->setMetaData(oldAuthor, oldDescription, oldKeywords);
}

} // namespace NObjects
