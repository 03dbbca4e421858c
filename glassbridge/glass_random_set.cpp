/*
 * Decides once, in Start, which of a row's first two panels breaks. A random index is drawn, an
 * entry in the table for the saved level replaces it, and the two panels are then written as
 * opposites. Both are checked before either is touched, so a row is set whole or left alone.
 */
#include "glassbridge/glass_random_set.hpp"

#include <string>

#include "glassbridge/break_glass.hpp"
#include "glassbridge/platform.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "shell/saved_counter.hpp"
#include "shell/saved_keys.hpp"

namespace ft {

void SetPanelKind(GameObject& panel, bool fragile) {
    panel.GetComponent<BreakGlass>()->BreakByImpulse = fragile;
    panel.GetComponent<Platform>()->type = fragile ? PlatformType::Fragile : PlatformType::Sturdy;
}

// SetPanelKind dereferences both components unchecked, so this has to pass before it is called.
bool Glass_Random_Set::PanelsUsable() const {
    if (Glass_Obj.size() < 2) return false;
    for (size_t i = 0; i < 2; ++i)
        if (!Glass_Obj[i] || !Glass_Obj[i]->GetComponent<BreakGlass>() ||
            !Glass_Obj[i]->GetComponent<Platform>())
            return false;
    return true;
}

void Glass_Random_Set::Start() {
    // The draw is made in every case, so a level's table does not shift the random sequence.
    int32_t r = Random::Range(0, static_cast<int>(Glass_Obj.size()));
    const int32_t level = ReadNonNegative(keys::GLASS_LEVEL_NUMBER);
    // With a table of {1, 0}, level 1 gives r = 0: panel 0 turns fragile and panel 1 sturdy. Level
    // 2 is past the end and keeps the draw.
    if (level < static_cast<int64_t>(LVL_Wise_Glass.size())) r = LVL_Wise_Glass[static_cast<size_t>(level)];
    if (!PanelsUsable()) {
        Log::Warning("row \"" + gameObject()->name +
                     "\" needs two panels with a BreakGlass and a Platform; " +
                     "it is left as the scene has it");
    } else if (r == 0 || r == 1) {
        // The fragile panel is written first, then the sturdy one.
        SetPanelKind(*Glass_Obj[static_cast<size_t>(r)], true);
        SetPanelKind(*Glass_Obj[static_cast<size_t>(1 - r)], false);
    }
    Log::Info("RANDOM : " + std::to_string(r));
}

}  // namespace ft
