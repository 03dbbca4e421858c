/*
 * Encodes RGBA pixels as PNG and decodes the same kind back, without a compressor. Encoding puts a
 * filter byte before each row, wraps the rows in stored deflate blocks and frames them in
 * checksummed chunks. Decoding goes the other way: ReadChunks gathers the size and the IDAT bytes,
 * InflateStored unwraps them, and Unfilter rebuilds the pixels. Rows with filter types 0 to 4 are
 * read, but compressed deflate blocks are refused.
 */
#include "platform/render/png.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/log.hpp"

namespace ft {

namespace {

constexpr uint8_t kSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
constexpr size_t kMaxStored = 65535;                  // the longest stored deflate block
constexpr uint64_t kMaxPixels = 16384ull * 16384ull;  // refuse absurd sizes from damaged headers

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Returns the running value without the final inversion, so callers xor it with 0xffffffff.
uint32_t Crc(const uint8_t* data, size_t size, uint32_t crc = 0xffffffffu) {
    for (size_t i = 0; i < size; ++i) crc = CrcTable()[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

uint32_t Adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        // Reducing at each byte keeps both sums within 16 bits. The bytes 1, 2 give a = 4 and b =
        // 6, so 0x00060004.
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // Highest byte first, the order PNG and the zlib checksum use: 258 becomes 0, 0, 1, 2.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t GetU32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Crc(out.data() + start, out.size() - start) ^ 0xffffffffu);
}

// Image rows, each led by filter type 0 (none).
std::vector<uint8_t> Scanlines(const std::vector<uint8_t>& rgba, int width, int height) {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto row = rgba.begin() + static_cast<long>(stride * static_cast<size_t>(y));
        raw.insert(raw.end(), row, row + static_cast<long>(stride));
    }
    return raw;
}

// A zlib stream of stored deflate blocks: bigger than a compressed one, but needs no compressor.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        // 70000 bytes split into blocks of 65535 and 4465, and only the second is marked last.
        const size_t len = std::min(kMaxStored, raw.size() - pos);
        const bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(len & 0xff));
        z.push_back(static_cast<uint8_t>(len >> 8));
        // The length again with its bits inverted, which InflateStored checks.
        z.push_back(static_cast<uint8_t>(~len & 0xff));
        z.push_back(static_cast<uint8_t>((~len >> 8) & 0xff));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + len));
        pos += len;
    } while (pos < raw.size());
    PutU32(z, Adler32(raw));
    return z;
}

// What decoding needs from the file; idat joins the IDAT chunks in order, since one zlib stream
// may be split among them.
struct Chunks {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> idat;
};

bool ReadIhdr(const uint8_t* d, uint32_t len, Chunks& out) {
    if (len != 13) return false;
    out.width = GetU32(d);
    out.height = GetU32(d + 4);
    // 8-bit RGBA, deflate, adaptive filters, no interlace: the only kind we read.
    return d[8] == 8 && d[9] == 6 && d[10] == 0 && d[11] == 0 && d[12] == 0;
}

bool ReadChunks(const std::vector<uint8_t>& bytes, Chunks& out) {
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return false;
    bool sawHeader = false;
    // Length, type and checksum take 12 bytes, the size of an empty chunk.
    for (size_t pos = 8; pos + 12 <= bytes.size();) {
        const uint32_t len = GetU32(&bytes[pos]);
        // The loop condition keeps this subtraction from wrapping, while adding a large len to pos
        // could wrap on a 32-bit size_t.
        if (len > bytes.size() - pos - 12) return false;
        const uint8_t* type = &bytes[pos + 4];
        const uint8_t* data = type + 4;
        if ((Crc(type, len + 4) ^ 0xffffffffu) != GetU32(data + len)) return false;
        const std::string name(type, type + 4);
        // A chunk of another type falls through these tests and is skipped, its checksum already
        // verified.
        if (name == "IHDR" && !(sawHeader = ReadIhdr(data, len, out))) return false;
        if (name == "IDAT") out.idat.insert(out.idat.end(), data, data + len);
        // Only IEND after a good header counts as complete; running out of bytes fails.
        if (name == "IEND") return sawHeader;
        pos += 12 + len;
    }
    return false;
}

