#pragma once
#include <string>

namespace dw {

// The data folder of the web build: the page keeps it in the browser's storage
// (IndexedDB) and loads it before the game starts, but a file written there
// reaches that storage only when the page is told. On the desktop the folder
// is on disk and there is nothing to tell.
class BrowserStorage {
public:
    // Hands the data folder to the browser's storage after a write (the page
    // folds writes that come while one is on its way into the next).
    static void Save();
    // Why the browser keeps nothing for the game (storage refused or full), as
    // the page found at start; empty when it keeps the folder, and on the desktop.
    static std::string Problem();
};

}  // namespace dw
