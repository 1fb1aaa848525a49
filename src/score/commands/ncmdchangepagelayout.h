#pragma once

#include <QUndoCommand>

namespace NObjects {

class NPaper;

// Changes the page set-up: page size, margins, title block, staff scale,
// extra pages and the number switches.
class NCmdChangePageLayout : public QUndoCommand
{
public:
    // The values of NPaper::setPageLayout, in its order.
    struct Values
    {
        float pageWidth;
        float pageHeight;
        float leftMargin;
        float rightMargin;
        float topMargin;
        float bottomMargin;
        float titleHeight;
        bool titleVisible;
        bool subtitleVisible;
        bool composerVisible;
        bool lyricistVisible;
        bool maqamVisible;
        bool usulVisible;
        float staffScale;
        int extraPages;
        bool barNumbers;
        bool pageNumbers;

        static Values of(const NPaper *paper);
        void applyTo(NPaper *paper) const;
    };

    NCmdChangePageLayout(NPaper *paper, float pageWidth, float pageHeight, float leftMargin,
                         float rightMargin, float topMargin, float bottomMargin, float titleHeight,
                         bool titleVisible, bool subtitleVisible, bool composerVisible, bool lyricistVisible,
                         bool maqamVisible, bool usulVisible, float staffScale, int extraPages,
                         bool barNumbers, bool pageNumbers);
    ~NCmdChangePageLayout() override;

    void undo() override;
    void redo() override;

    Values oldValues;
    Values newValues;
    NPaper *paper;
};

} // namespace NObjects
