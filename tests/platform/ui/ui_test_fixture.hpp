#pragma once
// A World with helpers to place interface elements by hand, as the tests of this folder need.
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace ft::test {

class UITest : public ::testing::Test {
protected:
    static constexpr Vec2 kPortrait{1080, 1920};

    GameObject* Canvas(const char* name, int sortingOrder = 0) {
        GameObject* o = world.CreateObject(name);
        o->AddComponent<RectTransform>();
        o->AddComponent<ft::Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    GameObject* Element(const char* name, GameObject* parent, const UILayout& layout) {
        GameObject* o = world.CreateObject(name, parent->transform());
        o->AddComponent<RectTransform>()->SetLayout(layout);
        return o;
    }

    World world;
};

}  // namespace ft::test
