/*
 * Plays a tiny game that records the input each tick sees and reports it as a trace line. Its
 * callbacks are plain functions, so they reach the live DemoMode through a file-level pointer and
 * share the record, state and result beside it. Run refills the record; Draw and TraceLine then
 * read it until the next Run.
 */
#include "demo_mode.h"

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/gamex.h"
#include "trace_json.h"

namespace {

// The callbacks use this unchecked, so they may run only while a DemoMode lives, and only one may
// live at a time.
DemoMode* current = nullptr;

struct TickRecord {
    std::vector<int> pressed;
    std::vector<int> held;
    std::vector<int> queue;
    bool anyPressed = false;
    bool clicked = false;
    bool mouseDown = false;
    int mouseX = 0;
    int mouseY = 0;
};

TickRecord record;
std::string state;
bool result = false;

// Codes 30 and 48 give [30,48]; an empty list gives [].
std::string List(const std::vector<int>& codes) {
    std::string s = "[";
    for (size_t i = 0; i < codes.size(); ++i) s += (i ? "," : "") + std::to_string(codes[i]);
    return s + "]";
}

void Init() {
    ++current->initCalls;
    GameX.Initialize("demo", GAMEX_NO_QUIT_ON_ESCAPE, 1024, 768, 60);
    current->drewPixels = GameX.GetBackend()->DrawsPixels();
    state = "TITLE";
}

void Run() {
    record = TickRecord{};
    for (int code = 1; code < KEY_COUNT; ++code) {
        if (GameX.IsKeyPressed(code)) record.pressed.push_back(code);
        if (GameX.IsKeyDown(code)) record.held.push_back(code);
    }
    // Drains the queue until 0, which means no key, so the next tick lists only newer keys.
    for (int key = GameX.GetBufferedKey(); key != 0; key = GameX.GetBufferedKey())
        record.queue.push_back(key);
    record.anyPressed = GameX.IsAnyKeyPressed();
    record.clicked = GameX.IsMouseClicked();
    record.mouseDown = GameX.IsMouseDown();
    record.mouseX = GameX.GetMouseX();
    record.mouseY = GameX.GetMouseY();
    if (GameX.IsKeyPressed(KEY_ENTER)) state = "PLAYING";
    // Stays true until another DemoMode is constructed.
    if (GameX.IsKeyPressed(19)) result = true;  // R
    if (GameX.IsKeyPressed(16)) GameX.Quit();   // Q
}

void Draw() {
    ++current->drawCalls;
    GameX.FillScreen(20, 40, 80);
    GameX.FillRect(record.mouseX, record.mouseY, record.mouseX + 16, record.mouseY + 16, 250, 200,
                   30);
}

void Cleanup() { ++current->cleanupCalls; }

}  // namespace

DemoMode::DemoMode() {
    current = this;
    // These globals outlive an instance, so a second run in one process must reset them.
    record = TickRecord{};
    state.clear();
    result = false;
}

DemoMode::~DemoMode() { current = nullptr; }

GameCallbacks DemoMode::Callbacks() {
    GameCallbacks c;
    c.init = Init;
    c.run = Run;
    c.draw = Draw;
    c.cleanup = Cleanup;
    return c;
}

// The clock is read at the call; the other input fields date from the last Run.
std::string DemoMode::TraceLine(int64_t tick) {
    return headless::TraceObject()
        .Int("tick", tick)
        .Raw("pressed", List(record.pressed))
        .Raw("held", List(record.held))
        .Raw("queue", List(record.queue))
        .Bool("any", record.anyPressed)
        .Int("mouseX", record.mouseX)
        .Int("mouseY", record.mouseY)
        .Bool("clicked", record.clicked)
        .Bool("down", record.mouseDown)
        .Int("clock", GameX.GetCalendarSeconds())
        .Str();
}

std::string DemoMode::StateName() { return state; }

bool DemoMode::HasResult() { return result; }

std::string DemoMode::ResultLine() { return "result 14 seconds 3 fish 7"; }
