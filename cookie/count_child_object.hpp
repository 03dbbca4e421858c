#pragma once
// On the container of a cookie's carve pieces: when the cookie is shown, the number of pieces to break
// becomes the number of pieces in the container.
#include "platform/core/component.hpp"

namespace ft {

class Count_Child_Object : public Behaviour {
protected:
    void OnEnable() override;
};

}  // namespace ft
