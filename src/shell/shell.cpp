#include "shell/shell.h"

#include <algorithm>
#include <string>
#include <cstdio>

#include "screens/level_resources.h"
#include "common/action_codes.h"
#include "common/audio.h"
#include "common/game_context.h"
#include "common/content_names.h"
#include "common/menu_events.h"
#include "common/settings.h"
#include "common/picture_limits.h"
#include "common/shared_resources.h"
#include "effects/feedback_sounds.h"
#include "screens/custom_levels.h"
#include "screens/custom_play.h"
#include "screens/level_recording.h"
#include "screens/ending.h"
#include "screens/extras.h"
#include "screens/in_game_menu.h"
#include "screens/introduction.h"
#include "screens/menu_focus.h"
#include "screens/options.h"
#include "screens/quit_question.h"
#include "screens/replay_list.h"
#include "screens/replay_watch.h"
#include "screens/save_load_interface.h"
#include "screens/save_record.h"
#include "screens/world.h"
#include "shell/title_screen.h"

namespace {
constexpr uint32_t kGameXFlags =
    VIDEO_ALLOWREFRESHSYNC | GAMEX_NO_QUIT_ON_ESCAPE | GAMEX_NO_BUILTIN_FONT | GAMEX_RUN_INACTIVE;
static_assert(kGameXFlags == 0x49000010);
}  // namespace

Shell* Shell::Current() { return Context().shell; }

void GameInit() {
    if (Context().shell != nullptr) return;
    // A run starts where a new program would, whatever ran before it.
    ResetGameContext();
    Context().shell = new Shell();
}

void GameRun() {
    if (Shell* shell = Shell::Current()) shell->Run();
}

void GameDraw() {
    if (Shell* shell = Shell::Current()) shell->Draw();
}

void GameCleanup() {
    Shell*& shell = Context().shell;
    delete shell;
    shell = nullptr;
}

GameCallbacks GameCallbacksOfShell() {
    GameCallbacks callbacks;
    callbacks.init = GameInit;
    callbacks.run = GameRun;
    callbacks.draw = GameDraw;
    callbacks.cleanup = GameCleanup;
    return callbacks;
}

Shell::Shell() : state_(GAMEX_LOGO), previousState_(GAMEX_LOGO) {
    GameX.Initialize("Skivvle", kGameXFlags, 1024, 768, 60);
    GameX.SetSpeedPercent(GameSettings().Current().speed);
    // Closing the window with unsaved progress asks first (see QuitOrAsk).
    GameX.HoldCloseRequests(true);
    UsePictureLimits();
    font_ = std::make_unique<ImageX>();
    font_->Load(names::kFont, 1);
    GameX.SetFontImage(font_.get(), 16);
    gamexLogo_ = std::make_unique<ImageX>();
    gamexLogo_->Load(names::kGameXLogo, 0);
    studioLogo_ = std::make_unique<ImageX>();
    studioLogo_->Load(names::kStudioLogo, 0);
    SetMenuEventListener(AnswerMenuEvent);
}

void Shell::LoadResources() {
    if (loaded_) return;
    SharedResources& shared = LoadLevelResources();
    for (int i = 0; i < kWorldCount; ++i) worlds_[i] = std::make_unique<World>(i + 1, shared.heroFrames);
    for (int i = 0; i < 4; ++i) shared.medals[i].Load(names::kMedals[i], 1);
    for (int i = 0; i < 4; ++i) shared.abilityIcons[i].Load(names::kAbilityIcons[i], 1);
    World::LoadSharedResources(shared.medals);
    title_ = std::make_unique<TitleScreen>();
    options_ = std::make_unique<Options>();
    extras_ = std::make_unique<Extras>();
    customPlay_ = std::make_unique<CustomPlay>();
    replayWatch_ = std::make_unique<ReplayWatch>();
    saveSlots_ = std::make_unique<SaveLoadInterface>(shared.medals, shared.abilityIcons);
    record_ = std::make_unique<SaveRecord>();
    question_ = std::make_unique<QuitQuestion>();
    MarkSaved();
    SetMusicVolume(saveSlots_->StartMusicVolume());
    SetEffectsVolume(saveSlots_->StartEffectsVolume());
    titleMusic_ = std::make_unique<MusicX>();
    titleMusic_->Load(names::kTitleMusic);
    PlayMusic(*titleMusic_, 0, 1.0f);
    ending_.reset();
    // The GameX logo stays up until the studio logo replaces it (see Run).
    loaded_ = true;
}

