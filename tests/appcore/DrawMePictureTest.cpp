// Draw me a picture without its window: the size entries, what OK makes and
// keeps as preferences, the refusals, and the form preview of a user form.
#include <gtest/gtest.h>

#include "app/core/AppSettings.h"
#include "app/core/DrawMePicture.h"
#include "common/TestSupport.h"
#include "foundation/VectorFolders.h"
#include "generators/layouts/UsrFormLay.h"
#include "model/AsSchBmp.h"
#include "model/TeskLay.h"
#include "vector/UserFormFiles.h"

namespace {

// The tests look for this text inside the messages recorded, so its wording and line break must
// match. Both limits are themselves accepted: 28 and 10000 pass, 27 and 10001 do not.
const char* const kSizeMessage = "Please keep the image size within\n28 minimum to 10000 maximum pixels";

TEST(DrawMePicture, SizesOutsideTheLimitsOrWithoutDigitsAreRefused) {
  // The size is what the text parses to, whether or not it is accepted: " 300 pixels" gives 300
  // despite the blank and the word, "27" is refused but still gives 27, and "abc" gives 0.
  const struct {
    const char* text;
    bool accepted;
    int size;
  } cases[] = {{"500", true, 500}, {"28", true, 28}, {" 300 pixels", true, 300}, {"10000", true, 10000},
               {"27", false, 27},  {"abc", false, 0}, {"10001", false, 10001}, {"-400", false, -400}};
  for (const auto& c : cases) {
    // Without this a refused row could pass on the message of the row before: "abc" would still
    // find the one "27" left.
    Messages().Clear();
    // No row expects -1, so a refused entry that left the size unwritten would fail.
    int size = -1;
    EXPECT_EQ(ReadDrawMeImageSize(c.text, size), c.accepted) << c.text;
    EXPECT_EQ(size, c.size) << c.text;
    EXPECT_EQ(Messages().Contains(kSizeMessage), !c.accepted) << c.text;
  }
}

class DrawMeOk : public ::testing::Test {
 protected:
  void SetUp() override { SetUserFormsDir(m_Dir.Path()); }
  // The forms folder and the file checker are set outside the fixture and would otherwise carry
  // over into later tests.
  void TearDown() override {
    SetUserFormsDir({});
    SetVectorFileChecker(nullptr);
  }
  // A valid set of entries apart from the texts given. The callback holds this fixture and reads
  // m_Picture when it is called, so the entries must not outlive the test.
  DrawMeEntries Entries(const char* width, const char* height, const char* tiling) {
    DrawMeEntries e;
    e.layoutId = 15;
    e.interpId = 24;
    e.widthText = width;
    e.heightText = height;
    e.tilingText = tiling;
    e.selectedPicture = [this](std::string& path, std::string& name) {
      // Counted before the empty check, so an ask that yields no picture counts too.
      ++m_iPictureAsks;
      if (m_Picture.empty()) return false;
      name = m_Picture;
      path = "/schemes/" + m_Picture + ".PNG";
      return true;
    };
    return e;
  }
  TempDir m_Dir;
  CAppSettings m_Prefs;
  CDrawMePicture m_Result;
  std::string m_Picture = "Aqua";
  int m_iPictureAsks = 0;
};

TEST_F(DrawMeOk, MakesTheGeneratorsAndKeepsTheChoicesAsPreferences) {
  // Starts from a value other than 0 and 1, so that both later checks of the tiling preference
  // show a change.
  m_Prefs.SetPrefTiling(3);
  ASSERT_TRUE(m_Result.Accept(Entries("500", "300", "I want"), m_Prefs));
  // 500 by 300 is kept as the ratio 5 by 3, both divided by 100; the image size holds the 500.
  EXPECT_EQ(m_Result.m_Aspect.GetWidth(), 5u);
  EXPECT_EQ(m_Result.m_Aspect.GetHeight(), 3u);
  EXPECT_EQ(m_Result.m_iImageSize, 500);
  EXPECT_EQ(m_Result.m_TileGeom, 1);
  ASSERT_NE(m_Result.m_pLayGen, nullptr);
  EXPECT_EQ(m_Result.m_pLayGen->GetLayId(), 15);
  EXPECT_TRUE(m_Result.m_pLayGen->m_bRandomizeOnBuild);
  auto* scheme = dynamic_cast<const CAsSchBmp*>(m_Result.m_pColGen.get());
  ASSERT_NE(scheme, nullptr);
  EXPECT_EQ(scheme->GetImageName(), "/schemes/Aqua.PNG");
  EXPECT_FALSE(scheme->m_bRandomizeOnBuild);
  ASSERT_NE(m_Result.m_pIntGen, nullptr);
  EXPECT_TRUE(m_Result.m_pIntGen->m_bRandomizeOnBuild) << "the interpretation is drawn from the seed";
  unsigned w = 0, h = 0;
  m_Prefs.GetPrefImageSize(w, h);
  EXPECT_EQ(w, 500u);
  EXPECT_EQ(h, 300u);
  EXPECT_EQ(m_Prefs.GetPrefLayGen(), 15);
  EXPECT_EQ(m_Prefs.GetPrefColGen(), 3);
  // The preference keeps the picture's name, while the generator above holds its full path.
  EXPECT_EQ(m_Prefs.GetPrefColSchImg(), "Aqua");
  EXPECT_EQ(m_Prefs.GetPrefIntGen(), 24);
  EXPECT_EQ(m_Prefs.GetPrefTiling(), 1) << "any tiling wanted is normal tiling";

  // Accept leaves the seed alone: the 77 set here comes back from Choice below.
  m_Result.m_iSeed = 77;
  ASSERT_TRUE(m_Result.Accept(Entries("400", "400", "I do not want"), m_Prefs));
  EXPECT_EQ(m_Result.m_Aspect.GetWidth(), 1u);
  EXPECT_EQ(m_Result.m_Aspect.GetHeight(), 1u);
  EXPECT_EQ(m_Result.m_iImageSize, 400);
  EXPECT_EQ(m_Result.m_TileGeom, 0);
  EXPECT_EQ(m_Prefs.GetPrefTiling(), 0);
  const DrawMeChoice choice = m_Result.Choice();
  // The choice points at the generator m_Result owns, so it must be used while m_Result still
  // holds it.
  EXPECT_EQ(choice.layGen, m_Result.m_pLayGen.get());
  EXPECT_EQ(choice.imageSize, 400u);
  EXPECT_EQ(choice.tileGeom, 0);
  EXPECT_EQ(choice.seed, 77);
}

TEST_F(DrawMeOk, ARefusedEntryStopsAndStoresNothing) {
  // The width is refused: one message, the height is not read.
  EXPECT_FALSE(m_Result.Accept(Entries("27", "abc", "I want"), m_Prefs));
  // "abc" as the height would have added a second message had it been read.
  EXPECT_EQ(Messages().Texts().size(), 1u);
  EXPECT_TRUE(Messages().Contains(kSizeMessage));
  // No picture to take colours from.
  m_Picture.clear();
  EXPECT_FALSE(m_Result.Accept(Entries("500", "500", "I want"), m_Prefs));
  EXPECT_EQ(m_Result.m_pIntGen, nullptr) << "stopped before the interpretation";
  // m_Prefs began with the defaults, so equality with a fresh object shows that nothing was
  // stored.
  const CAppSettings untouched;
  EXPECT_EQ(m_Prefs.GetPrefLayGen(), untouched.GetPrefLayGen());
  EXPECT_EQ(m_Prefs.GetPrefIntGen(), untouched.GetPrefIntGen());
  EXPECT_EQ(m_Prefs.GetPrefColSchImg(), "");
}

TEST_F(DrawMeOk, AUserFormMustBeUsableAndIsKeptByName) {
  DrawMeEntries entries = Entries("500", "500", "I want");
  entries.layoutId = 25;
  entries.formName = "heart";
  // Missing: the lookup's message, then the custom-form message with no path.
  EXPECT_FALSE(m_Result.Accept(entries, m_Prefs));
  EXPECT_TRUE(Messages().Contains("Cannot find the file for user form:\nheart"));
  EXPECT_TRUE(Messages().Contains("This custom form:\n\ncannot be used by Zembrax as a form."));
  EXPECT_EQ(m_Result.m_pLayGen, nullptr);
  // The form is checked before the colours, so a bad form stops Accept before the picture is asked
  // for.
  EXPECT_EQ(m_iPictureAsks, 0);
  EXPECT_EQ(MakeDrawMeFormPreview(25, "heart", 5), nullptr);

  // The content does not matter, as the checker set below decides whether the file is usable.
  WriteFileBytes(m_Dir / "heart.DXF", "x");
  SetVectorFileChecker([](const std::string&) { return false; });
  Messages().Clear();
  EXPECT_EQ(MakeDrawMeFormPreview(25, "heart", 5), nullptr);
  EXPECT_TRUE(Messages().Texts().empty()) << "the preview says nothing";
  EXPECT_FALSE(m_Result.Accept(entries, m_Prefs));
  EXPECT_TRUE(Messages().Contains("This custom form:\n" + (m_Dir / "heart.DXF").string() + "\ncannot be used"));

  SetVectorFileChecker([](const std::string&) { return true; });
  ASSERT_TRUE(m_Result.Accept(entries, m_Prefs));
  auto* user = dynamic_cast<const CAsUsrFormLay*>(m_Result.m_pLayGen.get());
  ASSERT_NE(user, nullptr);
  // A form the user picked is taken as it is, with no variation in size, angle or position, unlike
  // layout 15 above, which is randomized on build.
  EXPECT_FALSE(user->m_bRandomizeOnBuild);
  EXPECT_EQ(user->GetUserFormFileName(), (m_Dir / "heart.DXF").string());
  EXPECT_EQ(user->GetGlobSize(), 90);
  EXPECT_EQ(user->GetPrimSizeVar(), 0);
  EXPECT_EQ(user->GetAngleVar(), 0);
  EXPECT_EQ(user->GetPosVar(), 0);
  EXPECT_EQ(m_Prefs.GetPrefLayGen(), 25);
  EXPECT_EQ(m_Prefs.GetPrefUserForm(), "heart");
}

// The same layout and seed 11 must give the same number of primitives; their shapes are not
// compared.
TEST(DrawMePicture, FormPreviewIsTheSeedsForm) {
  const auto a = MakeDrawMeFormPreview(15, "", 11);
  const auto b = MakeDrawMeFormPreview(15, "", 11);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_GT(a->GetNumPrims(), 0u);
  EXPECT_EQ(a->GetNumPrims(), b->GetNumPrims());
}

}  // namespace
