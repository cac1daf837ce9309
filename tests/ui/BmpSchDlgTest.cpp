// "Color Scheme From Image" and its image chooser: the two modes, the list and
// its selection, sampling, adding from a file and from the clipboard,
// deleting, the refusals that keep the folder intact, and the window's
// commands that open the dialog.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "app/core/AppSettings.h"
#include "app/core/SchemePictures.h"
#include "app/ui/BmpSchDlg.h"
#include "app/ui/ImageConvert.h"
#include "app/ui/SchemePaste.h"
#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "model/AsSchBmp.h"
#include "model/TeskColScheme.h"
#include "model/TriTesk.h"
#include "render/DADC.h"
#include "render/ImageFiles.h"
#include "ui/UiFixture.h"
#include "ui/UiTestApp.h"

namespace fs = std::filesystem;

namespace {

// A picture with many colours: red across, green down.
QImage Gradient(int w, int h, int blue = 90) {
  QImage image(w, h, QImage::Format_RGB32);
  // Dividing by w - 1 lets the last column reach 255: with w = 20, x = 10 gives 134 and x = 19
  // gives 255. A side of one pixel divides by 1 instead of 0 and gets the value 0.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 255 / (w > 1 ? w - 1 : 1), y * 255 / (h > 1 ? h - 1 : 1), blue));
  return image;
}

// Writes the gradient in the format that goes with the path. A failed assertion leaves only this
// helper, and the calling test goes on, so a missing picture may show up as a later failure too.
void WritePicture(const fs::path& path, int w, int h, int blue = 90) {
  const std::unique_ptr<CDADC> picture = DADCFromQImage(Gradient(w, h, blue));
  ASSERT_NE(picture, nullptr);
  ASSERT_TRUE(WriteImageFile(picture.get(), path)) << path;
}

// Asks whether the control would be seen if the dialog were shown, so the dialog can stay closed.
// A control that does not exist counts as hidden.
bool Visible(const QWidget& dlg, const char* id) {
  const QWidget* w = dlg.findChild<QWidget*>(QString::fromUtf8(id));
  return w != nullptr && w->isVisibleTo(&dlg);
}

// Presses a button by its id. The handler runs inside click(), so nested dialogs have been
// answered and files written by the time this returns. Qt ignores click() on a disabled button.
void Click(QWidget& dlg, const char* id) {
  auto* button = dlg.findChild<QPushButton*>(QString::fromUtf8(id));
  ASSERT_NE(button, nullptr) << id;
  button->click();
}

// Gives each test its own schemes folder and a separate folder of source pictures. A test first
// sets the answers in the members, then presses a button, and afterwards reads m_Run, m_Proposed
// and the recorded messages.
class SchemePictureDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTestApp();
    m_Schemes = (m_Dir / "Schemes").string();
    fs::create_directories(m_Schemes);
    fs::create_directories(m_Dir / "Pictures");
    // The folder the scheme picks its random pictures from.
    SetSchemesDir(m_Schemes);
  }
  // The schemes folder is a setting outside the fixture, so it is cleared before the temporary
  // folder goes away.
  void TearDown() override { SetSchemesDir({}); }
  // A dialog whose nested dialogs are answered by `m_Answer`: the file
  // chooser picks m_File, the name dialog takes m_Name (when set) and OK.
  std::unique_ptr<CBmpSchDlg> Make(int mode, CAsSchBmp* scheme, const std::string& dragged = {}) {
    auto dlg = std::make_unique<CBmpSchDlg>(mode, scheme, dragged, m_Settings, m_Schemes);
    // Both callbacks read the members when they are called, not now. A test can therefore change
    // m_File, m_Name or m_Clipboard between two clicks on the same dialog. They hold `this`, so
    // the dialog must not be used after the fixture is gone.
    dlg->SetDialogRunner([this](QDialog& d) { return Answer(d); });
    dlg->SetClipboardSource([this] { return m_Clipboard; });
    return dlg;
  }
  // Notes the dialog's object name, then answers by its type. A dialog of another type is
  // cancelled, which keeps an unexpected one from blocking the test.
  int Answer(QDialog& d) {
    m_Run.push_back(d.objectName().toStdString());
    if (auto* files = dynamic_cast<CBmpDialog*>(&d)) {
      if (m_File.empty()) return QDialog::Rejected;
      files->selectFile(QString::fromStdString(m_File));
      return QDialog::Accepted;
    }
    if (auto* name = dynamic_cast<CImgName*>(&d)) {
      // Read before SetName below replaces it.
      m_Proposed = name->GetName();
      if (m_bCancelName) return QDialog::Rejected;
      if (m_Name != nullptr) name->SetName(m_Name);
      // Goes through the dialog's own accept(), which may refuse the name. The result then is not
      // Accepted, and that is what the caller gets.
      name->accept();
      return name->result();
    }
    return QDialog::Rejected;
  }
  std::string Path(const char* name) const { return (fs::path(m_Schemes) / name).string(); }

  TempDir m_Dir;
  std::string m_Schemes;
  // Shared by the dialogs of one test, so a folder remembered by one of them can be checked here.
  CAppSettings m_Settings;
  // Object names of the nested dialogs in the order they were opened.
  std::vector<std::string> m_Run;
  // The path the file chooser answers with; empty means the chooser is cancelled.
  std::string m_File;
  // Null keeps the name the dialog proposes.
  const char* m_Name = nullptr;
  std::string m_Proposed;
  bool m_bCancelName = false;
  // A null image stands for a clipboard without a picture.
  QImage m_Clipboard;
};

