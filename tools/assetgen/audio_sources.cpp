/*
 * Keeps the single table that ties each sound's content name to the text file it is made from and
 * the kind of output it becomes. The fixed entries for effects, jingles and story music are
 * written out, and the numbered level pieces are appended by a loop. The table is built on the
 * first call and shared by reference afterwards.
 */
#include "audio_sources.h"

#include "common/content_names.h"

namespace assetgen::audio {

// The local static is initialised once, even if several threads make the first call together. The
// returned reference stays valid until the program's static objects are destroyed, so callers need
// no copy.
const std::vector<AudioSource>& AudioSources() {
    // Building the list in a lambda lets the loop append to it while the finished table stays
    // const.
    static const std::vector<AudioSource> sources = [] {
        // Each entry gives the name, the source path and the output kind, in that order. Paths
        // include their subfolder, and LoadScore uses the part up to the last slash to find
        // included files. Entry order is part of the design, so keep the long pieces ahead of the
        // level music.
        std::vector<AudioSource> s = {
            {names::kSfxBlockBreak, "audio/sfx/block_break.txt", AudioSource::EffectWav},
            {names::kSfxCrumble, "audio/sfx/crumble.txt", AudioSource::EffectWav},
            {names::kSfxCollectFish, "audio/sfx/collect_fish.txt", AudioSource::EffectWav},
            {names::kSfxBearSwipe, "audio/sfx/bear_swipe.txt", AudioSource::EffectWav},
            {names::kSfxNewMedal, "audio/sfx/new_medal.txt", AudioSource::EffectWav},
            {names::kSfxAllFish, "audio/sfx/all_fish.txt", AudioSource::EffectWav},
            {names::kSfxTimeUp, "audio/sfx/time_up.txt", AudioSource::EffectWav},
            {names::kSfxUmbrellaOpen, "audio/sfx/umbrella_open.txt", AudioSource::EffectWav},
            {names::kSfxUmbrellaHit, "audio/sfx/umbrella_hit.txt", AudioSource::EffectWav},
            {names::kSfxGrapple, "audio/sfx/grapple.txt", AudioSource::EffectWav},
            {names::kSfxSlide, "audio/sfx/slide.txt", AudioSource::EffectWav},
            {names::kSfxDizzy, "audio/sfx/dizzy.txt", AudioSource::EffectWav},
            {names::kSfxPogo, "audio/sfx/pogo.txt", AudioSource::EffectWav},
            {names::kSfxTapBreakable, "audio/sfx/tap_breakable.txt", AudioSource::EffectWav},
            {names::kSfxJump, "audio/sfx/jump.txt", AudioSource::EffectWav},
            {names::kSfxLand, "audio/sfx/land.txt", AudioSource::EffectWav},
            {names::kSfxWallKick, "audio/sfx/wall_kick.txt", AudioSource::EffectWav},
            {names::kSfxSlideStart, "audio/sfx/slide_start.txt", AudioSource::EffectWav},
            {names::kSfxStepSnow, "audio/sfx/step_snow.txt", AudioSource::EffectWav},
            {names::kSfxStepIce, "audio/sfx/step_ice.txt", AudioSource::EffectWav},
            {names::kSfxStepRock, "audio/sfx/step_rock.txt", AudioSource::EffectWav},
            {names::kSfxFloatClose, "audio/sfx/float_close.txt", AudioSource::EffectWav},
            {names::kSfxPogoSpring, "audio/sfx/pogo_spring.txt", AudioSource::EffectWav},
            {names::kSfxGrappleHook, "audio/sfx/grapple_hook.txt", AudioSource::EffectWav},
            {names::kSfxBearStep, "audio/sfx/bear_step.txt", AudioSource::EffectWav},
            {names::kSfxBearRoar, "audio/sfx/bear_roar.txt", AudioSource::EffectWav},
            {names::kSfxCountBeep, "audio/sfx/count_beep.txt", AudioSource::EffectWav},
            {names::kSfxCountGo, "audio/sfx/count_go.txt", AudioSource::EffectWav},
            {names::kSfxMenuHover, "audio/sfx/menu_hover.txt", AudioSource::EffectWav},
            {names::kSfxMenuClick, "audio/sfx/menu_click.txt", AudioSource::EffectWav},
            {names::kSfxMenuBack, "audio/sfx/menu_back.txt", AudioSource::EffectWav},
            {names::kSfxKeySet, "audio/sfx/key_set.txt", AudioSource::EffectWav},
            {names::kSfxSaved, "audio/sfx/saved.txt", AudioSource::EffectWav},
            {names::kSfxShopBuy, "audio/sfx/shop_buy.txt", AudioSource::EffectWav},
            {names::kSfxMapStep, "audio/sfx/map_step.txt", AudioSource::EffectWav},
            {names::kJingleBronzeSilver, "audio/music/jingle_bronze_silver.txt", AudioSource::JingleWav},
            {names::kJingleGoldPlatinum, "audio/music/jingle_gold_platinum.txt", AudioSource::JingleWav},
            // The two long story pieces first, so the workers finish together.
            {names::kEndingMusic, "audio/music/ending.txt", AudioSource::MusicMp3},
            {names::kIntroMusic, "audio/music/intro.txt", AudioSource::MusicMp3},
        };
        // Level numbers start at 1 and are not padded, so the files run from x1.txt to x14.txt.
        // Another level piece needs a higher bound here, a matching text file and a name from
        // LevelMusic.
        for (int i = 1; i <= 14; ++i)
            s.push_back({names::LevelMusic(i), "audio/music/x" + std::to_string(i) + ".txt", AudioSource::MusicMp3});
        return s;
    }();
    return sources;
}

}  // namespace assetgen::audio
