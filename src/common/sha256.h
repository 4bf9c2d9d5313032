// SHA-256 of a block of bytes, for naming the exact map a replay was made on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// 64 lower-case hexadecimal digits.
std::string Sha256Hex(const uint8_t* data, size_t size);