TEST_F(SchemePictureDialog, EachModeShowsItsControlsAndSelectsTheSchemesPicture) {
  WritePicture(Path("Sunrise.PNG"), 20, 20);
  WritePicture(Path("Sun.PNG"), 20, 20);
  WritePicture(Path("moon.PNG"), 20, 20);

  // Select mode: the caller's scheme; its picture (from another folder) is
  // found by name, the first item in sorted order beginning with it.
  CAsSchBmp scheme;
  scheme.SetImageName("/elsewhere/Sun.PNG");
  auto select = Make(CBmpSchDlg::ekSelectMode, &scheme);
  ASSERT_TRUE(select->OnInitDialog());
  // The order ignores case, or moon.PNG would come last. Sun.PNG precedes Sunrise.PNG because the
  // dot sorts before the r.
  EXPECT_EQ(select->ListItems(), (std::vector<std::string>{"moon.PNG", "Sun.PNG", "Sunrise.PNG"}));
  EXPECT_EQ(select->SelectedItem(), "Sun.PNG");
  EXPECT_EQ(select->GetImageFile(), Path("Sun.PNG"));
  // The dialog works on the caller's own scheme object, which changes as soon as the dialog
  // starts, before OK.
  EXPECT_EQ(scheme.GetImageName(), Path("Sun.PNG")) << "the scheme takes the picture shown";
  EXPECT_FALSE(scheme.m_bRandomizeOnBuild);
  EXPECT_EQ(select->windowTitle(), "Color Scheme From Image");

  auto manage = Make(CBmpSchDlg::ekManageMode, nullptr);
  ASSERT_TRUE(manage->OnInitDialog());
  ASSERT_NE(manage->GetScheme(), nullptr) << "manage mode makes its own scheme";
  EXPECT_FALSE(manage->SelectedItem().empty()) << "a random picture of the folder";

  // True marks a control shown only in manage mode, false one shown only in select mode. Each
  // entry is checked in both dialogs with opposite expectations.
  const std::map<const char*, bool> manageOnly = {{"1225", true}, {"1226", true}, {"1229", true},
                                                  {"1224", true}, {"1227", false}, {"IDCANCEL", false}};
  for (const auto& [id, inManage] : manageOnly) {
    EXPECT_EQ(Visible(*manage, id), inManage) << id;
    EXPECT_EQ(Visible(*select, id), !inManage) << id;
  }
  EXPECT_TRUE(Visible(*manage, "IDOK"));
  EXPECT_TRUE(Visible(*select, "1046"));

  // A picture the folder does not hold: nothing is selected and the scheme
  // keeps its own picture, without a message.
  CAsSchBmp other;
  other.SetImageName("/elsewhere/Venus.PNG");
  auto unmatched = Make(CBmpSchDlg::ekSelectMode, &other);
  // Forgets the messages of the two dialogs above, so the check for silence below covers this
  // start alone.
  Messages().Clear();
  ASSERT_TRUE(unmatched->OnInitDialog());
  EXPECT_EQ(unmatched->SelectedItem(), "");
  EXPECT_EQ(unmatched->GetImageFile(), "");
  EXPECT_EQ(other.GetImageName(), "/elsewhere/Venus.PNG");
  EXPECT_EQ(unmatched->Sample(), nullptr) << "a missing picture is not sampled";
  EXPECT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());

  // Choosing another item changes the picture.
  manage->findChild<QListWidget*>("1128")->setCurrentRow(0);
  // Row 0 is moon.PNG in sorted order. If the random pick had already chosen it, the row does not
  // change and these checks hold all the same.
  EXPECT_EQ(manage->GetImageFile(), Path("moon.PNG"));
  EXPECT_EQ(manage->GetScheme()->GetImageName(), Path("moon.PNG"));
}

