#include "platform/anim/standard_controllers.hpp"

#include "platform/anim/standard_clips.hpp"

namespace ft {
namespace {

void AddAllClips(AnimatorController& c) {
    for (const ClipPtr& clip : MakeStandardClips().all) c.AddClip(clip);
}

std::string Name(std::string_view clip) {
    return std::string(clip);
}

std::shared_ptr<const AnimatorController> BuildRunner() {
    auto c = std::make_shared<AnimatorController>();
    AddAllClips(*c);
    using T = AnimatorParameterType;
    c->AddParameter("isWalking", T::Bool);
    c->AddParameter("isDying", T::Bool);
    c->AddParameter("isJumping", T::Bool);
    c->AddState("Idle", Name(clip_names::kIdle));
    c->AddState("Run", Name(clip_names::kRun), 0.5f);
    c->AddState("Dying", Name(clip_names::kPuddleFall));
    c->AddState("Win", Name(clip_names::kWin));
    // Dying is checked first and has no way out, so a fall is never cut short by a late finish.
    c->AddAnyStateTransition("Dying").If("isDying").Fade(0.1f);
    c->AddAnyStateTransition("Win").If("isJumping").IfNot("isDying").Fade(0.2f);
    c->AddTransition("Idle", "Run").If("isWalking").Fade(0.15f);
    c->AddTransition("Run", "Idle").IfNot("isWalking").Fade(0.15f);
    return c;
}

std::shared_ptr<const AnimatorController> BuildJumper() {
    auto c = std::make_shared<AnimatorController>();
    AddAllClips(*c);
    using T = AnimatorParameterType;
    for (const char* name : {"inAir", "Finish", "Idle2", "isRunning"}) c->AddParameter(name, T::Bool);
    c->AddParameter("IsGrounded", T::Bool, 1);
    c->AddParameter("isJumping", T::Trigger);
    c->AddState("Idle", Name(clip_names::kIdle));
    c->AddState("Idle2", Name(clip_names::kIdle));
    c->AddState("Run", Name(clip_names::kRun));
    c->AddState("Jump", Name(clip_names::kJump));
    c->AddState("Dance", Name(clip_names::kDance));
    c->AddState("Falling", Name(clip_names::kFlail));
    c->AddAnyStateTransition("Dance").If("Finish").Fade(0.2f);
    c->AddAnyStateTransition("Jump").If("isJumping").IfNot("Finish").Fade(0.05f);
    c->AddTransition("Idle", "Idle2").If("Idle2");
    c->AddTransition("Idle", "Run").If("isRunning").Fade(0.15f);
    c->AddTransition("Idle2", "Run").If("isRunning").Fade(0.15f);
    c->AddTransition("Run", "Idle2").IfNot("isRunning").Fade(0.15f);
    // The clip holds its landing pose for as long as the flight lasts; a flight half as long again
    // as any jump is a fall through the bridge, where the body thrashes until it lands.
    c->AddTransition("Jump", "Idle2").If("IsGrounded").ExitTime(1.0f).Fade(0.15f);
    c->AddTransition("Jump", "Falling").IfNot("IsGrounded").ExitTime(1.6f).Fade(0.2f);
    c->AddTransition("Falling", "Idle2").If("IsGrounded").Fade(0.15f);
    return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> MakeRunnerController() {
    static const auto controller = BuildRunner();
    return controller;
}

std::shared_ptr<const AnimatorController> MakeJumperController() {
    static const auto controller = BuildJumper();
    return controller;
}

}  // namespace ft
