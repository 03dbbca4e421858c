/*
 * Simulates the rope as particles whose speed is the gap between pos_ and prev_. Lay comes first,
 * since it sizes the arrays that the other calls index. A step moves the free particles, limits
 * their distance to the pins, then alternates length correction with collision. Pinning and
 * cutting only change flags that these passes read.
 */
#include "platform/rope/rope_solver.hpp"

#include <algorithm>
#include <cmath>

namespace ft {

void RopeSolver::Lay(Vec3 a, Vec3 b, int count, float slack) {
    // Two at least, or the divisions by n - 1 would fail.
    const int n = std::max(count, 2);
    pos_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        pos_[static_cast<size_t>(i)] = a + (b - a) * (static_cast<float>(i) / static_cast<float>(n - 1));
    // Equal positions start the rope at rest; the next two lines drop earlier pins and cuts.
    prev_ = pos_;
    pinned_.assign(static_cast<size_t>(n), 0);
    linked_.assign(static_cast<size_t>(n - 1), 1);
    // Ends 10 apart, 11 particles and slack 1.02 give 1.02 per segment.
    rest_ = glm::length(b - a) / static_cast<float>(n - 1) * std::max(slack, 0.0f);
}

void RopeSolver::SetPinned(int i, bool pinned) {
    pinned_[static_cast<size_t>(i)] = pinned ? 1 : 0;
}

void RopeSolver::MoveTo(int i, Vec3 p) {
    pos_[static_cast<size_t>(i)] = p;
    prev_[static_cast<size_t>(i)] = p;
}

bool RopeSolver::CutAt(int i) {
    // The last particle has no link after it: 32 particles allow 0 to 30.
    if (i < 0 || i >= count() - 1) return false;
    linked_[static_cast<size_t>(i)] = 0;
    return true;
}

void RopeSolver::Step(float dt, const RopeStepSettings& settings, std::span<const RopeObstacle> obstacles) {
    // Written this way round, the test refuses a NaN dt too.
    if (pos_.empty() || !(dt > 0)) return;
    Integrate(dt, settings);
    Tether();
    const int last = count() - 1;
    for (int round = 0; round < settings.iterations; ++round) {
        // Sweeping both ways in turn spreads a pull along the rope instead of piling it up at one end.
        if (round % 2 == 0) {
            for (int i = 0; i < last; ++i) Relax(i, i + 1);
        } else {
            for (int i = last - 1; i >= 0; --i) Relax(i, i + 1);
        }
        // Once per pair of sweeps is enough to keep the rope out; the last round always ends with it.
        if (round % 2 == 1 || round + 1 == settings.iterations) Collide(obstacles, settings.radius);
    }
    // The rounds may have carried particles past their reach again.
    Tether();
}

void RopeSolver::Tether() {
    const int last = count() - 1;
    // Walking from both ends limits a particle between two pins by the nearest one on each side.
    Tether(0, last + 1, 1);
    Tether(last, -1, -1);
}

void RopeSolver::Tether(int from, int to, int dir) {
    int pin = -1;
    for (int i = from; i != to; i += dir) {
        const int link = dir > 0 ? i - 1 : i;  // the segment between i and the particle before it
        // A cut forgets the pin, so the loose piece beyond it is no longer held back.
        if (i != from && !linked_[static_cast<size_t>(link)]) pin = -1;
        if (pinned_[static_cast<size_t>(i)]) {
            pin = i;
            continue;
        }
        if (pin < 0) continue;
        const Vec3 anchor = pos_[static_cast<size_t>(pin)];
        Vec3& p = pos_[static_cast<size_t>(i)];
        // The factor dir keeps this positive both ways: three links at 1.02 reach 3.06.
        const float reach = rest_ * static_cast<float>((i - pin) * dir);
        const Vec3 d = p - anchor;
        const float len2 = glm::dot(d, d);
        if (len2 > reach * reach) p = anchor + d * (reach / std::sqrt(len2));
    }
}

void RopeSolver::Integrate(float dt, const RopeStepSettings& settings) {
    const Vec3 fall = settings.gravity * (dt * dt);
    for (size_t i = 0; i < pos_.size(); ++i) {
        if (pinned_[i]) continue;
        const Vec3 p = pos_[i];
        pos_[i] += (p - prev_[i]) * settings.damping + fall;
        prev_[i] = p;
    }
}

void RopeSolver::Relax(int i, int j) {
    if (!linked_[static_cast<size_t>(i)]) return;
    Vec3& a = pos_[static_cast<size_t>(i)];
    Vec3& b = pos_[static_cast<size_t>(j)];
    const float wa = pinned_[static_cast<size_t>(i)] ? 0.0f : 1.0f;
    const float wb = pinned_[static_cast<size_t>(j)] ? 0.0f : 1.0f;
    const float w = wa + wb;
    const Vec3 d = b - a;
    const float len = glm::length(d);
    // Two pinned particles cannot move, and coincident ones give no direction.
    if (w == 0 || len < 1e-9f) return;
    // Free particles 1.2 apart at rest length 1 move 0.1 each; next to a pinned one, the free one
    // moves the whole 0.2.
    const Vec3 fix = d * ((len - rest_) / (len * w));
    a += fix * wa;
    b -= fix * wb;
}

void RopeSolver::Collide(std::span<const RopeObstacle> obstacles, float radius) {
    for (const RopeObstacle& o : obstacles) o.PushOut(pos_, pinned_, radius);
}

void RopeSolver::Bounds(float margin, Vec3& lo, Vec3& hi) const {
    lo = hi = pos_.empty() ? Vec3(0.0f) : pos_.front();
    for (const Vec3& p : pos_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    lo -= Vec3(margin);
    hi += Vec3(margin);
}

}  // namespace ft
