// A backend for tests that only need the kit's folders (and, if asked, its
// audio device); everything else does nothing.
#pragma once

#include <string>

#include "platform/backend.h"

class FolderBackend : public Backend {
public:
    std::string data, user;
    bool audioDevice = false;

    bool Open(const char*, int, int, uint32_t) override { return true; }
    void Close() override {}
    bool PollEvents(InputState&) override { return true; }
    void Present(const ImageX&) override {}
    double MonotonicSeconds() override { return 0; }
    int64_t CalendarSeconds() override { return 0; }
    void Sleep(int) override {}
    bool DrawsPixels() const override { return false; }
    bool HasAudioDevice() const override { return audioDevice; }
    std::string DataFolder() const override { return data; }
    std::string UserFolder() const override { return user; }
};