// A custom level from the Extras list (or --play): the title's music gives
// way to the level's; the save record is not touched.
void Shell::PlayCustomLevel() {
    const std::string path = TakePendingCustomLevel();
    if (path.empty()) return;
    if (state_ != EXTRAS) extrasReturnState_ = TITLE;
    titleMusic_->Stop(0.5f);
    customPlay_->Start(path, record_->keyBindings, Shared()->heroFrames);
    state_ = CUSTOM_LEVEL;
}

// The list again, as it stands now (with the new best time).
void Shell::BackToCustomLevels() {
    state_ = EXTRAS;
    extras_->Open();
    extras_->Push(BuildCustomLevelsPage());
    PlayMusic(*titleMusic_, 0, 1.0f);
}

// A replay from the Extras list (or --replay): the level's music for the
// one playing, which comes back with the list. A world's level held under
// its pause menu (the options' Extras) is not disturbed: no replay then.
void Shell::WatchReplay() {
    const std::string path = TakePendingReplay();
    if (path.empty()) return;
    replayFromList_ = state_ == EXTRAS;
    if (!replayFromList_) extrasReturnState_ = TITLE;
    levelHeld_ = CurrentWorld().CurrentLevel() != nullptr;
    if (levelHeld_) {
        replayWatch_->Refuse("a level is being played: leave it (Quit Level in its pause menu) to watch a replay");
    } else {
        musicBefore_ = CurrentMusic();
        if (musicBefore_ != nullptr) musicBefore_->Stop(0.5f);
        replayWatch_->Start(path, Shared()->heroFrames);
    }
    state_ = REPLAY;
}

// The list where it was left, or opened (after --replay).
void Shell::BackToReplays() {
    state_ = EXTRAS;
    if (!replayFromList_) {
        extras_->Open();
        extras_->Push(BuildReplaysPage());
    }
    if (!levelHeld_) PlayMusic(musicBefore_ != nullptr ? *musicBefore_ : *titleMusic_, 0, 1.0f);
}

bool Shell::LogoSkipped() {
    return GameX.IsAnyKeyPressed() || GameX.IsMouseClicked();
}

bool Shell::HasUnsavedProgress() const {
    return loaded_ && gameStarted_ && record_ != nullptr && record_->ToBytes() != savedBytes_;
}

void Shell::MarkSaved() {
    if (record_ != nullptr) savedBytes_ = record_->ToBytes();
}

void Shell::QuitOrAsk() {
    if (asking_ || !HasUnsavedProgress()) {
        GameX.Quit();  // a second request while the question is up quits
        return;
    }
    asking_ = true;
    question_->Open();
}

void Shell::AnswerQuestion() {
    switch (question_->Update()) {
        case QuitQuestion::Answer::Save:
            asking_ = false;
            savingToQuit_ = true;
            stateBeforeSaving_ = state_;
            previousBeforeSaving_ = previousState_;
            saveSlots_->Open(true, *record_);
            state_ = SAVE_SLOTS;
            break;
        case QuitQuestion::Answer::Quit:
            lastCode_ = ACTION_QUIT;
            GameX.Quit();
            break;
        case QuitQuestion::Answer::Cancel:
            asking_ = false;
            break;
        case QuitQuestion::Answer::None:
            break;
    }
}

