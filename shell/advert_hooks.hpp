#pragma once
// Where the adverts and the tug of war meet, so that neither includes the other: the ad manager offers
// its requests here while it lives, and the tug of war offers what a finished rewarded video pays into
// (the level a video skips, the money account a video pays).
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace ft {

class LevelFrame;

// Served by the surviving ad manager. Each request is delayed and may show nothing (no advert ready).
class AdvertService : public Behaviour {
public:
    static inline Ref<AdvertService> instance;
    virtual void ShowInterstitial() = 0;
    // Before asking, the caller stores the reward in "VideoAdCall" (1: skip the level, 2: 100 money).
    virtual void ShowRewardedVideo() = 0;
};

// The player's money, kept by the tug of war's money manager while its scene runs.
class MoneyAccount : public Behaviour {
public:
    static inline Ref<MoneyAccount> instance;
    virtual void AddMoneyInAccountAndSetUI(int32_t val) = 0;
};

// The level that a "skip" video skips (LVL_Increase, then Restart_BT); set by the tug-of-war manager.
struct VideoRewardTargets {
    static inline Ref<LevelFrame> skippableLevel;
};

}  // namespace ft
