// The backend of the headless runner: no window, no audio device, a virtual
// calendar clock, and pixels only when someone will look at them.
#pragma once

#include <string>

#include "platform/backend.h"

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();

    bool Open(const char* title, int width, int height, uint32_t flags) override;
    void Close() override;
    // Input comes from the runner's script straight into the input state.
    bool PollEvents(InputState& input) override;
    void Present(const ImageX& frame) override;

    // Both clocks follow the tick count (tick / 60), so a run never waits and
    // two runs of the same script see the same times.
    double MonotonicSeconds() override;
    int64_t CalendarSeconds() override;
    void Sleep(int milliseconds) override;

    bool DrawsPixels() const override { return drawsPixels_; }
    bool HasAudioDevice() const override { return false; }
    std::string DataFolder() const override { return dataFolder_; }
    std::string UserFolder() const override;

    void SetDrawsPixels(bool on) { drawsPixels_ = on; }
    void SetDataFolder(const std::string& folder) { dataFolder_ = folder; }
    // "" returns to the default: $XDG_DATA_HOME/skivvle, else ~/.local/share/skivvle.
    void SetUserFolder(const std::string& folder) { userFolder_ = folder; }

private:
    bool drawsPixels_ = false;
    std::string dataFolder_;
    std::string userFolder_;
};
