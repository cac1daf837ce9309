#include "vector/ShapeFolder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/VectorFolders.h"
#include "model/ShapeCatalog.h"
#include "render/Shape.h"
#include "vector/VectorImport.h"

namespace {

// One name of a folder listing, with the key it is sorted by: the name in
// capitals, compared byte by byte (a name that is the start of another goes
// first), and names equal but for case in a fixed order by their own bytes.
struct ListedName {
  std::string name;
  std::string folded;
  bool folder = false;
  // The file's device and inode as the listing gave them (a link's
  // followed); 0 when not known.
  unsigned long long device = 0;
  unsigned long long inode = 0;
};

bool ListedBefore(const ListedName& a, const ListedName& b) {
  if (const int c = a.folded.compare(b.folded); c != 0) return c < 0;
  return a.name < b.name;
}

// Folders nested deeper than this are not read.
constexpr int kMaxFolderDepth = 32;

// A file or folder left out is a note about it, never an error of the
// picture that happens to read the catalogue first.
void AddNote(std::vector<std::string>* notes, const std::string& text) {
  g_Logger.LogText(2, text);
  if (notes != nullptr) notes->push_back(text);
}

// Visits every DXF file of the folder tree in the order the catalogue takes
// them, giving its path as text with its device and inode (0 when not
// known), which the listing gives without asking for each file but for
// links. `open` holds the folders being read around
// this one (links resolved), so that a link back into one of them is not read
// again.
void ForEachShapeFile(const std::filesystem::path& folder, std::vector<std::filesystem::path>& open,
                      std::vector<std::string>* notes,
                      const std::function<void(const std::string&, unsigned long long, unsigned long long)>& visit) {
  if (static_cast<int>(open.size()) > kMaxFolderDepth) {
    AddNote(notes, "shapes folder '" + folder.string() + "' is not read: it is nested too deeply");
    return;
  }
  // A folder reached through a symbolic link is read like any other, unless
  // the link leads back into a folder being read: that would be a loop.
  std::error_code canonicalError;
  const std::filesystem::path real = std::filesystem::canonical(folder, canonicalError);
  if (!canonicalError && std::find(open.begin(), open.end(), real) != open.end()) {
    AddNote(notes,
            "shapes folder '" + folder.string() + "' is not read: it links back into a folder that contains it");
    return;
  }
  // The listing keeps names only, each with its sorting key made once: a
  // person's library may hold thousands of files in one folder.
  std::vector<ListedName> items;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    g_Logger.Log(2, "Cannot list the shapes folder:\n%s", folder.string().c_str());
    return;
  }
  struct stat folderStat {};
  const unsigned long long device = ::fstat(::dirfd(dir), &folderStat) == 0 ? folderStat.st_dev : 0;
  while (const dirent* e = ::readdir(dir)) {
    ListedName item;
    item.name = e->d_name;
    if (item.name == "." || item.name == "..") continue;
    if (e->d_type == DT_DIR) {
      item.folder = true;
    } else if (e->d_type == DT_REG) {
      item.device = device;
      item.inode = e->d_ino;
    } else {
      // A link, or a file system that does not tell: what it stands for.
      struct stat st {};
      if (::fstatat(::dirfd(dir), e->d_name, &st, 0) == 0) {
        item.folder = S_ISDIR(st.st_mode);
        item.device = st.st_dev;
        item.inode = st.st_ino;
      }
    }
    if (!item.folder && !HasExtension(item.name, "DXF")) continue;
    item.folded = item.name;
    for (char& c : item.folded) c = UpperAsciiChar(c);
    items.push_back(std::move(item));
  }
  ::closedir(dir);
  std::sort(items.begin(), items.end(), ListedBefore);
  open.push_back(canonicalError ? folder : real);
  std::string prefix = folder.string();
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::string path;
  for (const ListedName& item : items) {
    if (item.folder) {
      if (!item.name.empty() && item.name[0] != '.') ForEachShapeFile(folder / item.name, open, notes, visit);
    } else {
      path.assign(prefix).append(item.name);
      visit(path, item.device, item.inode);
    }
  }
  open.pop_back();
}

}  // namespace

int AddShapesFromDirectory(CShapeCatalog& catalog, const std::filesystem::path& root,
                           std::vector<std::string>* notes, std::vector<std::string>* takenIn) {
  std::vector<std::filesystem::path> open;
  int count = 0;
  // The file each shape name (in capitals, as names are compared) was read
  // from, for the note on a later file of the same name.
  std::unordered_map<std::string, std::string> fileOfName;
  ForEachShapeFile(root, open, notes, [&](const std::string& path, unsigned long long, unsigned long long) {
    std::string whyNot;
    std::unique_ptr<CShape> shape = GO_ReadSingleShapeFile(path, &whyNot);
    if (shape) {
      // A name that differs from an earlier one only in case is the earlier
      // one's: the shape is listed and can be picked (presets made with it
      // name it so), but the earlier shape is drawn in its place.
      const std::string folded = ToUpperAscii(shape->GetName());
      if (const CShape* earlier = catalog.FindShapeByName(shape->GetName())) {
        const auto file = fileOfName.find(folded);
        const std::string owner = file != fileOfName.end() ? "shape file '" + file->second + "'"
                                                           : "the shape '" + std::string(earlier->GetName()) + "'";
        AddNote(notes, "shape file '" + path + "' is never drawn: its name, ignoring case, is that of " + owner +
                           ", which is drawn in its place");
      } else {
        fileOfName.emplace(folded, path);
      }
      catalog.AddShape(shape.get());
      ++count;
      if (takenIn != nullptr) takenIn->push_back(path);
    } else {
      AddNote(notes, "shape file '" + path + "' is left out of the shape catalogue: " + whyNot);
    }
  });
  return count;
}

