#pragma once
// Addresses opened in the system's browser or store, and text handed to the system's share sheet. Every
// request is logged and kept, so a test or a script can see what the game asked for; the base class
// stops there (headless and scripted runs), the desktop one also opens and shares.
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/installed.hpp"

namespace ft {

class SystemLinks : public Installed<SystemLinks> {
public:
    virtual ~SystemLinks() = default;

    void OpenURL(const std::string& url);
    void ShareText(const std::string& text);

    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<std::string>& shared() const { return shared_; }
    void ForgetRequests();

protected:
    virtual void Open(const std::string& /*url*/) {}
    virtual void Share(const std::string& /*text*/) {}

private:
    std::vector<std::string> opened_, shared_;
};

// Opens with SDL's URL opener and shares by putting the text on the clipboard (a desktop has no share
// sheet); needs SDL's video subsystem, so only a windowed run uses it.
std::unique_ptr<SystemLinks> MakeDesktopLinks();

}  // namespace ft
