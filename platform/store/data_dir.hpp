#pragma once
// Where the game keeps its files on this machine. (On Android the app passes its own folder instead.)
#include <filesystem>
#include <string_view>

namespace ft {

// The per-user data folder for `app`: "$XDG_DATA_HOME/<app>" when that variable holds an absolute path, else
// "$HOME/.local/share/<app>" (the home folder from the user database when HOME is unset). Creates nothing.
std::filesystem::path DefaultDataDir(std::string_view app);

// Makes sure `dir` exists as a folder, creating its parents; false (and a logged reason) if it cannot.
bool EnsureDir(const std::filesystem::path& dir);

}  // namespace ft
