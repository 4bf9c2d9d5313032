#include "platform/headless_backend.h"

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

// Not made here: every file lookup asks for it, and the kit makes the folders
// when a save is first written.
std::string HeadlessBackend::UserFolder() const {
    return userFolder_.empty() ? gamefiles::DefaultUserFolder() : userFolder_;
}
