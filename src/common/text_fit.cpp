/*
 * Fits text to a width by measuring it with the kit, either shrinking the size step by step or
 * breaking between words.
 */
#include "common/text_fit.h"

#include <sstream>

#include "platform/gamex.h"

int FitTextSize(const std::string& text, int size, int maxWidth) {
    constexpr int kSmallest = 12;
    while (size > kSmallest && GameX.TextWidth(text, size) > maxWidth) --size;
    return size;
}

std::vector<std::string> WrapText(const std::string& text, int size, int maxWidth) {
    std::vector<std::string> lines;
    // Reading by words folds line breaks and repeated spaces into single spaces; blank text gives
    // no lines.
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        // The empty check lets an overlong word start a line without pushing an empty one first.
        if (!line.empty() && GameX.TextWidth(longer, size) > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}
