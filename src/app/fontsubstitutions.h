#pragma once

// Score files name the families "Georgia", "Times New Roman", "Arial",
// "Segoe UI" and "Helvetica". Debian ships none of them, so each is mapped to
// an installed free font: the names stay in the files, the text is drawn
// with the substitute.
class FontSubstitutions
{
public:
    static void install();
};
