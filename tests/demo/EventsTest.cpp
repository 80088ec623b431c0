/*
 * Feeds event scripts as text to ParseEvents and checks what comes back: a list of events, or an
 * EventError carrying a line number and a reason. One test reads a valid script and compares
 * selected fields, the next puts one faulty line after good ones, and the last feeds pseudo-random
 * bytes. The tests share no state, and no event is carried out here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "tools/qvshot/Events.h"

namespace {

using qvshot::Event;
using qvshot::EventKind;
using qvshot::ParseEvents;

TEST(EventsTest, EveryKindOfEventWithItsLineNumber) {
  const std::vector<Event> events = ParseEvents(
      "# a tour\n"
      "move 10 -20\n"
      "\n"
      "  press right 1 2   # with a comment\n"
      "release middle 3 4\r\n"
      "click 5 6\n"
      "wheel 7 8 -3\n"
      "key VK_RETURN\n"
      "keyup q\n"
      "key 7\n"
      "char #\n"
      "char \xC3\xA9\n"
      "wait 240\n"
      "shot out/page.png");
  ASSERT_EQ(events.size(), 12u);
  EXPECT_EQ(events[0].Kind, EventKind::Move);
  EXPECT_EQ(events[0].Line, 2);
  EXPECT_EQ(events[0].Y, -20);
  EXPECT_EQ(events[1].Kind, EventKind::Press);
  EXPECT_EQ(events[1].Button, TMouseButton::mbRight);
  EXPECT_EQ(events[1].Line, 4);
  EXPECT_EQ(events[2].Button, TMouseButton::mbMiddle);
  EXPECT_EQ(events[2].X, 3);
  EXPECT_EQ(events[3].Kind, EventKind::Click);
  EXPECT_EQ(events[4].Kind, EventKind::Wheel);
  EXPECT_EQ(events[4].Y, 8);
  EXPECT_EQ(events[4].Notches, -3);
  EXPECT_EQ(events[5].Key, VK_RETURN);
  EXPECT_EQ(events[6].Kind, EventKind::KeyUp);
  // A lower-case letter in the script gives the upper-case key code.
  EXPECT_EQ(events[6].Key, 'Q');
  EXPECT_EQ(events[7].Key, '7');
  // Here # is the character asked for, although after the press arguments it starts a comment.
  EXPECT_EQ(events[8].Char, U'#');
  // The two bytes C3 A9 are decoded as UTF-8 into one code point.
  EXPECT_EQ(events[9].Char, U'\u00E9');
  EXPECT_EQ(events[10].Ms, 240);
  EXPECT_EQ(events[11].Path, "out/page.png");
  EXPECT_EQ(events[11].Line, 14);
}

TEST(EventsTest, ABadLineIsRefusedWithItsNumber) {
  using namespace std::string_literals;
  // The word is a std::string, not a char pointer, so that the last case keeps its NUL byte.
  const std::pair<std::string, const char*> bad[] = {
      {"fly 1 2", "unknown event"},
      {"move 1", "move X Y"},
      {"move 1 2 3", "move X Y"},
      {"click 1 2x", "not a whole number"},
      {"click 1 99999999999", "not a whole number"},
      {"click 1 100001", "outside"},
      {"wheel 1 2", "wheel X Y NOTCHES"},
      {"wheel 1 2 101", "outside"},
      {"press 1 2", "press left|right|middle"},
      {"press sideways 1 2", "unknown mouse button"},
      {"key", "key VK"},
      {"key VK_NOPE", "unknown key"},
      {"key ab", "unknown key"},
      {"keyup !", "unknown key"},
      {"char", "char C"},
      {"char ab", "not one character"},
      {"char \xFF", "not one character"},
      {"wait -1", "outside"},
      {"wait 600001", "outside"},
      {"shot", "shot FILE"},
      {"shot a.gif", "does not end in .png"},
      {"MOVE 1 2", "unknown event"},
      {"move 1 2\x00"s, "NUL"},
  };
  for (const auto& [line, why] : bad) {
    SCOPED_TRACE(line);
    try {
      ParseEvents(std::string("move 1 1\n# fine so far\n") + line);
      ADD_FAILURE() << "accepted";
    } catch (const qvshot::EventError& e) {
      EXPECT_EQ(e.Line(), 3);
      EXPECT_NE(std::string(e.what()).find("line 3: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
    }
  }
}

// Whatever the bytes, the reader either gives events or refuses a line within the text.
TEST(EventsTest, ArbitraryBytesNeverBreakTheReader) {
  // The fixed seed repeats the same 2000 texts on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  using namespace std::string_literals;
  // The s suffix matters: without it the string would end at \x00 and lose the bytes after it.
  const std::string alphabet =
      "move press release click wheel key keyup char wait shot left 0123456789-#.png \n\t\r\x00\xC3\xFF"s;
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    // A text without a newline is one line, and one ending in a newline allows for an empty last
    // line: "a\n" gives 2.
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    try {
      for (const Event& e : ParseEvents(text)) ASSERT_TRUE(e.Line >= 1 && e.Line <= lines);
    } catch (const qvshot::EventError& e) {
      ASSERT_TRUE(e.Line() >= 1 && e.Line() <= lines) << e.what();
    }
  }
}

}  // namespace
