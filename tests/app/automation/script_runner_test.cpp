// The automation script runner against a small host: a World with a menu scene, a second scene and a
// field of colliders seen by a camera.
#include "app/automation/script_runner.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/press_router.hpp"
#include "platform/core/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/store/durable_store.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/ui_builder.hpp"

namespace ft {
namespace {

// Feeds short scripts to ScriptRunner and checks the returned code, the printed text and the
// traces left in the store, the input and the scene. Run turns a string into a stream and plays it
// against FakeHost, whose StepFrame moves the world on by one fixed frame. The scene builders
// below supply the objects that the scripts name. Host, world and store last for a whole test, so
// a second Run goes on from where the first stopped, while the output starts empty each time.
// Input, Time, Store and the quit flag are shared by the process, so tests have to put back what
// they change.
constexpr Vec2 kScreen{1080, 1920};

// Adds one in each frame that reports Escape as going down, so a key reported down for two frames
// would give 2 and fail the test that expects 1.
class BackKeyCounter : public Behaviour {
public:
    // Points at the fixture's counter, which outlives the scene. It has to be set before Escape
    // goes down, because Update follows it without a check.
    int* count = nullptr;

protected:
    void Update() override {
        if (Input::GetKeyDown(Key::Escape)) ++*count;
    }
};

class FakeHost : public ScriptHost {
public:
    // The router carries pointer input to buttons and colliders, and the physics world serves the
    // boxes of the field scene. The router asks for the screen size through a callback, which here
    // gives the same fixed size as screenSize().
    FakeHost() {
        world_.AddSystem(std::make_unique<PhysicsWorld>());
        world_.AddSystem(std::make_unique<PressRouter>(world_, [] { return kScreen; }));
    }
    // The world's frame runs between BeginFrame and EndFrame, so a key or pointer change is seen
    // as new within one frame. The step is fixed at 1/60 s, which lets tests turn seconds into
    // exact frame counts: 1.5 s is 90 frames.
    void StepFrame() override {
        Input::BeginFrame();
        world_.Frame(1.0f / 60.0f);
        Input::EndFrame();
        ++frames;
    }
    // The path is recorded before the result is decided, so a refused shot is listed too. One
    // agreed name fails, which lets a script reach the runner's error report without touching the
    // disk.
    bool Screenshot(const std::string& path) override {
        shots.push_back(path);
        return path != "unwritable.png";
    }
    World& world() override { return world_; }
    Vec2 screenSize() const override { return kScreen; }

