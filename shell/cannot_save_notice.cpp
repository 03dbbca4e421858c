/*
 * Retries the save before asking whether the player must be told.
 */
#include "shell/cannot_save_notice.hpp"

#include "platform/store/store.hpp"

namespace ft {

void CannotSaveNotice::Start() {
    Store::Retry();
    if (Store::TakeCannotSaveNotice() && message) message->text = kText;
}

}  // namespace ft
