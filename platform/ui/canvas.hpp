#pragma once
// The root of an interface: it covers the whole screen and orders itself against other canvases.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace ft {

class World;

class Canvas : public Component {
public:
    static constexpr Vec2 kDefaultReferenceSize{1080, 1920};

    int sortingOrder = 0;  // higher is drawn later, on top; equal orders: the later created on top
    Vec2 referenceSize = kDefaultReferenceSize;  // offsets and font sizes are in these units

    Canvas();
    ~Canvas() override;

    // Screen pixels per reference pixel: scaled by the height ratio, so every aspect ratio fits.
    float PixelsPerUnit(Vec2 screenSize) const;
    // Creation order, the tie-break between canvases of equal sortingOrder.
    unsigned long sequence() const { return sequence_; }
    // True when this canvas draws above the other one.
    bool IsAbove(const Canvas& other) const;

    // The canvases that are enabled on active objects of this world, in no particular order.
    static void LiveCanvases(const World& world, std::vector<Canvas*>& out);
    static const std::vector<Canvas*>& AllLive() { return live_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
    static inline std::vector<Canvas*> live_;
    static inline unsigned long nextSequence_ = 0;
    unsigned long sequence_;
};

}  // namespace ft
