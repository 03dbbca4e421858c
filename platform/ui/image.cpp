#include "platform/ui/image.hpp"

#include <algorithm>
#include <cmath>

namespace ft {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace ft
