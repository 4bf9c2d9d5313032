/*
 * Turns straight RGBA pixels into GIF palette indices in three passes: count the distinct colours,
 * choose a palette, then map each pixel to its nearest entry. Colours that fit are kept exactly;
 * otherwise the colour list is split into boxes at their weighted middles and each box gives one
 * average. Transparent pixels skip the count and take index 0, which moves the real colours up by
 * one.
 */
#include "gif_palette.h"

#include <algorithm>
#include <unordered_map>

namespace assetgen {

namespace {

struct Entry {
    uint32_t rgb;
    uint32_t count;
};

// Channel 0 is red, 1 green and 2 blue, so c = 1 shifts by 8 and 0x102030 gives 0x20.
int Channel(uint32_t rgb, int c) { return (rgb >> (16 - 8 * c)) & 255; }

struct Box {
    size_t begin, end;  // range in the entry list
    int axis = 0;
    int range = 0;
};

void Measure(Box& box, const std::vector<Entry>& entries) {
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (size_t i = box.begin; i < box.end; ++i)
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::min(lo[c], Channel(entries[i].rgb, c));
            hi[c] = std::max(hi[c], Channel(entries[i].rgb, c));
        }
    box.axis = 0;
    // Starting below zero lets a box with no spread still settle on axis 0, and ties keep the
    // earlier channel.
    box.range = -1;
    for (int c = 0; c < 3; ++c)
        if (hi[c] - lo[c] > box.range) {
            box.range = hi[c] - lo[c];
            box.axis = c;
        }
}

std::vector<std::array<uint8_t, 3>> MedianCut(std::vector<Entry>& entries, size_t maxColours) {
    std::vector<Box> boxes{{0, entries.size()}};
    Measure(boxes[0], entries);
    while (boxes.size() < maxColours) {
        size_t pick = boxes.size();
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].end - boxes[i].begin > 1 && (pick == boxes.size() || boxes[i].range > boxes[pick].range))
                pick = i;
        // Stops short of maxColours when each box is down to one colour, since such a box cannot
        // be split.
        if (pick == boxes.size() || boxes[pick].range <= 0) break;
        Box box = boxes[pick];
        int axis = box.axis;
        // The colours are distinct, so breaking ties on the full value gives one possible order
        // and a repeatable palette. Only this box's range moves, so the other boxes stay valid.
        std::sort(entries.begin() + long(box.begin), entries.begin() + long(box.end),
                  [axis](const Entry& a, const Entry& b) {
                      int ca = Channel(a.rgb, axis), cb = Channel(b.rgb, axis);
                      return ca != cb ? ca < cb : a.rgb < b.rgb;
                  });
        uint64_t total = 0;
        for (size_t i = box.begin; i < box.end; ++i) total += entries[i].count;
        uint64_t half = 0;
        size_t split = box.begin + 1;
        // Stopping before the last entry leaves both halves non-empty. With counts 1, 1, 8 the
        // total is 10 and half reaches only 2, so the split falls after the second entry and the
        // heavy colour stands alone.
        for (size_t i = box.begin; i < box.end - 1; ++i) {
            half += entries[i].count;
            split = i + 1;
            if (half * 2 >= total) break;
        }
        Box a{box.begin, split}, b{split, box.end};
        Measure(a, entries);
        Measure(b, entries);
        boxes[pick] = a;
        boxes.push_back(b);
    }
    std::vector<std::array<uint8_t, 3>> palette;
    for (const Box& box : boxes) {
        uint64_t sum[3] = {0, 0, 0}, n = 0;
        for (size_t i = box.begin; i < box.end; ++i) {
            for (int c = 0; c < 3; ++c) sum[c] += uint64_t(Channel(entries[i].rgb, c)) * entries[i].count;
            n += entries[i].count;
        }
        std::array<uint8_t, 3> colour{};
        // Adding n / 2 rounds to nearest: a sum of 7 over 2 pixels gives 4, not 3.
        for (int c = 0; c < 3; ++c) colour[c] = uint8_t(n ? (sum[c] + n / 2) / n : 0);
        palette.push_back(colour);
    }
    return palette;
}

}  // namespace

GifIndexedPicture QuantizeForGif(const std::vector<uint8_t>& rgba, int width, int height, bool keepTransparency) {
    GifIndexedPicture out;
    size_t n = size_t(width) * height;
    bool anyTransparent = false;
    std::unordered_map<uint32_t, uint32_t> counts;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = &rgba[i * 4];
        if (keepTransparency && p[3] < 128) {
            anyTransparent = true;
            continue;
        }
        counts[(uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]]++;
    }
    std::vector<Entry> entries;
    entries.reserve(counts.size());
    for (const auto& [rgb, count] : counts) entries.push_back({rgb, count});
    // The hash map has no fixed order; sorting keeps the palette the same from run to run.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.rgb < b.rgb; });

    size_t room = anyTransparent ? 255 : 256;
    std::vector<std::array<uint8_t, 3>> colours;
    if (entries.size() <= room) {
        for (const Entry& e : entries)
            colours.push_back({uint8_t(Channel(e.rgb, 0)), uint8_t(Channel(e.rgb, 1)), uint8_t(Channel(e.rgb, 2))});
    } else {
        colours = MedianCut(entries, room);
    }
    if (anyTransparent) {
        out.transparentIndex = 0;
        out.palette.push_back({0, 0, 0});
    }
    int first = int(out.palette.size());
    out.palette.insert(out.palette.end(), colours.begin(), colours.end());
    // A GIF colour table holds a power of two entries, so 5 colours are padded with black to 8,
    // and even one colour gets a table of 2.
    size_t size = 2;
    while (size < out.palette.size()) size *= 2;
    out.palette.resize(size, {0, 0, 0});

    // Remembers the answer for each colour, so the palette search runs once per distinct colour
    // rather than once per pixel.
    std::unordered_map<uint32_t, uint8_t> nearest;
    out.pixels.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = &rgba[i * 4];
        if (anyTransparent && p[3] < 128) {
            out.pixels[i] = 0;
            continue;
        }
        uint32_t rgb = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        auto it = nearest.find(rgb);
        if (it == nearest.end()) {
            int best = first;
            long bestDist = -1;
            // Searches only the real colours, never the transparent slot or the padding; first + k
            // turns the position into a palette index. Equal distances keep the lower index.
            for (size_t k = 0; k < colours.size(); ++k) {
                long d = 0;
                for (int c = 0; c < 3; ++c) {
                    long diff = long(p[c]) - colours[k][c];
                    d += diff * diff;
                }
                if (bestDist < 0 || d < bestDist) {
                    bestDist = d;
                    best = first + int(k);
                }
            }
            it = nearest.emplace(rgb, uint8_t(best)).first;
        }
        out.pixels[i] = it->second;
    }
    return out;
}

}  // namespace assetgen
