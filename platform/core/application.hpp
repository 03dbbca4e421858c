#pragma once
// What the game may ask of the running program: quit, keep the screen awake, its frame rate, its identity,
// and the addresses it opens. The program's loop reads these; game code only writes them.
#include <functional>
#include <string>

namespace ft {

struct Application {
    static inline std::string productName = "Four Trials";
    static inline std::string identifier;
    static inline std::string companyName;

    static void Quit() { quitRequested = true; }
    static inline bool quitRequested = false;

    // The screen never dims or sleeps while set.
    static inline bool neverSleep = false;

    // Frames a second the program aims for where the display does not pace them; 0 or less: the
    // program's own default (the settings file's).
    static inline int targetFrameRate = -1;

    // Opens an address in the platform's browser or store app; the program installs the opener.
    static void OpenURL(const std::string& url) {
        if (urlOpener) urlOpener(url);
    }
    static inline std::function<void(const std::string&)> urlOpener;
};

}  // namespace ft
