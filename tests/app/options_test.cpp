#include "app/options.hpp"

#include <gtest/gtest.h>

namespace ft {
namespace {

TEST(Options, GoodCommandLinesParse) {
    const ParseResult r = ParseOptions({"--headless", "--frames", "120", "--data-dir", "/tmp/x", "--seed",
                                        "7", "--script", "-", "--autoplay", "--nav-debug"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->frames, 120);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_EQ(r.options->seed, 7u);
    EXPECT_EQ(r.options->script, "-");
    EXPECT_TRUE(r.options->autoplay);
    EXPECT_TRUE(r.options->navDebug);
}

TEST(Options, BadCommandLinesGiveTheReasonAndTheUsage) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--bogus"}, "unknown option: --bogus"}, {{"--frames"}, "--frames needs"},
        {{"--frames", "-3"}, "--frames needs"},   {{"--frames", "12x"}, "--frames needs"},
        {{"--seed", "abc"}, "--seed needs"},      {{"--data-dir"}, "--data-dir needs"},
        {{"--script"}, "--script needs"},         {{"--screenshot", "a.png"}, "--screenshot needs --frames"},
    };
    for (const Case& c : cases) {
        const ParseResult r = ParseOptions(c.args);
        EXPECT_FALSE(r.options) << c.reason;
        EXPECT_FALSE(r.helpRequested);
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("usage: fourtrials"), std::string::npos);
    }
}

TEST(Options, HelpIsNotAnError) {
    const ParseResult r = ParseOptions({"--help"});
    EXPECT_FALSE(r.options);
    EXPECT_TRUE(r.helpRequested);
}

}  // namespace
}  // namespace ft
