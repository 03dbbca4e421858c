#include "platform/sdk/advert_overlay.hpp"

#include <cmath>

#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/sprite_painter.hpp"
#include "platform/ui/ui_builder.hpp"

namespace ft {
namespace {

const Color kBackdrop{0.04f, 0.04f, 0.07f, 1};
const Color kControl{0.95f, 0.95f, 0.97f, 1};
const Color kScreen{0.16f, 0.17f, 0.22f, 1};
constexpr float kBannerBand = 0.08f;

}  // namespace

AdvertOverlay* AdvertOverlay::Show(const std::string& format, const std::string& adUnit, float videoSeconds,
                                   std::function<void()> completed, std::function<void()> closed) {
    GameObject* canvas = MakeCanvas(kObjectName, kSortingOrder);
    DontDestroyOnLoad(canvas);
    auto* overlay = canvas->AddComponent<AdvertOverlay>();
    // Only this exact string makes a video; with another format there is no timer or finish
    // button, and completed is not called.
    overlay->video_ = format == "REWARDED";
    // A length of zero or less leaves 0, so the first Update finishes the video.
    overlay->secondsLeft_ = videoSeconds > 0 ? videoSeconds : 0;
    overlay->onCompleted_ = std::move(completed);
    overlay->onClosed_ = std::move(closed);

    MakePanel("Backdrop", canvas, UILayout::Stretch(), kBackdrop, true);
    Input::BlockKeys(true);
    MakeText("Title", canvas, UILayout::Span({0.05f, 0.17f}, {0.95f, 0.24f}),
             overlay->video_ ? "REWARDED VIDEO" : "ADVERT", 84, Color::White())
        ->bold = true;
    MakeText("Unit", canvas, UILayout::Span({0.05f, 0.25f}, {0.95f, 0.29f}),
             "stand-in advert, unit " + adUnit, 34, {0.7f, 0.7f, 0.75f, 1});
    GameObject* screen = MakePanel("Screen", canvas, UILayout::Span({0.1f, 0.32f}, {0.9f, 0.5f}), kScreen);
    MakeImage("Play", screen, UILayout::Box({0.5f, 0.5f}, {160, 160}), MakePlayIcon(128), kControl);
    // The handlers test this reference first, so a press that outlives the overlay does nothing.
    const Ref<AdvertOverlay> self = overlay;
    Button* close =
        MakeButton("Close_BT", canvas, UILayout::Box({0.9f, 0.05f}, {130, 130}), "X", kControl, 70);
    close->onClick.AddListener([self] {
        if (self) self->Close();
    });
    if (overlay->video_) {
        overlay->timer_ = MakeText("Timer", canvas, UILayout::Span({0.05f, 0.53f}, {0.95f, 0.59f}), "", 64,
                                   {1, 0.85f, 0.3f, 1});
        Button* finish = MakeButton("Finish_BT", canvas, UILayout::Span({0.2f, 0.64f}, {0.8f, 0.7f}),
                                    "WATCH TO THE END", kControl, 56);
        finish->onClick.AddListener([self] {
            if (self) self->Finish();
        });
        overlay->finish_ = finish->gameObject();
        // Fills the empty timer text now instead of at the first Update.
        overlay->ShowTimer();
    }
    return overlay;
}

void AdvertOverlay::Update() {
    if (!video_ || completed_) return;
    secondsLeft_ -= Time::unscaledDeltaTime;
    if (secondsLeft_ <= 0) {
        Finish();
        return;
    }
    ShowTimer();
}

void AdvertOverlay::ShowTimer() {
    if (!timer_) return;
    // Rounded up: 4.2 seconds left reads 5, and 0.1 reads 1.
    timer_->text = completed_
                       ? "Reward earned"
                       : "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft_))) + " s";
}

void AdvertOverlay::Finish() {
    if (!video_ || completed_) return;
    // Set before the handler runs, so a call to Finish from inside it returns at once.
    completed_ = true;
    secondsLeft_ = 0;
    ShowTimer();
    if (finish_) finish_->SetActive(false);
    if (onCompleted_) onCompleted_();
}

void AdvertOverlay::OnDestroy() {
    // Covers an overlay destroyed without Close, which would otherwise leave the keys blocked.
    Input::BlockKeys(false);
}

void AdvertOverlay::Close() {
    if (!gameObject()->activeSelf()) return;  // a second press in the same frame
    Input::BlockKeys(false);
    // Going inactive is what the check at the top looks for, so onClosed_ fires once. It runs
    // last, with the keys released and the overlay hidden.
    gameObject()->SetActive(false);
    Destroy(gameObject());
    if (onClosed_) onClosed_();
}

GameObject* MakeAdvertBanner(bool atBottom, Color background, std::function<void()> clicked) {
    // One step lower, so an open advert covers the banner.
    GameObject* canvas = MakeCanvas("AdvertBanner", AdvertOverlay::kSortingOrder - 1);
    DontDestroyOnLoad(canvas);
    // Heights count from the top of the screen: the bottom band runs from 0.92 to 1.
    const UILayout band =
        atBottom ? UILayout::Span({0, 1 - kBannerBand}, {1, 1}) : UILayout::Span({0, 0}, {1, kBannerBand});
    Button* strip =
        MakeButton("Banner", canvas, band, "stand-in advert banner", background, 40, {0.8f, 0.8f, 0.85f, 1});
    strip->onClick.AddListener(std::move(clicked));
    return canvas;
}

}  // namespace ft
