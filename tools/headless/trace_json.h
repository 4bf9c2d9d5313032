// Building the runner's trace lines: one JSON object per tick. The run modes
// use this so every trace prints numbers the same way.
//
// Floats are printed with 9 significant digits ("%.9g"): enough to give a
// float back exactly, and the same bytes on every run. NaN and infinities,
// which JSON cannot hold, are printed as null.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace headless {

std::string TraceFloat(double value);
// A JSON string literal, quotes included.
std::string TraceString(std::string_view text);

// Fields are written in the order they are added.
class TraceObject {
public:
    TraceObject& Int(std::string_view key, int64_t value);
    TraceObject& Float(std::string_view key, double value);
    TraceObject& Bool(std::string_view key, bool value);
    TraceObject& String(std::string_view key, std::string_view value);
    TraceObject& Null(std::string_view key);
    // A value that is already JSON (a nested object or an array).
    TraceObject& Raw(std::string_view key, std::string_view json);
    std::string Str() const { return text_ + "}"; }

private:
    void Key(std::string_view key);
    std::string text_ = "{";
};

}  // namespace headless
