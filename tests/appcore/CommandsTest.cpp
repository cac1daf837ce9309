// The document commands: stepping through the sequence, tickle, the
// experiments and sampling, the size, quality and tiling rules, the title,
// the save-all names, and the presets of all four kinds.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/core/AppUtils.h"
#include "appcore/DocTestSupport.h"
#include "foundation/VectorFolders.h"
#include "model/AsSchBmp.h"

using namespace doctest_support;

namespace {

namespace fs = std::filesystem;

// These three helpers render a built part as its preset text, so two parts count as equal when
// they would be saved alike. The pointer must not be null. A temporary's get() will do, because
// the text is complete before the temporary dies.
std::string FormText(const CTeskLay* form) {
  return WrittenText([&](std::FILE* f) { form->WritePresetSection(f); });
}
std::string SchemeText(const CTeskColScheme* scheme) {
  return WrittenText([&](std::FILE* f) { scheme->WritePresetSection(f); });
}
std::string InterpText(const CTeskInterp* interp) {
  return WrittenText([&](std::FILE* f) { interp->WritePresetSection(f); });
}

using Commands = DocFixture;

// Walks a sequence of three, indexes 0 to 2. Going back must be refused at 0 and going forward at
// 2, and the commands themselves must obey the same limits as the CanGo queries.
TEST_F(Commands, NavigationIsOfferedOnlyWhereItLeads) {
  for (int seed : {1, 2, 3}) Add(15, 1, 1, seed);
  const struct {
    int index;
    bool first, previous, next, last;
  } cases[] = {{0, false, false, true, true}, {1, true, true, true, true}, {2, true, true, false, false}};
  for (const auto& c : cases) {
    m_Doc->RestoreOrRegen(c.index);
    Settle();
    ASSERT_EQ(m_Doc->GetCurrentIndex(), c.index);
    EXPECT_EQ(m_Doc->CanGoFirst(), c.first) << c.index;
    EXPECT_EQ(m_Doc->CanGoPrevious(), c.previous) << c.index;
    EXPECT_EQ(m_Doc->CanGoNext(), c.next) << c.index;
    EXPECT_EQ(m_Doc->CanGoLast(), c.last) << c.index;
  }
  m_Doc->OnFirst();
  Settle();
  m_Doc->OnNext();
  Settle();
  EXPECT_EQ(m_Doc->GetCurrentIndex(), 1);
  m_Doc->OnLast();
  Settle();
  m_Doc->OnPrevious();
  Settle();
  EXPECT_EQ(m_Doc->GetCurrentIndex(), 1);
  m_Doc->OnNext();
  Settle();
  m_Doc->OnNext();  // not offered on the last picture: nothing happens
  EXPECT_EQ(m_Doc->GetCurrentIndex(), 2);
  // Nothing waits between the refused step and this check, so a drawing started by mistake could
  // still be seen running. The size check then shows that nothing was appended.
  EXPECT_FALSE(m_App.GetDrawingThread().IsThreadRunning());
  EXPECT_EQ(m_Doc->GetSequenceSize(), 3u);
}

TEST_F(Commands, TickleTakesANewSeedForEveryPart) {
  Add(1, 2, 1, 40);
  // The reference is used after two more pictures are appended, so the test relies on stored
  // pictures staying where they are while the sequence grows.
  const CTriTesk& org = Current();
  int next = 7000;
  // A counting source shows how many seeds a tickle draws: the first picture gets 7000 in all
  // three parts and the second 7001, so each command draws one seed and shares it.
  RandomTestHooks::SetNewSeedSource([&] { return next++; });
  ASSERT_TRUE(m_Doc->OnTickle());
  WaitForHandOver();
  // The first tickle made its own picture the current one. Going back to picture 0 makes the
  // second a tickle of the original too, not a tickle of a tickle.
  m_Doc->RestoreOrRegen(0);
  Settle();
  ASSERT_TRUE(m_Doc->OnTickle());
  WaitForHandOver();
  for (unsigned i : {1u, 2u}) {
    const CTriTesk& t = At(i);
    const int seed = 7000 + static_cast<int>(i) - 1;
    EXPECT_EQ(t.GetLayRandSeed(), seed);
    EXPECT_EQ(t.GetSchRandSeed(), seed);
    EXPECT_EQ(t.GetIntRandSeed(), seed);
    // The scheme keeps its parameters with new colours; form and
    // interpretation get new parameters: the tickle of the original.
    EXPECT_EQ(GenText(t.GetAsSchGen()), GenText(org.GetAsSchGen()));
    // The expected form is made directly from the original with the same seed, which pins the
    // exact result. The interpretation is only required to differ from the original.
    EXPECT_EQ(FormText(t.GetTeskLay()), FormText(org.GetTeskLay()->CreateTickledTeskLay(seed).get()));
    EXPECT_NE(GenText(t.GetAsIntGen()), GenText(org.GetAsIntGen()));
  }
  EXPECT_NE(FormText(At(1).GetTeskLay()), FormText(At(2).GetTeskLay())) << "two tickles differ";

  // The held function keeps the drawing from finishing, so the second tickle is sure to meet a
  // running thread and be refused.
  HeldDrawing held;
  m_App.GetDrawingThread().SetDrawFunction(held.Function());
  ASSERT_TRUE(m_Doc->OnTickle());
  EXPECT_FALSE(m_Doc->OnTickle());
  EXPECT_TRUE(Messages().Contains("OG:Thread still running"));
  // The gate must open before the wait, or the drawing would never end. The wait also has to
  // finish before held goes out of scope, since the thread is still using it.
  held.gate = true;
  WaitForHandOver();
}

TEST_F(Commands, ExperimentsRebuildOnePartWithTheSequenceSizeAsSeed) {
  Add(1, 2, 1, 60);
  // Add gives the parts consecutive seeds, so picture 1 holds 61 for the form, 62 for the scheme
  // and 63 for the interpretation.
  Add(1, 2, 1, 61);
  // Each row names a command, the one part it rebuilds, and whether that part's parameters change
  // too. Sampling differs from the colour experiment only in the last column: new seed, same
  // parameters.
  const struct {
    const char* name;
    bool (CTriTeskDoc::*command)();
    char part;         // 'f'orm, 's'cheme, 'i'nterpretation
    bool newParams;    // the clone's randomise flag
  } cases[] = {{"form", &CTriTeskDoc::OnFormExperiment, 'f', true},
               {"interp", &CTriTeskDoc::OnInterpExperiment, 'i', true},
               {"colour", &CTriTeskDoc::OnColorExperiment, 's', true},
               {"sample", &CTriTeskDoc::OnSampleColorScheme, 's', false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each command leaves its new picture current, so every row first returns to picture 1 to
    // start from the same parts.
    m_Doc->RestoreOrRegen(1);
    Settle();
    const CTriTesk& org = At(1);
    // Read before the command runs, because the size at that moment becomes the seed: 2, 3, 4 and
    // 5 for the four rows.
    const int size = static_cast<int>(m_Doc->GetSequenceSize());
    // The smart pointer has no ->* of its own, hence get(). The outer parentheses are needed
    // because a call binds tighter than ->*.
    ASSERT_TRUE((m_Doc.get()->*c.command)());
    WaitForHandOver();
    const CTriTesk& made = Current();
    EXPECT_EQ(made.GetLayRandSeed(), c.part == 'f' ? size : 61);
    EXPECT_EQ(made.GetSchRandSeed(), c.part == 's' ? size : 62);
    EXPECT_EQ(made.GetIntRandSeed(), c.part == 'i' ? size : 63);
    EXPECT_EQ(made.GetLayoutName(), 1);
    EXPECT_EQ(made.GetColSchemeName(), 2);
    EXPECT_EQ(made.GetInterpName(), 1);
    const bool formSame = GenText(made.GetAsLayGen()) == GenText(org.GetAsLayGen());
    const bool schemeSame = GenText(made.GetAsSchGen()) == GenText(org.GetAsSchGen());
    const bool interpSame = GenText(made.GetAsIntGen()) == GenText(org.GetAsIntGen());
    // A part's text may differ only if it is the rebuilt part and its parameters are renewed. In
    // the sampling row all three comparisons must therefore come out equal.
    EXPECT_EQ(formSame, !(c.part == 'f' && c.newParams));
    EXPECT_EQ(schemeSame, !(c.part == 's' && c.newParams));
    EXPECT_EQ(interpSame, !(c.part == 'i' && c.newParams));
  }
  // Two colour experiments at the same sequence size start from the same seed.
  m_Doc->RestoreOrRegen(1);
  Settle();
  // Picture 4 comes from the colour row: the form and interpretation rows had made pictures 2 and
  // 3, so four pictures stood before it.
  EXPECT_EQ(At(4).GetSchRandSeed(), 4);
  EXPECT_FALSE(m_Doc->LayExperi(nullptr));
  EXPECT_TRUE(Messages().Contains("CTriTeskDoc::LayExperi pointer==NULL"));
}

TEST_F(Commands, TheSameAspectRedrawsInPlaceAnotherAppends) {
  Add(15, 1, 1, 5);
  ViewSettings settings;
  settings.imageSize = 48;
  settings.aaLevel = 2;
  settings.tileGeom = TG_XSHIFT;
  settings.xRepeats = 2;
  settings.yRepeats = 3;
  // A default aspect matches the one the picture was added with, so only size, quality and tiling
  // change and no new picture is needed.
  settings.aspect = CAspect();
  ASSERT_TRUE(m_Doc->ApplySizeQualityTiling(settings));
  Settle();
  EXPECT_EQ(m_Doc->GetSequenceSize(), 1u) << "redrawn in place";
  EXPECT_EQ(m_Doc->GetImageSize(), 48u);
  EXPECT_EQ(m_Doc->GetAALevel(), 2);
  EXPECT_EQ(m_Doc->GetXRepeats(), 2);
  EXPECT_EQ(m_Doc->GetYRepeats(), 3);
  // The preferences take the whole picture's size, the quality, the tiling and the repeats.
  unsigned w = 0;
  unsigned h = 0;
  // The longer side of the whole picture is 48. Three square tiles down make each tile 16, and two
  // across give a width of 32.
  m_App.GetPrefImageSize(w, h);
  EXPECT_EQ(w, 32u);
  EXPECT_EQ(h, 48u);
  EXPECT_EQ(m_App.GetPrefAALevel(), 2);
  EXPECT_EQ(m_App.GetPrefTiling(), TG_XSHIFT);
  EXPECT_EQ(m_App.GetPrefXRepeats(), 2);

  // All other settings stay as they were, so the proportions alone decide that a picture is
  // appended. It keeps seed 5, which makes it the same form in a new shape.
  settings.aspect = CAspect::CAspectFromRatio(2, 1);
  ASSERT_TRUE(m_Doc->ApplySizeQualityTiling(settings));
  WaitForHandOver();
  ASSERT_EQ(m_Doc->GetSequenceSize(), 2u) << "the picture in the new proportions is appended";
  EXPECT_EQ(Current().GetAspect(), settings.aspect);
  EXPECT_EQ(Current().GetLayRandSeed(), 5);

  // Changing only the tiling redraws in place.
  m_Doc->ApplyTiling(TG_OFF, 4, 4);
  Settle();
  EXPECT_EQ(m_Doc->GetSequenceSize(), 2u);
  EXPECT_EQ(m_App.GetPrefTiling(), TG_OFF);
  EXPECT_EQ(m_App.GetPrefXRepeats(), 4);
  // The repeats asked for and those drawn part ways here: the preference keeps 4 for the next time
  // tiling is on, while the drawing data gets 1.
  EXPECT_EQ(m_Doc->GetThreadData().m_iXRepeats, 1) << "tiling off draws one tile";
}

TEST_F(Commands, ALargeRequestAsksAndIsNotRemembered) {
  Add(15, 1, 1, 5);
  // With one byte of memory, 900 x 900 x 3 = 2430000 bytes are far too many, so the question is
  // asked. The size matters as well: 800 x 800 would pass without asking.
  AppUtilsTestHooks::SetPhysicalMemory(1);
  ViewSettings settings;
  settings.imageSize = 900;
  settings.aaLevel = 1;
  settings.tileGeom = TG_NORMAL;

  // One answer is scripted, for the first call. The second finds none left and goes ahead, so the
  // same settings are tried both ways.
  Messages().ScriptAnswers({IDNO});
  EXPECT_FALSE(m_Doc->ApplySizeQualityTiling(settings));
  EXPECT_TRUE(Messages().Contains("You have chosen very large and/or high quality"));
  EXPECT_EQ(m_Doc->GetImageSize(), 32u) << "No changes nothing";
  EXPECT_FALSE(m_App.GetDrawingThread().IsThreadRunning());

  EXPECT_TRUE(m_Doc->ApplySizeQualityTiling(settings));
  Settle();
  EXPECT_EQ(m_Doc->GetImageSize(), 900u) << "drawn at the size asked for";
  ASSERT_NE(m_View.bitmap, nullptr);
  EXPECT_EQ(m_View.bitmap->GetWidth(), 900);
  unsigned w = 0;
  unsigned h = 0;
  // The preference still has the size from before the request, although the document itself now
  // stands at 900.
  m_App.GetPrefImageSize(w, h);
  EXPECT_EQ(w, 32u) << "but not remembered";
  // Gives the machine's own figure back; left at one byte, it would make later tests with large
  // pictures ask as well.
  AppUtilsTestHooks::SetPhysicalMemory(0);
}

TEST_F(Commands, TitleAndSaveAllNames) {
  // A document without pictures has no position to show, so its title is empty.
  EXPECT_EQ(m_Doc->UpdateTitle(100), "");
  for (int seed = 1; seed <= 7; ++seed) Add(1, 1, 1, seed);
  m_Doc->RestoreOrRegen(2);
  Settle();
  // The position counts from one, so index 2 of seven reads 3/7. The leading space separates the
  // text from whatever comes before it, as the plug-in prefix does below.
  EXPECT_EQ(m_Doc->UpdateTitle(100), " Image 3/7 Normal Tiling (100%)");
  EXPECT_EQ(m_View.title, " Image 3/7 Normal Tiling (100%)");
  m_App.ParsePluginCommandLine("/KL /tmp/host.tga");
  m_Doc->SetTiling(TG_OFF);
  EXPECT_EQ(m_Doc->UpdateTitle(50), "[PLUGIN MODE] Image 3/7 Tiling Off (50%)");

  // The name joins the form, the colour scheme and the interpretation with the one-based position
  // and the number of pictures. The position keeps names apart when pictures share all three
  // types, as these seven do.
  EXPECT_EQ(m_Doc->GetSaveAllName(), "Mandala-Random colors-Standard-3-7");
  // The save itself takes no arguments: folder, file type and the choice to write a preset
  // alongside are read from the application, so they must be set first.
  m_App.SetImageWriteDir(m_Temp.Path().c_str());
  m_App.SetImageWriteExt(".JPG");
  m_App.SetSavePresetWithImage(true);
  m_View.calls.clear();
  ASSERT_TRUE(m_Doc->SaveImageForSaveAll());
  const fs::path picture = m_Temp / "Mandala-Random colors-Standard-3-7.JPG";
  EXPECT_TRUE(m_View.Called("Save " + picture.string()));
  EXPECT_TRUE(fs::exists(picture));
  EXPECT_TRUE(fs::exists(m_Temp / "Mandala-Random colors-Standard-3-7.TPR"));
}

TEST_F(Commands, PresetsOfAllFourKindsRoundTrip) {
  // The two pictures differ in type and seed in all three parts, so a part taken from the wrong
  // picture shows up in the comparison.
  Add(1, 2, 1, 300);  // the parts saved
  Add(6, 4, 2, 900);  // the picture they are loaded into
  const CTriTesk& source = At(0);
  const std::string lpr = (m_Temp / "form.LPR").string();
  const std::string ipr = (m_Temp / "interp.IPR").string();
  const std::string cpr = (m_Temp / "scheme.CPR").string();
  const std::string tpr = (m_Temp / "picture.TPR").string();
  // The save commands work on the current picture, which after the two Adds is the second one.
  m_Doc->RestoreOrRegen(0);
  Settle();
  ASSERT_TRUE(m_Doc->SaveFormPreset(lpr));
  ASSERT_TRUE(m_Doc->SaveInterpPreset(ipr));
  ASSERT_TRUE(m_Doc->SaveColorSchemePreset(cpr));
  ASSERT_TRUE(m_Doc->SavePreset(tpr));
  // Saving also makes the folder of the preset the preferred one.
  EXPECT_EQ(m_App.GetPrefPresetDir(), m_Temp.Path().string());

  // Each load appends a picture of the current one with the loaded part.
  const struct {
    // The first letter, f, i or s, also tells the checks below which part was loaded.
    const char* name;
    bool (CTriTeskDoc::*load)(const std::string&);
    std::string path;
  } loads[] = {{"form", &CTriTeskDoc::LoadFormPreset, lpr},
               {"interp", &CTriTeskDoc::LoadInterpPreset, ipr},
               {"scheme", &CTriTeskDoc::LoadColorSchemePreset, cpr}};
  for (const auto& l : loads) {
    SCOPED_TRACE(l.name);
    // A load makes its result current, so each row goes back to picture 1; otherwise the parts
    // loaded by earlier rows would pile up.
    m_Doc->RestoreOrRegen(1);
    Settle();
    const CTriTesk& into = At(1);
    ASSERT_TRUE((m_Doc.get()->*l.load)(l.path));
    WaitForHandOver();
    const CTriTesk& made = Current();
    const char part = l.name[0];
    // Only the loaded part may come from the source picture; the other two must match the picture
    // it was loaded into.
    EXPECT_EQ(FormText(made.GetTeskLay()), FormText((part == 'f' ? source : into).GetTeskLay()));
    EXPECT_EQ(SchemeText(made.GetTeskColScheme()), SchemeText((part == 's' ? source : into).GetTeskColScheme()));
    EXPECT_EQ(InterpText(made.GetTeskInterp()), InterpText((part == 'i' ? source : into).GetTeskInterp()));
  }

  // The whole picture opens as a new document.
  ASSERT_TRUE(m_App.OpenPreset(tpr));
  WaitForHandOver();
  // Opening a whole picture creates a document of its own and leaves m_Doc as it was, unlike the
  // three loads above.
  ASSERT_EQ(m_App.docs.size(), 1u);
  const CTriTeskDoc& opened = *m_App.docs.back();
  ASSERT_EQ(opened.GetSequenceSize(), 1u);
  const CTriTesk& copy = *opened.GetSequence().GetTeskAt(0);
  EXPECT_EQ(FormText(copy.GetTeskLay()), FormText(source.GetTeskLay()));
  EXPECT_EQ(SchemeText(copy.GetTeskColScheme()), SchemeText(source.GetTeskColScheme()));
  EXPECT_EQ(InterpText(copy.GetTeskInterp()), InterpText(source.GetTeskInterp()));

  // A preset that cannot be read says so and changes nothing.
  WriteFileBytes(m_Temp / "bad.LPR", "LayoutName=Nonesuch\n");
  Messages().Clear();
  // Five by now, the two pictures added and the three made by loads. It is compared at the end,
  // after four failed attempts.
  const unsigned size = m_Doc->GetSequenceSize();
  EXPECT_FALSE(m_Doc->LoadFormPreset((m_Temp / "bad.LPR").string()));
  EXPECT_FALSE(m_Doc->LoadInterpPreset((m_Temp / "missing.IPR").string()));
  EXPECT_TRUE(Messages().Contains("Cannot read preset file " + (m_Temp / "bad.LPR").string() +
                                  ":\nthe form it names is not one this program knows: Nonesuch"));
  EXPECT_TRUE(Messages().Contains("Cannot read preset file " + (m_Temp / "missing.IPR").string() +
                                  ":\nit does not exist"));
  // A file that is no preset is one box naming it and the reason.
  WriteFileBytes(m_Temp / "empty.TPR", "");
  Messages().Clear();
  EXPECT_FALSE(m_App.OpenPreset((m_Temp / "empty.TPR").string()));
  // Comparing the whole list proves that this is the only box, which a search for the text would
  // not.
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Cannot read preset file " + (m_Temp / "empty.TPR").string() + ":\nit is empty"});
  EXPECT_FALSE(m_App.OpenPreset((m_Temp / "missing.TPR").string()));
  EXPECT_TRUE(Messages().Contains("Cannot read preset file " + (m_Temp / "missing.TPR").string()));
  EXPECT_EQ(m_Doc->GetSequenceSize(), size);
  EXPECT_EQ(m_App.docs.size(), 1u);
}

TEST_F(Commands, APresetFromAnotherDataFolderFindsItsFilesInThisOne) {
  // A picture made where another user's data folder kept its scheme picture
  // and user form.
  const fs::path theirs = m_Temp / "theirs";
  const fs::path ours = m_Temp / "ours";
  const fs::path shipped = FindShippedDataDir({});
  ASSERT_FALSE(shipped.empty());
  // Both folders get files of the same name and content, so the picture opened later can be
  // compared with the one made first.
  for (const fs::path& data : {theirs, ours}) {
    fs::create_directories(data / "Schemes");
    fs::create_directories(data / "UserForms");
    fs::copy_file(shipped / "UserForms" / "FLOWER.DXF", data / "UserForms" / "star.DXF");
    ASSERT_TRUE(WriteImageFile(std::make_unique<CDADC>(8, 8, RGB(200, 40, 90)).get(), (data / "Schemes" / "Rose.PNG").string()));
  }
  // The folders are process-wide settings, so the old ones are kept to be put back.
  const fs::path oldSchemes = GetSchemesDir();
  const fs::path oldForms = GetUserFormsDir();
  SetSchemesDir(theirs / "Schemes");
  SetUserFormsDir(theirs / "UserForms");
  auto lay = CAsLayGen::MakeDefaultLayGen(25);
  // With randomising off, the build keeps the parameters given here, the file name among them.
  lay->m_bRandomizeOnBuild = false;
  lay->SetUserFormFileName((theirs / "UserForms" / "star.DXF").string());
  CAsSchBmp sch;
  sch.m_bRandomizeOnBuild = false;
  sch.SetImageName((theirs / "Schemes" / "Rose.PNG").string());
  auto in = CAsIntGen::MakeDefaultInterpGen(1);
  const CTriTesk made = CTriTesk::CTriTeskFromGenerators(lay.get(), 4, &sch, 5, in.get(), 6, CAspect());
  // The build must have found both files, or the preset would prove nothing later.
  ASSERT_TRUE(made.CheckComponents());
  const fs::path preset = m_Temp / "shared.TPR";
  made.SaveToPreset(preset);

  // Here those folders are gone; this program's own hold files of the same names.
  fs::remove_all(theirs);
  SetSchemesDir(ours / "Schemes");
  SetUserFormsDir(ours / "UserForms");
  const auto opened = CreateTriTeskFromPreset(preset);
  // Put back before the ASSERT, which leaves the test at once if the load failed.
  SetSchemesDir(oldSchemes);
  SetUserFormsDir(oldForms);
  ASSERT_NE(opened, nullptr) << ::testing::PrintToString(Messages().Texts());
  EXPECT_TRUE(opened->CheckComponents());
  // The cast is unchecked and relies on the preset having brought back a picture scheme.
  EXPECT_EQ(static_cast<const CAsSchBmp*>(opened->GetAsSchGen())->GetImageName(), (ours / "Schemes" / "Rose.PNG").string());
  // The built scheme must not mention the old folder either, or saving it again would write a path
  // that no longer exists.
  EXPECT_EQ(SchemeText(opened->GetTeskColScheme()).find(theirs.string()), std::string::npos);
  EXPECT_EQ(opened->GetAsLayGen()->GetUserFormFileName(), (ours / "UserForms" / "star.DXF").string());
  EXPECT_EQ(opened->GetTeskLay()->GetNumPrims(), made.GetTeskLay()->GetNumPrims());
  EXPECT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());

  // A file that is nowhere is still refused.
  fs::remove(ours / "Schemes" / "Rose.PNG");
  // The folder is set correctly again but the picture is gone from it, so the load must return
  // null and give the reason.
  SetSchemesDir(ours / "Schemes");
  EXPECT_EQ(CreateTriTeskFromPreset(preset), nullptr);
  SetSchemesDir(oldSchemes);
  EXPECT_TRUE(Messages().Contains("The image for this color scheme does not exist"));
}

}  // namespace
