#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Files.h"
#include "platform/Settings.h"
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

// A folder the environment names with bytes that are no UTF-8 (a Latin-1
// letter, a byte that starts no character) is the folder used, byte for
// byte: the data and cache folders and the settings file from the XDG
// variables, and from HOME where they are not set; the documents and
// pictures below HOME.
TEST(ShellFolders, AFolderNamedWithBytesThatAreNoTextIsUsedAsGiven) {
  TempDir dir;
  std::filesystem::create_directories(dir / "config");
  for (const std::string name : {"flo\xE9ral", "cut\xC3(", "\xFF\xFE"}) {
    const std::string home = (dir / ("home " + name)).string();
    {
      ScopedEnv setHome("HOME", home);
      ScopedEnv data("XDG_DATA_HOME", home + "/d\xE9");
      ScopedEnv cache("XDG_CACHE_HOME", home + "/c\xE9");
      ScopedEnv config("XDG_CONFIG_HOME", home + "/s\xE9");
      std::string path;
      ASSERT_TRUE(LookUpShellFolder(CSIDL_COMMON_APPDATA, path));
      EXPECT_EQ(path, home + "/d\xE9");
      ASSERT_TRUE(LookUpShellFolder(CSIDL_INTERNET_CACHE, path));
      EXPECT_EQ(path, home + "/c\xE9");
      EXPECT_EQ(GetSettingsFilePath(), home + "/s\xE9/Halvek Software/Zembrax9.ini");
    }
    ScopedEnv setHome("HOME", home);
    ScopedEnv data("XDG_DATA_HOME", "");
    ScopedEnv cache("XDG_CACHE_HOME", "");
    // A configuration folder without user-dirs.dirs: the documents and
    // pictures are Qt's own below the home folder.
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
    std::string path;
    ASSERT_TRUE(LookUpShellFolder(CSIDL_APPDATA, path));
    EXPECT_EQ(path, home + "/.local/share");
    ASSERT_TRUE(LookUpShellFolder(CSIDL_INTERNET_CACHE, path));
    EXPECT_EQ(path, home + "/.cache");
    ASSERT_TRUE(LookUpShellFolder(CSIDL_PERSONAL, path));
    EXPECT_EQ(path, home + "/Documents");
    ASSERT_TRUE(LookUpShellFolder(CSIDL_MYPICTURES, path));
    EXPECT_EQ(path, home + "/Pictures");
    ScopedEnv noConfig("XDG_CONFIG_HOME", "");
    EXPECT_EQ(GetSettingsFilePath(), home + "/.config/Halvek Software/Zembrax9.ini");
    // A relative folder is ignored, never taken below the current folder.
    ScopedEnv relativeData("XDG_DATA_HOME", "d\xE9");
    ScopedEnv relativeConfig("XDG_CONFIG_HOME", "s\xE9");
    ASSERT_TRUE(LookUpShellFolder(CSIDL_APPDATA, path));
    EXPECT_EQ(path, home + "/.local/share");
    EXPECT_EQ(GetSettingsFilePath(), home + "/.config/Halvek Software/Zembrax9.ini");
  }
}
