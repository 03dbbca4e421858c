/*
 * Joins a prefix, Lvl_string and the level number into one log line.
 */
#include "services/analytics_lvl_data_sent_manager.hpp"

#include "platform/core/log.hpp"

namespace ft {

void Analytics_LVL_Data_sent_Manager::Report(const char* what, int levelNumber) const {
    Log::Info(what + Lvl_string + " " + std::to_string(levelNumber));
}

}  // namespace ft
