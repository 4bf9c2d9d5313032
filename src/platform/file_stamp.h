// What tells one version of a file from the next (its size and time), for
// the kit's caches of what it read from the content.
#pragma once

#include <string>

// Appends the file's stamp to `stamp`. False, with `error` set, for a missing
// file or anything but a regular file (a FIFO would block its reader).
bool AppendFileStamp(const std::string& path, std::string& stamp, std::string& error);
