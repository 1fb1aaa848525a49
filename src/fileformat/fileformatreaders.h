#pragma once

// Registers this folder's readers with the score model: the score XML (and
// its preview), the plain-text and older-edition imports, and the built-in
// tuning libraries.
class FileFormatReaders
{
public:
    static void install();
};
