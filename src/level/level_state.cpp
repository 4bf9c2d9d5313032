/*
 * Turns a level in play into plain values and writes them back. Capture and restore run through
 * matching helpers for the shared body, the player and a bear, so a field handled in one must be
 * handled in the other. Pictures are not stored: BlockNumbers turns a tile's picture into a number
 * and BlockPicture turns it back, and both must keep the same numbering. Restoring first checks
 * that the state fits, then sets the tick count, random sequence and counters, then the actors,
 * tiles and sounds. CaptureLevelState itself refuses nothing, so CaptureRefusal has to be asked
 * first.
 */
#include "level/level_state.h"

#include <algorithm>
#include <unordered_map>

#include "common/audio.h"
#include "common/random.h"
#include "effects/feedback.h"
#include "enemy/ai_control.h"
#include "enemy/bear.h"
#include "player/player.h"
#include "player/player_control.h"

namespace {

// How the level holds its penguin and bears: the only lines here that know it.
Player* PlayerOf(const Level& level) { return level.player.get(); }
// The smaller of the stored count and the vector's size, so an index from 0 up to it stays inside
// bears. The slot itself may still be null.
int BearCount(const Level& level) { return std::min(level.bearCount, static_cast<int32_t>(level.bears.size())); }
Bear* BearOf(const Level& level, int i) { return level.bears[static_cast<size_t>(i)].get(); }

// soundTicks follows this order and the restore pairs the two by index: a reordering would give
// one sound's ticks to another.
constexpr PlayerSound kPlayerSounds[] = {PlayerSound::UmbrellaOpen, PlayerSound::UmbrellaHit, PlayerSound::Grapple,
                                         PlayerSound::Slide,        PlayerSound::Pogo,        PlayerSound::Dizzy,
                                         PlayerSound::Tap};

template <class Actor>
BodyValues CaptureBody(const Actor& a) {
    // Filled by position, so the order must be that of BodyValues: swapped floats, such as height
    // and width, would still compile.
    return {a.tileX, a.tileY, a.fracX, a.fracY, a.velocityX, a.velocityY, a.height, a.width, a.stun, a.animation};
}

template <class Actor>
void RestoreBody(Actor& a, const BodyValues& v) {
    a.tileX = v.tileX;
    a.tileY = v.tileY;
    a.fracX = v.fracX;
    a.fracY = v.fracY;
    a.velocityX = v.velocityX;
    a.velocityY = v.velocityY;
    a.height = v.height;
    a.width = v.width;
    a.stun = v.stun;
    a.animation = v.animation;
}

// A value added here needs its line in RestorePlayer as well, or it keeps its later value after a
// restore.
PlayerValues CapturePlayer(Player& p) {
    PlayerValues v;
    v.body = CaptureBody(p);
    v.umbrellaLevel = p.umbrellaLevel;
    v.accelX = p.accelX;
    v.accelY = p.accelY;
    v.stateFlags = p.stateFlags;
    v.heldCommands = p.heldCommands;
    v.angle = p.angle;
    v.swingForward = p.swingForward;
    v.facing = p.facing;
    v.jumpHoldTicks = p.jumpHoldTicks;
    v.floatCooldown = p.floatCooldown;
    v.attackCooldown = p.attackCooldown;
    v.animationLocked = p.animationLocked;
    v.tilt = p.tilt;
    // The slide's sound is asked whether it still plays.
    for (PlayerSound s : kPlayerSounds) v.soundTicks.push_back(p.sound(s).TicksLeft());
    return v;
}

void RestorePlayer(Player& p, const PlayerValues& v) {
    RestoreBody(p, v.body);
    p.umbrellaLevel = v.umbrellaLevel;
    p.accelX = v.accelX;
    p.accelY = v.accelY;
    p.stateFlags = v.stateFlags;
    p.heldCommands = v.heldCommands;
    p.angle = v.angle;
    p.swingForward = v.swingForward;
    p.facing = v.facing;
    p.jumpHoldTicks = v.jumpHoldTicks;
    p.floatCooldown = v.floatCooldown;
    p.attackCooldown = v.attackCooldown;
    p.animationLocked = v.animationLocked;
    p.tilt = v.tilt;
    // Stops at the shorter of the two lists; sounds without a stored value keep the ticks they
    // have.
    for (size_t i = 0; i < v.soundTicks.size() && i < std::size(kPlayerSounds); ++i)
        p.sound(kPlayerSounds[i]).SetTicksLeft(v.soundTicks[i]);
}

BearValues CaptureBear(const Bear& b) {
    BearValues v;
    v.body = CaptureBody(b);
    v.kind = b.kind;
    v.facingLeft = b.facingLeft;
    v.cooldown = b.cooldown;
    // With another kind of control, or none, the cast gives null and aiState stays 0.
    if (const auto* ai = dynamic_cast<const AIControl*>(b.control.get())) v.aiState = ai->state;
    return v;
}

void RestoreBear(Bear& b, const BearValues& v) {
    RestoreBody(b, v.body);
    b.kind = v.kind;
    b.facingLeft = v.facingLeft;
    b.cooldown = v.cooldown;
    if (auto* ai = dynamic_cast<AIControl*>(b.control.get())) ai->state = v.aiState;
}

// The block pictures by table position, so that a state names them and holds none.
std::unordered_map<const ImageX*, int16_t> BlockNumbers(const Level& level) {
    std::unordered_map<const ImageX*, int16_t> numbers;
    // Starts at 1 because number 0 stands for no picture.
    for (size_t i = 1; i < level.blockImages.size(); ++i)
        if (level.blockImages[i] != nullptr) numbers.emplace(level.blockImages[i].get(), static_cast<int16_t>(i));
    // Exits count down from -1: exit 0 is -1 and exit 3 is -4, so they never meet a block's
    // positive number.
    for (int e = 0; e < 4; ++e)
        if (level.exitImages[e] != nullptr) numbers.emplace(level.exitImages[e].get(), static_cast<int16_t>(-1 - e));
    return numbers;
}

// The reverse of BlockNumbers: -3 gives exitImages[-1 + 3], the picture of exit 2. Zero, a number
// outside both tables and an empty table slot all give null.
ImageX* BlockPicture(const Level& level, int16_t number) {
    if (number > 0 && static_cast<size_t>(number) < level.blockImages.size())
        return level.blockImages[static_cast<size_t>(number)].get();
    if (number < 0 && number >= -4) return level.exitImages[-1 - number].get();
    return nullptr;
}

}  // namespace

