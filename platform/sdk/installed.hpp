#pragma once
// One shared, replaceable instance of a platform SDK: the program installs the desktop stand-in, a
// test installs a scripted one, and game code asks for it and copes with none.
#include <memory>

namespace ft {

template <class T>
class Installed {
public:
    static T* instance() { return installed_.get(); }
    // Replaces the shared instance (nullptr removes it); the previous one is destroyed.
    static void Install(std::unique_ptr<T> sdk) { installed_ = std::move(sdk); }

private:
    static inline std::unique_ptr<T> installed_;
};

}  // namespace ft