    // Grows by one per StepFrame and is not reset between runs, so tests compare it with a value
    // taken earlier.
    int frames = 0;
    std::vector<std::string> shots;

private:
    World world_;
};

// Menu: a play button that opens the failure dialog, whose restart button loads the second scene;
// a locked button; a button under a press-blocking overlay; a score text; a joystick.
void BuildMenu(int* backPresses) {
    GameObject* canvas = MakeCanvas("Canvas");
    Text* score = MakeText("Score_TXT", canvas, UILayout::Box({0.5f, 0.1f}, {400, 100}), "Ready", 40);
    // Created before the play button, so when it opens over the full screen it still lies beneath
    // that button, and a second press on Play_BT in the same scene counts.
    GameObject* fail = MakePanel("Lvl_Fail_Dialog", canvas, UILayout::Stretch(), Color::Black(), true);
    Button* restart = MakeButton("Restart_BT", fail, UILayout::Box({0.5f, 0.5f}, {300, 120}), "Restart");
    restart->onClick.AddListener([] { World::Current().LoadScene("Other"); });
    // Hidden only after its button is built, so Restart_BT exists in the scene but cannot be
    // pressed until the play button opens the dialog.
    fail->SetActive(false);
    // Holds a second Restart_BT, active from the start and without a listener. A script that names
    // only Restart_BT has to choose between the two, and pressing this one leaves the scene as it
    // is.
    GameObject* done = MakePanel("LVL_Compl_Dialog", canvas, UILayout::Box({0.5f, 0.9f}, {600, 150}));
    MakeButton("Restart_BT", done, UILayout::Stretch(), "Next");
    Button* play = MakeButton("Play_BT", canvas, UILayout::Box({0.5f, 0.3f}, {300, 120}), "Play");
    play->onClick.AddListener([score, fail] {
        Log::Info("the play button was clicked");
        score->text = "Played";
        // Adds to the stored number instead of writing 1, so a press that clicked twice would show
        // as 2.
        Store::SetInt("PLAYED", Store::GetInt("PLAYED") + 1);
        fail->SetActive(true);
    });
    MakeButton("Locked_BT", canvas, UILayout::Box({0.2f, 0.5f}, {200, 100}), "Locked")->interactable = false;
    MakeButton("Covered_BT", canvas, UILayout::Box({0.8f, 0.5f}, {200, 100}), "Covered");
    // Shares its centre with Covered_BT, is larger (300 by 300 against 200 by 100) and is created
    // later, so it hides the whole button from presses.
    MakePanel("Overlay", canvas, UILayout::Box({0.8f, 0.5f}, {300, 300}), Color::White(), true);
    GameObject* stick = MakePanel("Joystick", canvas, UILayout::Box({0.5f, 0.75f}, {300, 300}));
    // The panel's own rectangle serves as the joystick's base. The script command finds the stick
    // by its object name, "Joystick".
    stick->AddComponent<Joystick>()->base = stick->GetComponent<RectTransform>();
    stick->AddComponent<BackKeyCounter>()->count = backPresses;
    MakeSlider("Power_SLD", canvas, UILayout::Box({0.5f, 0.05f}, {400, 40}))->SetValue(0.25f);
    Log::Info("menu built");
}

// Presses the game's quit button in its third frame.
class Quitter : public Behaviour {
protected:
    // The count starts at 0 with each new Quitter, so every load of the scene gives exactly three
    // frames before the quit.
    void Update() override {
        if (++frames_ == 3) Application::Quit();
    }

private:
    int frames_ = 0;
};

// The title is a TextMesh and not an interface Text, so the scripts that read it show that both
// kinds are understood. There is no joystick here, which the failing joystick case relies on. The
// log line is a warning, so log checks cover more than plain information.
void BuildOther() {
    NewObject("Title")->AddComponent<TextMesh>()->text = "Other scene";
    Log::Warning("other scene built");
}

// Counts the presses the world routes to its object, under the store key "TOUCHED_" + its name.
class TouchCounter : public Behaviour {
public:
    void OnPointerDown() override {
        const std::string key = "TOUCHED_" + gameObject()->name;
        Store::SetInt(key, Store::GetInt(key) + 1);
    }
};

// A camera at the origin looking down +z and boxes placed where it sees given screen points: Target
// alone; Blocked behind Wall; one under an interface panel; one hidden; one without a collider; one
// off the screen.
void BuildField() {
    Camera* camera = NewObject("Main Camera")->AddComponent<Camera>();
    // Places a box on the ray through a screen point given as fractions of the screen, at the
    // given distance along it. Two boxes with the same point therefore lie one behind the other as
    // the camera sees them.
    auto box = [camera](const char* name, Vec2 screenPoint, float distance, bool collider = true) {
        GameObject* o = NewObject(name);
        o->transform()->SetPosition(camera->ScreenPointToRay(screenPoint).GetPoint(distance));
        if (collider) o->AddComponent<BoxCollider>();
        // Every box counts its touches, even those that must not be reached, so a tap that lands
        // on the wrong one leaves a key in the store.
        o->AddComponent<TouchCounter>();
        return o;
    };
    box("Target", {0.5f, 0.5f}, 10);
    // Blocked and Wall share one ray at distances 20 and 10, so a tap aimed at Blocked meets Wall
    // first.
    box("Blocked", {0.3f, 0.3f}, 20);
    box("Wall", {0.3f, 0.3f}, 10);
    box("Under_Panel", {0.8f, 0.8f}, 10);
    box("Hidden", {0.3f, 0.7f}, 10)->SetActive(false);
    box("Bare", {0.7f, 0.3f}, 10, false);
    // Moved after creation to x = 100 at depth 10, about 84 degrees away from the viewing
    // direction and so outside the picture.
    box("Far", {0.5f, 0.5f}, 10)->transform()->SetPosition({100, 0, 10});
    // Centred on the same screen point as Under_Panel, and it blocks presses, so the interface
    // takes the tap before the box can.
    MakePanel("Panel", MakeCanvas("Canvas"), UILayout::Box({0.8f, 0.8f}, {300, 300}), Color::White(), true);
}

// Gives each test its own world and an empty memory store, and puts the shared state back
// afterwards.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // Use hands back the store that was active, which is kept so that TearDown can restore it.
        previousStore_ = Store::Use(std::make_unique<MemoryStore>());
        host_.world().RegisterScene("Menu", [this] { BuildMenu(&backPresses_); });
        host_.world().RegisterScene("Other", BuildOther);
        host_.world().RegisterScene("Field", BuildField);
        host_.world().RegisterScene("Quits", [] { NewObject("Quitter")->AddComponent<Quitter>(); });
    }
    void TearDown() override {
        // The flag is shared by the process. Left set by the quit test, it would end the steps of
        // later tests early.
        Application::quitRequested = false;
        Store::Use(std::move(previousStore_));
        Input::Reset();
    }
    // Returns the runner's code, 0 when the script succeeded. The runner itself is new each time,
    // so whatever carries over between two calls, such as a key press waiting for its frame, lives
    // in the host or the shared input.
    int Run(const std::string& script) {
        std::istringstream in(script);
        out_.str("");
        return ScriptRunner().Run(in, host_, out_);
    }
    std::string Output() const { return out_.str(); }

