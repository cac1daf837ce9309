#include "vector/ShapeFolder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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
// them, giving its path as text; no file is asked about but for links (and
// names whose kind the listing does not tell), to tell a folder. `open`
// holds the folders being read around this one (links resolved), so that a
// link back into one of them is not read again.
void ForEachShapeFile(const std::filesystem::path& folder, std::vector<std::filesystem::path>& open,
                      std::vector<std::string>* notes, const std::function<void(const std::string&)>& visit) {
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
  while (const dirent* e = ::readdir(dir)) {
    ListedName item;
    item.name = e->d_name;
    if (item.name == "." || item.name == "..") continue;
    if (e->d_type == DT_DIR) {
      item.folder = true;
    } else if (e->d_type != DT_REG) {
      // A link, or a file system that does not tell: what it stands for.
      struct stat st {};
      if (::fstatat(::dirfd(dir), e->d_name, &st, 0) == 0) item.folder = S_ISDIR(st.st_mode);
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
      visit(path);
    }
  }
  open.pop_back();
}

// One walk of the Shapes folder tree: its DXF files in the catalogue's
// order (paths only), and the notes of the folders not read (logged as the
// walk met them), each with the number of files listed before it, so that
// the notes of a reading keep their order.
struct ShapeFolderListing {
  std::vector<ShapeFolderFile> files;
  std::vector<std::pair<std::size_t, std::string>> notes;
};

ShapeFolderListing ListShapeFolder(const std::filesystem::path& root) {
  ShapeFolderListing listing;
  std::vector<std::filesystem::path> open;
  std::vector<std::string> notes;
  const auto placeNotes = [&] {
    for (std::string& note : notes) listing.notes.emplace_back(listing.files.size(), std::move(note));
    notes.clear();
  };
  ForEachShapeFile(root, open, &notes, [&](const std::string& path) {
    placeNotes();
    listing.files.push_back({path, CFileKey()});
  });
  placeNotes();
  return listing;
}

// Reads the listed files into the catalogue, as AddShapesFromDirectory says.
int AddListedShapes(CShapeCatalog& catalog, const ShapeFolderListing& listing, std::vector<std::string>* notes,
                    std::vector<ShapeFolderFile>* takenIn) {
  int count = 0;
  // The file each shape name (in capitals, as names are compared) was read
  // from, for the note on a later file of the same name.
  std::unordered_map<std::string, std::string> fileOfName;
  std::size_t nextNote = 0;
  // The listing's notes were logged as it was made.
  const auto listingNotesUpTo = [&](std::size_t files) {
    for (; nextNote < listing.notes.size() && listing.notes[nextNote].first <= files; ++nextNote) {
      if (notes != nullptr) notes->push_back(listing.notes[nextNote].second);
    }
  };
  CShapeFileReader reader;
  for (std::size_t i = 0; i < listing.files.size(); ++i) {
    listingNotesUpTo(i);
    const std::string& path = listing.files[i].path;
    std::string whyNot;
    CFileKey identity;
    std::unique_ptr<CShape> shape = reader.Read(path, &whyNot, &identity);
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
      catalog.AddShape(std::move(shape));
      ++count;
      if (takenIn != nullptr) takenIn->push_back({path, identity});
    } else {
      AddNote(notes, "shape file '" + path + "' is left out of the shape catalogue: " + whyNot);
    }
  }
  listingNotesUpTo(listing.files.size());
  return count;
}

}  // namespace

int AddShapesFromDirectory(CShapeCatalog& catalog, const std::filesystem::path& root,
                           std::vector<std::string>* notes, std::vector<ShapeFolderFile>* takenIn) {
  return AddListedShapes(catalog, ListShapeFolder(root), notes, takenIn);
}

