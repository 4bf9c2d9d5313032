// The top of the program: the four functions the kit calls, start-up with
// its two logos, and the screen state machine driven by action codes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/gamex.h"

class CustomPlay;
class Ending;
class Extras;
class Introduction;
class Options;
class QuitQuestion;
class ReplayWatch;
class SaveLoadInterface;
class TitleScreen;
class World;
struct SaveRecord;

void GameInit();
void GameRun();
void GameDraw();
void GameCleanup();
GameCallbacks GameCallbacksOfShell();

class Shell {
public:
    static constexpr int kWorldCount = 5;
    static constexpr int kStudioHoldSeconds = 5;
    static constexpr int kTitleHoldSeconds = 4;

    Shell();
    ~Shell();  // GameCleanup's order
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Null outside GameInit .. GameCleanup.
    static Shell* Current();

    void Run();
    void Draw();
    // The second half of a tick: turns an action code into a change of screen.
    void Apply(int code);
    void LoadResources();

    int State() const { return state_; }
    int PreviousState() const { return previousState_; }
    int LastCode() const { return lastCode_; }
    int WorldIndex() const { return worldIndex_; }
    SaveRecord& Record() { return *record_; }
    World& CurrentWorld() { return *worlds_[worldIndex_]; }
    World* WorldAt(int i) { return worlds_[i].get(); }
    Options* OptionsScreen() { return options_.get(); }
    Extras* ExtrasScreen() { return extras_.get(); }
    TitleScreen* Title() { return title_.get(); }
    SaveLoadInterface* SaveSlots() { return saveSlots_.get(); }
    Introduction* IntroductionScreen() { return introduction_.get(); }
    Ending* EndingScreen() { return ending_.get(); }
    bool ResourcesLoaded() const { return loaded_; }
    // The record differs from what was last saved, loaded or started.
    bool HasUnsavedProgress() const;
    // The Save / Quit / Cancel question is up.
    bool Asking() const { return asking_; }
    QuitQuestion* Question() { return question_.get(); }
    MusicX* TitleMusic() { return titleMusic_.get(); }
    CustomPlay* CustomLevelPlay() { return customPlay_.get(); }
    ReplayWatch* Replay() { return replayWatch_.get(); }

private:
    void PlaceHeroOf(int worldIndex);
    void MarkSaved();
    static bool LogoSkipped();
    void RememberWindowSize();
    // ACTION_QUIT, or a close request: quits, or asks first when progress would be lost.
    void QuitOrAsk();
    void AnswerQuestion();
    void StartNewRecord();
    void DrawScreen();
    void PlayCustomLevel();
    void BackToCustomLevels();
    void WatchReplay();
    void BackToReplays();

    int state_;
    int previousState_;
    int lastCode_ = 0;
    int worldIndex_ = 0;
    int64_t logoStamp_ = 0;
    bool loaded_ = false;
    // Set by the first frame that shows the GameX logo: the one thing a frame
    // tells the update. Drawing changes no state of the game's screens.
    bool logoDrawn_ = false;
    std::unique_ptr<ImageX> font_;
    std::unique_ptr<ImageX> gamexLogo_;
    std::unique_ptr<ImageX> studioLogo_;
    std::unique_ptr<TitleScreen> title_;
    std::unique_ptr<Options> options_;
    std::unique_ptr<Extras> extras_;
    int extrasReturnState_ = 0;  // where the Extras screen's Back leads
    std::unique_ptr<SaveLoadInterface> saveSlots_;
    std::unique_ptr<SaveRecord> record_;
    std::unique_ptr<Introduction> introduction_;
    std::unique_ptr<Ending> ending_;
    std::array<std::unique_ptr<World>, kWorldCount> worlds_;
    std::unique_ptr<MusicX> titleMusic_;
    std::unique_ptr<QuitQuestion> question_;
    std::unique_ptr<CustomPlay> customPlay_;  // the custom level being played
    std::unique_ptr<ReplayWatch> replayWatch_;
    bool replayFromList_ = false;  // the Extras list is still open underneath
    bool levelHeld_ = false;       // a world's level waits under its pause menu
    MusicX* musicBefore_ = nullptr;  // what played before the replay's level
    bool asking_ = false;
    bool gameStarted_ = false;      // a game was begun or loaded: there is progress to lose
    bool savingToQuit_ = false;     // the question's Save: the slots are open, a save quits
    int stateBeforeSaving_ = 0, previousBeforeSaving_ = 0;
    int savesSeen_ = 0;
    int64_t savedAtTick_ = -1000;  // for the "Saved" word after a save
    std::array<uint8_t, 252> savedBytes_{};  // the record as last saved, loaded or started
};
