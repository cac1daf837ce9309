// The combo functions on real QComboBoxes offscreen.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>
#include <algorithm>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "dialogs/controls/Combos.h"
#include "foundation/VectorFolders.h"
#include "generators/CatalogTestKit.h"
#include "model/Enums.h"
#include "model/GenFactory.h"
#include "ui/UiTestApp.h"

namespace {

std::vector<std::string> Items(const QComboBox& combo) {
  std::vector<std::string> out;
  for (int i = 0; i < combo.count(); ++i) out.push_back(combo.itemText(i).toStdString());
  return out;
}

// The table of read functions needs a one-argument signature, and a function pointer cannot carry
// a default or fixed second argument.
int GetLayNameFromCb_NoBuffer(const QComboBox* combo) { return GetLayNameFromCb(combo, nullptr); }

// The marker keeps "nothing selected" apart from a selected item whose text is empty.
std::string Selected(const QComboBox& combo) {
  return combo.currentIndex() < 0 ? "<none>" : combo.currentText().toStdString();
}

// The user forms folder is a program-wide setting. The old value is saved before the new one is
// set and put back by the destructor, so a failed ASSERT that leaves the test early does not leak
// the folder into other tests.
class ScopedUserFormsDir {
 public:
  explicit ScopedUserFormsDir(const std::filesystem::path& dir) : m_Old(GetUserFormsDir()) { SetUserFormsDir(dir); }
  ~ScopedUserFormsDir() { SetUserFormsDir(m_Old); }

 private:
  std::filesystem::path m_Old;
};

class Combos : public ::testing::Test {
 protected:
  // Qt needs its application object before the first widget is made, and the test bodies create
  // combo boxes as locals.
  Combos() { UiTestApp(); }
};

TEST_F(Combos, OutFillOffersItsRangeAndLogsAMissingDefault) {
  QComboBox combo;
  QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);
  // The range 1 to 3 offers three of the five entries. "None" is not among them, so nothing is
  // selected and the miss is logged.
  InitOutFillCombo(&combo, "None", 1, 3);
  EXPECT_EQ(Items(combo), (std::vector<std::string>{"Outlined", "Filled", "Outlined and Filled"}));
  EXPECT_EQ(Selected(combo), "<none>");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"InitOutFillCombo error, default:<None>"});
  EXPECT_EQ(GetOutFillFromCb(&combo), OF_FILLED);
  EXPECT_EQ(Messages().Texts().back(), "Could not get string selection, OutFill");

  Messages().Clear();
  // The default is matched by its beginning and without regard to case, so "outlined AND" finds
  // "Outlined and Filled" and not "Outlined". The count of 5 also shows that a refill replaces the
  // earlier three entries.
  InitOutFillCombo(&combo, "outlined AND", 0, 4);
  EXPECT_EQ(combo.count(), 5);
  EXPECT_EQ(Selected(combo), "Outlined and Filled");
  EXPECT_EQ(GetOutFillFromCb(&combo), OF_OUTLINED_AND_FILLED);
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_EQ(changes.count(), 0) << "filling from code is silent";

  // A first value of 2 and a last value of 5 are both refused. The check comes before the list is
  // touched, so the five entries and the selection survive.
  InitOutFillCombo(&combo, nullptr, 2, 4);
  InitOutFillCombo(&combo, nullptr, 1, 5);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Error initializing OutFill combo, eFirst in error",
                                                          "Error initializing OutFill combo, eLast in error"}));
  EXPECT_EQ(combo.count(), 5);
  EXPECT_EQ(Selected(combo), "Outlined and Filled");
}

