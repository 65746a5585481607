/*
 * Pins the generator's output to fixed sequences, so a change that would alter the roads drawn
 * from a given seed fails here. The helpers collect raw or ranged draws from a fresh generator,
 * and the tests cover ordinary seeds, extreme seeds and ranges, and ranges that leave no choice.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/SeededRandom.h"
#include "platform/core/Log.h"

namespace {

// Takes the generator by value, so the draws advance a copy and the caller's generator keeps its
// place.
std::vector<int> Raw(SeededRandom r, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(r.NextRaw());
  return out;
}
std::vector<int> Range(SeededRandom r, int lo, int hi, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(r.NextInRange(lo, hi));
  return out;
}

// Worked out step by step from the seeding and sampling rules, independently of this code.
TEST(SeededRandom, ReproducesTheReferenceSequences) {
  struct Case {
    const char* rule;
    int seed;
    // Both lists start from the same seed, so they can be compared draw by draw. For seed 3 the
    // first raw value is about 0.26 of 2^31, which scaled to the range 0 to 10 gives 2.
    std::vector<int> raw, range0to10;
  } cases[] = {
      {"career level 0 (seed 3)", 3,
       {557563932, 237298363, 1850434367, 976761440, 1027788441, 1820952426},
       {2, 1, 8, 4, 4, 8, 6, 4, 8, 5, 8, 7}},
      {"seed 0", 0,
       {1976681210, 551155468, 2145952487, 324791282, 261666074, 1334032169},
       {9, 2, 9, 1, 1, 6, 7, 6, 8, 7, 8, 4}},
      {"background seed of level 1 (16)", 16,
       {134678786, 1024734555, 569855847, 1654481811, 1484340502, 1067628677},
       {0, 4, 2, 7, 6, 4, 3, 2, 1, 2, 4, 7}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Raw(SeededRandom(c.seed), 6), c.raw) << c.rule;
    EXPECT_EQ(Range(SeededRandom(c.seed), 0, 10, 12), c.range0to10) << c.rule;
  }
}

TEST(SeededRandom, SeedSignAndExtremesWrapAsSpecified) {
  EXPECT_EQ(Raw(SeededRandom(-3), 3), Raw(SeededRandom(3), 3));
  // INT_MIN has no positive counterpart in an int, so the rule that drops the sign needs its own
  // expected sequence here.
  EXPECT_EQ(Raw(SeededRandom(INT_MIN), 3), (std::vector<int>{787814235, 446536433, 2047446431}));
  // The first two draws equal those of seed 0; only the third tells the two seeds apart.
  EXPECT_EQ(Raw(SeededRandom(INT_MAX), 3), (std::vector<int>{1976681210, 551155468, 2145952471}));
  EXPECT_EQ(Range(SeededRandom(3), INT_MIN, INT_MAX, 4),
            (std::vector<int>{-1032355784, -1672886922, 1553385086, -193960768}))
      << "ranges wider than 2^31 wrap through unsigned arithmetic";
}

TEST(SeededRandom, DegenerateRangesDoNotAdvance) {
  struct Case {
    const char* rule;
    int lo, hi, expected;
    bool logs;
  } cases[] = {
      {"empty range", 5, 5, 5, false},
      {"single value", 5, 6, 5, false},
      {"max below min", 6, 5, 6, true},
  };
  for (const auto& c : cases) {
    SeededRandom r(3);
    engine::LogCapture log;
    // With at most one possible result the lower bound is returned without a draw. Reversed bounds
    // do the same but also write one log line, so the capture must exist before this call.
    EXPECT_EQ(r.NextInRange(c.lo, c.hi), c.expected) << c.rule;
    EXPECT_EQ(r.NextRaw(), 557563932) << c.rule << ": the next draw is the first of the sequence";
    EXPECT_EQ(log.lines().size(), c.logs ? 1u : 0u) << c.rule;
  }
}

}  // namespace
