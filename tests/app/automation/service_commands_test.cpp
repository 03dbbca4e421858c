// The script commands of the SDK stand-ins and the pause state, against a small host.
#include "app/automation/service_commands.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "app/automation/script_runner.hpp"
#include "app/press_router.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/sdk/sdk_events.hpp"
#include "platform/sdk/stand_in_ad_mediation.hpp"
#include "platform/sdk/system_links.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/ui_builder.hpp"

namespace ft {
namespace {

constexpr Vec2 kScreen{1080, 1920};

class Host : public ScriptHost {
public:
    Host() {
        world_.AddSystem(std::make_unique<PressRouter>(world_, [] { return kScreen; }));
    }
    // Service events that are due go out before input and the world's frame, so the game can react
    // to them in that same frame.
    void StepFrame() override {
        SdkEvents::DeliverDue();
        Input::BeginFrame();
        world_.Frame(1.0f / 60.0f);
        Input::EndFrame();
    }
    // Refuses every shot, since no script here takes one.
    bool Screenshot(const std::string&) override { return false; }
    World& world() override { return world_; }
    Vec2 screenSize() const override { return kScreen; }

private:
    World world_;
};

// A menu whose two buttons open an address and share a text.
void BuildMenu() {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton("Open_BT", canvas, UILayout::Box({0.5f, 0.3f}, {300, 120}), "Open")->onClick.AddListener([] {
        // The address holds an escaped space, so the later check also shows that it is recorded
        // without being decoded.
        SystemLinks::instance()->OpenURL("https://example.com/app?id=com.example%20game");
    });
    MakeButton("Share_BT", canvas, UILayout::Box({0.5f, 0.6f}, {300, 120}), "Share")->onClick.AddListener([] {
        SystemLinks::instance()->ShareText("Download Example");
    });
}

class ServiceCommandsTest : public ::testing::Test {
protected:
    ServiceCommandsTest() {
        Input::Reset();
        // Events wait in a queue shared by the process, so those left by an earlier test are
        // dropped before this one starts.
        SdkEvents::Clear();
        Store::Use(std::make_unique<MemoryStore>());
        auto ads = std::make_unique<StandInAdMediation>();
        // Taken before the move, because ownership then passes to AdMediation. The pointer is for
        // use only until the destructor installs nullptr.
        ads_ = ads.get();
        AdMediation::Install(std::move(ads));
        SystemLinks::Install(std::make_unique<SystemLinks>());
        host_.world().RegisterScene("Menu", BuildMenu);
        Application::isPaused = false;
    }
    ~ServiceCommandsTest() override {
        SdkEvents::Clear();
        AdMediation::Install(nullptr);
        SystemLinks::Install(nullptr);
        Application::isPaused = false;
    }
    int Run(const std::string& script) {
        std::istringstream in(script);
        out_.str("");
        return ScriptRunner().Run(in, host_, out_);
    }

    Host host_;
    StandInAdMediation* ads_ = nullptr;
    std::ostringstream out_;
};

TEST_F(ServiceCommandsTest, AdsCommandsScriptTheStandInAndPrintItsState) {
    ASSERT_EQ(
        Run("ads nofill on\nads fail 3 TIMEOUT\nads startup-delay 2.5\nads load-delay 0.5\nads video 1\n"
            "ads state\n"),
        0)
        << out_.str();
    EXPECT_TRUE(ads_->script.noFill);
    EXPECT_EQ(ads_->script.failuresLeft, 3);
    EXPECT_EQ(ads_->script.failureCode, AdErrorCode::Timeout);
    EXPECT_FLOAT_EQ(ads_->script.startupDelay, 2.5f);
    EXPECT_FLOAT_EQ(ads_->script.loadDelay, 0.5f);
    EXPECT_FLOAT_EQ(ads_->script.videoSeconds, 1.0f);
    EXPECT_EQ(out_.str(),
              "{\"started\":false,\"initialized\":false,\"banner\":{\"created\":false,\"loaded\":false,"
              "\"shown\":false},\"showing\":null,\"noFill\":true,\"failuresLeft\":3}\n");
    // Failures to display have their own counter, separate from the load failures that "ads fail"
    // sets.
    ASSERT_EQ(Run("ads nofill off\nads fail-display 2 NO_FILL\n"), 0);
    EXPECT_EQ(ads_->script.displayFailuresLeft, 2);
    EXPECT_FALSE(ads_->script.noFill);
}

TEST_F(ServiceCommandsTest, OpenedAndSharedAreCheckedSinceTheLastLoad) {
    EXPECT_EQ(Run("load Menu\npress Open_BT\nstep 2\npress Share_BT\nstep 2\nexpect opened "
                  "\"id=com.example%20game\"\n"
                  "expect shared \"Download\"\n"),
              0)
        << out_.str();
    // The first run did open this address, but loading the menu again starts a new record, so the
    // check fails with code 1.
    EXPECT_EQ(Run("load Menu\nexpect opened \"example.com\""), 1);
    EXPECT_EQ(out_.str(), "line 2: nothing opened since the last load contains \"example.com\"\n");
    EXPECT_EQ(Run("load Menu\npress Share_BT\nstep 2\nexpect shared \"Upload\""), 1);
    // When something was shared, the report adds it in brackets, so a wrong text can be told from
    // a missing one.
    EXPECT_EQ(
        out_.str(),
        "line 4: nothing shared since the last load contains \"Upload\" (shared: \"Download Example\")\n");
}

TEST_F(ServiceCommandsTest, PauseAndResumeReachTheApplicationOnce) {
    std::vector<bool> heard;
    // The listener writes to a local vector, so it is removed before the test ends.
    const int listener = Application::AddPauseListener([&heard](bool paused) { heard.push_back(paused); });
    EXPECT_EQ(Run("pause\npause\nresume\n"), 0) << out_.str();
    Application::RemovePauseListener(listener);
    // The second pause finds the application already paused and is not announced: two entries, not
    // three.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(ServiceCommandsTest, BadLinesChangeNothing) {
    struct Case {
        const char* script;
        const char* report;
    };
    const Case cases[] = {
        {"ads fail 2 BOGUS", "line 1: unknown error code \"BOGUS\""},
        {"ads fail -1 TIMEOUT", "line 1: \"-1\" is not a count of failures"},
        {"ads load-delay soon", "line 1: \"soon\" is not a number of seconds"},
        {"ads nofill maybe", "line 1: usage: ads nofill on|off"},
        {"ads", "line 1: usage: ads"},
        {"pause now", "line 1: usage: pause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Run(c.script), 1);
        EXPECT_EQ(out_.str().rfind(c.report, 0), 0u) << out_.str();
    }
    EXPECT_EQ(ads_->script.failuresLeft, 0);
    // Compared with a newly made AdScript, so the test holds whatever the default delay is.
    EXPECT_FLOAT_EQ(ads_->script.loadDelay, AdScript().loadDelay);
    EXPECT_FALSE(Application::isPaused);
    // From here the SDK has started, and a start-up delay could no longer have an effect, so the
    // command is refused instead of being silently ignored.
    ads_->SetSdkKey("key");
    ads_->InitializeSdk();
    EXPECT_EQ(Run("ads startup-delay 1"), 1);
    EXPECT_EQ(out_.str(), "line 1: the ad SDK has started already; set its start-up delay first\n");
}

}  // namespace
}  // namespace ft
