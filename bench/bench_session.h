// The headless kit with the shared pictures and sounds a level needs, for
// benchmarks that build and run levels outside the game.
#pragma once

#include <string>

#include "common/kit_tick.h"
#include "common/shared_resources.h"
#include "platform/gamex.h"
#include "platform/headless_backend.h"
#include "platform/kit_state.h"

struct BenchSession {
    HeadlessBackend backend;
    // pixels: draw for real; dataFolder: "" keeps the backend's default.
    explicit BenchSession(bool pixels, const std::string& dataFolder = "") {
        ResetKit();
        backend.SetDrawsPixels(pixels);
        if (!dataFolder.empty()) backend.SetDataFolder(dataFolder);
        GameX.SetBackend(&backend);
        GameX.Initialize("bench", GAMEX_NO_QUIT_ON_ESCAPE, 1024, 768, 60);
        CreateSharedResources().snapshot.Create(1024, 768);
    }
    ~BenchSession() {
        DestroySharedResources();
        ShutdownKit(backend);
        GameX.SetBackend(nullptr);
        ResetKit();
    }
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;
};
