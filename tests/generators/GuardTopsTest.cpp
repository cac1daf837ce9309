// The top of every guard, read from the guard itself (InterpGuardTops.h),
// against the numbers the program gives: each pair of the settings dialog at
// its largest value, its setter pushed far past that, the defaults and
// Randomize. A guard stops at the largest of these, so that the sweeps that
// load every guard at its top try what a person can reach and no more; the
// few guards that stop further out, for their own reasons, are named with
// their tops.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "InterpGuardTops.h"
#include "common/PresetTextLines.h"
#include "common/TestSupport.h"
#include "dialogs/frame/DialogRegistry.h"
#include "dialogs/frame/DialogSpec.h"
#include "foundation/Random.h"
#include "model/AsGenerator.h"
#include "model/GenFactory.h"

namespace {

using Numbers = std::map<std::string, double>;

// The number of every line of a preset text that holds one, by key.
Numbers NumbersOf(const std::string& text) {
  Numbers numbers;
  for (const PresetTextLine& l : PresetTextLines(text)) {
    const std::size_t at = l.value.find_first_not_of(' ');
    double v = 0;
    if (l.keyed && at != std::string::npos &&
        std::from_chars(l.value.data() + at, l.value.data() + l.value.size(), v).ec == std::errc()) {
      numbers[l.key] = v;
    }
  }
  return numbers;
}

using Maker = std::function<std::unique_ptr<CAsGenerator>()>;

// The largest number each line that a pair of the dialog sets takes from
// what the program gives.
Numbers GivenTops(const Maker& make, const DialogSpec* spec) {
  const Numbers base = NumbersOf(PresetTextOf(*make()));
  Numbers tops;
  auto take = [&](const std::string& key, double v) {
    const auto [it, added] = tops.emplace(key, v);
    if (!added) it->second = std::max(it->second, v);
  };
  for (const ControlSpec& c : spec != nullptr ? spec->controls : std::vector<ControlSpec>()) {
    const bool intPair = c.kind == ControlKind::IntPair && c.setInt;
    if (!intPair && !(c.kind == ControlKind::DblPair && c.setDbl)) continue;
    auto numbersAt = [&](double v) {
      auto gen = make();
      if (intPair) {
        c.setInt(*gen, static_cast<int>(v));
      } else {
        c.setDbl(*gen, v);
      }
      return NumbersOf(PresetTextOf(*gen));
    };
    const Numbers top = numbersAt(c.max), up = numbersAt(1e9), farUp = numbersAt(2e9);
    for (const auto& [key, v] : base) {
      if (!top.count(key) || !up.count(key) || (top.at(key) == v && up.at(key) == v)) continue;
      take(key, top.at(key));
      // A setter that stores what it is given sets no top.
      if (up.at(key) == farUp.at(key)) take(key, up.at(key));
    }
  }
  for (std::uint32_t seed = 0; seed <= 64; ++seed) {
    auto gen = make();
    if (seed > 0) {
      SeedRandom(seed);
      gen->Randomize();
    }
    for (const auto& [key, v] : NumbersOf(PresetTextOf(*gen))) {
      if (tops.count(key)) take(key, v);
    }
  }
  return tops;
}

// Guards that stop past what the program gives, with their tops: a
// variation, which the random variation refuses only past 1; an angle that
// the setter wraps into a half turn either way; a pole that Randomize draws
// from the disk size up, to the disk's largest size.
const std::map<std::pair<std::string, std::string>, double> kWiderTops = {
    {{"Sparkled", "m_IntLenVar"}, 1.0},
    {{"Clumps", "m_ClumpsSizeVar"}, 1.0},
    {{"Radial Dots And Lines", "m_Variability"}, 1.0},
    {{"Regular Polygon", "m_LayRadsAngle"}, 3.14159265359},
    {{"DumbBells", "m_PoleLen"}, 0.12},
};

void ExpectTopsGiven(const std::string& name, const Maker& make, const DialogSpec* spec,
                     const std::vector<guard_tops::GuardBounds>& guards) {
  const Numbers given = GivenTops(make, spec);
  for (const guard_tops::GuardBounds& g : guards) {
    const auto found = given.find(g.key);
    if (g.text || found == given.end()) continue;
    SCOPED_TRACE(name + ": " + g.key);
    const auto wider = kWiderTops.find({name, g.key});
    EXPECT_EQ(g.maxBound, wider != kWiderTops.end() ? wider->second : found->second);
  }
}

}  // namespace

TEST(GuardTops, EachInterpretationGuardStopsAtTheLargestValueTheProgramGives) {
  for (int id : BuiltInterpIds()) {
    const Maker make = [id] { return std::unique_ptr<CAsGenerator>(CAsIntGen::MakeDefaultInterpGen(id)); };
    ExpectTopsGiven(GetInterpNameString(id), make, FindInterpDialogSpec(id), guard_tops::InterpGuardBounds(id));
  }
}

TEST(GuardTops, EachLayoutGuardStopsAtTheLargestValueTheProgramGives) {
  for (int id : BuiltLayoutIds()) {
    const Maker make = [id] { return std::unique_ptr<CAsGenerator>(CAsLayGen::MakeDefaultLayGen(id)); };
    ExpectTopsGiven(GetLayoutNameString(id), make, FindLayoutDialogSpec(id), guard_tops::LayoutGuardBounds(id));
  }
}

namespace {

// Every line the generator's preset holds is a member of its list (a list
// of texts by lines under its stem), so that its guard stands in the list
// and no line is read by hand beside it. A line without '=' is no member's.
void ExpectEveryLineListed(const std::string& name, const std::string& text, const std::vector<std::string>& keys) {
  for (const PresetTextLine& l : PresetTextLines(text)) {
    if (!l.keyed) {
      ADD_FAILURE() << name << ": a line without '=': " << l.line;
      continue;
    }
    const bool listed = std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
      return l.key == k || l.key.rfind(k + "_", 0) == 0;
    });
    EXPECT_TRUE(listed) << name << ": " << l.key;
  }
}

}  // namespace

TEST(MemberLists, EveryLineAGeneratorWritesIsInItsList) {
  for (int id : BuiltLayoutIds()) {
    ExpectEveryLineListed(GetLayoutNameString(id), PresetTextOf(*CAsLayGen::MakeDefaultLayGen(id)),
                          guard_tops::LayoutListKeys(id));
  }
  for (int id : BuiltInterpIds()) {
    ExpectEveryLineListed(GetInterpNameString(id), PresetTextOf(*CAsIntGen::MakeDefaultInterpGen(id)),
                          guard_tops::InterpListKeys(id));
  }
}

// A line without '=' is reported as itself, never read into the next line's
// key (where "m_A_junk" and the next key would pass as a line of m_A's list).
TEST(MemberLists, ALineWithoutAnEqualsSignIsNoMembersLine) {
  EXPECT_NONFATAL_FAILURE(ExpectEveryLineListed("Fixture", "m_A_1=2\nm_A_junk\nm_B=1\n", {"m_A", "m_B"}),
                          "Fixture: a line without '=': m_A_junk");
  EXPECT_NONFATAL_FAILURE(ExpectEveryLineListed("Fixture", "m_B=1\nm_C=2", {"m_B"}), "Fixture: m_C");
  ExpectEveryLineListed("Fixture", "m_A_1=2\nm_A_2=\nm_B=1=2", {"m_A", "m_B"});
}
