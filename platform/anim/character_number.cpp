#include "platform/anim/character_number.hpp"

#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/character_parts.hpp"
#include "platform/anim/character_rig.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/mesh_building.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace ft {
namespace {

using namespace mesh_building;
using character_parts::kBib;

// Seven strokes: top, upper right, lower right, bottom, lower left, upper left, middle.
constexpr std::array<uint8_t, 10> kStrokes{0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
                                           0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111};

constexpr float kWidth = 0.05f, kHeight = 0.092f, kStroke = 0.018f, kPitch = 0.066f;

int Digit(int number, int place) {
    int value = ((number % 1000) + 1000) % 1000;
    for (int p = place; p < kNumberDigits - 1; ++p) value /= 10;
    return value % 10;
}

// A stroke from corner (x0, y0) to corner (x1, y1) just in front of the chest's bib.
void AddStroke(Mesh& m, float x0, float y0, float x1, float y1) {
    character_parts::AddQuad(m, {(x0 + x1) / 2, (y0 + y1) / 2, kBib.z + 0.003f},
                             {(x1 - x0) / 2, (y1 - y0) / 2}, {0, 0, 1});
}

Mesh ChestDigit(int place, int digit) {
    const float cx = (static_cast<float>(place) - (kNumberDigits - 1) / 2.0f) * kPitch;
    const float l = cx - kWidth / 2, r = cx + kWidth / 2, t = kBib.y + kHeight / 2, b = kBib.y - kHeight / 2;
    const float mid = kBib.y, s = kStroke;
    const std::array<std::array<float, 4>, 7> strokes{{{l, t - s, r, t},
                                                       {r - s, mid, r, t},
                                                       {r - s, b, r, mid},
                                                       {l, b, r, b + s},
                                                       {l, b, l + s, mid},
                                                       {l, mid, l + s, t},
                                                       {l, mid - s / 2, r, mid + s / 2}}};
    Mesh m;
    for (size_t i = 0; i < strokes.size(); ++i)
        if (kStrokes[static_cast<size_t>(digit)] & (1u << i))
            AddStroke(m, strokes[i][0], strokes[i][1], strokes[i][2], strokes[i][3]);
    return m;
}

MeshPtr BuildDigit(int place, int digit) {
    Mesh chest = ChestDigit(place, digit);
    // Laid out as the onlooker sees it: facing the chest, the character's +X is on their left.
    for (Vertex& v : chest.vertices) v.position.x = -v.position.x;
    // Turned half round, the chest's number lands on the back reading left to right from behind.
    Mesh both = chest;
    both.Append(chest, glm::rotate(Mat4(1.0f), glm::pi<float>(), Vec3(0, 1, 0)));
    both.subMeshes.clear();
    return Finish(std::move(both), "NumberDigit");
}

}  // namespace

MeshPtr NumberDigitMesh(int place, int digit) {
    static const auto meshes = [] {
        std::array<std::array<MeshPtr, 10>, kNumberDigits> all;
        for (int p = 0; p < kNumberDigits; ++p)
            for (int d = 0; d < 10; ++d)
                all[static_cast<size_t>(p)][static_cast<size_t>(d)] = BuildDigit(p, d);
        return all;
    }();
    return meshes[static_cast<size_t>(place)][static_cast<size_t>(digit)];
}

MeshPtr FarNumberDigitMesh() {
    static const MeshPtr empty = std::make_shared<const Mesh>();
    return empty;
}

void AddCharacterNumber(GameObject& torso, int number) {
    const MaterialPtr& ink = character_parts::NumberInk();
    for (int place = 0; place < kNumberDigits; ++place) {
        auto* r = torso.AddComponent<MeshRenderer>();
        r->mesh = NumberDigitMesh(place, Digit(number, place));
        r->materials.push_back(ink);
        r->lodMesh = FarNumberDigitMesh();
        r->lodDistance = character_parts::kLodDistance;
    }
}

void SetCharacterNumber(GameObject* character, int number) {
    if (!character) return;
    std::vector<MeshRenderer*> renderers;
    character->GetComponentsInChildren(renderers, true);
    // An object's renderers come together and in order: the suit, then the digits hundreds first.
    const GameObject* torso = nullptr;
    int place = 0;
    for (MeshRenderer* r : renderers) {
        if (r->gameObject()->name != kSuitRendererObject) continue;
        place = r->gameObject() == torso ? place + 1 : -1;
        torso = r->gameObject();
        if (place >= 0 && place < kNumberDigits) r->mesh = NumberDigitMesh(place, Digit(number, place));
    }
}

}  // namespace ft
