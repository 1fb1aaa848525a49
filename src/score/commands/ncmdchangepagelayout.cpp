#include "score/commands/ncmdchangepagelayout.h"

#include <QCoreApplication>

#include "score/npaper.h"

namespace NObjects {

NCmdChangePageLayout::Values NCmdChangePageLayout::Values::of(const NPaper *paper)
{
    return {paper->pageWidth,       paper->pageHeight,      paper->leftMargin,      paper->rightMargin,
            paper->topMargin,       paper->bottomMargin,    paper->titleHeight,     paper->titleVisible,
            paper->subtitleVisible, paper->composerVisible, paper->lyricistVisible, paper->maqamVisible,
            paper->usulVisible,     paper->staffScale,      paper->extraPages,      paper->barNumbers,
            paper->pageNumbers};
}

void NCmdChangePageLayout::Values::applyTo(NPaper *paper) const
{
    paper->setPageLayout(pageWidth, pageHeight, leftMargin, rightMargin, topMargin, bottomMargin, titleHeight,
                         titleVisible, subtitleVisible, composerVisible, lyricistVisible, maqamVisible,
                         usulVisible, staffScale, extraPages, barNumbers, pageNumbers);
}

NCmdChangePageLayout::NCmdChangePageLayout(NPaper *paper, float pageWidth, float pageHeight, float leftMargin,
                                           float rightMargin, float topMargin, float bottomMargin,
                                           float titleHeight, bool titleVisible, bool subtitleVisible,
                                           bool composerVisible, bool lyricistVisible, bool maqamVisible,
                                           bool usulVisible, float staffScale, int extraPages,
                                           bool barNumbers, bool pageNumbers)
    : oldValues(Values::of(paper)), newValues{pageWidth,       pageHeight,      leftMargin,      rightMargin,
                                              topMargin,       bottomMargin,    titleHeight,     titleVisible,
                                              subtitleVisible, composerVisible, lyricistVisible, maqamVisible,
                                              usulVisible,     staffScale,      extraPages,      barNumbers,
                                              pageNumbers},
      paper(paper)
{
    setText(QCoreApplication::translate("NPaper", "Change Page Layout"));
}

NCmdChangePageLayout::~NCmdChangePageLayout() = default;

void NCmdChangePageLayout::redo()
{
    newValues.applyTo(paper);
}

void NCmdChangePageLayout::undo()
{
    oldValues.applyTo(paper);
}

} // namespace NObjects
