#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dxf/DxfFixtures.h"
#include "foundation/Format.h"
#include "foundation/PresetLines.h"
#include "foundation/VectorFolders.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/TextualLay.h"
#include "render/GEllipse.h"
#include "render/GLine.h"

namespace {

// A letters folder of its own: "a.dxf" a square filling the unit box, "B.DXF"
// its diagonal, "QMARK.dxf" a circle and "C.dxf" a file no reader takes.
class LettersFolder {
 public:
  LettersFolder() : m_Old(GetDxfLettersDir()) {
    const dxffix::Groups square =
        dxffix::LwPolyline({{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}, true);
    WriteFileBytes(m_Dir / "a.dxf", dxffix::Drawing(square).Text());
    WriteFileBytes(m_Dir / "B.DXF", dxffix::Drawing(dxffix::Line(-0.5, -0.5, 0.5, 0.5)).Text());
    WriteFileBytes(m_Dir / "QMARK.dxf", dxffix::Drawing(dxffix::Circle(0, 0, 0.5)).Text());
    WriteFileBytes(m_Dir / "C.dxf", std::string(40, 'x'));
    SetDxfLettersDir(m_Dir.Path());
  }
  ~LettersFolder() { SetDxfLettersDir(m_Old); }
  // A letter file more, a circle filling the unit box.
  void AddCircle(const std::string& name) {
    WriteFileBytes(m_Dir / name, dxffix::Drawing(dxffix::Circle(0, 0, 0.5)).Text());
  }
  const std::filesystem::path& Path() const { return m_Dir.Path(); }

 private:
  TempDir m_Dir;
  std::filesystem::path m_Old;
};

void ExpectBox(const CGrafPrim& prim, double x0, double y0, double x1, double y1) {
  CVec min;
  CVec max;
  prim.GetExtents(min, max);
  EXPECT_NEAR(min.x, x0, 1e-12);
  EXPECT_NEAR(min.y, y0, 1e-12);
  EXPECT_NEAR(max.x, x1, 1e-12);
  EXPECT_NEAR(max.y, y1, 1e-12);
}

// The notes of the run a call gives.
template <class Call>
std::vector<std::string> NotesOf(Call call) {
  std::vector<std::string> notes;
  SetPresetNoteListener([&](const std::string& note) { notes.push_back(note); });
  call();
  SetPresetNoteListener({});
  return notes;
}

}  // namespace

TEST(TextualLayout, RandomizeDrawsSizesAndWordsOnlyForNoText) {
  CTextualLay gen;
  RandomTestHooks::QueueRawDraws({9, kRawLow, kRawHigh, kRawLow, kRawHigh, kRawLow, kRawHigh});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 7u);
  EXPECT_EQ(gen.GetText1Height(), 0.2);
  EXPECT_EQ(gen.GetText2Height(), 0.3);
  EXPECT_EQ(gen.GetText3Height(), 0.2);
  EXPECT_EQ(gen.GetText1Width(), 0.9);
  EXPECT_EQ(gen.GetText2Width(), 0.8);
  EXPECT_EQ(gen.GetText3Width(), 0.9);
  EXPECT_EQ(gen.GetText1YPos(), 0.28);
  EXPECT_EQ(gen.GetText2YPos(), 0.0);
  EXPECT_EQ(gen.GetText3YPos(), -0.28);
  EXPECT_EQ(gen.GetText1(), "ABC");
  EXPECT_EQ(gen.GetText2(), "123");
  EXPECT_EQ(gen.GetText3(), "XYZ");

  // One text, even of blanks, keeps all three.
  gen.SetText1("");
  gen.SetText2(" ");
  gen.SetText3("");
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 7u);
  EXPECT_EQ(gen.GetText2(), " ");

  struct Case {
    bool c1, c2, c3;
    const char *t1, *t2, *t3;
  };
  for (const Case& c : {Case{true, false, true, "BIG", "GREEN", "CAT"}, Case{false, true, false, "SMALL", "RED", "DOG"}}) {
    gen.SetText2("");
    std::vector<int> raws(7, 0);
    raws.push_back(RawForCoin(c.c1));
    raws.push_back(RawForCoin(c.c2));
    raws.push_back(RawForCoin(c.c3));
    RandomTestHooks::QueueRawDraws(raws);
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    RandomTestHooks::ClearQueuedDraws();
    EXPECT_EQ(RandomTestHooks::DrawCount(), 10u);
    EXPECT_EQ(gen.GetText1(), c.t1);
    EXPECT_EQ(gen.GetText2(), c.t2);
    EXPECT_EQ(gen.GetText3(), c.t3);
    gen.SetText1("");
    gen.SetText2("");
    gen.SetText3("");
  }
}