    FakeHost host_;
    std::ostringstream out_;
    int backPresses_ = 0;

private:
    std::unique_ptr<KeyValueStore> previousStore_;
};

TEST_F(ScriptRunnerTest, PlaysThroughButtonsAndScenes) {
    // The path Lvl_Fail_Dialog/Restart_BT picks the button that loads the second scene, as the
    // bare name would also fit the one in the completion dialog. The expect after "step 1" proves
    // that the dialog is open before its button is pressed.
    const int result = Run(R"(# from the menu to the second scene
load Menu
scene
step 1
expect Lvl_Fail_Dialog inactive
expect Score_TXT text "Ready"
press Play_BT
step 1
expect Lvl_Fail_Dialog active
expect Score_TXT text "Played"
expect PLAYED = 1
press Lvl_Fail_Dialog/Restart_BT
step 2
scene
expect Title text "Other scene"
)");
    EXPECT_EQ(result, 0) << Output();
    // Only the two scene commands print. Passing expect, press and step lines stay silent.
    EXPECT_EQ(Output(), "Menu\nOther\n");
    EXPECT_EQ(Store::GetInt("PLAYED"), 1) << "one press, one click";
}

TEST_F(ScriptRunnerTest, StoreKeysAreWrittenAndReadWithTheirTypes) {
    // NEG takes the lowest 32-bit value, the edge of what set accepts for an int. ABSENT was never
    // set and reads as 0, both for get and for expect.
    EXPECT_EQ(Run("set COINS int 1500\nset VOLUME float 0.25\nset NEG int -2147483648\n"
                  "get COINS\nget VOLUME\nget NEG\nget ABSENT\n"
                  "expect COINS = 1500\nexpect VOLUME = 0.25\nexpect ABSENT = 0\n"),
              0)
        << Output();
    EXPECT_EQ(Output(), "COINS=1500\nVOLUME=0.25\nNEG=-2147483648\nABSENT=0\n");
    EXPECT_EQ(Store::GetInt("COINS"), 1500);
    EXPECT_FLOAT_EQ(Store::GetFloat("VOLUME"), 0.25f);
    EXPECT_FALSE(Store::HasKey("ABSENT")) << "reading a key never writes it";
}

