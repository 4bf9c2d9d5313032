/*
 * Turns a file's size and modification time into one text line, appended so that stamps of several
 * files can build up in one string.
 */
#include "platform/file_stamp.h"

#include <sys/stat.h>

#include <cstdint>

bool AppendFileStamp(const std::string& path, std::string& stamp, std::string& error) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        error = "cannot open the file";
        return false;
    }
    // stat follows links, so a link to a regular file passes.
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return false;
    }
#if defined(__linux__) || defined(__EMSCRIPTEN__)
    const int64_t nanoseconds = st.st_mtim.tv_nsec;
#else
    const int64_t nanoseconds = 0;
#endif
    stamp += std::to_string(int64_t(st.st_size)) + ":" + std::to_string(int64_t(st.st_mtime)) + "." +
             std::to_string(nanoseconds) + "\n";
    return true;
}