TEST_F(SchemePictureDialog, SampleChangesTheColoursButNeverThePicture) {
  WritePicture(Path("Field.PNG"), 60, 40);
  CAsSchBmp scheme;
  scheme.SetImageName(Path("Field.PNG"));
  auto dlg = Make(CBmpSchDlg::ekSelectMode, &scheme);
  ASSERT_TRUE(dlg->OnInitDialog());
  ASSERT_NE(dlg->Sample(), nullptr);
  // Copies, because the click below replaces the sample these values are compared with.
  const std::vector<CColor> first = dlg->Sample()->GetColors();
  const QImage picture = dlg->ShownPicture();
  ASSERT_EQ(first.size(), 100u);
  Click(*dlg, "1046");
  EXPECT_EQ(dlg->GetSampleSeed(), 2);
  EXPECT_NE(dlg->Sample()->GetColors(), first);
  EXPECT_EQ(dlg->ShownPicture(), picture);
  EXPECT_EQ(dlg->GetImageFile(), Path("Field.PNG"));

  // The same seed gives the same sample again.
  auto again = Make(CBmpSchDlg::ekSelectMode, &scheme);
  ASSERT_TRUE(again->OnInitDialog());
  // The new dialog begins with the same seed as the first one did; the click that raised the seed
  // to 2 belonged to that dialog alone.
  EXPECT_EQ(again->Sample()->GetColors(), first);
}

TEST_F(SchemePictureDialog, PaintsThePictureAndTheSample) {
  // Blue is 255 in every pixel, so the check below holds wherever the frame's centre falls in the
  // picture. As the only picture in the folder it is also the only one that can be picked.
  WritePicture(Path("Blue.PNG"), 50, 50, 255);
  CAsSchBmp scheme;
  auto dlg = Make(CBmpSchDlg::ekSelectMode, &scheme);
  ASSERT_TRUE(dlg->OnInitDialog());
  dlg->show();
  const QImage shot = dlg->grab().toImage();
  QWidget* picture = dlg->findChild<QWidget*>("1047");
  QWidget* sample = dlg->findChild<QWidget*>("1045");
  // geometry() is relative to the parent widget. The point fits the grabbed image because the
  // frame is taken to lie directly in the dialog, at one image pixel per unit.
  const QPoint pc = picture->geometry().center();
  EXPECT_EQ(qBlue(shot.pixel(pc)), 255) << "the picture drawn into its frame";
  // Three pixels in from the corner, past the frame's edge and still within the patch of the first
  // sampled colour.
  const QPoint sc = sample->geometry().topLeft() + QPoint(3, 3);
  const CColor first = dlg->Sample()->GetColors().front();
  EXPECT_EQ(QColor(shot.pixel(sc)), QColor(first.GetRed(), first.GetGreen(), first.GetBlue()));
  dlg->hide();
}