// The first reason that holds is the answer. A loader that has run its last step still counts as
// loading until the next tick drops it.
std::string CaptureRefusal(const Level& level) {
    if (level.isRefused()) return "the level was refused";
    if (level.loader != nullptr || PlayerOf(level) == nullptr || level.tiles.empty())
        return "the level is still loading";
    if (level.menuOpen) return "the pause menu is open";
    return "";
}

// Whatever the tick comes to depend on needs a field in LevelState, a line here and one in
// RestoreLevelState; otherwise the ticks after a restore may differ from those after the capture.
LevelState CaptureLevelState(const Level& level) {
    LevelState s;
    s.width = level.width;
    s.height = level.height;
    // The bounded count, which is also what the restore compares with.
    s.bearCount = BearCount(level);
    s.mapName = level.mapName;

    // These four live outside the level, yet play depends on them: the end's darkening, for one,
    // steps when the tick count divides by 10.
    s.kitTicks = GameX.GetTickCount();
    s.randomState = RandomState();
    s.timeUpAnnounced = Context().timeUpAnnounced;
    s.controls = Context().controls;

    if (Player* p = PlayerOf(level)) s.player = CapturePlayer(*p);
    s.bears.reserve(static_cast<size_t>(s.bearCount));
    for (int i = 0; i < s.bearCount; ++i) {
        const Bear* b = BearOf(level, i);
        // A null bear still takes an entry, so that index i means the same bear in the restore.
        s.bears.push_back(b != nullptr ? CaptureBear(*b) : BearValues{});
    }
    const auto numbers = BlockNumbers(level);
    s.tiles.reserve(level.tiles.size());
    // Neighbours mostly share a picture: the last one found is asked first.
    const ImageX* lastPicture = nullptr;
    int16_t lastNumber = 0;
    for (const Tile& t : level.tiles) {
        TileValues v;
        v.kind = t.kind;
        v.hasFish = t.hasFish;
        v.triggered = t.triggered;
        if (t.blockImage != nullptr && t.blockImage != lastPicture) {
            const auto found = numbers.find(t.blockImage);
            lastPicture = t.blockImage;
            // A picture found in neither table is stored as 0, and the restore then leaves the
            // tile without one.
            lastNumber = found != numbers.end() ? found->second : 0;
        }
        // A tile without a picture keeps block 0 and leaves lastPicture alone, so equal pictures
        // on both sides of a gap need one lookup.
        if (t.blockImage != nullptr) v.block = lastNumber;
        v.frame = t.frame;
        v.counter = t.counter;
        v.hitAngle = t.hitAngle;
        s.tiles.push_back(v);
    }
    if (level.snow != nullptr) s.flakes.assign(level.snow->flakes, level.snow->flakes + level.snow->count);

    s.cameraX = level.cameraX;
    s.cameraY = level.cameraY;
    s.fishCollected = level.fishCollected;
    s.elapsedTicks = level.elapsedTicks;
    s.countdown = level.countdown;
    s.result = level.result;
    s.endPhase = level.endPhase;
    s.darkness = level.darkness;
    s.endTicks = level.endTicks;
    s.capture = level.capture;
    s.jingleTicks = level.jingle.TicksLeft();
    s.allFishTicks = level.allFishSound.TicksLeft();
    s.extra = level.extraState();
    return s;
}

