#pragma once
// One row of the bridge: on the first frame it makes one of its two panels fragile and the other
// sturdy, from the level's table entry or at random.
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace ft {

class Glass_Random_Set : public Behaviour {
public:
    std::vector<Ref<GameObject>> Glass_Obj;
    std::vector<int32_t> LVL_Wise_Glass;

protected:
    void Start() override;

private:
    bool PanelsUsable() const;
};

// Makes a panel fragile (it breaks under a landing) or sturdy; needs its BreakGlass and Platform.
void SetPanelKind(GameObject& panel, bool fragile);

}  // namespace ft