TEST_F(SchemePictureDialog, AddingAFileWritesItsThumbnailAndSelectsIt) {
  // Manage mode does not start on an empty folder, so one picture has to be there before the
  // dialog opens.
  WritePicture(Path("Aaa.PNG"), 10, 10);
  // A name differing only in case is another file here.
  WritePicture(Path("SUNSET.PNG"), 10, 10);
  const fs::path sunset = m_Dir / "Pictures" / "Sunset.jpg";
  WritePicture(sunset, 640, 480);
  auto dlg = Make(CBmpSchDlg::ekManageMode, nullptr);
  ASSERT_TRUE(dlg->OnInitDialog());
  m_File = sunset.string();
  Click(*dlg, "1226");
  // The file is chosen first and named second; "203" is the object name of the name dialog. As
  // m_Name is null, the proposed name is accepted.
  EXPECT_EQ(m_Run, (std::vector<std::string>{"BmpDialog", "203"}));
  EXPECT_EQ(m_Proposed, "Sunset") << "the file's name is proposed";
  const std::unique_ptr<CDADC> stored = CreateFromImageFile(Path("Sunset.PNG"));
  ASSERT_NE(stored, nullptr);
  // 640 is reduced to 200, and the height follows in proportion: 480 * 200 / 640 = 150.
  EXPECT_EQ(stored->GetWidth(), 200);
  EXPECT_EQ(stored->GetHeight(), 150);
  // SUNSET.PNG is in the list as well, so a search that ignored case could end on the wrong item.
  EXPECT_EQ(dlg->SelectedItem(), "Sunset.PNG");
  EXPECT_EQ(dlg->GetImageFile(), Path("Sunset.PNG"));
  EXPECT_EQ(fs::path(m_Settings.GetImageSchAddDir()), sunset.parent_path()) << "the chooser starts there next time";
  EXPECT_TRUE(fs::exists(sunset)) << "the original stays";

  // Names with letters beyond ASCII and with dots are kept as typed, and the
  // new picture is selected even when a shorter name begins it.
  WritePicture(Path("my.PNG"), 10, 10);
  // m_File still names Sunset.jpg, so the same source is stored again under each name. The
  // extension must be added and not put in place of what follows the dot: "my.scheme" becomes
  // my.scheme.PNG, while my.PNG is already taken.
  for (const char* name : {"Café rouge", "my.scheme"}) {
    m_Name = name;
    Click(*dlg, "1226");
    EXPECT_TRUE(fs::exists(Path((std::string(name) + ".PNG").c_str()))) << name;
    EXPECT_EQ(dlg->SelectedItem(), std::string(name) + ".PNG");
  }
}

TEST_F(SchemePictureDialog, FilesThatCannotBeAddedLeaveTheFolderAsItWas) {
  WritePicture(Path("Keep.PNG"), 10, 10);
  // Begins with the PNG signature but has no picture data after it, so neither the name nor the
  // first bytes give it away; reading it does.
  WriteFileBytes(m_Dir / "Pictures" / "broken.png", "\x89PNG\r\n\x1a\nbroken");
  // One pixel over the limit in width alone. The height of 2 keeps the file small and shows that
  // the longer side decides.
  WritePicture(m_Dir / "Pictures" / "wide.png", kMaxSchemeSourceSide + 1, 2);
  WriteFileBytes(m_Dir / "Pictures" / "notes.txt", "text");
  auto dlg = Make(CBmpSchDlg::ekManageMode, nullptr);
  ASSERT_TRUE(dlg->OnInitDialog());
  const std::vector<std::string> before = ListSchemePictures(m_Schemes);

  struct Case {
    const char* file;
    // Only a part of the message is compared.
    const char* message;
  } cases[] = {{"broken.png", "Cannot read image file:"},
               {"wide.png", "This image is too large to make a color scheme from"},
               {"notes.txt", "This file format is not supported:\n<"}};
  for (const Case& c : cases) {
    Messages().Clear();
    m_Run.clear();
    m_File = (m_Dir / "Pictures" / c.file).string();
    Click(*dlg, "1226");
    EXPECT_TRUE(Messages().Contains(c.message)) << c.file << ::testing::PrintToString(Messages().Texts());
    EXPECT_EQ(m_Run, std::vector<std::string>{"BmpDialog"}) << c.file << ": no name asked";
    EXPECT_EQ(ListSchemePictures(m_Schemes), before) << c.file;
    EXPECT_EQ(dlg->GetImageFile(), Path("Keep.PNG")) << c.file;
  }

  // A cancelled name: nothing written, the chosen file shown and sampled as it is.
  const fs::path photo = m_Dir / "Pictures" / "Photo.bmp";
  WritePicture(photo, 30, 30);
  m_File = photo.string();
  // Stays set for the rest of the test; the chooser is still answered with a file and only the
  // naming is cancelled.
  m_bCancelName = true;
  Click(*dlg, "1226");
  EXPECT_EQ(ListSchemePictures(m_Schemes), before);
  EXPECT_EQ(dlg->GetImageFile(), photo.string());
  // The shown file lies outside the schemes folder, so no list item stands for it.
  EXPECT_EQ(dlg->SelectedItem(), "");
  EXPECT_EQ(dlg->GetScheme()->GetImageName(), photo.string());
  // The original 30 pixels: the picture was neither stored nor scaled.
  EXPECT_EQ(dlg->ShownPicture().width(), 30);

  // Delete then refuses: the picture shown is the user's own file.
  Messages().Clear();
  Click(*dlg, "1225");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Select an image to delete"});
  EXPECT_TRUE(fs::exists(photo));
}

