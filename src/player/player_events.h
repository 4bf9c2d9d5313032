// What the penguin's motion asks of the level: a sound, a tile to crumble or
// break, the umbrella's strike on the bears, a fish picked up. The motion and
// ability code only reports them; the level applies them in order after each
// step of the tick, so the next step sees the level as it is then.
#pragma once

#include <cstdint>

struct Tile;

enum class PlayerSound : uint8_t { UmbrellaOpen, UmbrellaHit, Grapple, Slide, Pogo, Dizzy, Tap };

struct PlayerEvent {
    enum Kind : uint8_t {
        kPlaySound,
        kStopSound,
        kCrumble,  // the tile, a crumbling block, takes a step
        kBreak,    // the tile, if breakable, takes a step of a break from `angle`
        kStrike,   // the umbrella swings at the bears
        kFish,     // the tile's fish is picked up
    };
    Kind kind;
    PlayerSound sound = PlayerSound::Dizzy;
    Tile* tile = nullptr;
    int16_t angle = 0;
};

// The events of one step: a handful at most.
class PlayerEvents {
public:
    static constexpr int kMax = 8;

    void play(PlayerSound sound) { add({PlayerEvent::kPlaySound, sound}); }
    void stop(PlayerSound sound) { add({PlayerEvent::kStopSound, sound}); }
    void crumble(Tile& tile) { add({PlayerEvent::kCrumble, PlayerSound::Dizzy, &tile}); }
    void breakTile(Tile& tile, int angle) {
        add({PlayerEvent::kBreak, PlayerSound::Dizzy, &tile, static_cast<int16_t>(angle)});
    }
    void strike() { add({PlayerEvent::kStrike}); }
    void fish(Tile& tile) { add({PlayerEvent::kFish, PlayerSound::Dizzy, &tile}); }

    int size() const { return count_; }
    const PlayerEvent& operator[](int i) const { return items_[i]; }
    const PlayerEvent* begin() const { return items_; }
    const PlayerEvent* end() const { return items_ + count_; }

private:
    void add(const PlayerEvent& event) {
        if (count_ < kMax) items_[count_++] = event;
    }
    PlayerEvent items_[kMax];
    int count_ = 0;
};
