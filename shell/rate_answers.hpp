#pragma once
// Where the rate dialog meets the service that handles its answers, so that the shell's dialogs need not
// include services/: the rate and share component offers itself here while it lives.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace ft {

class RateAnswers : public Behaviour {
public:
    static inline Ref<RateAnswers> instance;
    // "Rate": opens the game's store page and counts towards never asking again.
    virtual void User_RateUS_Click() = 0;
    // "No": counts towards never asking again.
    virtual void User_RateUS_Click_NO_Button() = 0;
};

}  // namespace ft
