#pragma once

// Registers the MusicXML import with the score model.
class InterchangeReaders
{
public:
    static void install();
};
