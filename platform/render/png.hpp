#pragma once
// PNG images of RGBA rows from the top, 8 bits per channel, written with uncompressed deflate blocks.
#include <cstdint>
#include <string>
#include <vector>

namespace ft {

// The PNG file bytes of an image; empty when the size does not match the pixels.
std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height);
// Writes the image to path; false (with a log line naming the path) when it cannot.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
// Decodes 8-bit RGBA PNGs whose data uses stored (uncompressed) deflate blocks, as EncodePng writes;
// false on anything else or on a damaged file (bad signature, CRC, length or filter).
bool DecodePng(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba, int& width, int& height);
bool ReadPng(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height);

}  // namespace ft
