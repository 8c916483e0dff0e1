#include "util/FormSign.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

using namespace tl;

namespace {

// The vectors the game and its service are both checked against (computed with another MD5).
nlohmann::json signingVectors() {
  std::ifstream in(std::string(TL_TEST_DIR) + "/signing-vectors.json");
  return nlohmann::json::parse(in);
}

TEST(FormSign, SignsEveryVectorAsTheServiceExpects) {
  const nlohmann::json vectors = signingVectors();
  ASSERT_FALSE(vectors.empty());
  for (const auto& vector : vectors) {
    SCOPED_TRACE(vector["name"].get<std::string>());
    FormFields fields;
    for (const auto& pair : vector["fields"])
      fields.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    const std::string key = vector["key"];
    EXPECT_EQ(SignedText(fields, key), vector["signed"].get<std::string>());
    EXPECT_EQ(FormSign(fields, key), vector["sign"].get<std::string>());
  }
}

TEST(FormSign, Md5OfKnownTexts) {
  const struct {
    std::string_view text;
    std::string_view md5;
  } cases[] = {
      {"", ""},  // an empty input gives the empty text, not the digest of nothing
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
  };
  for (const auto& c : cases) EXPECT_EQ(MD5String(c.text), c.md5) << c.text;
}

}  // namespace
