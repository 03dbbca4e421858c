/*
 * Puts a palette material on a renderer and shows one body model at random. The two components
 * work independently: the model is drawn anew on each enable, the colour changes only on request.
 */
#include "redlight/texture_change.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace ft {

void Texture_Change::Set_Selected_Texture(int val) {
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer || !NEW_Matirial || NEW_Matirial->empty()) return;
    const std::vector<MaterialPtr>& list = *NEW_Matirial;
    // With 40 materials, 39 is used as it is, while 40 and -1 both become 0.
    const size_t index = val >= 0 && val < static_cast<int>(list.size()) ? static_cast<size_t>(val) : 0;
    mats = renderer->materials;
    if (Matirial_POS < 0 || Matirial_POS >= static_cast<int>(mats.size())) return;
    mats[static_cast<size_t>(Matirial_POS)] = list[index];
    renderer->materials = mats;
}

void Random_Model::OnEnable() {
    Random_AI = Random::Range(1, static_cast<int>(All_Obj.size()));
    if (All_Obj.empty()) return;
    // With a single model there is nothing to choose from: it stays the one shown.
    if (Random_AI >= static_cast<int>(All_Obj.size())) Random_AI = 0;
    // All are hidden first, or a second enable could leave the earlier pick showing beside the new
    // one.
    for (auto& model : All_Obj)
        if (model) model->SetActive(false);
    if (All_Obj[static_cast<size_t>(Random_AI)]) All_Obj[static_cast<size_t>(Random_AI)]->SetActive(true);
}

}  // namespace ft