void Shell::Run() {
    while (GameX.TakeCloseRequest()) {
        if (!loaded_) {
            GameX.Quit();
            return;
        }
        QuitOrAsk();
        if (GameX.IsQuitting()) return;
    }
    if (asking_) {
        // The screen underneath holds still while the question is up.
        lastCode_ = 0;
        AnswerQuestion();
        return;
    }
    int code = 0;
    switch (state_) {
        case TITLE:
            code = title_->Update();
            break;
        case GAMEX_LOGO:
            logoStamp_ = GameX.GetCalendarSeconds();
            state_ = STUDIO_LOGO;
            break;
        case OPTIONS:
            code = options_->Update();
            break;
        case WORLD_MAP:
            code = CurrentWorld().Update(*record_);
            break;
        case SAVE_SLOTS:
            code = saveSlots_->Update();
            if (saveSlots_->SaveCount() != savesSeen_) {
                savesSeen_ = saveSlots_->SaveCount();
                savedAtTick_ = GameX.GetTickCount();
                MarkSaved();
            }
            if (savingToQuit_ && code == ACTION_BACK) {
                // Saved: the quit goes on. Backed out: the game goes on where it was.
                savingToQuit_ = false;
                if (!HasUnsavedProgress()) {
                    GameX.Quit();
                    return;
                }
                state_ = stateBeforeSaving_;
                previousState_ = previousBeforeSaving_;
                code = 0;
            }
            break;
        case EXTRAS:
            code = extras_->Update();
            if (code == ACTION_BACK) {
                state_ = extrasReturnState_;
                code = 0;
            }
            break;
        case REPLAY:
            code = replayWatch_->Update();
            if (code == ACTION_BACK) {
                BackToReplays();
                code = 0;
            }
            break;
        case CUSTOM_LEVEL:
            code = customPlay_->Update();
            if (code == ACTION_BACK) {
                BackToCustomLevels();
                code = 0;
            }
            break;
        case INTRODUCTION:
            if (introduction_ != nullptr) code = introduction_->Update();
            break;
        case ENDING:
            if (ending_ != nullptr) code = ending_->Update();
            if (code == ACTION_TITLE) {
                state_ = TITLE;
                code = ACTION_SAVE_GAME;
            }
            break;
        case STUDIO_LOGO:
            // The loading waits for a frame with the GameX logo on the screen.
            if (!logoDrawn_) break;
            // A timed wait rather than a blocking one, so the window keeps answering.
            LoadResources();
            // A key, a click or a button cuts a hold short.
            if (GameX.GetCalendarSeconds() - logoStamp_ >= kStudioHoldSeconds || LogoSkipped()) {
                gamexLogo_.reset();
                logoStamp_ = GameX.GetCalendarSeconds();
                state_ = LOGO_HOLD;
            }
            break;
        case LOGO_HOLD:
            if (GameX.GetCalendarSeconds() - logoStamp_ >= kTitleHoldSeconds || LogoSkipped()) {
                studioLogo_.reset();
                state_ = TITLE;
                // skivvle --play FILE: the level instead of the title
                if (HasPendingCustomLevel()) code = ACTION_PLAY_CUSTOM;
                else if (HasPendingReplay()) code = ACTION_WATCH_REPLAY;  // skivvle --replay FILE
            }
            break;
        default:
            break;
    }
    lastCode_ = code;
    Apply(code);
}

void Shell::PlaceHeroOf(int worldIndex) {
    worldIndex_ = worldIndex < 0 ? 0 : worldIndex >= kWorldCount ? kWorldCount - 1 : worldIndex;
    worlds_[worldIndex_]->PlaceHero(*record_);
}

// The keys and volumes the player set (on the title's options) stay with
// him into the new game's record.
void Shell::StartNewRecord() {
    SetReplaySlot(-1);  // a new game's replays belong to no slot until it is saved
    auto fresh = std::make_unique<SaveRecord>();
    std::copy(std::begin(record_->keyBindings), std::end(record_->keyBindings), fresh->keyBindings);
    fresh->effectsVolume = record_->effectsVolume;
    fresh->musicVolume = record_->musicVolume;
    fresh->worldIndex = 0;
    fresh->mapPosition = 1;
    record_ = std::move(fresh);
    gameStarted_ = true;
    MarkSaved();
}

void Shell::Apply(int code) {
    switch (code) {
        case ACTION_PREVIOUS_WORLD:
            PlaceHeroOf(worldIndex_ - 1);
            break;
        case ACTION_NEXT_WORLD:
            PlaceHeroOf(worldIndex_ + 1);
            break;
        case ACTION_NEW_GAME:
            titleMusic_->Stop(2.0f);
            introduction_ = std::make_unique<Introduction>();
            StartNewRecord();
            PlaceHeroOf(0);
            state_ = INTRODUCTION;
            break;
        case ACTION_INTRO_DONE:
            state_ = WORLD_MAP;
            introduction_.reset();
            break;
        case ACTION_SAVE_GAME:
        case ACTION_LOAD_GAME:
            saveSlots_->Open(code == ACTION_SAVE_GAME, *record_);
            previousState_ = state_;
            state_ = SAVE_SLOTS;
            break;
        case ACTION_QUIT:
            QuitOrAsk();
            break;
        case ACTION_BACK:
            state_ = previousState_;
            break;
        case ACTION_GAME_LOADED:
            state_ = WORLD_MAP;
            worlds_[worldIndex_]->CloseLevel();
            PlaceHeroOf(record_->worldIndex);
            SetMusicVolume(record_->musicVolume);
            SetEffectsVolume(record_->effectsVolume);
            if (titleMusic_->IsPlaying()) titleMusic_->Stop(2.0f);
            gameStarted_ = true;
            MarkSaved();
            break;
        case ACTION_OPTIONS:
            previousState_ = state_;
            state_ = OPTIONS;
            options_->Open(*record_);
            break;
        case ACTION_EXTRAS:
            // The options keep their working copy underneath; the title or
            // the options screen shows again on Back.
            extrasReturnState_ = state_;
            state_ = EXTRAS;
            extras_->Open();
            break;
        case ACTION_PLAY_CUSTOM:
            PlayCustomLevel();
            break;
        case ACTION_WATCH_REPLAY:
            WatchReplay();
            break;
        case ACTION_RETURN_TO_MAP:
            state_ = WORLD_MAP;
            PlaceHeroOf(record_->worldIndex);
            break;
        case ACTION_TITLE:
            state_ = TITLE;
            break;
        case ACTION_ENDING:
            state_ = ENDING;
            ending_ = std::make_unique<Ending>(record_->percentComplete == 100.0f);
            break;
        default:  // 0, the level codes the world map consumes, and unknown codes
            break;
    }
}

