// A user-forms folder of the test's own for its lifetime: the User Form
// layout and its dialog read their drawings from it. It holds the test
// drawings star.DXF and BOX.WMF unless made empty.
#pragma once

#include <filesystem>

#include "common/TestSupport.h"
#include "foundation/VectorFolders.h"
#include "generators/FormFileFixtures.h"

class ScopedUserForms {
 public:
  explicit ScopedUserForms(bool withForms = true) : m_Old(GetUserFormsDir()) {
    if (withForms) formfix::WriteUserForms(m_Dir.Path());
    SetUserFormsDir(m_Dir.Path());
  }
  ~ScopedUserForms() { SetUserFormsDir(m_Old); }
  ScopedUserForms(const ScopedUserForms&) = delete;
  ScopedUserForms& operator=(const ScopedUserForms&) = delete;

  const std::filesystem::path& Path() const { return m_Dir.Path(); }

 private:
  TempDir m_Dir;
  std::filesystem::path m_Old;
};
