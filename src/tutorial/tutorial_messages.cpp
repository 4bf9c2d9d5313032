/*
 * Turns a table of advice, picked by tutorial number, into a linked chain of messages. A row's
 * condition says when its own text gives way to the next row's, not when it appears. The last
 * message of a chain therefore stays, whatever its kind, because it has no successor. The tables
 * are only read, so each new list starts again from the unfilled placeholders.
 */
#include "tutorial/tutorial_messages.h"

#include <vector>

#include "common/key_slots.h"

namespace {

// A LAST row becomes a plain message, which never gives way, so rows placed after it would never
// be reached.
enum Kind { PLACE, TIME, LAST };

struct Row {
    Kind kind;
    int32_t a, b, c, d;  // x1, x2, y1, y2 (place) or seconds in a (time)
    const char* text;
};

// Ends are excluded: the first row waits for column 4 in rows 1 to 12. The crumbling blocks' row
// has equal y values, so it waits for row 20 in columns 101 to 106, and that crossing starts the
// three seconds of the next text.
const std::vector<Row> kFirstTutorial = {
    {PLACE, 4, 4, 0, 13, "Before you're ready to chase after your mom, you must learn a few things"},
    {PLACE, 11, 11, 0, 13, "You can run around by pressing $left and $right"},
    {PLACE, 30, 30, 0, 9, "And press $jump to jump"},
    {PLACE, 100, 100, 0, 9,
     "Looks like quite a walk from here. Slide fast on your belly by pressing $right twice."},
    {PLACE, 100, 107, 20, 20, "Look out for those crumbling blocks!"},
    {TIME, 3, 0, 0, 0, "Ouch! Long falls can leave you stunned"},
    {PLACE, 95, 95, 0, 27,
     "What a high ledge! You can reach it by pressing $jump when you're in the air next to a wall"},
    {PLACE, 61, 61, 0, 27, "Up ahead is a vicious polar bear! Teach it a lesson by pressing $attack"},
    {PLACE, 40, 40, 0, 27, "These ice blocks and swinging pegs are too advanced for a novice penguin like you"},
    {LAST, 0, 0, 0, 0, "Look ahead! It's the exit! Make haste, now, young penguin!"},
};

// The timed row counts from the crossing before it: if column 46 is crossed at second 40, its text
// gives way at second 43.
const std::vector<Row> kSecondTutorial = {
    {PLACE, 9, 9, 0, 14, "Hey, look! Yummy fish!"},
    {PLACE, 13, 13, 0, 13, "Eat them all up! If you get all fifty in one level, you get a bonus medal!"},
    {PLACE, 46, 46, 0, 13, "There's the exit... but how do we get there?"},
    {TIME, 3, 0, 0, 0, "What? Another exit? And this one is silver..."},
    {PLACE, 32, 32, 0, 13,
     "Some places have multiple exits: bronze, and silver, and gold. Better exits mean better medals!"},
    {PLACE, 60, 80, 23, 23,
     "Lets hurry and find the gold door! If we wait to long, the silver and gold doors close!"},
};

// Nothing activates the first message of a chain, so its start stays 0 and it gives way once the
// level's seconds reach 5.
const std::vector<Row> kFloatLesson = {
    {TIME, 5, 0, 0, 0, "You just got the first attachment for your umbrella!"},
    {PLACE, 25, 25, 0, 10, "Hold the $float key while in the air to try it out"},
    {PLACE, 32, 32, 24, 29, "You can use your umbrella to avoid getting hurt from long falls"},
    {PLACE, 39, 39, 5, 20, "Try popping out your umbrella to help jump onto small platforms"},
    {LAST, 0, 0, 0, 0, "Use your umbrella after a backflip to scale tall cliffs"},
};

// Both triggers lie on column 21 and differ by height: first rows 18 to 22, then rows 1 to 12.
const std::vector<Row> kGrappleLesson = {
    {PLACE, 21, 21, 17, 23, "Press $grapple to hook onto a peg!"},
    {PLACE, 21, 21, 0, 13, "Try wall jumping after you swing"},
    {LAST, 0, 0, 0, 0, "Now, the hard part..."},
};

// A message tests only its own line, so passing column 31 before column 21 skips no advice.
const std::vector<Row> kDiamondLesson = {
    {PLACE, 21, 21, 0, 11, "With the new diamond tip, you can smash through ice by pressing $attack"},
    {PLACE, 31, 31, 0, 5, "Hmm, looks like you can't break through ice below you"},
    {LAST, 0, 0, 0, 0, "The new tip can really whallop on cruel polar bears"},
};

// The second trigger is horizontal: row 13, columns 31 to 37.
const std::vector<Row> kPogoLesson = {
    {PLACE, 33, 33, 0, 12, "Hold $pogo while in the air to use your umbrella like a pogo stick"},
    {PLACE, 30, 38, 13, 13, "Maybe there is something up there?"},
    {LAST, 0, 0, 0, 0, "Looks like the pogo umbrella can break through ice"},
};

// Teaching levels without advice of their own (the final stage).
const std::vector<Row> kSilent = {
    {TIME, 10, 0, 0, 0, ""},
};

// No table is empty, and the list's creation depends on that when it reads the first message.
const std::vector<Row>& chainOf(int number) {
    switch (number) {
        case -2: return kFirstTutorial;
        case -1: return kSecondTutorial;
        case 1: return kFloatLesson;
        case 2: return kGrappleLesson;
        case 3: return kDiamondLesson;
        case 4: return kPogoLesson;
        default: return kSilent;
    }
}

std::unique_ptr<Message> makeMessage(const Row& row) {
    std::unique_ptr<Message> m;
    switch (row.kind) {
        case PLACE: m = std::make_unique<LocationMessage>(row.a, row.b, row.c, row.d); break;
        case TIME: m = std::make_unique<TimeMessage>(row.a); break;
        case LAST: m = std::make_unique<Message>(); break;
    }
    m->text = row.text;
    return m;
}

}  // namespace

// A non-null `keyBindings` must hold kKeySlots values in the list's own order; null keeps the
// default keys.
std::unique_ptr<MessageList> CreateTutorialMessages(int number, const int32_t* keyBindings) {
    auto list = std::make_unique<MessageList>();
    if (keyBindings != nullptr) {
        for (int i = 0; i < kKeySlots; ++i) list->keys[i] = keyBindings[i];
    }
    // `slot` points at the owner to fill next: `first` to begin with, then the `next` of the
    // message just made. This keeps the table's order without a special case for the first row.
    std::unique_ptr<Message>* slot = &list->first;
    for (const Row& row : chainOf(number)) {
        *slot = makeMessage(row);
        slot = &(*slot)->next;
    }
    // Only the first message is filled in here. Later ones still hold their placeholders when the
    // list is returned, so each needs its own substitution before it is shown.
    SubstituteKeyNames(list->keys, *list->first);
    list->current = list->first.get();
    return list;
}