TEST_F(ScriptRunnerTest, FirstFailingLineIsReportedAndNothingAfterItRuns) {
    struct Case {
        const char* script;
        const char* report;  // the start of the printed line
    };
    const Case cases[] = {
        {"load Menu\nstep 1\nexpect Lvl_Fail_Dialog active\nset MARK int 1",
         "line 3: expected \"Lvl_Fail_Dialog\" active, it is inactive"},
        {"load Menu\nexpect Score_TXT text \"Won\"\nset MARK int 1",
         "line 2: expected \"Score_TXT\" text \"Won\", it is \"Ready\""},
        {"set COINS int 7\nexpect COINS = 8\nset MARK int 1", "line 2: expected COINS = 8, it is 7"},
        {"set MARK int 12abc", "line 1: \"12abc\" is not a 32-bit whole number"},
        {"set MARK int 2147483648", "line 1: \"2147483648\" is not a 32-bit whole number"},
        {"set MARK float nan", "line 1: \"nan\" is not a finite number"},
        {"set MARK text 1", "line 1: usage: set KEY int|float VALUE"},
        {"\n# nothing\n\nfrobnicate 1\nset MARK int 1", "line 4: unknown command \"frobnicate\""},
        {"step -1", "line 1: usage: step FRAMES"},
        {"step many", "line 1: usage: step FRAMES"},
        {"wait", "line 1: usage: wait SECONDS"},
        {"tap 1.5 0.5", "line 1: usage: tap X Y"},
        {"release", "line 1: nothing is held"},
        {"key enter", "line 1: usage: key NAME"},
        {"load Nowhere", "line 1: unknown scene \"Nowhere\""},
        {"load Other\njoystick 0 1", "line 2: no joystick named \"Joystick\""},
        {"load Menu\njoystick 0 2", "line 2: usage: joystick X Y"},
        {"load Menu\nexpect Score_TXT text \"open", "line 2: unclosed quote"},
        {"load Menu\nexpect Score_TXT visible", "line 2: usage: expect"},
        {"load Menu\nshow Nobody", "line 2: no object \"Nobody\""},
        {"screenshot unwritable.png", "line 1: could not write the screenshot \"unwritable.png\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_NE(Run(c.script), 0);
        // rfind with position 0 matches only at the very start, so this is a "starts with" check.
        // It lets a case give just the beginning of a long usage text.
        EXPECT_EQ(Output().rfind(c.report, 0), 0u) << Output();
        EXPECT_FALSE(Store::HasKey("MARK")) << "neither the failing line nor any after it wrote";
    }
}

TEST_F(ScriptRunnerTest, PressFailsWhereAPlayerCouldNotPress) {
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"Lvl_Fail_Dialog/Restart_BT", "line 2: \"Lvl_Fail_Dialog/Restart_BT\" is hidden"},
        {"Locked_BT", "line 2: \"Locked_BT\" is not interactable"},
        {"Covered_BT", "line 2: \"Covered_BT\" is covered by \"Overlay\""},
        {"Score_TXT", "line 2: \"Score_TXT\" is not a button"},
        {"Missing_BT", "line 2: no object \"Missing_BT\""},
        {"Canvas/Restart_BT", "line 2: no object \"Canvas/Restart_BT\""},  // not directly under the canvas
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_NE(Run(std::string("load Menu\npress ") + c.path + "\nstep 1"), 0);
        EXPECT_EQ(Output().rfind(c.reason, 0), 0u) << Output();
    }
    // Loading builds the scene without running a frame, and the "step 1" after each failed press
    // is never reached.
    EXPECT_EQ(host_.frames, 0) << "no failing script ran a frame";
}

TEST_F(ScriptRunnerTest, SingleNamePrefersTheActiveObject) {
    // Two Restart_BT: the one in the hidden failure dialog was created first.
    EXPECT_EQ(Run("load Menu\nexpect Restart_BT active\npress Restart_BT\nstep 2\nscene"), 0) << Output();
    EXPECT_EQ(Output(), "Menu\n") << "the completion dialog's button loads nothing";
}

TEST_F(ScriptRunnerTest, TapsAndHoldsAreRoutedAsRealPresses) {
    // Play_BT sits around (0.5, 0.3); the point (0.1, 0.3) is empty interface.
    EXPECT_EQ(
        Run("load Menu\ntap 0.1 0.3\nstep 2\nexpect PLAYED = 0\ntap 0.5 0.3\nstep 2\nexpect PLAYED = 1\n"
            "hold 0.5 0.3\nstep 5\nrelease\nstep 1\nexpect PLAYED = 2\n"),
        0)
        << Output();
    EXPECT_FALSE(Input::GetPointer());
}

TEST_F(ScriptRunnerTest, BackKeyGoesDownInTheNextFrameOnce) {
    // No frame follows the key command, so the press is still waiting when the script ends and the
    // counter stays at 0. The next run delivers it in the first of its three frames, and the other
    // two add nothing.
    EXPECT_EQ(Run("load Menu\nstep 1\nkey escape"), 0) << Output();
    EXPECT_EQ(backPresses_, 0);
    EXPECT_EQ(Run("step 3"), 0);
    EXPECT_EQ(backPresses_, 1);
}

TEST_F(ScriptRunnerTest, JoystickIsHeldUntilTheNextJoystickCommand) {
    // The value is still there after three frames, so it is not a one-frame push. X arrives on
    // axis 0 and Y on axis 1, and only the later "joystick 0 0" lets the stick go.
    ASSERT_EQ(Run("load Menu\nstep 1\njoystick 0.5 -0.5\nstep 3"), 0) << Output();
    EXPECT_FLOAT_EQ(Joystick::GetAxis("Joystick", 0), 0.5f);
    EXPECT_FLOAT_EQ(Joystick::GetAxis("Joystick", 1), -0.5f);
    ASSERT_EQ(Run("joystick 0 0\nstep 1"), 0) << Output();
    EXPECT_EQ(Joystick::GetAxis("Joystick", 1), 0.0f);
}

