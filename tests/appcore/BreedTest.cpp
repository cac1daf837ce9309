// Copy, paste and breeding: the clipboard image, the paste dialog's choices
// and the breeding record they make, paste as a new sequence, breeding with
// the father (the clipboard image) as the first parent, and a new colour
// scheme for the current picture.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/core/PasteChoice.h"
#include "appcore/DocTestSupport.h"

using namespace doctest_support;

namespace {

using Breeding = DocFixture;

TEST(PasteChoice, RadiosStartFromTheRecordOrTheRememberedType) {
  CPasteChoice first;
  first.InitRadios(PASTE_NONE);
  EXPECT_EQ(first.m_iFormParent, 0);
  EXPECT_EQ(first.m_iColorParent, 1);
  EXPECT_EQ(first.m_iInterpParent, 0);
  EXPECT_EQ(first.m_iAspectParent, 1);
  EXPECT_EQ(first.CheckOK(), "Please choose what sort of paste you want to do,\nor click on CANCEL.");

  // A later paste shows the remembered type and no parent: OK on breed
  // first asks for the form parent.
  CPasteChoice later;
  later.m_bCanBreed = true;
  later.InitRadios(PASTE_BREED);
  EXPECT_EQ(later.m_iFormParent, -1);
  EXPECT_EQ(later.m_iAspectParent, -1);
  EXPECT_TRUE(later.PartsEnabled());
  EXPECT_FALSE(later.AspectEnabled());
  EXPECT_EQ(later.CheckOK(), "Select the \"form\" parent");
  later.InitRadios(PASTE_COLOR_SCHEME);
  EXPECT_FALSE(later.PartsEnabled());
  EXPECT_EQ(later.CheckOK(), "");
}

TEST(PasteChoice, OKChecksThePartsAndMapsFatherToTheFirstParent) {
  const std::string inbred =
      "To breed two images you must select different\ncharacteristics from the mother and father.\n"
      "You have selected all from the mother or all\nfrom the father!";
  const struct {
    int form, color, interp, aspect;
    bool aspectsDiffer;
    std::string message;
  } cases[] = {
      {-1, 1, 0, 1, true, "Select the \"form\" parent"},
      {0, -1, 0, 1, true, "Select the \"color scheme\" parent"},
      {0, 1, -1, 1, true, "Select the \"interpretation\" parent"},
      {0, 1, 0, -1, true, "Select the Aspect parent"},
      {0, 0, 0, 1, true, inbred},  // the aspect alone does not make a breed
      {1, 1, 1, 0, true, inbred},
      {0, 1, 0, -1, false, ""},  // the aspect is not asked: the father's
      {1, 0, 1, 1, true, ""},
  };
  for (const auto& c : cases) {
    CPasteChoice choice;
    choice.m_bCanBreed = true;
    choice.m_bAspectsDiffer = c.aspectsDiffer;
    choice.m_iPasteType = PASTE_BREED;
    choice.m_iFormParent = c.form;
    choice.m_iColorParent = c.color;
    choice.m_iInterpParent = c.interp;
    choice.m_iAspectParent = c.aspect;
    EXPECT_EQ(choice.CheckOK(), c.message) << c.form << c.color << c.interp << c.aspect;
    if (c.message.empty()) {
      EXPECT_EQ(choice.m_BreedSpec.GetLayParent(), c.form);
      EXPECT_EQ(choice.m_BreedSpec.GetSchemeParent(), c.color);
      EXPECT_EQ(choice.m_BreedSpec.GetInterpParent(), c.interp);
      EXPECT_EQ(choice.m_BreedSpec.GetAspectParent(), c.aspectsDiffer ? c.aspect : 0);
    }
  }
  EXPECT_FALSE(PictureAspectsDiffer(300, 200, 150, 100));
  EXPECT_TRUE(PictureAspectsDiffer(300, 200, 200, 200));
}

TEST_F(Breeding, BreedTakesEachPartFromTheParentTheChoiceNames) {
  Add(1, 2, 1, 300, CAspect::CAspectFromRatio(3, 2));  // the father, copied
  ASSERT_TRUE(m_Doc->CopyTriTeskToInternalClipboard());
  EXPECT_TRUE(m_App.ClipboardHasTeskImage());
  Add(6, 4, 2, 900);  // the mother, the active picture

  const struct {
    int form, scheme, interp, aspect;
  } cases[] = {{0, 1, 0, 1}, {1, 0, 1, 0}, {1, 1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.form) + std::to_string(c.scheme) + std::to_string(c.interp));
    CBreedSpec spec;
    spec.SetParentage(c.form, c.scheme, c.interp, c.aspect);
    ASSERT_TRUE(m_App.BreedFromClipboard(spec));
    WaitForHandOver();
    const CTriTeskDoc& child = *m_App.docs.back();
    ASSERT_EQ(child.GetSequenceSize(), 1u);
    const CTriTesk& made = *child.GetSequence().GetTeskAt(0);
    EXPECT_EQ(made.GetLayoutName(), c.form == 0 ? 1 : 6);
    EXPECT_EQ(made.GetLayRandSeed(), c.form == 0 ? 300 : 900);
    EXPECT_EQ(made.GetColSchemeName(), c.scheme == 0 ? 2 : 4);
    EXPECT_EQ(made.GetSchRandSeed(), c.scheme == 0 ? 301 : 901);
    EXPECT_EQ(made.GetInterpName(), c.interp == 0 ? 1 : 2);
    EXPECT_EQ(made.GetIntRandSeed(), c.interp == 0 ? 302 : 902);
    EXPECT_EQ(made.GetAspect(), c.aspect == 0 ? CAspect::CAspectFromRatio(3, 2) : CAspect());
    m_App.active = m_Doc.get();
  }
  EXPECT_EQ(m_App.GetOpenDocs(), 3);
  EXPECT_EQ(m_App.GetDocCounter(), 4);
}