TEST(TextualLayout, EachLetterFillsItsCellAndBlanksKeepTheirs) {
  LettersFolder letters;
  CTextualLay gen;
  gen.SetText1("AB");
  gen.SetText2("a B?");
  gen.SetText3("");
  std::uint64_t draws = 1;
  bool ok = false;
  std::unique_ptr<CTeskLay> form;
  form = LayOutAlone(gen, &draws, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(draws, 0u);
  ASSERT_EQ(PrimKinds(*form), "SLSLE");
  // Line 1: two cells of 0.45, 0.22 high about 0.27.
  ExpectBox(*form->GetShape(0), -0.45, 0.16, 0.0, 0.38);
  ExpectBox(*form->GetShape(1), 0.0, 0.16, 0.45, 0.38);
  // Line 2: four cells of 0.225 about 0; the blank's stays empty, and the
  // question mark comes from its own file.
  ExpectBox(*form->GetShape(2), -0.45, -0.11, -0.225, 0.11);
  ExpectBox(*form->GetShape(3), 0.0, -0.11, 0.225, 0.11);
  ExpectBox(*form->GetShape(4), 0.225, -0.11, 0.45, 0.11);
}

TEST(TextualLayout, CharactersWithoutUsableFilesAreLeftOut) {
  LettersFolder letters;
  CTextualLay gen;
  // No file, characters no file can be named after, and an unreadable file
  // reported once however often it occurs.
  gen.SetText1("AqZ/\\\t\n");
  gen.SetText2("CCC");
  gen.SetText3("");
  Messages().Clear();
  auto form = LayOutAlone(gen);
  EXPECT_EQ(PrimKinds(*form), "S");
  ExpectBox(*form->GetShape(0), -0.45, 0.16, -0.45 + 0.9 / 7, 0.38);
  int reports = 0;
  for (const std::string& t : Messages().Texts()) reports += t.find("C.dxf") != std::string::npos ? 1 : 0;
  // The reader's one box, once for the file, not once per letter (the form
  // reader's own line goes to the log).
  EXPECT_EQ(reports, 1) << ::testing::PrintToString(Messages().Texts());
  g_Logger.ResetForTest();
  // The characters without a file are named once, as the text holds them
  // (the front end that shows the note makes them visible); the unreadable
  // file is the reader's to report.
  const std::vector<std::string> notes = NotesOf([&] { LayOutAlone(gen); });
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("for 'q', 'Z', '/', '\\', '\t', '\n': their cells are left empty"), std::string::npos)
      << notes[0];

  // Without a letters folder nothing is drawn and nothing said.
  SetDxfLettersDir({});
  Messages().Clear();
  CTextualLay defaults;
  EXPECT_EQ(LayOutAlone(defaults)->GetNumPrims(), 0u);
  EXPECT_TRUE(Messages().Texts().empty());
}