void Shell::Draw() {
    DrawScreen();
    // A moment after a save, wherever the game went on: it says so.
    constexpr int kSavedTicks = 150;
    if (state_ != SAVE_SLOTS && GameX.GetTickCount() - savedAtTick_ < kSavedTicks) {
        char text[32];
        std::snprintf(text, sizeof text, "Saved in slot %d", saveSlots_->LastSavedSlot() + 1);
        const int w = GameX.TextWidth(text, 24) + 40;
        DrawPlateButton({512 - w / 2, 64, 512 + w / 2, 104}, text, false);
    }
    if (asking_) question_->Draw();
}

void Shell::DrawScreen() {
    switch (state_) {
        case TITLE:
            title_->Draw();
            break;
        case GAMEX_LOGO:
        case STUDIO_LOGO:
            // Our frame is redrawn every time, so the GameX logo is drawn until its hold ends.
            if (gamexLogo_ != nullptr) GameX.DrawImage(gamexLogo_.get(), 120, 290);
            logoDrawn_ = true;
            break;
        case OPTIONS:
            if (previousState_ == TITLE) GameX.FillScreen(0, 0, 0, 255);
            else CurrentWorld().Draw(*record_);
            options_->Draw();
            break;
        case WORLD_MAP:
            CurrentWorld().Draw(*record_);
            break;
        case SAVE_SLOTS:
            saveSlots_->Draw();
            break;
        case EXTRAS:
            extras_->Draw();
            break;
        case CUSTOM_LEVEL:
            customPlay_->Draw();
            break;
        case REPLAY:
            replayWatch_->Draw();
            break;
        case INTRODUCTION:
            if (introduction_ != nullptr) introduction_->Draw();
            break;
        case ENDING:
            if (ending_ != nullptr) ending_->Draw();
            break;
        case LOGO_HOLD:
            if (studioLogo_ != nullptr) GameX.DrawImage(studioLogo_.get(), 0, 0);
            break;
        default:
            break;
    }
}

// A window the player resized opens at that size next time.
void Shell::RememberWindowSize() {
    int w = 0, h = 0;
    if (GameX.IsFullscreen() || !GameX.GetWindowSize(w, h)) return;
    const Settings& s = GameSettings().Current();
    if (w == s.windowWidth && h == s.windowHeight) return;
    const SettingInfo* width = FindSetting("window_width");
    const SettingInfo* height = FindSetting("window_height");
    if (width == nullptr || height == nullptr || w < width->minimum || w > width->maximum || h < height->minimum ||
        h > height->maximum)
        return;
    GameSettings().Change("window_width", std::to_string(w));
    GameSettings().Change("window_height", std::to_string(h));
}

Shell::~Shell() {
    RememberWindowSize();
    SetMenuEventListener(nullptr);
    // The worlds go first: a running level holds the hero frames, the level
    // menu, the shared sounds and its own music, all of which go below.
    for (auto& w : worlds_) w.reset();
    customPlay_.reset();
    replayWatch_.reset();
    title_.reset();
    record_.reset();
    saveSlots_.reset();
    introduction_.reset();
    ending_.reset();
    World::DestroySharedResources();
    options_.reset();
    extras_.reset();
    question_.reset();
    if (titleMusic_ != nullptr) {
        ForgetMusic(titleMusic_.get());
        titleMusic_->Stop();
        titleMusic_.reset();
    }
    DestroySharedResources();  // level menu, snapshot, cursor, hero frames, medals, icons, sounds
    gamexLogo_.reset();
    studioLogo_.reset();
    GameX.SetFontImage(nullptr, 16);
    font_.reset();
}