std::string RestoreLevelState(Level& level, const LevelState& s) {
    if (level.isRefused() || level.loader != nullptr || PlayerOf(level) == nullptr || level.tiles.empty())
        return "the level is not in play";
    // Equal sizes are what let the loops below pair tiles and bears by index alone.
    if (s.width != level.width || s.height != level.height || s.bearCount != BearCount(level) ||
        s.tiles.size() != level.tiles.size() || s.mapName != level.mapName)
        return "the state was saved in another level";

    // The kit's count first: the sounds below count their ends from it.
    GameX.SetTickCount(s.kitTicks);
    SetRandomState(s.randomState);
    Context().timeUpAnnounced = s.timeUpAnnounced;
    Context().controls = s.controls;

    RestorePlayer(*PlayerOf(level), s.player);
    // CaptureLevelState stores exactly bearCount entries, so the index stays inside s.bears.
    for (int i = 0; i < s.bearCount; ++i) {
        if (Bear* b = BearOf(level, i)) RestoreBear(*b, s.bears[static_cast<size_t>(i)]);
    }
    for (size_t i = 0; i < s.tiles.size(); ++i) {
        const TileValues& v = s.tiles[i];
        Tile& t = level.tiles[i];
        t.kind = v.kind;
        t.hasFish = v.hasFish;
        t.triggered = v.triggered;
        t.blockImage = BlockPicture(level, v.block);
        t.frame = v.frame;
        t.counter = v.counter;
        t.hitAngle = v.hitAngle;
    }
    if (level.snow != nullptr) {
        // Cut to kMaxFlakes before the copy into the level's own array; count then follows the
        // number copied.
        const size_t n = std::min(s.flakes.size(), static_cast<size_t>(Snowfall::kMaxFlakes));
        std::copy(s.flakes.begin(), s.flakes.begin() + static_cast<std::ptrdiff_t>(n), level.snow->flakes);
        level.snow->count = static_cast<int32_t>(n);
    }

    level.cameraX = s.cameraX;
    level.cameraY = s.cameraY;
    level.fishCollected = s.fishCollected;
    level.elapsedTicks = s.elapsedTicks;
    level.countdown = s.countdown;
    // The end's jingle is another sound than the time-up one.
    if (!level.isTutorial && Level::jingleFile(s.result) != Level::jingleFile(level.result))
        level.jingle.Load(Level::jingleFile(s.result));
    // Set only after the comparison above, which needs the old result to tell whether another
    // jingle file is wanted.
    level.result = s.result;
    level.endPhase = s.endPhase;
    level.darkness = s.darkness;
    level.endTicks = s.endTicks;
    level.capture = s.capture;
    // Comes after a possible Load, so that the ticks go to the jingle the restored result calls
    // for.
    level.jingle.SetTicksLeft(s.jingleTicks);
    level.allFishSound.SetTicksLeft(s.allFishTicks);
    level.restoreExtraState(s.extra);
    // The end screen's picture is the level's own, not the state's: the next
    // frame takes it again from the level as restored.
    if (level.endPhase == EndPhase::Darkening || level.endPhase == EndPhase::Messages)
        level.capture.request(FrameCapture::kExit);

    // A state is never taken with the menu open: back in play, with its music.
    if (level.menuOpen) {
        level.menuOpen = 0;
        GameX.ResumeMusic();
    }
    // reachExit stops the music when it sets a result. Going back to before the exit therefore
    // starts it again, and going forward past the exit stops it; music already in the wanted state
    // is left alone.
    const bool musicPlays = level.result == 0 || level.isTutorial;
    if (musicPlays && !level.music.IsPlaying()) PlayMusic(level.music, 0, 1.0f);
    if (!musicPlays && level.music.IsPlaying()) level.music.Stop(2.0f);
    // The effects start afresh rather than answer the jump in time.
    level.feedback.reset();
    level.tickEvents.clear();
    return "";
}