// A line has one cell per character however many bytes each takes; each
// character is drawn from the file of its own name, a character without one
// leaves its cell empty, and one note of the run names every such character.
TEST(TextualLayout, TextsAreLaidOutByCharacters) {
  const std::string ae = "\xC3\x84";               // U+00C4, a letter file of its own
  const std::string oe = "\xC3\x96";               // U+00D6, none
  const std::string ue = "\xC3\x9C";               // U+00DC, none
  const std::string smile = "\xF0\x9F\x98\x80";  // U+1F600, none
  LettersFolder letters;
  letters.AddCircle(ae + ".dxf");
  CTextualLay gen;
  gen.SetText1(std::string(19, 'a') + smile);
  gen.SetText2(ae + "B\xFF" + ue);  // a byte that starts no character: a cell of its own
  gen.SetText3(ae + oe + ue);
  std::unique_ptr<CTeskLay> form;
  const std::vector<std::string> notes = NotesOf([&] { form = LayOutAlone(gen); });
  ASSERT_EQ(PrimKinds(*form), std::string(19, 'S') + "ELE");
  // Line 1: twenty cells of 0.045, the last one empty.
  ExpectBox(*form->GetShape(0), -0.45, 0.16, -0.405, 0.38);
  ExpectBox(*form->GetShape(18), 0.36, 0.16, 0.405, 0.38);
  // Line 2: four cells of 0.225; line 3: three of 0.3.
  ExpectBox(*form->GetShape(19), -0.45, -0.11, -0.225, 0.11);
  ExpectBox(*form->GetShape(20), -0.225, -0.11, 0.0, 0.11);
  ExpectBox(*form->GetShape(21), -0.45, -0.38, -0.15, -0.16);
  EXPECT_EQ(notes, (std::vector<std::string>{"Textual: no letter file in '" + letters.Path().string() + "' for '" +
                                             smile + "', '\xFF', '" + ue + "', '" + oe +
                                             "': their cells are left empty"}));

  // Every letter has its file: nothing to say.
  gen.SetText1("AB");
  gen.SetText2(ae);
  gen.SetText3("");
  EXPECT_TRUE(NotesOf([&] { EXPECT_EQ(PrimKinds(*LayOutAlone(gen)), "SLE"); }).empty());
}

TEST(TextualLayout, DefaultsSettersCountsKeywordsAndPreset) {
  CTextualLay gen;
  EXPECT_EQ(gen.GetText1Height(), 0.22);
  EXPECT_EQ(gen.GetText2Width(), 0.9);
  EXPECT_EQ(gen.GetText1YPos(), 0.27);
  EXPECT_EQ(gen.GetText2YPos(), 0.0);
  EXPECT_EQ(gen.GetText3YPos(), -0.27);
  gen.SetText1Height(0);
  gen.SetText2Height(2);
  gen.SetText3Width(0.05);
  gen.SetText1YPos(0.7);
  gen.SetText3YPos(-0.7);
  EXPECT_EQ(gen.GetText1Height(), 0.1);
  EXPECT_EQ(gen.GetText2Height(), 1.0);
  EXPECT_EQ(gen.GetText3Width(), 0.1);
  EXPECT_EQ(gen.GetText1YPos(), 0.5);
  EXPECT_EQ(gen.GetText3YPos(), -0.5);
  gen.SetText1(" a b\tc ");
  gen.SetText3("");
  EXPECT_EQ(gen.CountText1Chars(), 3);
  EXPECT_EQ(gen.CountText2Chars(), 3);
  EXPECT_EQ(gen.CountText3Chars(), 0);
  std::string words = "x";
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "");

  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(PresetKeysOf(text),
            (std::vector<std::string>{"m_Text1Height", "m_Text2Height", "m_Text3Height", "m_Text1YPos", "m_Text2YPos",
                                      "m_Text3YPos", "m_Text1Width", "m_Text2Width", "m_Text3Width", "m_csText1",
                                      "m_csText2", "m_csText3"}));
  EXPECT_NE(text.find("m_csText1= a b\tc \n"), std::string::npos);
  auto loaded = LoadedLayGen(47, text);
  EXPECT_EQ(PresetTextOf(*loaded), text);
  EXPECT_EQ(PresetTextOf(*gen.Clone()), text);
}

