// Every suite registered through skivvle_test must run without a display or
// a sound card: a lost variable made the SDL tests try real video drivers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(TestEnvironment, SdlUsesTheDummyDrivers) {
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        EXPECT_EQ(std::string(value != nullptr ? value : "(unset)"), "dummy") << name;
    }
}
