#pragma once
// A bot's colour by its spawn index, and its body model chosen at random.
#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object_pool.hpp"
#include "platform/render/material.hpp"

namespace ft {

class Texture_Change : public Behaviour {
public:
    PoolVector<MaterialPtr> mats;
    // One list shared by the whole crowd: each bot holds the palette, not a copy of it.
    std::shared_ptr<const std::vector<MaterialPtr>> NEW_Matirial;
    int Matirial_POS = 0;

    // Material val of NEW_Matirial (material 0 for an index outside the list) into slot Matirial_POS.
    void Set_Selected_Texture(int val);
};

class Random_Model : public Behaviour {
public:
    int Random_AI = 0;
    PoolVector<Ref<GameObject>> All_Obj;

protected:
    void OnEnable() override;
};

}  // namespace ft
