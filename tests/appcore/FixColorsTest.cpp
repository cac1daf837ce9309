// The colour parts of "Change Individual Colors...": pages of six, the scheme
// colours the free parts show, and the picture made from the edited parts.
#include <gtest/gtest.h>

#include "app/core/FixColors.h"
#include "common/TestSupport.h"
#include "model/AsGenerator.h"
#include "model/TeskColScheme.h"
#include "model/TeskInterp.h"
#include "model/TeskLay.h"
#include "model/TriTesk.h"

namespace {

TEST(FixColors, PagesOfSixAndTheirButtons) {
  struct Case {
    unsigned parts;
    int pages;
  };
  // The counts sit on both sides of a page's edge: 6 parts still fill one page, the 7th opens a
  // second, and 13 need a third, so the division by six must round up.
  for (const Case& c : {Case{1, 1}, Case{6, 1}, Case{7, 2}, Case{12, 2}, Case{13, 3}})
    EXPECT_EQ(NamedColsPageCount(c.parts), c.pages) << c.parts;

  // Seven parts: page 0 shows parts 0..5, page 1 part 6 alone.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(NamedColsPartOfSlot(k, 0, 7), k);
  // Slot k of page p stands for part 6 * p + k. With seven parts, slot 0 of page 1 gives 6, the
  // last part, while slots 1 to 5 would give 7 to 11 and answer -1.
  EXPECT_EQ(NamedColsPartOfSlot(0, 1, 7), 6);
  for (int k = 1; k < 6; ++k) EXPECT_EQ(NamedColsPartOfSlot(k, 1, 7), -1) << k;
  // Part 6 does exist among 20, so this -1 can only come from the check of the slot itself, not
  // from the number of parts.
  EXPECT_EQ(NamedColsPartOfSlot(6, 0, 20), -1) << "a slot past the page";
  EXPECT_EQ(NamedColsPartOfSlot(-1, 0, 20), -1);

  struct Buttons {
    int page, pages;
    bool previous, next;
  };
  for (const Buttons& b : {Buttons{0, 1, false, false}, Buttons{0, 2, false, true}, Buttons{1, 2, true, false},
                           Buttons{1, 3, true, true}}) {
    // Both flags start as the opposite of what is expected, so a call that leaves one of them
    // unwritten fails here.
    bool previous = !b.previous;
    bool next = !b.next;
    NamedColsPageButtons(b.page, b.pages, previous, next);
    EXPECT_EQ(previous, b.previous) << b.page << "/" << b.pages;
    EXPECT_EQ(next, b.next) << b.page << "/" << b.pages;
  }
}

TEST(FixColors, FreePartsShowTheSchemeColoursFixedPartsKeepTheirOwn) {
  const auto gen = CAsSchGen::MakeDefaultColGen(2);
  const CTeskColScheme scheme(gen.get(), 77);
  ASSERT_EQ(scheme.GetNumColors(), 100u);
  CNamedCols cols;
  cols.AddPartNames({"Outline", "Fill", "Dots"});
  const CColor own = CColor::CColorRGB(1, 2, 3);
  cols.SetColByIndex(2, own);
  cols.SetFixedVal(true, 2);
  ShowSchemeColorsInFreeParts(cols, scheme);
  // Three names make four parts, so the indexes to check run from 0 to 3.
  ASSERT_EQ(cols.GetCount(), 4u);
  EXPECT_EQ(cols.GetColByIndex(0), scheme.GetColorAt(0));
  EXPECT_EQ(cols.GetColByIndex(1), scheme.GetColorAt(1));
  EXPECT_EQ(cols.GetColByIndex(2), own);
  // The fixed part does not shift the ones after it: part 3 takes scheme colour 3, not the colour
  // 2 that the fixed part passed over.
  EXPECT_EQ(cols.GetColByIndex(3), scheme.GetColorAt(3));

  // An empty scheme leaves every part alone.
  CNamedCols untouched;
  untouched.AddPartNames({"Outline"});
  ShowSchemeColorsInFreeParts(untouched, CTeskColScheme(nullptr, 1));
  EXPECT_EQ(untouched.GetColByIndex(1), CColor());
}

TEST(FixColors, TheNewPictureTakesThePartsAndTheVariationAndKeepsTheRest) {
  const auto lay = CAsLayGen::MakeDefaultLayGen(15);
  const auto sch = CAsSchGen::MakeDefaultColGen(4);
  const auto in = CAsIntGen::MakeDefaultInterpGen(1);
  // Three different seeds, so that two of them swapped on the way to the new picture would show.
  const CTriTesk own = CTriTesk::CTriTeskFromGenerators(lay.get(), 10, sch.get(), 11, in.get(), 12, CAspect());
  // Taken as text before the call, because the call is handed this very generator and the last
  // checks compare it again.
  const std::string schemeBefore = PresetTextOf(*own.GetAsSchGen());

  CNamedCols cols;
  own.GetAsIntGen()->GetNamedCols(cols);
  const unsigned last = cols.GetCount() - 1;
  const CColor chosen = CColor::CColorRGB(200, 100, 50);
  cols.SetColByIndex(last, chosen);
  cols.SetFixedVal(true, last);

  const auto image = ImageWithFixedColors(own, *own.GetAsIntGen(), own.GetIntRandSeed(), *own.GetAsSchGen(),
                                          own.GetSchRandSeed(), cols, 1.7);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetLayRandSeed(), 10);
  EXPECT_EQ(image->GetSchRandSeed(), 11);
  EXPECT_EQ(image->GetIntRandSeed(), 12);
  EXPECT_EQ(PresetTextOf(*image->GetAsLayGen()), PresetTextOf(*own.GetAsLayGen()));
  CColor fixed;
  ASSERT_TRUE(image->GetAsIntGen()->GetFixedColor(fixed, last));
  EXPECT_EQ(fixed, chosen);
  // The variation is clamped and survives the scheme's own randomisation.
  EXPECT_DOUBLE_EQ(image->GetAsSchGen()->GetColorVar(), 1.0);
  // The variation has to be held in the scheme built from the generator too, not just in the
  // generator, hence the two readings of 1.0 around this one.
  EXPECT_FALSE(image->GetAsSchGen()->IsColorVarOn());
  EXPECT_DOUBLE_EQ(image->GetTeskColScheme()->GetColorVar(), 1.0);
  // The picture's own generators are untouched.
  EXPECT_EQ(PresetTextOf(*own.GetAsSchGen()), schemeBefore);
  // The variable still holds the chosen colour from the check above, so comparing colours alone
  // would prove nothing. The returned flag is tested first: the part must be either not fixed or
  // fixed to another colour.
  EXPECT_FALSE(own.GetAsIntGen()->GetFixedColor(fixed, last) && fixed == chosen);
}

}  // namespace