namespace {

// The files the catalogue took in from the Shapes folder, once it has read
// it (which may be on the drawing thread), each with the file read.
std::mutex g_TakenInMutex;
bool g_FolderRead = false;
std::vector<ShapeFolderFile> g_TakenIn;
std::unordered_set<std::string> g_TakenInSet;

void KeepTakenIn(std::vector<ShapeFolderFile> files) {
  std::lock_guard<std::mutex> lock(g_TakenInMutex);
  g_FolderRead = true;
  for (const ShapeFolderFile& file : files) g_TakenInSet.insert(file.path);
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

namespace {

// The Shapes folder is listed once for the catalogue and those who ask for
// its files before it has read them (a run asked to write over a file that
// exists before a picture has drawn a shape): the listing ShapeFolderFiles
// made is kept until the catalogue has read the folder, and the catalogue
// reads the files of that listing. The mutex is held while the folder is listed, before
// g_TakenInMutex.
std::mutex g_ListingMutex;
std::shared_ptr<const ShapeFolderListing> g_KeptListing;
std::filesystem::path g_KeptListingRoot;

// The kept listing of the folder, made now when there is none; under g_ListingMutex.
std::shared_ptr<const ShapeFolderListing> KeptListing(const std::filesystem::path& root) {
  if (g_KeptListing == nullptr || g_KeptListingRoot != root) {
    g_KeptListing = std::make_shared<const ShapeFolderListing>(ListShapeFolder(root));
    g_KeptListingRoot = root;
  }
  return g_KeptListing;
}

}  // namespace

bool ShapeFolderRead() {
  std::lock_guard<std::mutex> lock(g_TakenInMutex);
  return g_FolderRead;
}

std::vector<ShapeFolderFile> ShapeFolderFiles() {
  std::lock_guard<std::mutex> listing(g_ListingMutex);
  {
    std::lock_guard<std::mutex> lock(g_TakenInMutex);
    if (g_FolderRead) return g_TakenIn;
  }
  const std::filesystem::path root = GetShapesDir();
  std::error_code ec;
  if (root.empty() || !std::filesystem::is_directory(root, ec)) return {};
  return KeptListing(root)->files;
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
  std::vector<ShapeFolderFile> takenIn;
  int added = 0;
  if (std::filesystem::is_directory(shapesDir, ec)) {
    // The folder's listing made for ShapeFolderFiles, when there is one:
    // the same files, in the same order, as a listing made now would give
    // but for what changed in the folder since.
    std::shared_ptr<const ShapeFolderListing> listing;
    {
      std::lock_guard<std::mutex> lock(g_ListingMutex);
      listing = KeptListing(shapesDir);
    }
    added = AddListedShapes(catalog, *listing, &notes, &takenIn);
  }
  std::lock_guard<std::mutex> lock(g_ListingMutex);
  KeepTakenIn(std::move(takenIn));
  g_KeptListing.reset();
  return added;
}

}  // namespace

std::vector<std::string> TakeShapeFolderNotes() {
  std::lock_guard<std::mutex> lock(g_DeferredNotesMutex);
  std::vector<std::string> notes;
  notes.swap(g_DeferredNotes);
  return notes;
}

namespace {
// The notes the box shows.
constexpr std::size_t kShownNotes = 10;
}  // namespace

std::string ShapeFolderNotesText(const std::vector<std::string>& notes) {
  std::string text;
  for (std::size_t i = 0; i < notes.size() && i < kShownNotes; ++i) text += "The " + notes[i] + ".\n";
  if (notes.size() == kShownNotes + 1) text += "1 more is left out; the log names it.\n";
  if (notes.size() > kShownNotes + 1) {
    text += StrPrintf("%zu more are left out; the log names them.\n", notes.size() - kShownNotes);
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
  // Each note is one line, whole: a line break in it is a file name's, and
  // the box shows it escaped, as the note's line on stderr does.
  if (!notes.empty()) {
    const auto shown = static_cast<std::ptrdiff_t>(std::min(notes.size(), kShownNotes));
    NamingBox(MB_ICONEXCLAMATION, ShapeFolderNotesText(notes),
              std::vector<std::string>(notes.begin(), notes.begin() + shown));
  }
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
