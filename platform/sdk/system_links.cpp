/*
 * Records and logs each request before passing it to the virtual hook, so the record stands even
 * where the hook does nothing.
 */
#include "platform/sdk/system_links.hpp"

#include "platform/core/log.hpp"

namespace ft {

void SystemLinks::OpenURL(const std::string& url) {
    opened_.push_back(url);
    Log::Info("links: open " + url);
    Open(url);
}

void SystemLinks::ShareText(const std::string& text) {
    shared_.push_back(text);
    Log::Info("links: share \"" + text + "\"");
    Share(text);
}

void SystemLinks::ForgetRequests() {
    opened_.clear();
    shared_.clear();
}

}  // namespace ft
