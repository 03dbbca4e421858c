/*
 * Feeds argument lists, without a program name, to ParseOptions and checks the three outcomes of
 * its ParseResult. A good line fills `options`; a bad one leaves it empty and puts the reason and
 * the usage in `message`; a request for help leaves it empty too but sets `helpRequested`. Within
 * the options, `fps` and `shadows` stay empty unless the line sets them.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

namespace ft {
namespace {

TEST(Options, GoodCommandLinesParse) {
    // A lone "-" is taken as the value of --script, although it begins like an option.
    const ParseResult r =
        ParseOptions({"--headless", "--frames", "120", "--data-dir", "/tmp/x", "--seed", "7", "--script", "-",
                      "--autoplay", "--nav-debug", "--fps", "0", "--frame-stats", "--shadows", "near"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->frames, 120);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_EQ(r.options->seed, 7u);
    EXPECT_EQ(r.options->script, "-");
    EXPECT_TRUE(r.options->autoplay);
    // Zero is a given value, unlike the empty `fps` of a line without --fps.
    EXPECT_EQ(r.options->fps, 0);
    EXPECT_TRUE(r.options->frameStats);
    EXPECT_TRUE(r.options->navDebug);
    EXPECT_EQ(r.options->shadows, ShadowLevel::Near);
    const ParseResult plain = ParseOptions({});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->fps) << "no --fps: vsync, or the settings' rate";
    EXPECT_FALSE(plain.options->shadows) << "no --shadows: the frames' cost decides";
    const ParseResult automatic = ParseOptions({"--shadows", "near", "--shadows", "auto"});
    ASSERT_TRUE(automatic.options);
    EXPECT_FALSE(automatic.options->shadows) << "a later auto frees what an earlier level pinned";
}

TEST(Options, BadCommandLinesGiveTheReasonAndTheUsage) {
    struct Case {
        std::vector<std::string> args;
        // Matched as a part of the message, so a row may give just its beginning. 1001 lies just
        // past the limit of 1000, and 12x is a number with a tail.
        const char* reason;
    } cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--frames"}, "--frames needs"},
        {{"--frames", "-3"}, "--frames needs"},
        {{"--frames", "12x"}, "--frames needs"},
        {{"--seed", "abc"}, "--seed needs"},
        {{"--data-dir"}, "--data-dir needs"},
        {{"--script"}, "--script needs"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames"},
        {{"--fps"}, "--fps needs"},
        {{"--fps", "-1"}, "--fps needs"},
        {{"--fps", "1001"}, "--fps needs a whole number from 0 to 1000"},
        {{"--shadows"}, "--shadows needs"},
        {{"--shadows", "Full"}, "--shadows needs auto, full, reduced, near or off"},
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
    // Callers must look at this flag before they treat empty options as an error.
    EXPECT_TRUE(r.helpRequested);
}

}  // namespace
}  // namespace ft
