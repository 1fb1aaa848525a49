#pragma once

#include <QUndoCommand>

#include "score/pagelayout.h"

namespace NObjects {

class NPaper;

// Changes the page set-up: page size, margins, title block, staff scale,
// extra pages and the number switches.
class NCmdChangePageLayout : public QUndoCommand
{
public:
    NCmdChangePageLayout(NPaper *paper, const PageLayout &newValues);
    ~NCmdChangePageLayout() override;

    void undo() override;
    void redo() override;

    PageLayout oldValues;
    PageLayout newValues;
    NPaper *paper;
};

} // namespace NObjects