bool InflateStored(const std::vector<uint8_t>& z, std::vector<uint8_t>& raw) {
    // Requires room for the header and checksum, the deflate method, a header divisible by 31, and
    // no preset dictionary.
    if (z.size() < 6 || (z[0] & 0x0f) != 8 || ((z[0] << 8) | z[1]) % 31 != 0 || (z[1] & 0x20)) return false;
    size_t pos = 2;
    for (bool last = false; !last;) {
        if (pos + 5 > z.size() || (z[pos] & 0x06) != 0) return false;  // only stored blocks
        last = z[pos] & 1;
        const size_t len = z[pos + 1] | (z[pos + 2] << 8);
        const size_t nlen = z[pos + 3] | (z[pos + 4] << 8);
        pos += 5;
        if ((len ^ 0xffff) != nlen || pos + len > z.size()) return false;
        raw.insert(raw.end(), z.begin() + static_cast<long>(pos), z.begin() + static_cast<long>(pos + len));
        pos += len;
    }
    // raw must come in empty, as the checksum is taken over all of it.
    return pos + 4 <= z.size() && GetU32(&z[pos]) == Adler32(raw);
}

uint8_t Paeth(int a, int b, int c) {
    // Picks the neighbour nearest to a + b - c, ties going to a, then b. For a = 10, b = 20, c =
    // 12 the estimate is 18 and the distances are 8, 2 and 6, so b is taken.
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

bool Unfilter(const std::vector<uint8_t>& raw, size_t width, size_t height, std::vector<uint8_t>& rgba) {
    const size_t stride = width * 4;
    // This exact size keeps the row reads below inside raw.
    if (raw.size() != (stride + 1) * height) return false;
    rgba.assign(stride * height, 0);
    for (size_t y = 0; y < height; ++y) {
        const uint8_t filter = raw[y * (stride + 1)];
        const uint8_t* in = &raw[y * (stride + 1) + 1];
        uint8_t* row = &rgba[y * stride];
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t x = 0; x < stride; ++x) {
            // The byte one pixel to the left, the one above and the one above left, taken from
            // output already rebuilt; outside the image they count as 0.
            const int a = x >= 4 ? row[x - 4] : 0, b = up ? up[x] : 0, c = (up && x >= 4) ? up[x - 4] : 0;
            int predicted = 0;
            switch (filter) {
                case 0:
                    break;
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = Paeth(a, b, c);
                    break;
                default:
                    return false;
            }
            // The sum wraps at 256: 250 + 10 gives 4.
            row[x] = static_cast<uint8_t>(in[x] + predicted);
        }
    }
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return {};
    std::vector<uint8_t> out(kSignature, kSignature + 8);
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, static_cast<uint32_t>(width));
    PutU32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    PutChunk(out, "IHDR", ihdr);
    PutChunk(out, "IDAT", StoredZlib(Scanlines(rgba, width, height)));
    PutChunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    const std::vector<uint8_t> bytes = EncodePng(rgba, width, height);
    if (bytes.empty()) {
        Log::Error("PNG not written to " + path + ": the image size does not match its pixels");
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out write errors still in the buffer, and a file that failed to open fails
    // here too.
    if (file.flush()) return true;
    Log::Error("PNG not written: cannot write " + path);
    return false;
}

bool DecodePng(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba, int& width, int& height) {
    Chunks chunks;
    if (!ReadChunks(bytes, chunks) || chunks.width == 0 || chunks.height == 0) return false;
    // The product is taken in 64 bits so that it cannot wrap. The limit is 2^28, so with neither
    // side 0 each side fits an int.
    if (uint64_t{chunks.width} * chunks.height > kMaxPixels) return false;
    std::vector<uint8_t> raw, pixels;
    if (!InflateStored(chunks.idat, raw) || !Unfilter(raw, chunks.width, chunks.height, pixels)) return false;
    // The caller's outputs change only once everything has succeeded.
    rgba = std::move(pixels);
    width = static_cast<int>(chunks.width);
    height = static_cast<int>(chunks.height);
    return true;
}

bool ReadPng(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return DecodePng(bytes, rgba, width, height);
}

}  // namespace ft
