/*
 * Builds a JSON object as text: each adder writes its key through Key, appends the value and
 * returns the object for chaining, and Str adds the closing brace to a copy.
 */
#include "trace_json.h"

#include <cmath>
#include <cstdio>

namespace headless {

std::string TraceFloat(double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    // The longest output, such as -1.23456789e-308, takes 16 characters and fits.
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    return buffer;
}

std::string TraceString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, a byte such as 0xC3 is negative and would pass for a control
        // character below.
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void TraceObject::Key(std::string_view key) {
    // The text starts as "{", so a size above 1 means a field precedes this one.
    if (text_.size() > 1) text_ += ',';
    text_ += TraceString(key);
    text_ += ':';
}

TraceObject& TraceObject::Int(std::string_view key, int64_t value) {
    Key(key);
    text_ += std::to_string(value);
    return *this;
}

TraceObject& TraceObject::Float(std::string_view key, double value) {
    Key(key);
    text_ += TraceFloat(value);
    return *this;
}

TraceObject& TraceObject::Bool(std::string_view key, bool value) {
    Key(key);
    text_ += value ? "true" : "false";
    return *this;
}

TraceObject& TraceObject::String(std::string_view key, std::string_view value) {
    Key(key);
    text_ += TraceString(value);
    return *this;
}

TraceObject& TraceObject::Null(std::string_view key) {
    Key(key);
    text_ += "null";
    return *this;
}

TraceObject& TraceObject::Raw(std::string_view key, std::string_view json) {
    Key(key);
    text_ += json;
    return *this;
}

}  // namespace headless
