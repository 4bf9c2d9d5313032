// A save slot file of any bytes: loading it gives either the default record
// or one whose every field is in the range the game relies on, and saving it
// again writes the same record back.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "common/content_names.h"
#include "fuzz_kit.h"
#include "screens/save_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzKit(false);
    const std::string path = GameX.ResolvePath(names::SaveSlot(1), true);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SaveRecord record;
    record.Load(1);
    if (!record.InvalidField().empty()) std::abort();
    if (record.MedalPoints() < 0 || record.MedalPoints() > SaveRecord::kMaxMedalPoints) std::abort();
    if (!record.Save(1).ok) std::abort();
    SaveRecord again;
    again.Load(1);
    record.UpdatePercent();
    if (again.ToBytes() != record.ToBytes()) std::abort();
    return 0;
}
