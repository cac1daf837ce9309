#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Files.h"
#include "platform/ShellFolders.h"

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : m_Name(name) {
    const char* old = std::getenv(name);
    m_Had = old != nullptr;
    if (m_Had) m_Old = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (m_Had)
      setenv(m_Name, m_Old.c_str(), 1);
    else
      unsetenv(m_Name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* m_Name;
  bool m_Had = false;
  std::string m_Old;
};

}  // namespace

TEST(ShellFolders, XdgFolders) {
  TempDir dir;
  std::filesystem::create_directories(dir / "home" / ".config");
  std::filesystem::create_directories(dir / "home" / "Papers");
  std::filesystem::create_directories(dir / "data");
  WriteFileBytes(dir / "home" / ".config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
  ScopedEnv home("HOME", (dir / "home").string());
  ScopedEnv config("XDG_CONFIG_HOME", (dir / "home" / ".config").string());
  ScopedEnv data("XDG_DATA_HOME", (dir / "data").string());
  ScopedEnv cache("XDG_CACHE_HOME", (dir / "cache").string());

  InstallShellFolderLookup();
  std::string path;
  ASSERT_NE(MyGetFolderPath(&path, CSIDL_COMMON_APPDATA), nullptr);
  EXPECT_EQ(path, (dir / "data").string());
  ASSERT_NE(MyGetFolderPath(&path, CSIDL_INTERNET_CACHE), nullptr);
  EXPECT_EQ(path, (dir / "cache").string());
  std::string docs;
  ASSERT_TRUE(GetMyDocumentsFolder(docs));
  EXPECT_EQ(docs, (dir / "home" / "Papers").string());
  EXPECT_EQ(MyGetFolderPath(&path, 12345), nullptr);
  SetShellFolderLookup(nullptr);
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"SHGetSpecialFolderLocation failed in MyGetFolderPath\nikCSIDL=12345"}));
}