TEST_F(ScriptRunnerTest, ShowPrintsOneJsonLine) {
    ASSERT_EQ(Run("load Other\nshow Title\nload Menu\nshow Lvl_Fail_Dialog\nshow Power_SLD\nshow Locked_BT"),
              0)
        << Output();
    const std::string lines = Output();
    // Compares everything before the Locked_BT line, which is checked separately below. Text and
    // value appear only for objects that have them, and the inactive dialog is found and shown as
    // well.
    EXPECT_EQ(lines.substr(0, lines.find("{\"name\":\"Locked_BT\"")),
              "{\"name\":\"Title\",\"active\":true,\"position\":[0,0,0],\"text\":\"Other scene\"}\n"
              "{\"name\":\"Lvl_Fail_Dialog\",\"active\":false,\"position\":[0,0,0]}\n"
              "{\"name\":\"Power_SLD\",\"active\":true,\"position\":[0,0,0],\"value\":0.25}\n");
    EXPECT_NE(
        lines.find("{\"name\":\"Locked_BT\",\"active\":true,\"position\":[0,0,0],\"interactable\":false}\n"),
        std::string::npos)
        << lines;
}

TEST_F(ScriptRunnerTest, TouchTapsTheColliderThroughTheNormalRouting) {
    // Wall and Blocked lie on one ray, so touching Wall must count 1 for it and leave Blocked at
    // 0.
    EXPECT_EQ(Run("load Field\nstep 1\ntouch Target\nstep 2\nexpect TOUCHED_Target = 1\ntouch Wall\nstep 2\n"
                  "expect TOUCHED_Wall = 1\nexpect TOUCHED_Blocked = 0"),
              0)
        << Output();
}

TEST_F(ScriptRunnerTest, TouchFailsWithoutTappingWhereAPlayerCouldNotReach) {
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"Bare", "line 3: \"Bare\" has no collider"},
        {"Hidden", "line 3: \"Hidden\" is hidden"},
        {"Far", "line 3: \"Far\" is off the screen"},
        {"Blocked", "line 3: the ray to \"Blocked\" meets \"Wall\" first"},
        {"Under_Panel", "line 3: \"Under_Panel\" is covered by \"Panel\""},
        {"Nobody", "line 3: no object \"Nobody\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_NE(Run(std::string("load Field\nstep 1\ntouch ") + c.path), 0);
        EXPECT_EQ(Output().rfind(c.reason, 0), 0u) << Output();
        // Runs two more frames after the failure, so that a tap queued by mistake would arrive
        // before the store is checked. All the boxes are looked at, since a stray tap on Blocked
        // would be counted by Wall.
        ASSERT_EQ(Run("step 2"), 0);
        for (const char* name : {"Target", "Blocked", "Wall", "Under_Panel", "Hidden", "Bare", "Far"})
            EXPECT_FALSE(Store::HasKey(std::string("TOUCHED_") + name)) << name << " was tapped";
    }
}

