#pragma once
// Renders UTF-8 strings to straight-alpha RGBA images with the DejaVu Sans fonts (SDL2_ttf).
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace ft {

struct RasterText {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
};

class TextRasterizer {
public:
    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // Lines wrap at wrapWidth pixels (0: only at '\n'), each aligned 0 left, 1 centre, 2 right.
    // False for an empty string or when no font can be opened (logged once).
    bool Render(std::string_view text, int pixelSize, bool bold, int wrapWidth, int align, RasterText& out);

private:
    _TTF_Font* Font(int pixelSize, bool bold);

    std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
    bool ready_ = false;
    bool reportedMissing_ = false;
};

}  // namespace ft
