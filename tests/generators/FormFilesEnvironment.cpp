// The generator tests run with a user-forms folder and a letters folder of
// test drawings, so that the User Form and Textual layouts draw in the
// contract tests and sweeps as they do from a filled data folder.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "foundation/VectorFolders.h"
#include "generators/FormFileFixtures.h"

namespace {

class FormFilesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    m_Dir = std::make_unique<TempDir>();
    std::filesystem::create_directories(*m_Dir / "UserForms");
    std::filesystem::create_directories(*m_Dir / "DxfLetters");
    formfix::WriteUserForms(*m_Dir / "UserForms");
    formfix::WriteLetters(*m_Dir / "DxfLetters", "ABCXYZ123");
    SetUserFormsDir(*m_Dir / "UserForms");
    SetDxfLettersDir(*m_Dir / "DxfLetters");
  }
  void TearDown() override {
    SetUserFormsDir({});
    SetDxfLettersDir({});
    m_Dir.reset();
  }

 private:
  std::unique_ptr<TempDir> m_Dir;
};

::testing::Environment* const g_FormFiles = ::testing::AddGlobalTestEnvironment(new FormFilesEnvironment);

}  // namespace