TEST_F(Combos, ReadsWithNothingSelectedGiveTheirFallbacks) {
  QComboBox combo;
  struct Case {
    int (*read)(const QComboBox*);
    int fallback;
    const char* log;
  } cases[] = {
      {GetSymmFromCb, SY_BOTH, "Could not get string selection"},
      {GetStarTypeFromCb, ST_EMPTY_5, "GetStarTypeFromCb Could not get string selection"},
      {GetShapenessFromCb, SH_CLOSED_SHAPE, "Could not get string selection, Shapeness"},
      {GetABShapeFromCb, AB_POINT, "GetABShapeFromCb Could not get string selection"},
      {GetRoseWindowDecorFromCb, RWD_CIRCLE, "GetRoseWindowDecorFromCb Could not get string selection"},
      {GetSidednessFromCb, 0, "Could not get string cb selection, Sidedness"},
      {GetLayNameFromCb_NoBuffer, 1, "GetLayNameFromCb error\n"},
      {GetSchNameFromCb, 1, "GetSchNameFromCb error\n"},
      {GetIntNameFromCb, 1, "GetIntNameFromCb error\n"},
  };
  for (const Case& c : cases) {
    // The log is emptied for each reader so that the comparison proves exactly one message, its
    // own.
    Messages().Clear();
    EXPECT_EQ(c.read(&combo), c.fallback) << c.log;
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.log});
  }
}

