// Replays a fuzz target's corpus (the seeds and every input a fuzzing run kept) through the target as an
// ordinary test, so an input that once crashed it stays fixed in every build, the sanitizer one included.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

TEST(FT_FUZZ_SUITE, EveryInputOfTheCorpusRunsCleanly) {
    const fs::path corpus = FT_FUZZ_CORPUS;
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no inputs in " << corpus;
}

}  // namespace
