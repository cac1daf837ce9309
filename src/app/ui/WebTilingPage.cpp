/*
 * Builds a small HTML page around a picture, writes both to a temporary folder and hands the page
 * to the desktop. ShowWebTilingPage drives this: it draws one random number, names page and
 * picture with it, writes the page, then the picture, and only then calls OpenLocalWebPage. A
 * failed step ends the run there, leaving what was already written in place. Pages and folders
 * open through one replaceable opener, with the desktop's as the fallback.
 */
#include "app/ui/WebTilingPage.h"

#include <cstdio>
#include <system_error>

#include <QDesktopServices>
#include <QRandomGenerator>
#include <QUrl>

#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "render/DADC.h"
#include "render/ImageFiles.h"

namespace {

// Looked up at each open, so a replacement takes effect from the next call; while it is empty,
// OpenWithDesktop is used.
LocalPageOpener g_Opener;

// Going through fromLocalFile keeps characters such as '#' or '%' in a path part of the file name
// instead of URL syntax.
bool OpenWithDesktop(const std::string& file) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file)));
}

std::string TempFile(const std::string& tempDir, const std::string& name) {
  return (std::filesystem::path(tempDir) / name).string();
}

}  // namespace

bool WriteWebTilingPage(const std::filesystem::path& page, int number, bool tilingOn) {
  std::FILE* file = std::fopen(page.c_str(), "w");
  if (file == nullptr) return false;
  std::fputs("<html>\n", file);
  std::fputs("<head>\n", file);
  std::fputs("<title>Zembrax Web Tiling Example</title>\n", file);
  std::fputs("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n", file);
  std::fputs("</head>\n", file);
  std::fputs("\n", file);
  // The picture is named without a folder, so the browser looks for it beside the page: number 7
  // gives Zembrax-Tiled-Image-7.PNG. ShowWebTilingPage must build the very same name.
  std::fprintf(file, "<body bgcolor=\"#FFFFFF\" background=\"Zembrax-Tiled-Image-%d.PNG\">\n", number);
  std::fputs("<p align=\"center\"><font size=\"+3\">This is how it would look if you \n", file);
  std::fputs("  used this image as a web page background.</font></p>\n", file);
  std::fputs("<p align=\"center\">&nbsp; </p>\n", file);
  if (!tilingOn) {
    std::fputs("<p align=\"center\">&nbsp; </p>\n", file);
    std::fputs("<p align=\"center\"><font size=\"+2\">Tiling is not switched on. If you can see the\n", file);
    std::fputs(" edges of the tiles use the Zembrax <i>View</i> menu, <i>View and Tiling</i> item to switch on "
               "tiling.</font></p>\n",
               file);
    std::fputs("<p align=\"center\">&nbsp; </p>\n", file);
  }
  std::fputs("<p align=\"center\">&nbsp; </p>\n", file);
  std::fputs("</body>\n", file);
  std::fputs("</html>\n", file);
  // The error flag has to be read before fclose ends the stream. fclose comes first in the next
  // test so that it runs even after an error, and its own result counts because buffered text may
  // reach the disk only then.
  const bool written = std::ferror(file) == 0;
  return std::fclose(file) == 0 && written;
}

bool ShowWebTilingPage(const CDADC* bitmap, int tileGeom, bool& tilingWarned, const std::string& tempDir,
                       std::string* pagePath) {
  if (bitmap == nullptr || !bitmap->HasPixels()) {
    g_Logger.Log(0, "OnWebviewCmd but no image");
    return false;
  }
  const bool tilingOn = tileGeom != 0;
  if (!tilingOn && !tilingWarned) {
    WalertBox(
        MB_ICONEXCLAMATION,
        "Tiling is not switched on, the image may not be a seamless tile.\n\nYou can use the 'View' menu, 'View And "
        "Tiling' item, switch on tiling.");
    tilingWarned = true;
  }
  // A number of its own, not from the pictures' random stream: each page and
  // picture gets a new name, so the browser never shows one it cached before.
  const int number = static_cast<int>(QRandomGenerator::global()->bounded(32768));
  const std::string page = TempFile(tempDir, StrPrintf("Zembrax-Example-Page-%d.htm", number));
  // The empty folder is tested first: TempFile would then give a bare name, and the page would
  // land in the current directory.
  if (tempDir.empty() || !WriteWebTilingPage(page, number, tilingOn)) {
    g_Logger.LogText(0, "Could not open web page for writing:\n" + page, {page});
    return false;
  }
  // Set before the picture is written, so the caller has the path even when a later step returns
  // false; earlier failures leave it untouched.
  if (pagePath != nullptr) *pagePath = page;
  const std::string image = TempFile(tempDir, StrPrintf("Zembrax-Tiled-Image-%d.PNG", number));
  if (!WriteImageFile(bitmap, image)) {
    g_Logger.LogText(0, "Could not write WebTestImage:\n" + image, {image});
    return false;
  }
  return OpenLocalWebPage(page);
}

bool OpenLocalWebPage(const std::string& file) {
  if (file.empty()) return false;
  std::error_code ec;
  // With the error code the check does not throw; a path that cannot be examined counts as
  // missing.
  if (!std::filesystem::exists(file, ec)) {
    NamingBox(MB_ICONSTOP,
              StrPrintf("The local web page file is missing:\n%s\nPlease contact technical support at the Halvek "
                        "Software web site.",
                        file.c_str()),
              {file});
    return false;
  }
  const bool opened = g_Opener ? g_Opener(file) : OpenWithDesktop(file);
  // The desktop's opener fails when no browser can be started: the user is
  // told where the page is, to open it by hand.
  if (!opened) {
    NamingBox(MB_ICONSTOP,
              StrPrintf("Could not show the local web page:\n%s\n\nNo web browser could be started; the page can be "
                        "opened in any browser.",
                        file.c_str()),
              {file});
  }
  return opened;
}

bool OpenLocalFolder(const std::string& folder) {
  if (folder.empty()) return false;
  // No existence check here, unlike for a page: a missing folder is reported only if the opener
  // returns false.
  const bool opened = g_Opener ? g_Opener(folder) : OpenWithDesktop(folder);
  if (!opened)
    NamingBox(MB_ICONSTOP,
              StrPrintf("Could not show the folder:\n%s\n\nNo file browser could be started.", folder.c_str()),
              {folder});
  return opened;
}

LocalPageOpener SetLocalPageOpener(LocalPageOpener opener) {
  LocalPageOpener previous = std::move(g_Opener);
  g_Opener = std::move(opener);
  return previous;
}