TEST_F(Breeding, TheClipboardImageCountsOnlyWhileTheClipboardHoldsIt) {
  Add(1, 2, 1, 10);
  // Without the private format nothing is kept.
  m_App.SetClipFormatRegistered(false);
  EXPECT_FALSE(m_Doc->CopyTriTeskToInternalClipboard());
  EXPECT_EQ(m_App.GetClipboardTriTesk(), nullptr);
  m_App.SetClipFormatRegistered(true);
  ASSERT_TRUE(m_Doc->CopyTriTeskToInternalClipboard());
  bool ours = true;
  m_App.SetClipboardProbe([&] { return ours; });
  EXPECT_TRUE(m_App.ClipboardHasTeskImage());
  ours = false;  // another program copied since
  EXPECT_FALSE(m_App.ClipboardHasTeskImage());
  EXPECT_NE(m_App.GetClipboardTriTesk(), nullptr) << "the held image is ignored, not deleted";
  EXPECT_FALSE(m_App.SetClipboardTriTesk(nullptr));
  EXPECT_TRUE(Messages().Contains("SetClipboardTriTesk("));
  EXPECT_NE(m_App.GetClipboardTriTesk(), nullptr);

  // Paste as a new sequence draws the copied picture even after its
  // document has closed.
  const int seed = m_App.GetClipboardTriTesk()->GetLayRandSeed();
  m_App.active = nullptr;
  m_Doc.reset();
  ASSERT_TRUE(m_App.PasteAsNewSequence(m_App.GetClipboardTriTesk()));
  WaitForHandOver();
  ASSERT_EQ(m_App.docs.back()->GetSequenceSize(), 1u);
  EXPECT_EQ(m_App.docs.back()->GetSequence().GetTeskAt(0)->GetLayRandSeed(), seed);

  // Breeding needs an active picture and a clipboard image.
  m_App.active = nullptr;
  EXPECT_FALSE(m_App.BreedFromClipboard(CBreedSpec()));
  EXPECT_TRUE(Messages().Contains("PANSG:Can't breed from clipboard, bad father tritesk"));
  EXPECT_FALSE(m_App.PasteAsNewSequence(nullptr));
  EXPECT_TRUE(Messages().Contains("PasteAsNewSequence, but NULL tritesk"));
  m_App.refuseNewDocs = true;
  const int counter = m_App.GetDocCounter();
  EXPECT_FALSE(m_App.PasteAsNewSequence(m_App.GetClipboardTriTesk()));
  EXPECT_EQ(m_App.GetDocCounter(), counter) << "no document, no count";
}

TEST_F(Breeding, PasteOffersWhatTheClipboardHoldsAndRemembersTheType) {
  Add(1, 2, 1, 10);
  // No image of this program on the clipboard: only the colour-scheme paste.
  CPasteChoice choice = m_App.BeginPaste();
  EXPECT_FALSE(choice.NewSequenceEnabled());
  EXPECT_FALSE(choice.BreedEnabled());
  EXPECT_EQ(choice.m_iPasteType, PASTE_COLOR_SCHEME);

  // "This image is the mother" with the colour-scheme type remembered opens on breeding.
  ASSERT_TRUE(m_Doc->CopyTriTeskToInternalClipboard());
  choice = m_App.BeginPaste(true);
  EXPECT_TRUE(choice.BreedEnabled());
  EXPECT_EQ(choice.m_iPasteType, PASTE_BREED);
  EXPECT_EQ(choice.CheckOK(), "Select the \"form\" parent");

  // A new sequence is made and its type remembered for the next paste.
  choice.m_iPasteType = PASTE_NEW_SEQUENCE;
  ASSERT_EQ(choice.CheckOK(), "");
  ASSERT_TRUE(m_App.EndPaste(choice));
  WaitForHandOver();
  ASSERT_EQ(m_App.docs.size(), 1u);
  EXPECT_EQ(m_App.docs.back()->GetSequence().GetTeskAt(0)->GetLayRandSeed(), 10);
  EXPECT_EQ(m_App.BeginPaste().m_iPasteType, PASTE_NEW_SEQUENCE);
}

TEST_F(Breeding, AColourSchemeGeneratorMakesAPictureWithOnlyTheSchemeChanged) {
  Add(1, 2, 1, 20);
  Add(1, 2, 1, 21);
  const auto gen = CAsSchGen::MakeDefaultColGen(4);
  ASSERT_TRUE(m_Doc->UseColorSchemeGenerator(gen.get()));
  WaitForHandOver();
  const CTriTesk& made = Current();
  EXPECT_EQ(made.GetColSchemeName(), 4);
  EXPECT_EQ(made.GetSchRandSeed(), 2) << "seed = the number of pictures before it";
  EXPECT_EQ(made.GetLayRandSeed(), 21);
  EXPECT_EQ(made.GetIntRandSeed(), 23);

  // The scheme-picture dialog's choice: a new picture while the sequence
  // has room; in a full one the picture only stays stored as a scheme.
  EXPECT_FALSE(m_App.UseBmpColorScheme(nullptr));
  ASSERT_TRUE(m_App.UseBmpColorScheme(gen.get()));
  WaitForHandOver();
  EXPECT_EQ(m_Doc->GetSequenceSize(), 4u);
  while (!m_Doc->GetSequence().IsFull()) Add(15, 1, 1, 3);
  Messages().Clear();
  EXPECT_FALSE(m_App.UseBmpColorScheme(gen.get()));
  EXPECT_FALSE(m_App.GetDrawingThread().IsThreadRunning());
  EXPECT_TRUE(Messages().Texts().empty());
}

}  // namespace