TEST_F(SchemePictureDialog, DeleteAsksAndNeverRemovesTheLastPicture) {
  WritePicture(Path("One.PNG"), 10, 10);
  CAsSchBmp scheme;
  scheme.SetImageName(Path("One.PNG"));
  auto dlg = Make(CBmpSchDlg::ekManageMode, nullptr);
  ASSERT_TRUE(dlg->OnInitDialog());
  Messages().Clear();
  Click(*dlg, "1225");
  // The refusal is the only message, so no question was asked before it.
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"You must have at least one color scheme image\navailable, you can't delete this last image"});
  EXPECT_TRUE(fs::exists(Path("One.PNG")));

  WritePicture(Path("Two.PNG"), 10, 10);
  // Two.PNG was written behind the dialog's back; the list has to be read again before it can be
  // selected.
  ASSERT_TRUE(dlg->FillSchemeList(nullptr));
  dlg->findChild<QListWidget*>("1128")->setCurrentRow(1);
  // Stops the test here if row 1 is another file, since the clicks below would then try to delete
  // the wrong one.
  ASSERT_EQ(dlg->GetImageFile(), Path("Two.PNG"));
  Messages().Clear();
  // Meant for the one question of the next click. The later deletions script no answer and get
  // Yes.
  Messages().ScriptAnswers({IDNO});
  Click(*dlg, "1225");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Delete this color scheme:\n<" + Path("Two.PNG") + "> ?"});
  // A question, which keeps the file's name whole when said on one line.
  EXPECT_EQ(Messages().Requests()[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(Messages().Requests()[0].names, std::vector<std::string>{Path("Two.PNG")});
  EXPECT_TRUE(fs::exists(Path("Two.PNG")));

  // A file gone meanwhile: the reason is shown and the list follows the folder.
  fs::remove(Path("Two.PNG"));
  Messages().Clear();
  // The dialog still shows Two.PNG although the file is gone. The question is answered Yes, the
  // removal fails, and the list is read again even so.
  Click(*dlg, "1225");
  EXPECT_TRUE(Messages().Contains("Could not delete the color scheme image:\n<" + Path("Two.PNG") + ">"));
  EXPECT_EQ(dlg->ListItems(), std::vector<std::string>{"One.PNG"});

  WritePicture(Path("Three.PNG"), 10, 10);
  ASSERT_TRUE(dlg->FillSchemeList(nullptr));
  dlg->findChild<QListWidget*>("1128")->setCurrentRow(1);
  ASSERT_EQ(dlg->GetImageFile(), Path("Three.PNG"));
  Click(*dlg, "1225");  // answered Yes
  EXPECT_FALSE(fs::exists(Path("Three.PNG")));
  EXPECT_EQ(dlg->ListItems(), std::vector<std::string>{"One.PNG"});
  // With the deleted item gone, the selection and the shown picture move on together to one that
  // exists.
  EXPECT_EQ(dlg->SelectedItem(), "One.PNG");
  EXPECT_EQ(dlg->GetImageFile(), Path("One.PNG"));
}

TEST_F(SchemePictureDialog, AddFromClipboardStoresThePictureUnderTheTypedName) {
  WritePicture(Path("Base.PNG"), 10, 10);
  auto dlg = Make(CBmpSchDlg::ekManageMode, nullptr);
  ASSERT_TRUE(dlg->OnInitDialog());

  Messages().Clear();
  // The name is ready, so the missing Clip.PNG below is due to the empty clipboard and not to a
  // cancelled name.
  m_Name = "Clip";
  Click(*dlg, "1229");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"The clipboard does not contain an image\ncannot add to color scheme"});
  EXPECT_FALSE(fs::exists(Path("Clip.PNG")));

  // The same dialog sees this picture, as it asks for the clipboard on each click. 400 x 100 is
  // stored as 200 x 50, again in proportion.
  m_Clipboard = Gradient(400, 100);
  Click(*dlg, "1229");
  const std::unique_ptr<CDADC> stored = CreateFromImageFile(Path("Clip.PNG"));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->GetWidth(), 200);
  EXPECT_EQ(stored->GetHeight(), 50);
  EXPECT_EQ(dlg->SelectedItem(), "Clip.PNG");

  // A name that would leave the folder is refused and the name dialog stays open.
  CImgName name(m_Schemes);
  name.SetName("../Escape");
  Messages().Clear();
  name.accept();
  EXPECT_NE(name.result(), QDialog::Accepted);
  EXPECT_EQ(Messages().Texts().size(), 1u);
  // Where "../Escape" would have landed: one level above the schemes folder.
  EXPECT_FALSE(fs::exists(m_Dir / "Escape.PNG"));
}

