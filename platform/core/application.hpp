#pragma once
// What the game may ask of the running program: quit, keep the screen awake, its frame rate, its identity,
// and the addresses it opens. The program's loop reads these; game code only writes them.
#include <functional>
#include <map>
#include <string>

namespace ft {

enum class RuntimePlatform { Desktop, Android, IPhonePlayer };

struct Application {
    static inline std::string productName = "Four Trials";
    static inline std::string identifier;
    static inline std::string companyName;

    static void Quit() { quitRequested = true; }
    static inline bool quitRequested = false;

    // The screen never dims or sleeps while set.
    static inline bool neverSleep = false;

    // Opens an address in the platform's browser or store app; the program installs the opener.
    static void OpenURL(const std::string& url) {
        if (urlOpener) urlOpener(url);
    }
    static inline std::function<void(const std::string&)> urlOpener;

#ifdef __ANDROID__
    static inline RuntimePlatform platform = RuntimePlatform::Android;
#else
    static inline RuntimePlatform platform = RuntimePlatform::Desktop;
#endif
    // Frames a second the program aims for where vsync does not pace them; -1 (any value below 1) leaves
    // it to the program's default, the settings file's frame rate.
    static inline int targetFrameRate = -1;

    // The program reports the app going to the background (true) and coming back (false); each change
    // reaches every listener once.
    static void SetPaused(bool paused) {
        if (paused == isPaused) return;
        isPaused = paused;
        const auto listeners = pauseListeners_;  // a listener may remove itself
        for (const auto& [id, listener] : listeners) listener(paused);
    }
    static inline bool isPaused = false;
    static int AddPauseListener(std::function<void(bool)> listener) {
        pauseListeners_.emplace(++lastPauseListener_, std::move(listener));
        return lastPauseListener_;
    }
    static void RemovePauseListener(int id) {
        pauseListeners_.erase(id);
    }

private:
    static inline std::map<int, std::function<void(bool)>> pauseListeners_;
    static inline int lastPauseListener_ = 0;
};

}  // namespace ft
