#pragma once
// The loading screen: fills its bar in 98 steps, then opens the mini-game at the saved scene index.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/ui/image.hpp"

namespace ft {

class Loading_Fill : public Behaviour {
public:
    Ref<Image> Loading_FillBar;
    float Fill_Value = 0;
    std::vector<std::string> All_Scene_name;

protected:
    void Start() override;
    void Update() override;

private:
    Co FillBar();
    void OpenSavedScene();
};

}  // namespace ft
