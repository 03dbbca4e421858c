/*
 * Keeps the shared instance in a function-local static, created on first use and empty until
 * Install fills it.
 */
#include "platform/sdk/haptics.hpp"

namespace ft {
namespace {

std::unique_ptr<Haptics>& Installed() {
    static std::unique_ptr<Haptics> installed;
    return installed;
}

}  // namespace

Haptics* Haptics::instance() {
    return Installed().get();
}

void Haptics::Install(std::unique_ptr<Haptics> haptics) {
    Installed() = std::move(haptics);
}

}  // namespace ft