TEST(TextualLayout, AbsurdPresetValuesAreGuarded) {
  for (const char* v : {"0", "-1", "4294967295", "nan", "1e300"}) {
    std::string text;
    for (const char* key : {"m_Text1Height", "m_Text2Height", "m_Text3Height", "m_Text1YPos", "m_Text2YPos",
                            "m_Text3YPos", "m_Text1Width", "m_Text2Width", "m_Text3Width"})
      text += std::string(key) + "=" + v + "\n";
    text += "m_csText1=" + std::string(5000, 'A') + "\nm_csText2=\nm_csText3=A\n";
    auto gen = LoadedLayGen(47, text);
    const auto& g = dynamic_cast<const CTextualLay&>(*gen);
    EXPECT_EQ(g.GetText1().size(), CTextualLay::kMaxPresetTextLength) << v;
    for (double d : {g.GetText1Height(), g.GetText2Width(), g.GetText3YPos()}) {
      EXPECT_TRUE(d >= -10 && d <= 10) << v;
    }
  }

  // Heights, widths and positions past the dialog's ranges take the
  // defaults, with one note each; the ranges' ends and a text the dialog's
  // length load as they stand.
  CTextualLay loaded;
  const std::string log = LoadPresetAndLog(
      loaded, "m_Text1Height=1.5\nm_Text2Height=0.05\nm_Text3Height=1\nm_Text1YPos=3\nm_Text2YPos=-0.5\n"
              "m_Text3YPos=-12\nm_Text1Width=0\nm_Text2Width=1.0000001\nm_Text3Width=1\n"
              "m_csText1=" + std::string(20, 'B') + "\nm_csText2=" + std::string(21, 'C') + "\nm_csText3=\n");
  EXPECT_EQ(loaded.GetText1Height(), 0.22);
  EXPECT_EQ(loaded.GetText2Height(), 0.22);
  EXPECT_EQ(loaded.GetText3Height(), 1.0);
  EXPECT_EQ(loaded.GetText1YPos(), 0.27);
  EXPECT_EQ(loaded.GetText2YPos(), -0.5);
  EXPECT_EQ(loaded.GetText3YPos(), -0.27);
  EXPECT_EQ(loaded.GetText1Width(), 0.9);
  EXPECT_EQ(loaded.GetText2Width(), 0.9);
  EXPECT_EQ(loaded.GetText3Width(), 1.0);
  EXPECT_EQ(loaded.GetText1(), std::string(20, 'B'));
  EXPECT_EQ(loaded.GetText2(), std::string(20, 'C'));
  for (const char* key : {"m_Text1Height=1.5 taken as 0.22", "m_Text2Height=0.05 taken as 0.22",
                          "m_Text1YPos=3 taken as 0.27", "m_Text3YPos", "m_Text1Width=0 taken as 0.9", "m_Text2Width",
                          "m_csText2"}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
  EXPECT_EQ(PresetNotesIn(log), 7u) << log;
  for (const char* key : {"m_Text3Height", "m_Text2YPos", "m_Text3Width", "m_csText1"}) {
    EXPECT_EQ(log.find(key), std::string::npos) << key;
  }
}

// A number whose text gives none ("nan" read as 0 made the first line 0
// wide) takes its default with one note, as a value past its guard does; a
// text that starts with a number keeps that number, said, unless the guard
// refuses it (a height or width of 0).
TEST(TextualLayout, NumbersWhoseTextGivesNoneTakeTheirDefaults) {
  const char* const keys[] = {"m_Text1Height", "m_Text2Height", "m_Text3Height", "m_Text1YPos", "m_Text2YPos",
                              "m_Text3YPos",   "m_Text1Width",  "m_Text2Width",  "m_Text3Width"};
  const CTextualLay defaults;
  for (const char* v : {"nan", "-nan", "abc", "", "1e999", "-inf", "0,25", "0.5x"}) {
    SCOPED_TRACE(v);
    std::string text;
    for (const char* key : keys) text += std::string(key) + "=" + v + "\n";
    text += "m_csText1=A\nm_csText2=B\nm_csText3=C\n";
    std::unique_ptr<CAsLayGen> gen;
    const std::vector<std::string> notes = NotesOf([&] { gen = LoadedLayGen(47, text); });
    const auto& g = dynamic_cast<const CTextualLay&>(*gen);
    const double read = std::string(v) == "0,25" ? 0.0 : std::string(v) == "0.5x" ? 0.5 : -1.0;
    const double got[] = {g.GetText1Height(), g.GetText2Height(), g.GetText3Height(), g.GetText1YPos(), g.GetText2YPos(),
                          g.GetText3YPos(),   g.GetText1Width(),  g.GetText2Width(),  g.GetText3Width()};
    const double defaultOf[] = {defaults.GetText1Height(), defaults.GetText2Height(), defaults.GetText3Height(),
                                defaults.GetText1YPos(),   defaults.GetText2YPos(),   defaults.GetText3YPos(),
                                defaults.GetText1Width(),  defaults.GetText2Width(),  defaults.GetText3Width()};
    const ParamRange<double> rangeOf[] = {CTextualLay::kHeightRange, CTextualLay::kHeightRange,
                                          CTextualLay::kHeightRange, CTextualLay::kYPosRange,
                                          CTextualLay::kYPosRange,   CTextualLay::kYPosRange,
                                          CTextualLay::kWidthRange,  CTextualLay::kWidthRange,
                                          CTextualLay::kWidthRange};
    ASSERT_EQ(notes.size(), std::size(keys));
    for (std::size_t i = 0; i < std::size(keys); ++i) {
      SCOPED_TRACE(keys[i]);
      const bool kept = read >= 0 && rangeOf[i].min <= read && read <= rangeOf[i].max;
      const double expected = kept ? read : defaultOf[i];
      EXPECT_EQ(got[i], expected);
      EXPECT_EQ(notes[i],
                std::string("Preset value ") + keys[i] + "=" + v + " taken as " + PresetNoteDoubleText(expected));
    }
  }
}

// The dialog takes 20 characters and presets are UTF-8: a text of 20
// characters loads whole however many bytes it has, and a longer one is cut
// after its 20th character, never inside one, with a note.
TEST(TextualLayout, PresetTextsAreCutInCharacters) {
  const std::string ae = "\xC3\x84";
  const std::string euro = "\xE2\x82\xAC";
  std::string ae18;
  for (int i = 0; i < 18; ++i) ae18 += ae;
  CTextualLay loaded;
  const std::string log =
      LoadPresetAndLog(loaded, "m_csText1=" + ae18 + "AB\nm_csText2=" + ae18 + euro + euro + euro + "\nm_csText3=" +
                                   std::string(19, 'A') + ae + "B\n");
  EXPECT_EQ(loaded.GetText1(), ae18 + "AB");
  EXPECT_EQ(loaded.GetText2(), ae18 + euro + euro);
  EXPECT_EQ(loaded.GetText3(), std::string(19, 'A') + ae);
  EXPECT_EQ(log.find("m_csText1"), std::string::npos) << log;
  EXPECT_NE(log.find("Preset value m_csText2=" + ae18 + euro + euro + euro + " taken as " + ae18 + euro + euro),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Preset value m_csText3="), std::string::npos) << log;
}

// Letters taller than the dialog gives, and texts longer than it takes, cost
// the interpretations that draw along a letter's outline.
TEST(TextualLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  const std::vector<std::string> tallest{"m_Text1Height=1", "m_Text2Height=1", "m_Text3Height=1"};
  std::vector<std::string> longTexts = tallest;
  for (const char* key : {"m_csText1=", "m_csText2=", "m_csText3="}) longTexts.push_back(key + std::string(200, 'A'));
  preset_work::ExpectModestWorkFromPresets(
      CTextualLay(), {{"Floral", {"m_Text1Height=10", "m_Text2Height=10", "m_Text3Height=10"}},
                      {"Warp Print", {"m_Text1Height=10", "m_Text2Height=10", "m_Text3Height=10"}},
                      {"Flamed", longTexts},
                      {"String Art", longTexts}});
}

TEST(TextualLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CTextualLay()); }

TEST(TextualLayout, PinnedFormsForFixedSeeds) {
  LettersFolder letters;
  CTextualLay gen;
  gen.SetText1("BAC A");
  gen.SetText2("?B");
  gen.SetText3("AAAA");
  const std::uint64_t hash = PinnedFormsHash(gen);
  EXPECT_EQ(hash, 0xea81d698e552563au) << std::hex << hash;
}

// The note of the characters without a letter file reads right for one
// character in one cell or in several.
TEST(TextualLayout, TheNoteOfMissingLettersCountsTheirCells) {
  LettersFolder letters;
  const struct {
    const char* text;
    const char* said;
  } cases[] = {
      {"aqa", "for 'q': its cell is left empty"},
      {"qaq", "for 'q': its cells are left empty"},
      {"qZ", "for 'q', 'Z': their cells are left empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CTextualLay gen;
    gen.SetText1(c.text);
    gen.SetText2("");
    gen.SetText3("");
    const std::vector<std::string> notes = NotesOf([&] { LayOutAlone(gen); });
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "Textual: no letter file in '" + letters.Path().string() + "' " + c.said);
  }
}
