// Keyframe tables for the character rigs: each key has `at` (a frame
// position) and `pose`; frames between keys are blended with the rig's own
// blend function.
#pragma once

#include <algorithm>
#include <vector>

namespace art {

// Looping tables blend the last key back into the first (keys may start after
// frame 0); others hold the first and last keys at the ends.
template <class Key, class Blend>
auto SampleKeyframes(const std::vector<Key>& keys, int frames, bool loop, Blend blend) {
    using Pose = decltype(keys.front().pose);
    std::vector<Pose> out;
    if (keys.empty()) return std::vector<Pose>(size_t(std::max(frames, 0)));
    size_t n = keys.size();
    auto wrapped = [&](const Key& a, const Key& b, double at) {
        double span = b.at + frames - a.at;
        double t = span > 0 ? (at - a.at) / span : 0;
        return blend(a.pose, b.pose, t);
    };
    for (int f = 0; f < frames; ++f) {
        double at = f;
        size_t i = n;  // the last key at or before this frame
        for (size_t k = 0; k < n; ++k)
            if (keys[k].at <= at) i = k;
        if (i == n) {
            out.push_back(loop ? wrapped(keys.back(), keys.front(), at + frames) : keys.front().pose);
        } else if (i + 1 < n) {
            out.push_back(blend(keys[i].pose, keys[i + 1].pose, (at - keys[i].at) / (keys[i + 1].at - keys[i].at)));
        } else {
            out.push_back(loop ? wrapped(keys[i], keys.front(), at) : keys[i].pose);
        }
    }
    return out;
}

}  // namespace art
