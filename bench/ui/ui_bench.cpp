// What the interface costs a frame and a press, on a busy screen: a HUD of buttons with labels
// and fill bars, plus a dialog canvas above it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/ui/sprite_painter.hpp"
#include "platform/ui/ui_builder.hpp"
#include "platform/ui/ui_draw_list.hpp"
#include "platform/ui/ui_hit_test.hpp"

namespace {

constexpr ft::Vec2 kScreen{1080, 2340};

// Takes no World, and passes none to the Make functions, so the caller must have constructed one
// first, as both benchmarks do.
void BuildScreen(int buttons) {
    using namespace ft;
    GameObject* hud = MakeCanvas("HUD", 0);
    GameObject* dialog = MakeCanvas("Dialog", 10);
    for (int i = 0; i < buttons; ++i) {
        // Spreads the buttons evenly over the height, each 0.01 tall. With 20 they start 0.05
        // apart and leave gaps; with 200 they start 0.005 apart, so neighbours overlap by half.
        const float y = static_cast<float>(i) / static_cast<float>(buttons);
        Button* b = MakeButton("Button", hud, UILayout::Span({0, y}, {0.5f, y + 0.01f}), "Label");
        Image* bar = MakeImage("Bar", b->gameObject(), UILayout::Stretch(4), nullptr);
        bar->type = ImageType::Filled;
        bar->SetFillAmount(0.5f);
    }
    MakeButton("Close", MakePanel("Backdrop", dialog, {0, 0.8f}, {1, 1}, {0, 0, 0, 0.5f}, true),
               UILayout::Box({0.5f, 0.5f}, {300, 100}), "Close");
}

void BM_CollectDrawItems(benchmark::State& state) {
    ft::World world;
    BuildScreen(static_cast<int>(state.range(0)));
    // Kept outside the loop so that storage grown in the first pass can be reused by later ones.
    std::vector<ft::UIDrawItem> items;
    for (auto _ : state) {
        ft::CollectDrawItems(world, kScreen, items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_CollectDrawItems)->Arg(20)->Arg(200);

void BM_DispatchPressOnLowestButton(benchmark::State& state) {
    ft::World world;
    BuildScreen(static_cast<int>(state.range(0)));
    // At 0.79 of the height the point lies outside the backdrop's band of 0.8 to 1, whichever end
    // y is counted from, and x = 100 is within the left half that the buttons span.
    const ft::Vec2 point{100, kScreen.y * 0.79f};
    for (auto _ : state) benchmark::DoNotOptimize(ft::DispatchPress(world, point, kScreen));
}
BENCHMARK(BM_DispatchPressOnLowestButton)->Arg(20)->Arg(200);

void BM_PaintSpeakerIcon(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ft::MakeSpeakerIcon(true, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PaintSpeakerIcon)->Arg(128);

}  // namespace

BENCHMARK_MAIN();