TEST_F(ScriptRunnerTest, ExpectReadsAbsenceButtonsAndTheLogSinceTheLastLoad) {
    // A log check matches part of a line: "play button" is found in "the play button was clicked".
    // Lines written while a scene is being built count as after its load, so "menu built" is found
    // at once.
    EXPECT_EQ(
        Run("load Menu\nexpect Nobody absent\nexpect Canvas/Restart_BT absent\nexpect Play_BT interactable\n"
            "expect Locked_BT uninteractable\nexpect log \"menu built\"\npress Play_BT\nstep 1\n"
            "expect log \"play button\"\nload Other\nexpect log \"other scene built\""),
        0)
        << Output();
    struct Case {
        const char* script;
        const char* report;
    };
    const Case cases[] = {
        {"expect Play_BT absent", "line 2: expected no object \"Play_BT\", there is one (active)"},
        {"expect Lvl_Fail_Dialog absent",
         "line 2: expected no object \"Lvl_Fail_Dialog\", there is one (inactive)"},
        {"expect Locked_BT interactable",
         "line 2: expected \"Locked_BT\" interactable, it is uninteractable"},
        {"expect Play_BT uninteractable", "line 2: expected \"Play_BT\" uninteractable, it is interactable"},
        {"expect Score_TXT interactable", "line 2: \"Score_TXT\" is not a button"},
        {"expect Nobody interactable", "line 2: no object \"Nobody\""},
        {"expect log \"other scene built\"",
         "line 2: no log line since the last load contains \"other scene built\""},
        {"load Other\nexpect log \"menu built\"",
         "line 3: no log line since the last load contains \"menu built\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_NE(Run(std::string("load Menu\n") + c.script), 0);
        EXPECT_EQ(Output().rfind(c.report, 0), 0u) << Output();
    }
}

TEST_F(ScriptRunnerTest, TimePrintsTheScaleAndTheScaledGameTime) {
    ASSERT_EQ(Run("load Menu\ntime"), 0) << Output();
    EXPECT_EQ(Output(), "timeScale=1 time=0\n");
    Time::timeScale = 0.5f;
    // 60 frames of 1/60 s at half speed give 0.5 s of game time.
    ASSERT_EQ(Run("step 60\ntime"), 0) << Output();
    Time::timeScale = 1;
    const std::string line = Output();
    ASSERT_EQ(line.rfind("timeScale=0.5 time=", 0), 0u) << line;
    // "time=" does not match inside "timeScale=", so the search lands on the second field, and
    // adding 5 skips to its number.
    EXPECT_NEAR(std::stod(line.substr(line.find("time=") + 5)), 0.5, 1e-5) << line;
    EXPECT_NE(Run("time now"), 0);
    EXPECT_EQ(Output(), "line 1: usage: time\n");
}

TEST_F(ScriptRunnerTest, WaitCountsRealTimeEvenWhenGameTimeStands) {
    ASSERT_EQ(Run("load Menu\nstep 1"), 0);
    // Game time stands still from here, so a wait that counted scaled time would never end.
    Time::timeScale = 0;
    const double start = Time::unscaledTime;
    const int frames = host_.frames;
    EXPECT_EQ(Run("wait 1.5"), 0) << Output();
    EXPECT_EQ(host_.frames - frames, 90);
    // The small allowance covers the rounding of 90 added frame times.
    EXPECT_GE(Time::unscaledTime - start, 1.5 - 1e-4);
    EXPECT_EQ(Run("wait 0"), 0);
    EXPECT_EQ(host_.frames - frames, 90);
    Time::timeScale = 1;
}

TEST_F(ScriptRunnerTest, SetFailsWhenTheStoreCannotSaveTheValue) {
    // No folder can be made under a device file.
    Store::Use(DurableStore::Open("/dev/null/progress.sqlite3"));
    EXPECT_EQ(Run("set LEVEL_NUMBER int 3\nset MARK int 1"), 1);
    EXPECT_EQ(Output().rfind("line 1: could not save LEVEL_NUMBER: ", 0), 0u) << Output();
    // The report has to be longer than its fixed part, which proves that the store's reason
    // follows the colon.
    EXPECT_GT(Output().size(), std::string("line 1: could not save LEVEL_NUMBER: \n").size()) << "no reason";
    EXPECT_FALSE(Store::HasKey("MARK"));
    EXPECT_EQ(Run("set Sound_Volume float 1"), 1);
    EXPECT_EQ(Output().rfind("line 1: could not save Sound_Volume: ", 0), 0u) << Output();
}

TEST_F(ScriptRunnerTest, AQuitEndsARunningStepOrWaitAtOnce) {
    for (const char* command : {"step 100000", "wait 3000"}) {
        SCOPED_TRACE(command);
        // Clears the quit left by the previous command, which would otherwise end this run too
        // early.
        Application::quitRequested = false;
        const int before = host_.frames;
        // A quit ends the script without counting as a failure: the code is 0, yet the set line
        // after it does not run.
        EXPECT_EQ(Run(std::string("load Quits\n") + command + "\nset MARK int 1"), 0);
        EXPECT_EQ(host_.frames - before, 3);
        EXPECT_EQ(Output(), "line 2: the game quit\n");
        EXPECT_FALSE(Store::HasKey("MARK"));
    }
}

TEST_F(ScriptRunnerTest, ScreenshotGoesToTheHost) {
    // Quotes keep a path with a space together as one argument, and the host receives it without
    // them.
    EXPECT_EQ(Run("screenshot \"shots/menu one.png\""), 0) << Output();
    EXPECT_EQ(host_.shots, std::vector<std::string>{"shots/menu one.png"});
}

}  // namespace
}  // namespace ft
