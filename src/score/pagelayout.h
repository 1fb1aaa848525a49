#pragma once

namespace NObjects {

// The page set-up of a score as one value: page size, margins, title block
// and which title texts show, staff scale, extra pages and the number
// switches. The document keeps them as its own fields; this is how they
// travel to NPaper::setPageLayout, the page-layout command and back.
struct PageLayout
{
    float pageWidth = 0;
    float pageHeight = 0;
    float leftMargin = 0;
    float rightMargin = 0;
    float topMargin = 0;
    float bottomMargin = 0;
    float titleHeight = 0;
    bool titleVisible = false;
    bool subtitleVisible = false;
    bool composerVisible = false;
    bool lyricistVisible = false;
    bool maqamVisible = false;
    bool usulVisible = false;
    float staffScale = 1.0f;
    int extraPages = 0;
    bool barNumbers = false;
    bool pageNumbers = false;
};

} // namespace NObjects