TEST_F(SchemePictureDialog, AStartThatCannotWorkEndsTheDialogAsCancelled) {
  // No picture in the folder.
  auto empty = Make(CBmpSchDlg::ekManageMode, nullptr);
  Messages().Clear();
  EXPECT_FALSE(empty->OnInitDialog());
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"No images in schemes directory\n" + m_Schemes});
  // The runner would answer Accepted, so Rejected can only come from the failed start.
  EXPECT_EQ(RunBmpSchDlg(*empty, [](QDialog&) { return int(QDialog::Accepted); }), QDialog::Rejected);

  // Select mode needs a scheme; manage mode makes its own.
  WritePicture(Path("Any.PNG"), 10, 10);
  auto bad = Make(CBmpSchDlg::ekSelectMode, nullptr);
  Messages().Clear();
  EXPECT_FALSE(bad->OnInitDialog());
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Bad startup conditions for BMPSCH dialog"});

  // A dropped file that cannot be read, or whose name is cancelled.
  WriteFileBytes(m_Dir / "Pictures" / "bad.jpg", "nope");
  // The third argument is the dropped file. It is read and named during OnInitDialog, so a failure
  // there ends the dialog before it is shown.
  auto dropped = Make(CBmpSchDlg::ekManageMode, nullptr, (m_Dir / "Pictures" / "bad.jpg").string());
  EXPECT_FALSE(dropped->OnInitDialog());
  WritePicture(m_Dir / "Pictures" / "good.jpg", 20, 20);
  m_bCancelName = true;
  auto cancelled = Make(CBmpSchDlg::ekManageMode, nullptr, (m_Dir / "Pictures" / "good.jpg").string());
  EXPECT_FALSE(cancelled->OnInitDialog());
  // Neither the unreadable file nor the cancelled name left a picture behind.
  EXPECT_EQ(ListSchemePictures(m_Schemes), std::vector<std::string>{"Any.PNG"});
}

TEST_F(SchemePictureDialog, APasteIsStoredEvenIntoAnEmptyFolder) {
  m_Clipboard = Gradient(300, 300);
  auto dlg = Make(CBmpSchDlg::ekManageMode, nullptr);
  // Has to precede OnInitDialog, which stores the clipboard's picture. Storing it there fills the
  // folder in time; without a paste an empty folder ends the start.
  dlg->SetPasteClipboard("Pasted");
  Messages().Clear();
  ASSERT_TRUE(dlg->OnInitDialog()) << ::testing::PrintToString(Messages().Texts());
  EXPECT_TRUE(dlg->PasteStored());
  EXPECT_EQ(dlg->SelectedItem(), "Pasted.PNG");
  EXPECT_EQ(dlg->GetScheme()->GetImageName(), Path("Pasted.PNG"));
  EXPECT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());
}

