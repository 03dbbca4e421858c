#pragma once
// Shows one of the scenery sets (its objects and its sky) by the saved index, so the look of a scene
// changes as the player advances; the index alternates between 0 and 1.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/render_settings.hpp"

namespace ft {

class EnvironmentManager : public Behaviour {
public:
    static inline Ref<EnvironmentManager> instance;
    static constexpr const char* ENVIRONMENT_PREFS = "EnvironmentObject";
    static constexpr int kSets = 2;

    std::vector<Ref<GameObject>> environmentObjects;  // entry i: the root of set i
    std::vector<SkyMaterialPtr> environmentSkybox;    // entry i: the sky of set i

    // Applies the saved set; an index outside the sets is stored back as 0.
    void SetEnvironment();

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace ft
