// Receivers of the window's signals whose work belongs to later parts of
// the window. Each takes the signal and does nothing yet; the actions that
// would run such work are disabled (see disableUnavailableCommands), so no
// command seems to succeed. Whoever builds one of them replaces its entry
// here.
#include "mainwindow/sorvanelmain.h"
