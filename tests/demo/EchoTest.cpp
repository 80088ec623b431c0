// How the tools show a word from outside in a message: whole when short and printable, cut
// and escaped otherwise.
#include <gtest/gtest.h>

#include <string>

#include "tools/common/Echo.h"

namespace {

using qvtools::Echo;

TEST(EchoTest, PrintableTextIsQuotedAsItIsAndEverythingElseEscaped) {
  using namespace std::string_literals;
  const std::pair<std::string, std::string> cases[] = {
      {"bsModern", "'bsModern'"},
      {"", "''"},
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       "'Gr\xC3\xBC\xC3\x9F"
       "e'"},                             // UTF-8 letters stay
      {"\x1B[31mred", "'\\x1B[31mred'"},  // an escape sequence
      {"a\nb\tc\x7F", "'a\\x0Ab\\x09c\\x7F'"},
      {"\xC2\x9B"
       "2J",
       "'\\xC2\\x9B2J'"},                     // C1 CSI, which some terminals obey
      {"\xFF\xC3", "'\\xFF\\xC3'"},           // not UTF-8, a cut sequence
      {"\xE0\x80\xAF", "'\\xE0\\x80\\xAF'"},  // an overlong form
      {"\xED\xA0\x80", "'\\xED\\xA0\\x80'"},  // a surrogate
      {"it's \\", "'it\\'s \\\\'"},
      {"nul\0"s, "'nul\\x00'"},
  };
  for (const auto& [word, shown] : cases) EXPECT_EQ(Echo(word), shown) << shown;
}

TEST(EchoTest, ALongWordIsCutAtACharacterAndGivesItsSize) {
  const std::string ten(10'000'000, 'x');
  EXPECT_EQ(Echo(ten), "'" + std::string(qvtools::kEchoLimit, 'x') + "'... (10000000 bytes)");
  std::string letters;
  for (std::size_t i = 0; i < qvtools::kEchoLimit + 5; ++i) letters += "\xC3\xA9";
  std::string shown;
  for (std::size_t i = 0; i < qvtools::kEchoLimit; ++i) shown += "\xC3\xA9";
  EXPECT_EQ(Echo(letters), "'" + shown + "'... (" + std::to_string(letters.size()) + " bytes)");
  const std::string exact(qvtools::kEchoLimit, 'y');
  EXPECT_EQ(Echo(exact), "'" + exact + "'");
  // A file name is shown whole up to a longer limit.
  const std::string path = "/" + std::string(200, 'd') + "/glyph.bmp";
  EXPECT_EQ(qvtools::EchoPath(path), "'" + path + "'");
  const std::string longer = path + std::string(100, 'z');
  std::string cut = "'";
  cut.append(longer, 0, qvtools::kEchoPathLimit).append("'... (");
  cut.append(std::to_string(longer.size())).append(" bytes)");
  EXPECT_EQ(qvtools::EchoPath(longer), cut);
}

}  // namespace
