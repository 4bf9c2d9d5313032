/*
 * Checks the tutorial's message chains: how $ placeholders become key names, when a message gives
 * way to its successor, and which texts each lesson number yields. A message owns the one after it
 * through next, and Check answers with the message itself to stay or with next to move on. The
 * condition tests call Check directly with a column, a row and a time, so no level is needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gamex.h"
#include "tutorial/message.h"
#include "tutorial/message_list.h"
#include "tutorial/tutorial_messages.h"

namespace {

// An entry's position decides which placeholder it serves: $left reads entry 0, $right entry 1,
// $jump entry 2, and $attack the last one, whose code 45 is named X.
const int32_t kKeys[7] = {KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_DOWN, KEY_UP, KEY_Z, 45};

std::string substituted(const std::string& text, const int32_t* keys = kKeys) {
    Message m;
    m.text = text;
    SubstituteKeyNames(keys, m);
    return m.text;
}

TEST(SubstituteKeyNames, FollowsItsSteps) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Only the unknown word itself goes, so the blanks on both sides of $fly remain and the
    // expected text has two in a row.
    const Case cases[] = {
        {"No placeholders here", "No placeholders here"},
        {"You can run around by pressing $left and $right",
         "You can run around by pressing Left Arrow and Right Arrow"},
        {"Slide fast on your belly by pressing $right twice.",
         "Slide fast on your belly by pressing Right Arrow twice."},
        {"And press $jump", "And press Space Bar"},
        // An unknown placeholder is dropped up to the next blank and ends the work.
        {"Press $fly to fly", "Press  to fly"},
        {"Press $fly then $jump", "Press  then $jump"},
        // Punctuation stuck to a placeholder makes it unknown.
        {"Press $jump!", "Press "},
        {"$attack", "X"},
    };
    for (const Case& c : cases) EXPECT_EQ(substituted(c.text), c.expected) << c.text;
}

// Entry 2 is Z and entry 5 is Space here, the reverse of kKeys, so reading the wrong one of the
// two would show in the text.
TEST(SubstituteKeyNames, GrappleNamesTheJumpKey) {
    int32_t keys[7] = {KEY_LEFT, KEY_RIGHT, KEY_Z, KEY_DOWN, KEY_UP, KEY_SPACE, 45};
    EXPECT_EQ(substituted("Press $grapple to hook onto a peg!", keys), "Press Z to hook onto a peg!");
}

// The constructor takes two columns, then two rows. The column must match exactly while the rows
// are compared strictly, so of rows -1 to 14 only 1 to 12 move on.
TEST(LocationMessage, VerticalLineExcludesItsEnds) {
    LocationMessage m(4, 4, 0, 13);
    m.next = std::make_unique<Message>();
    for (int row = -1; row <= 14; ++row) {
        const bool inside = row >= 1 && row <= 12;
        EXPECT_EQ(m.Check(4, static_cast<int16_t>(row), 0) == m.next.get(), inside) << "row " << row;
    }
    EXPECT_EQ(m.Check(3, 5, 0), &m);
    EXPECT_EQ(m.Check(5, 5, 0), &m);
}

TEST(LocationMessage, HorizontalLineExcludesItsEnds) {
    LocationMessage m(100, 107, 20, 20);
    m.next = std::make_unique<Message>();
    EXPECT_EQ(m.Check(100, 20, 0), &m);
    EXPECT_EQ(m.Check(101, 20, 0), m.next.get());
    EXPECT_EQ(m.Check(106, 20, 0), m.next.get());
    EXPECT_EQ(m.Check(107, 20, 0), &m);
    EXPECT_EQ(m.Check(103, 19, 0), &m);
}

// The clock starts when the message before hands over: Check at time 10 stores start as 10. With a
// wait of 3, time 12 is still too early (2 passed) and 13 moves on (3 passed).
TEST(TimeMessage, CountsFromItsActivation) {
    auto head = std::make_unique<LocationMessage>(1, 1, 0, 9);
    head->next = std::make_unique<TimeMessage>(3);
    auto* timed = static_cast<TimeMessage*>(head->next.get());
    timed->next = std::make_unique<Message>();
    ASSERT_EQ(head->Check(1, 5, 10), timed);
    EXPECT_EQ(timed->start, 10);
    EXPECT_EQ(timed->Check(0, 0, 12), timed);
    EXPECT_EQ(timed->Check(0, 0, 13), timed->next.get());
}

// The time and the place are both met here, yet with no next to go to Check returns the message
// itself rather than null.
TEST(Message, LastMessageStaysWhateverItsCondition) {
    TimeMessage timed(0);
    LocationMessage place(4, 4, 0, 13);
    Message plain;
    EXPECT_EQ(timed.Check(0, 0, 1000), &timed);
    EXPECT_EQ(place.Check(4, 5, 0), &place);
    EXPECT_EQ(plain.Check(4, 5, 0), &plain);
}

// Only the first text gets its key names at creation. The second still holds $left and $right, and
// the list keeps the keys for it.
TEST(CreateTutorialMessages, FirstMessageHasKeyNamesOthersWait) {
    int32_t keys[7] = {30, 32, KEY_SPACE, KEY_DOWN, KEY_UP, KEY_SPACE, KEY_Z};
    auto list = CreateTutorialMessages(-2, keys);
    ASSERT_EQ(list->current, list->first.get());
    EXPECT_EQ(list->keys[0], 30);
    EXPECT_EQ(list->CurrentIndex(), 0);
    const Message* second = list->first->next.get();
    EXPECT_EQ(second->text, "You can run around by pressing $left and $right");

    auto lesson = CreateTutorialMessages(4, keys);
    EXPECT_EQ(lesson->first->text, "Hold Down Arrow while in the air to use your umbrella like a pogo stick");
}

TEST(CreateTutorialMessages, ChainLengthsAndEnds) {
    struct Case {
        int number;
        int length;
        const char* last;
    };
    const Case cases[] = {
        {-2, 10, "Look ahead! It's the exit! Make haste, now, young penguin!"},
        {-1, 6, "Lets hurry and find the gold door! If we wait to long, the silver and gold doors close!"},
        {1, 5, "Use your umbrella after a backflip to scale tall cliffs"},
        {2, 3, "Now, the hard part..."},
        {3, 3, "The new tip can really whallop on cruel polar bears"},
        {4, 3, "Looks like the pogo umbrella can break through ice"},
        {0, 1, ""},
        {5, 1, ""},
    };
    for (const Case& c : cases) {
        auto list = CreateTutorialMessages(c.number, nullptr);
        int length = 0;
        const Message* last = nullptr;
        // last trails m by one message, so when m runs off the end it holds the tail. Numbers 0
        // and 5 still give one message, with an empty text.
        for (const Message* m = list->first.get(); m != nullptr; m = m->next.get(), ++length) last = m;
        EXPECT_EQ(length, c.length) << c.number;
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->text, c.last) << c.number;
    }
}

}  // namespace
