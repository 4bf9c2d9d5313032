#include "platform/headless_backend.h"

#include <filesystem>
#include <system_error>

#include "platform/file_system.h"
#include "platform/gamex.h"

namespace {
constexpr int kTicksPerSecond = 60;
}

HeadlessBackend::HeadlessBackend() : dataFolder_(gamefiles::DefaultDataFolder()) {}

bool HeadlessBackend::Open(const char*, int, int, uint32_t) { return true; }

void HeadlessBackend::Close() {}

bool HeadlessBackend::PollEvents(InputState&) { return true; }

void HeadlessBackend::Present(const ImageX&) {}

double HeadlessBackend::MonotonicSeconds() {
    return static_cast<double>(GameX.GetTickCount()) / kTicksPerSecond;
}

int64_t HeadlessBackend::CalendarSeconds() { return GameX.GetTickCount() / kTicksPerSecond; }

void HeadlessBackend::Sleep(int) {}

std::string HeadlessBackend::UserFolder() const {
    std::string folder = userFolder_.empty() ? gamefiles::DefaultUserFolder() : userFolder_;
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);  // a failure shows when a save is opened
    }
    return folder;
}
