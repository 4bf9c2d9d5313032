// The headless runner's script parser on any text: it gives commands or one
// error naming a line of the script, never both, and a state-load only of a
// name that an earlier state-save gave.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "platform/runner_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const headless::Script script = headless::ParseScript(text);
    if (script.error) {
        if (!script.commands.empty() || script.error->line < 1) std::abort();
        (void)script.error->Message();
    }
    std::set<std::string> saved;
    for (const headless::Command& c : script.commands) {
        if (c.line < 1 || c.count < 0) std::abort();
        if (c.kind == headless::CommandKind::StateSave) saved.insert(c.name);
        if (c.kind == headless::CommandKind::StateLoad && saved.count(c.name) == 0) std::abort();
        const bool keyboard = c.kind == headless::CommandKind::Hold || c.kind == headless::CommandKind::Release ||
                              c.kind == headless::CommandKind::Press;
        for (int key : c.keys)
            if (keyboard && (key < 1 || key > 255)) std::abort();
    }
    return 0;
}
