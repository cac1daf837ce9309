/*
 * Drives CBrowseFolder through its real file dialog without a person at hand: a modal hook
 * receives the dialog, works it and hands its result back to DoModal. The fixture lays out a
 * folder, a link to it and a plain file, and the hook copies what it saw into fixture members,
 * which the tests read once DoModal has returned. The hook has to be installed before DoModal, and
 * TearDown takes it out because it holds a pointer to the fixture.
 */
#include "app/ui/BrowseFolder.h"

#include <filesystem>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/ui/ModalRunner.h"
#include "common/TestSupport.h"
#include "ui/UiTestApp.h"

namespace fs = std::filesystem;

namespace {

class BrowseFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTestApp();
    fs::create_directories(m_Dir / "real");
    fs::create_directory_symlink(m_Dir / "real", m_Dir / "link");
    WriteFileBytes(m_Dir / "file.txt", "x");
  }
  void TearDown() override { SetModalHook({}); }

  // Picks the path in the dialog and presses its OK as a person would.
  void PickAndPressOk(const fs::path& path) {
    // The path is captured by value because the hook runs later, inside DoModal, when the argument
    // may be gone.
    SetModalHook([this, path](QDialog& dialog) {
      auto& files = dynamic_cast<QFileDialog&>(dialog);
      m_Opened = files.directory().absolutePath().toStdString();
      files.selectFile(QString::fromStdString(path.string()));
      QCoreApplication::processEvents();
      auto* buttons = dialog.findChild<QDialogButtonBox*>();
      m_OkEnabled = buttons != nullptr && buttons->button(QDialogButtonBox::Open)->isEnabled();
      // QFileDialog's accept() is virtual, so its own checks still run when called through
      // QDialog. A refusal leaves the result at Rejected.
      dialog.accept();
      m_Result = dialog.result();
      return m_Result;
    });
  }

  TempDir m_Dir;
  std::string m_Opened;
  // Neither Accepted (1) nor Rejected (0), so a hook that did not run cannot pass for a cancelled
  // dialog.
  int m_Result = -1;
  bool m_OkEnabled = false;
};

TEST_F(BrowseFolder, OnlyARealFolderBecomesTheInitialFolder) {
  const struct {
    std::string given;
    std::string kept;
  } cases[] = {
      {(m_Dir / "real").string(), (m_Dir / "real").string()},
      {(m_Dir / "link").string(), ""},
      {(m_Dir / "file.txt").string(), ""},
      {(m_Dir / "missing").string(), ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CBrowseFolder("t", c.given).GetInitialFolder(), c.kept) << c.given;
  CBrowseFolder browse("t", (m_Dir / "real").string());
  browse.SetInitialFolder((m_Dir / "link").string());
  EXPECT_EQ(browse.GetInitialFolder(), (m_Dir / "real").string()) << "a refused folder changes nothing";
}

TEST_F(BrowseFolder, OkTakesARealFolderAndRefusesALink) {
  CBrowseFolder browse("Choose", (m_Dir / "real").string());
  PickAndPressOk(m_Dir / "real");
  EXPECT_EQ(browse.DoModal(), IDOK);
  EXPECT_EQ(m_Opened, (m_Dir / "real").string());
  EXPECT_EQ(browse.GetFolderPath(), (m_Dir / "real").string());
  EXPECT_TRUE(m_OkEnabled);

  CBrowseFolder linked("Choose", m_Dir.Path().string());
  PickAndPressOk(m_Dir / "link");
  EXPECT_EQ(linked.DoModal(), IDCANCEL);
  EXPECT_FALSE(m_OkEnabled);
  EXPECT_EQ(m_Result, QDialog::Rejected) << "OK did not close the dialog";
  EXPECT_EQ(linked.GetFolderPath(), "");
}

TEST_F(BrowseFolder, CancelLeavesTheChosenFolderEmpty) {
  CBrowseFolder browse("Choose", m_Dir.Path().string());
  SetModalHook([](QDialog& dialog) {
    dialog.reject();
    return dialog.result();
  });
  EXPECT_EQ(browse.DoModal(), IDCANCEL);
  EXPECT_EQ(browse.GetFolderPath(), "");
}

}  // namespace
