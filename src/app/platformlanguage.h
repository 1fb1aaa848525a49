#pragma once

// The user's interface language as the platform's numeric language id
// (1055 is Turkish as spoken in Turkey, 1033 English), read on this system
// from the locale settings of the session.
class PlatformLanguage
{
public:
    static int userDefaultUiLanguage();
};
