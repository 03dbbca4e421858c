#pragma once
// A named image in memory, drawn by the game's own code; shared and never changed once made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ft {

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the top, straight alpha
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace ft
