#pragma once
// Level reports for the analytics, one log line each; offered to the scenes, called by none today.
#include <string>

#include "platform/core/component.hpp"

namespace ft {

class Analytics_LVL_Data_sent_Manager : public Behaviour {
public:
    static inline Ref<Analytics_LVL_Data_sent_Manager> instance;

    std::string Lvl_string = "Level";

    // "Start :Level 3": no blank between the colon and the word.
    void SentLevelStartData(int levelNumber) const { Report("Start :", levelNumber); }
    void SentLevelCompleteData(int levelNumber) const { Report("Complete :", levelNumber); }
    void SentLevelFailData(int levelNumber) const { Report("Fail :", levelNumber); }

protected:
    void Awake() override {
        if (!instance) instance = this;
    }

private:
    void Report(const char* what, int levelNumber) const;
};

}  // namespace ft
