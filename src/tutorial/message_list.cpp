/*
 * Finds the shown message's place and text in a chain, and swaps "$" placeholders in a message for
 * the names of the bound keys. Default bindings are in place from construction, so substitution
 * works even when no player bindings are copied over them.
 */
#include "tutorial/message_list.h"

#include "common/key_slots.h"
#include "platform/gamex.h"

namespace {

constexpr int32_t kDefaultKeys[kKeySlots] = {KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_DOWN, KEY_UP, KEY_SPACE, KEY_Z};

// "$grapple" names the jump key: the grapple is thrown with it, and its own
// binding is one the options screen never changes, so after the player
// rebinds jump it would name the wrong key.
struct Placeholder {
    const char* name;
    int key;
};
constexpr Placeholder kPlaceholders[] = {
    {"$left", KEY_SLOT_LEFT},   {"$right", KEY_SLOT_RIGHT},     {"$jump", KEY_SLOT_JUMP},
    {"$pogo", KEY_SLOT_POGO},   {"$float", KEY_SLOT_FLOAT},     {"$grapple", KEY_SLOT_JUMP},
    {"$attack", KEY_SLOT_ATTACK},
};

int keyIndexOf(const std::string& placeholder) {
    for (const Placeholder& p : kPlaceholders) {
        if (placeholder == p.name) return p.key;
    }
    return -1;
}

}  // namespace

MessageList::MessageList() {
    for (int i = 0; i < kKeySlots; ++i) keys[i] = kDefaultKeys[i];
}

int MessageList::CurrentIndex() const {
    int index = 0;
    for (const Message* m = first.get(); m != nullptr; m = m->next.get(), ++index) {
        if (m == current) return index;
    }
    return -1;
}

const std::string& MessageList::CurrentText() const {
    // The result is a reference, so the fallback must be static to outlive the call.
    static const std::string kNone;
    return current != nullptr ? current->text : kNone;
}

// Finished text moves into `result` while `text` shrinks to what is still unread, so a "$" inside
// a key's name is never taken for a placeholder.
void SubstituteKeyNames(const int32_t keys[7], Message& message) {
    std::string text = message.text;
    size_t dollar = text.find('$');
    if (dollar == std::string::npos) return;
    std::string result;
    while (dollar != std::string::npos) {
        result += text.substr(0, dollar);
        size_t end = text.find(' ', dollar);
        // A placeholder ends only at a space or at the end of the text: "$jump," with its comma
        // would be an unknown name.
        if (end == std::string::npos) end = text.size();
        const std::string placeholder = text.substr(dollar, end - dollar);
        // The space stays behind: "press $jump to jump" leaves "press " in `result` and " to jump"
        // in `text`.
        text.erase(0, end);
        const int key = keyIndexOf(placeholder);
        if (key < 0) break;
        const char* name = GameX.GetKeyName(keys[key]);
        // A key without a name leaves nothing in the placeholder's place, and the loop goes on.
        if (name != nullptr) result += name;
        dollar = text.find('$');
    }
    message.text = result + text;
}
