#include "common/text_fit.h"

#include "platform/gamex.h"

int FitTextSize(const std::string& text, int size, int maxWidth) {
    constexpr int kSmallest = 12;
    while (size > kSmallest && GameX.TextWidth(text, size) > maxWidth) --size;
    return size;
}