TEST(SchemeImageChooser, PreviewShowsThePictureAndItsFacts) {
  UiTestApp();
  TempDir dir;
  WritePicture(dir / "pic.png", 300, 200);
  WriteFileBytes(dir / "notes.txt", "x");
  // This state is shared by all choosers, so the test sets it before making one and puts it back
  // on at the end.
  CBmpDialog::SetShowPreviewState(true);
  CBmpDialog dlg("Select image to add as Color Scheme", QString::fromStdString(dir.Path().string()));
  EXPECT_EQ(dlg.windowTitle(), "Select image to add as Color Scheme");
  const auto Text = [&dlg](const char* id) { return dlg.findChild<QLabel*>(id)->text().toStdString(); };
  dlg.OnSelectionChange(QString::fromStdString((dir / "pic.png").string()));
  EXPECT_FALSE(dlg.Preview().isNull());
  EXPECT_EQ(Text("5002"), "Width: 300 pixels");
  EXPECT_EQ(Text("5003"), "Height: 200 pixels");
  EXPECT_EQ(Text("5004"), "Colors: 16 millions");
  // Whole kilobytes, rounded down by the shift.
  EXPECT_EQ(Text("5005"), "Size: " + std::to_string(fs::file_size(dir / "pic.png") >> 10) + " Kb");

  // An unsupported type, a folder and a missing file: each must also remove the texts left by the
  // picture before it.
  for (const fs::path& other : {dir / "notes.txt", dir.Path(), dir / "missing.png"}) {
    dlg.OnSelectionChange(QString::fromStdString(other.string()));
    EXPECT_TRUE(dlg.Preview().isNull()) << other;
    EXPECT_EQ(Text("5002"), "") << other;
  }

  // "Show Preview" off clears the preview and is remembered for the next chooser.
  dlg.OnSelectionChange(QString::fromStdString((dir / "pic.png").string()));
  // The picture was selected again just above, so there is something for the switch to clear.
  dlg.findChild<QCheckBox*>("5006")->click();
  EXPECT_TRUE(dlg.Preview().isNull());
  EXPECT_EQ(Text("5004"), "");
  CBmpDialog next("t", QString());
  EXPECT_FALSE(next.findChild<QCheckBox*>("5006")->isChecked());
  next.OnSelectionChange(QString::fromStdString((dir / "pic.png").string()));
  EXPECT_TRUE(next.Preview().isNull());
  CBmpDialog::SetShowPreviewState(true);

  // The arguments are width, height, bits per pixel and bytes; the texts come back in that order.
  // 2047 bytes give 1 Kb, as 2047 >> 10 is 1.
  const std::vector<QString> texts = CBmpDialog::PreviewTexts(1, 1, 1, 2047);
  EXPECT_EQ(texts[0], "Width: 1 pixel");
  EXPECT_EQ(texts[1], "Height: 1 pixel");
  // The unit follows each number by itself: 640 takes the plural, 1 does not.
  EXPECT_EQ(CBmpDialog::PreviewTexts(2, 640, 8, 0)[1], "Height: 640 pixels");
  EXPECT_EQ(texts[2], "Colors: 2 (monocromatic)");
  EXPECT_EQ(texts[3], "Size: 1 Kb");
  // A depth of 32 bits yields an empty text.
  EXPECT_EQ(CBmpDialog::PreviewTexts(1, 1, 32, 0)[2], "");
}

// --- The window's commands ---

class SchemeCommands : public ui_test::UiFixture {
 protected:
  // Every dialog is recorded; the name dialog takes m_Name and OK, the scheme
  // dialog selects m_Pick (when set) and OK.
  void Answer() {
    // Installed before the command is triggered, since the dialogs run inside it. Any other dialog
    // is cancelled.
    SetModalHook([this](QDialog& d) {
      m_DialogsRun.push_back(d.objectName().toStdString());
      if (auto* name = dynamic_cast<CImgName*>(&d)) {
        name->SetName(m_Name);
        name->accept();
        return name->result();
      }
      if (auto* scheme = dynamic_cast<CBmpSchDlg*>(&d)) {
        if (!m_Pick.empty()) {
          auto* list = scheme->findChild<QListWidget*>("1128");
          const QList<QListWidgetItem*> found = list->findItems(QString::fromStdString(m_Pick), Qt::MatchExactly);
          // A name missing from the list leaves the dialog's own selection as it is.
          if (!found.isEmpty()) list->setCurrentItem(found.front());
        }
        scheme->accept();
        return scheme->result();
      }
      return int(QDialog::Rejected);
    });
  }
  std::string m_Name = "Dropped";
  // Empty accepts whatever picture the dialog selected by itself.
  std::string m_Pick;
};