TEST_F(Combos, ByValueFillsAppendAndSelectTheValue) {
  QComboBox combo;
  PopulateStarTypeCombo(&combo, ST_FILLED_4);
  EXPECT_EQ(combo.count(), 7);
  EXPECT_EQ(Selected(combo), "Filled 4 Pointed Star");
  EXPECT_EQ(GetStarTypeFromCb(&combo), ST_FILLED_4);
  // Row 9 exists once the second seven entries are in, yet 9 is no valid star type, so the
  // selection stays on row 4 from the first fill.
  PopulateStarTypeCombo(&combo, 9);  // out of range: selection kept
  EXPECT_EQ(combo.count(), 14);
  EXPECT_EQ(combo.currentIndex(), 4);

  QComboBox empty;
  PopulateWpItemCombo(&empty, -1);
  EXPECT_EQ(Selected(empty), "<none>");
  // Unlike the star fill, this one replaces what the box held: only the four rib entries remain.
  // "upward" selects "Upward Ribs", and the value read back is its position, 2.
  PopulateRibsTypeCombo(&empty, "upward");
  EXPECT_EQ(Items(empty), (std::vector<std::string>{"No Ribs", "Horizontal Ribs", "Upward Ribs", "Downward Ribs"}));
  EXPECT_EQ(GetRibsTypeFromCb(&empty), 2);
  InitShapenessCombo(&empty, "Triangle");  // this one does not log a missing default
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(Combos, LayoutNamesWithUserFormsSortedIgnoringCase) {
  TempDir dir;
  // The name is cut at its first dot, so this file is listed as "[Leaf]". The text file and the
  // folder named like a drawing must not be listed, which leaves two forms.
  WriteFileBytes(dir / "Leaf.old.dxf", "0\nEOF\n");
  WriteFileBytes(dir / "bird.WMF", "x");
  WriteFileBytes(dir / "notes.txt", "x");
  std::filesystem::create_directory(dir / "sub.dxf");
  ScopedUserFormsDir forms(dir.Path());

  QComboBox combo;
  EXPECT_NE(InitLayoutNameCombo(&combo, 2, 25, "Leaf"), CB_ERR);
  const auto items = Items(combo);
  EXPECT_EQ(items.size(), 49u + 2u);
  // With a first argument of 2 the bracketed file names stand in for the plain "User Form" entry:
  // 49 layouts and two files.
  EXPECT_EQ(std::count(items.begin(), items.end(), "User Form"), 0);
  for (size_t i = 1; i < items.size(); ++i) EXPECT_LE(CompareNoCase(items[i - 1], items[i]), 0) << items[i];
  EXPECT_EQ(items[0], "[bird]");
  EXPECT_EQ(items[1], "[Leaf]");
  EXPECT_EQ(Selected(combo), "[Leaf]");
  std::string name = "unchanged";
  // A bracketed entry gives two results: the layout number 25 and, through the buffer, the form's
  // name without its brackets.
  EXPECT_EQ(GetLayNameFromCb(&combo, &name), 25);
  EXPECT_EQ(name, "Leaf");
  // Without a buffer the bracketed text is looked up as a layout name.
  EXPECT_EQ(GetLayNameFromCb(&combo, nullptr), 0);
  EXPECT_EQ(Messages().Texts().size(), 1u);

  QComboBox chooser;
  // With a first argument of 0 the files are not listed. "User Form" itself is the fiftieth entry
  // and is selected for number 25, whatever form name is passed.
  EXPECT_NE(InitLayoutNameCombo(&chooser, 0, 25, "Leaf"), CB_ERR);
  EXPECT_EQ(chooser.count(), 50);
  EXPECT_EQ(Selected(chooser), "User Form");
  EXPECT_EQ(GetLayNameFromCb(&chooser, &name), 25);
  const int mandala = GetLayoutNumFromString("mandala");
  // An unknown name gives 0, as the bracketed lookup above shows, so the rest would prove nothing
  // without this check.
  ASSERT_GT(mandala, 0);
  InitLayoutNameCombo(&chooser, 0, mandala, nullptr);
  EXPECT_EQ(Selected(chooser), "Mandala");
  EXPECT_EQ(GetLayNameFromCb(&chooser, &name), mandala);
}

TEST_F(Combos, InterpretationAndSchemeNames) {
  QComboBox interps;
  const int id = g_InterpIdTable[5].id;
  const int index = InitInterpNameCombo(&interps, id);
  EXPECT_EQ(interps.count(), 43);
  // The list is sorted by name, so the returned row need not be the entry's position in the table.
  // It has to be the row that ends up selected.
  EXPECT_EQ(index, interps.currentIndex());
  EXPECT_EQ(Selected(interps), GetInterpNameString(id));
  EXPECT_EQ(GetIntNameFromCb(&interps), id);
  for (int i = 1; i < interps.count(); ++i)
    EXPECT_LE(CompareNoCase(interps.itemText(i - 1).toStdString(), interps.itemText(i).toStdString()), 0);

  QComboBox schemes;
  InitSchemeNameCombo(&schemes);
  EXPECT_EQ(schemes.count(), 4);
  EXPECT_EQ(Selected(schemes), "<none>");
  schemes.setCurrentIndex(2);
  EXPECT_EQ(GetSchNameFromCb(&schemes), GetSchemeNumFromString(schemes.itemText(2).toStdString().c_str()));
}

TEST_F(Combos, ShapeCategoryAndImageTypes) {
  // The lent shapes stay in the catalog only while this object lives. "Wide" is in two categories,
  // so a fill that ignored the category would list it twice.
  interp_test::ScopedCatalogShapes lent({{"ZXTEST\\Tall", interp_test::kTallPoints},
                                         {"ZXTEST\\Wide", interp_test::kWidePoints},
                                         {"OTHERCAT\\Wide", interp_test::kWidePoints}});
  QComboBox combo;
  InitShapeCategoryCombo(&combo, "zxtest", "WIDE");
  EXPECT_EQ(Items(combo), (std::vector<std::string>{"Tall", "Wide"}));
  EXPECT_EQ(Selected(combo), "Wide");
  EXPECT_TRUE(Messages().Texts().empty());
  InitShapeCategoryCombo(&combo, "ZXTEST", "Round");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"The default value Round was not found\nin the shape category ZXTEST\n"});
  Messages().Clear();
  // An unknown category empties the box and logs that alone; the default, which cannot be found
  // either, adds no second message.
  InitShapeCategoryCombo(&combo, "NOSUCH", "Round");
  EXPECT_EQ(combo.count(), 0);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"No shapes in category:NOSUCH"});

  InitImageTypeCombo(&combo, "*.png");
  EXPECT_EQ(Items(combo), (std::vector<std::string>{"*.BMP", "*.TGA", "*.JPG", "*.PCX", "*.PNG", "*.GIF"}));
  EXPECT_EQ(combo.currentIndex(), 4);
}

}  // namespace
