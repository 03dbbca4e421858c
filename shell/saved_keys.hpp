#pragma once
// Every key the game keeps in the persistent store, in one place. Integers unless marked float.
#include <string_view>

namespace ft::keys {

// Level and scene progress.
inline constexpr std::string_view LOAD_SCENE_NUMBER = "LOAD_SCENE_NUMBER";
inline constexpr std::string_view LEVEL_NUMBER = "LEVEL_NUMBER";  // red light
inline constexpr std::string_view GLASS_LEVEL_NUMBER = "GLASS_LEVEL_NUMBER";
inline constexpr std::string_view COOK_LEVEL_NUMBER = "COOK_LEVEL_NUMBER";
inline constexpr std::string_view TOW_LEVEL_NUMBER = "TOW_LEVEL_NUMBER";
inline constexpr std::string_view DISPLAY_LEVEL_NUMBER = "_DISPLAY_LEVEL_NUMBER";

// Rate dialog.
inline constexpr std::string_view RATE_Dialog_Open = "RATE_Dialog_Open";
inline constexpr std::string_view RATE_CLICK = "RATE_CLICK";
inline constexpr std::string_view RATE_CLICK_YES = "RATE_CLICK_YES";
inline constexpr std::string_view RATE_CLICK_NO = "RATE_CLICK_NO";

// Rewarded video: 1 = skip the tug-of-war level, 2 = pay 100 money, 0 = none.
inline constexpr std::string_view VideoAdCall = "VideoAdCall";

// Money and team (tug of war); team members are keyed by their object's name.
inline constexpr std::string_view PLAYER_MONEY = "playerMoneyValue";
inline constexpr std::string_view ADD_PLAYER_PRICE = "IncreaseVal_And_AddPlayer";
inline constexpr std::string_view MERGE_PLAYER_PRICE = "IncreaseVal_And_MergePlayer";
// A collected match reward not yet all in the money account: paid in with each instalment, and
// what is left of it at the next start after a kill.
inline constexpr std::string_view PendingMoneyReward = "PendingMoneyReward";
// A slot of the player's team keeps its member's grade under the member object's name: this prefix
// and the slot's number from 1 ("Player_1", ...); 0 or absent is an empty slot.
inline constexpr std::string_view TEAM_SLOT_PREFIX = "Player_";

// Scenery set index (0 or 1).
inline constexpr std::string_view ENVIRONMENT_PREFS = "EnvironmentObject";

// Sound and vibration settings.
inline constexpr std::string_view S_M_V_DEFAULT_ValueSET = "S_M_V_DEFAULT_ValueSET";
inline constexpr std::string_view Sound_Volume = "Sound_Volume";  // float
inline constexpr std::string_view VIBRATION = "VIBRATION";        // float

// Cues for players who cannot rely on colour or sound. Captions: 1.0 = always, 0.0 = never, any other
// value (2.0 from the first-start defaults) = while the sound switch is off. Reduced motion: 1.0 = on.
inline constexpr std::string_view ACCESS_DEFAULT_ValueSET = "ACCESS_DEFAULT_ValueSET";  // 100 once written
inline constexpr std::string_view CAPTIONS = "CAPTIONS";                                // float
inline constexpr std::string_view REDUCED_MOTION = "REDUCED_MOTION";                    // float

}  // namespace ft::keys