TEST_F(SchemeCommands, ManageImageSchemesRecoloursTheActivePictureWithTheChosenOne) {
  CTriTeskDoc* doc = NewSequence();
  ASSERT_NE(doc, nullptr);
  // A copy, because the active picture is a different one once the new drawing is handed over.
  const CTriTesk before = *m_App->GetActiveTriTesk();
  ASSERT_FALSE(ListSchemePictures(m_App->GetSchemesDir()).empty());
  m_Pick = "OCEAN.PNG";
  Answer();
  ASSERT_TRUE(m_Frame->Trigger(cmd::kManageImageSchemes));
  WaitForHandOver();
  EXPECT_EQ(m_DialogsRun, std::vector<std::string>{"171"});
  // The recoloured picture joins the sequence as a second one; the first is not replaced.
  ASSERT_EQ(doc->GetSequenceSize(), 2u);
  const CTriTesk& after = *m_App->GetActiveTriTesk();
  const auto* scheme = dynamic_cast<const CAsSchBmp*>(after.GetAsSchGen());
  ASSERT_NE(scheme, nullptr);
  EXPECT_EQ(fs::path(scheme->GetImageName()), fs::path(m_App->GetSchemesDir()) / "OCEAN.PNG");
  // Equal seeds show that layout and interpretation were carried over and only the colours
  // changed.
  EXPECT_EQ(after.GetLayRandSeed(), before.GetLayRandSeed());
  EXPECT_EQ(after.GetIntRandSeed(), before.GetIntRandSeed());

  // Without a document the chosen picture only stays chosen: nothing is drawn.
  m_DialogsRun.clear();
  m_Frame->ActiveDocFrame()->ForceClose();
  // Lets the closing finish, so that the command really runs without a document.
  Settle();
  ASSERT_TRUE(m_Frame->Trigger(cmd::kManageImageSchemes));
  EXPECT_EQ(m_DialogsRun, std::vector<std::string>{"171"});
  EXPECT_FALSE(m_App->GetDrawingThread().IsThreadRunning());
}

TEST_F(SchemeCommands, ADroppedPictureIsStoredAndColoursANewPicture) {
  CTriTeskDoc* doc = NewSequence();
  ASSERT_NE(doc, nullptr);
  const fs::path dropped = m_Dir / "Holiday.JPG";
  WritePicture(dropped, 500, 250);
  Answer();
  m_Frame->DropFiles({QString::fromStdString(dropped.string())});
  WaitForHandOver();
  // The dropped file is named and stored first; then the scheme dialog opens with it.
  EXPECT_EQ(m_DialogsRun, (std::vector<std::string>{"203", "171"}));
  // Stored under the typed name, not as Holiday, and as PNG although a JPG was dropped.
  const fs::path stored = fs::path(m_App->GetSchemesDir()) / "Dropped.PNG";
  ASSERT_TRUE(fs::exists(stored));
  ASSERT_EQ(doc->GetSequenceSize(), 2u);
  const auto* scheme = dynamic_cast<const CAsSchBmp*>(m_App->GetActiveTriTesk()->GetAsSchGen());
  ASSERT_NE(scheme, nullptr);
  EXPECT_EQ(fs::path(scheme->GetImageName()), stored);

  // A dropped picture that cannot be read changes nothing.
  WriteFileBytes(m_Dir / "Bad.png", "not a picture");
  m_DialogsRun.clear();
  Messages().Clear();
  m_Frame->DropFiles({QString::fromStdString((m_Dir / "Bad.png").string())});
  Settle();
  EXPECT_TRUE(m_DialogsRun.empty());
  EXPECT_TRUE(Messages().Contains("Cannot read image file:"));
  EXPECT_EQ(doc->GetSequenceSize(), 2u);
}

}  // namespace