namespace {

// The files the catalogue took in from the Shapes folder, once it has read
// it (which may be on the drawing thread).
std::mutex g_TakenInMutex;
bool g_FolderRead = false;
std::vector<std::string> g_TakenIn;
std::unordered_set<std::string> g_TakenInSet;

void KeepTakenIn(std::vector<std::string> files) {
  std::lock_guard<std::mutex> lock(g_TakenInMutex);
  g_FolderRead = true;
  g_TakenInSet.insert(files.begin(), files.end());
  g_TakenIn = std::move(files);
}

}  // namespace

bool ShapeFileTakenIn(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(g_TakenInMutex);
    if (g_FolderRead) return g_TakenInSet.count(path) != 0;
  }
  return GO_ReadSingleShapeFile(path) != nullptr;
}

std::vector<ShapeFolderFile> ShapeFolderFiles() {
  {
    std::lock_guard<std::mutex> lock(g_TakenInMutex);
    if (g_FolderRead) {
      std::vector<ShapeFolderFile> files;
      files.reserve(g_TakenIn.size());
      for (const std::string& path : g_TakenIn) files.push_back({path, 0, 0});
      return files;
    }
  }
  const std::filesystem::path root = GetShapesDir();
  std::vector<ShapeFolderFile> files;
  std::error_code ec;
  if (root.empty() || !std::filesystem::is_directory(root, ec)) return files;
  std::vector<std::filesystem::path> open;
  ForEachShapeFile(root, open, nullptr, [&files](const std::string& path, unsigned long long device,
                                                 unsigned long long inode) { files.push_back({path, device, inode}); });
  return files;
}

namespace {

// Set by the first of the two front-end calls below: the Shapes folder is
// taken once per process.
bool g_FolderTaken = false;
// The folder g_ShapeCatalog reads on its first use; set before the catalogue
// is given the filler, only read afterwards.
std::filesystem::path g_DeferredFolder;
// The notes of that reading, which may run on the drawing thread, until the
// front end takes them.
std::mutex g_DeferredNotesMutex;
std::vector<std::string> g_DeferredNotes;

int AddShapesFolder(CShapeCatalog& catalog, const std::filesystem::path& shapesDir, std::vector<std::string>& notes) {
  std::error_code ec;
  std::vector<std::string> takenIn;
  const int added =
      std::filesystem::is_directory(shapesDir, ec) ? AddShapesFromDirectory(catalog, shapesDir, &notes, &takenIn) : 0;
  KeepTakenIn(std::move(takenIn));
  return added;
}

}  // namespace

std::vector<std::string> TakeShapeFolderNotes() {
  std::lock_guard<std::mutex> lock(g_DeferredNotesMutex);
  std::vector<std::string> notes;
  notes.swap(g_DeferredNotes);
  return notes;
}

std::string ShapeFolderNotesText(const std::vector<std::string>& notes) {
  constexpr std::size_t kShown = 10;
  std::string text;
  for (std::size_t i = 0; i < notes.size() && i < kShown; ++i) text += "The " + notes[i] + ".\n";
  if (notes.size() == kShown + 1) text += "1 more is left out; the log names it.\n";
  if (notes.size() > kShown + 1) {
    text += StrPrintf("%zu more are left out; the log names them.\n", notes.size() - kShown);
  }
  return text;
}

int LoadShapesFolderIntoCatalog(const std::filesystem::path& shapesDir) {
  if (g_FolderTaken) return 0;
  g_FolderTaken = true;
  SetShapesDir(shapesDir);
  std::vector<std::string> notes;
  const int added = AddShapesFolder(g_ShapeCatalog, shapesDir, notes);
  // At start-up, before any picture: one box says every file left out.
  if (!notes.empty()) WalertBox(MB_ICONEXCLAMATION, "%s", ShapeFolderNotesText(notes).c_str());
  return added;
}

int DeferShapesFolderIntoCatalog(const std::filesystem::path& shapesDir) {
  if (g_FolderTaken) return 0;
  g_FolderTaken = true;
  SetShapesDir(shapesDir);
  g_DeferredFolder = shapesDir;
  g_ShapeCatalog.FillOnFirstUse([](CShapeCatalog& catalog) {
    std::vector<std::string> notes;
    AddShapesFolder(catalog, g_DeferredFolder, notes);
    std::lock_guard<std::mutex> lock(g_DeferredNotesMutex);
    g_DeferredNotes.insert(g_DeferredNotes.end(), notes.begin(), notes.end());
  });
  return 0;
}
