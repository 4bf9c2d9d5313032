// A headless kit for the fuzz targets, started once per process, with its
// data and user folders in a scratch folder of this process.
#pragma once

#include <filesystem>
#include <string>

#include "platform/audio_device.h"
#include "platform/draw_context.h"
#include "platform/gamex.h"
#include "platform/headless_backend.h"
#include "platform/kit_state.h"

inline std::filesystem::path FuzzScratch() {
    // The lambda runs on the first call only; later calls return the same path, so the backend and
    // the targets agree on the folder.
    static const std::filesystem::path folder = [] {
        std::filesystem::path p = std::filesystem::temp_directory_path() /
                                  ("skivvle-fuzz-" + std::to_string(std::hash<std::string>{}(
                                                         std::filesystem::current_path().string() +
                                                         std::to_string(reinterpret_cast<uintptr_t>(&p)))));
        std::filesystem::create_directories(p / "data");
        std::filesystem::create_directories(p / "user");
        return p;
    }();
    return folder;
}

// The first call in a process decides whether pixels are drawn; later calls return at once and
// ignore the argument. The backend is static because GameX is given its address and goes on using
// it after this function returns.
inline void StartFuzzKit(bool pixels) {
    static HeadlessBackend backend;
    static bool started = false;
    if (started) return;
    started = true;
    ResetKit();
    // The drawing mode and both folders are set before Initialize starts the kit on this backend.
    backend.SetDrawsPixels(pixels);
    backend.SetDataFolder((FuzzScratch() / "data").string());
    backend.SetUserFolder((FuzzScratch() / "user").string());
    GameX.SetBackend(&backend);
    GameX.Initialize("fuzz", GAMEX_NO_QUIT_ON_ESCAPE, 1024, 768, 60);
}
