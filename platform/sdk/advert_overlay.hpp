#pragma once
// The stand-in's advert on screen: a canvas above every other one that takes every press and the keys, with a
// close control and, for a rewarded video, a timer and a control that plays it to the end. The game runs on
// beneath it; the advert counts real time, so a paused or slowed game does not stretch it.
#include <functional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/text.hpp"

namespace ft {

class GameObject;

class AdvertOverlay : public Behaviour {
public:
    static constexpr int kSortingOrder = 30000;
    static constexpr const char* kObjectName = "AdvertOverlay";

    // Builds the overlay, shown at once and kept across scene loads; completed fires once when a video
    // has played to its end, closed when the player closes it (the overlay is then destroyed).
    static AdvertOverlay* Show(const std::string& format, const std::string& adUnit, float videoSeconds,
                               std::function<void()> completed, std::function<void()> closed);

    bool isVideo() const { return video_; }
    bool completed() const { return completed_; }
    float secondsLeft() const { return secondsLeft_; }
    // Plays the video to its end now (the finish control).
    void Finish();
    void Close();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ShowTimer();

    bool video_ = false;
    bool completed_ = false;
    float secondsLeft_ = 0;
    Ref<Text> timer_;
    Ref<GameObject> finish_;
    std::function<void()> onCompleted_, onClosed_;
};

// The stand-in's banner: a strip at the bottom (or top) 8% of the screen, above the game's interface.
GameObject* MakeAdvertBanner(bool atBottom, Color background, std::function<void()> clicked);

}  // namespace ft
