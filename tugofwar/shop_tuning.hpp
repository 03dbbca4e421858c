#pragma once
// The designer-tuned numbers of the team shop and the reward count-up, read from the tug-of-war
// scene's data file.
namespace ft {

struct ShopTuning {
    int addPrice = 200;    // the first add purchase; each one after costs 50 more
    int mergePrice = 300;  // the first merge purchase, likewise
    int rewardCoins = 10;  // reward images, one instalment each

    // The scene's data file over the built-in values; a negative price or a count of coins that would
    // not land before the scene reloads is refused.
    static ShopTuning Load();
};

}  // namespace ft
