#include "vector/ShapeFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/Files.h"
#include "foundation/FilesReadSet.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/VectorFolders.h"
#include "model/ShapeCatalog.h"
#include "render/Shape.h"
#include "vector/ShapeCounts.h"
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
  // Byte by byte as unsigned values, as std::string compares: the names of
  // a large folder differ within a few bytes, and a call per comparison
  // would cost more than the comparison.
  const std::size_t common = std::min(a.folded.size(), b.folded.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(a.folded[i]);
    const auto y = static_cast<unsigned char>(b.folded[i]);
    if (x != y) return x < y;
  }
  if (a.folded.size() != b.folded.size()) return a.folded.size() < b.folded.size();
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

// The DXF files and the folders a folder holds, sorted as the catalogue
// takes them; no file is asked about but for links (and names whose kind
// the listing does not tell), to tell a folder; unsorted (in the order the
// system gives) when only which names it holds matters. False (logged) when
// the folder cannot be listed.
bool ListFolder(const std::filesystem::path& folder, std::vector<ListedName>& items, bool sorted = true) {
  // The listing keeps names only, each with its sorting key made once: a
  // person's library may hold thousands of files in one folder.
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    g_Logger.Log(2, "Cannot list the shapes folder:\n%s", folder.string().c_str());
    return false;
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
    if (sorted) {
      item.folded = item.name;
      for (char& c : item.folded) c = UpperAsciiChar(c);
    }
    items.push_back(std::move(item));
  }
  ::closedir(dir);
  if (sorted) {
    // The names are sorted by their places, then moved once: a large
    // folder's names are not moved about as they are sorted.
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ListedBefore(items[a], items[b]); });
    std::vector<ListedName> inOrder;
    inOrder.reserve(items.size());
    for (const std::size_t i : order) inOrder.push_back(std::move(items[i]));
    items = std::move(inOrder);
  }
  return true;
}

void ForEachShapeFile(const std::filesystem::path& folder, std::vector<std::filesystem::path>& open,
                      std::vector<std::string>* notes, const std::function<void(const std::string&)>& visit,
                      bool sorted);

// Visits the files of the listed items of a folder, and the files of its
// listed folders in turn, in the order the catalogue takes them, giving
// each path as text. `open` holds the folders being read around them (links
// resolved), the folder itself last. Unsorted, the folders below are
// listed in the system's order.
void VisitListed(const std::filesystem::path& folder, const std::vector<ListedName>& items,
                 std::vector<std::filesystem::path>& open, std::vector<std::string>* notes,
                 const std::function<void(const std::string&)>& visit, bool sorted = true) {
  std::string prefix = folder.string();
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::string path;
  for (const ListedName& item : items) {
    if (item.folder) {
      if (!item.name.empty() && item.name[0] != '.') ForEachShapeFile(folder / item.name, open, notes, visit, sorted);
    } else {
      path.assign(prefix).append(item.name);
      visit(path);
    }
  }
}

// Visits every DXF file of the folder tree in the order the catalogue takes
// them, giving its path as text. `open` holds the folders being read around
// this one (links resolved), so that a link back into one of them is not
// read again.
void ForEachShapeFile(const std::filesystem::path& folder, std::vector<std::filesystem::path>& open,
                      std::vector<std::string>* notes, const std::function<void(const std::string&)>& visit,
                      bool sorted) {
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
  std::vector<ListedName> items;
  if (!ListFolder(folder, items, sorted)) return;
  open.push_back(canonicalError ? folder : real);
  VisitListed(folder, items, open, notes, visit, sorted);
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

// The Shapes folder's top level cut into the parts the catalogue reads a
// category at a time: each run of names whose shapes are named in one
// category (a folder, folders whose names differ only in case, the files
// at the top), in the order of the listing.
struct TopPart {
  std::string category;
  std::vector<ListedName> items;
};

struct ShapeFolderTop {
  std::filesystem::path root;
  // The root as a walk from it keeps it among the folders being read.
  std::filesystem::path openRoot;
  std::vector<TopPart> parts;
};

// The category, in capitals, of the shapes of a name at the top of the
// folder: the text before the first backslash of their names.
std::string TopCategory(const ListedName& item) {
  const std::size_t slash = item.folded.find('\\');
  if (!item.folder && slash == std::string::npos) return {};
  return item.folded.substr(0, slash);
}

ShapeFolderTop ListTop(const std::filesystem::path& root) {
  ShapeFolderTop top;
  top.root = root;
  std::error_code canonicalError;
  const std::filesystem::path real = std::filesystem::canonical(root, canonicalError);
  top.openRoot = canonicalError ? root : real;
  std::vector<ListedName> items;
  if (!ListFolder(root, items)) return top;
  for (ListedName& item : items) {
    // A folder whose name starts with '.' is not read.
    if (item.folder && (item.name.empty() || item.name[0] == '.')) continue;
    std::string category = TopCategory(item);
    if (top.parts.empty() || top.parts.back().category != category) top.parts.push_back({std::move(category), {}});
    top.parts.back().items.push_back(std::move(item));
  }
  return top;
}

// The files of one part of the top, and the notes of the folders not read
// (logged as the walk meets them), each with the number of files listed
// before it.
ShapeFolderListing ListPart(const ShapeFolderTop& top, const TopPart& part) {
  ShapeFolderListing listing;
  std::vector<std::filesystem::path> open{top.openRoot};
  std::vector<std::string> notes;
  const auto placeNotes = [&] {
    for (std::string& note : notes) listing.notes.emplace_back(listing.files.size(), std::move(note));
    notes.clear();
  };
  VisitListed(top.root, part.items, open, &notes, [&](const std::string& path) {
    placeNotes();
    listing.files.push_back({path, CFileKey()});
  });
  placeNotes();
  return listing;
}

// The paths of the files of one part in the system's order: for what
// depends only on which files the part holds, without the cost of sorting
// a large folder.
std::vector<std::string> PartPathsUnsorted(const ShapeFolderTop& top, const TopPart& part) {
  std::vector<std::string> paths;
  std::vector<std::filesystem::path> open{top.openRoot};
  VisitListed(
      top.root, part.items, open, nullptr, [&](const std::string& path) { paths.push_back(path); }, false);
  return paths;
}

// The whole tree: every part's listing in turn.
ShapeFolderListing ListShapeFolder(const std::filesystem::path& root) {
  const ShapeFolderTop top = ListTop(root);
  ShapeFolderListing listing;
  for (const TopPart& part : top.parts) {
    ShapeFolderListing more = ListPart(top, part);
    for (auto& [files, note] : more.notes) listing.notes.emplace_back(listing.files.size() + files, std::move(note));
    listing.files.insert(listing.files.end(), more.files.begin(), more.files.end());
  }
  return listing;
}

// What reading shape files keeps from one file to the next: one reader, and
// the file each shape name (in capitals, as names are compared) was read
// from, for the note on a later file of the same name. Names of one
// category are always read in one reading.
struct ShapeReading {
  // Every file taken in is noted as read (see foundation/FilesReadSet.h).
  ShapeReading() { reader.NoteShapesRead(); }
  CShapeFileReader reader;
  std::unordered_map<std::string, std::string> fileOfName;
};

// What reading one shape file gave: its shape, or why it gives none.
struct ShapeFileRead {
  std::unique_ptr<CShape> shape;
  std::string whyNot;
  CFileKey identity;
};

ShapeFileRead ReadShapeFile(CShapeFileReader& reader, const std::string& path) {
  ShapeFileRead read;
  read.shape = reader.Read(path, &read.whyNot, &read.identity);
  return read;
}

// Whether a file that gave no shape could not be read for a reason of the
// system's or of the person's rights (no permission, an input/output error,
// no descriptor to spare) rather than for what it holds or that it is gone:
// its bytes are read once more, without waiting on a FIFO, and a failure to
// open or read them tells. What it gives then says nothing of the drawing.
bool UnreadForSystemReason(const std::string& path) {
  const CFileToRead file(path);
  if (!file.IsOpen()) {
    const int error = file.Error();
    return error != ENOENT && error != ENOTDIR && error != ELOOP && error != EINVAL;
  }
  char buffer[1 << 14];
  for (;;) {
    const ssize_t got = ::read(file.Descriptor(), buffer, sizeof buffer);
    if (got > 0) continue;
    if (got < 0 && errno == EINTR) continue;
    return got < 0;
  }
}

// Reads the listed files into the catalogue, as AddShapesFromDirectory says;
// with `readBefore`, the files as they were read then, one for each listed.
int AddListedShapes(CShapeCatalog& catalog, const ShapeFolderListing& listing, std::vector<std::string>* notes,
                    std::vector<ShapeFolderFile>* takenIn, ShapeReading& reading,
                    std::vector<ShapeFileRead>* readBefore = nullptr) {
  int count = 0;
  std::unordered_map<std::string, std::string>& fileOfName = reading.fileOfName;
  std::size_t nextNote = 0;
  // The listing's notes were logged as it was made.
  const auto listingNotesUpTo = [&](std::size_t files) {
    for (; nextNote < listing.notes.size() && listing.notes[nextNote].first <= files; ++nextNote) {
      if (notes != nullptr) notes->push_back(listing.notes[nextNote].second);
    }
  };
  CShapeFileReader& reader = reading.reader;
  for (std::size_t i = 0; i < listing.files.size(); ++i) {
    listingNotesUpTo(i);
    const std::string& path = listing.files[i].path;
    ShapeFileRead read = readBefore != nullptr ? std::move((*readBefore)[i]) : ReadShapeFile(reader, path);
    std::unique_ptr<CShape>& shape = read.shape;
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
      if (takenIn != nullptr) takenIn->push_back({path, read.identity});
    } else {
      AddNote(notes, "shape file '" + path + "' is left out of the shape catalogue: " + read.whyNot);
    }
  }
  listingNotesUpTo(listing.files.size());
  return count;
}

}  // namespace

int AddShapesFromDirectory(CShapeCatalog& catalog, const std::filesystem::path& root,
                           std::vector<std::string>* notes, std::vector<ShapeFolderFile>* takenIn) {
  ShapeReading reading;
  return AddListedShapes(catalog, ListShapeFolder(root), notes, takenIn, reading);
}

namespace {

// The Shapes folder as a catalogue reads it: its top listed once, each part
// listed once, for the catalogue and for those who ask for its files before
// the catalogue has read them (a run asked to write over a file that exists
// before a picture has drawn a shape): the catalogue reads the files of the
// listing made for them. Then what the catalogue took in of each part it
// read (which may be on the drawing thread), each file with the file read.
// All under the mutex, which is taken after the catalogue's own lock, never
// before.
struct FolderPart {
  std::shared_ptr<const ShapeFolderListing> listing;
  bool read = false;
  std::vector<ShapeFolderFile> takenIn;
  // The part's files, read to count its shapes before the catalogue took
  // them: taken in from here, their notes said then.
  std::optional<std::vector<ShapeFileRead>> readToCount;
};

struct ShapesFolderState {
  std::mutex mutex;
  bool listed = false;
  ShapeFolderTop top;
  std::vector<FolderPart> parts;
  std::size_t partsRead = 0;
  // Every part read (or no folder to read): the files are those taken in.
  bool read = false;
  // The files the parts read listed, and those taken in.
  std::unordered_set<std::string> listedByRead;
  std::unordered_set<std::string> takenIn;

  // The folder's top, listed now when it is not yet (or another folder's
  // was, and none of it read); under the mutex.
  void ListTopOf(const std::filesystem::path& root) {
    if (listed && (top.root == root || partsRead > 0 || read)) return;
    top = ListTop(root);
    parts.clear();
    parts.resize(top.parts.size());
    listed = true;
  }

  // A part's listing, made now when there is none; under the mutex.
  std::shared_ptr<const ShapeFolderListing> PartListing(std::size_t p) {
    FolderPart& part = parts[p];
    if (part.listing == nullptr) part.listing = std::make_shared<const ShapeFolderListing>(ListPart(top, top.parts[p]));
    return part.listing;
  }

  // Reads part p of the listed folder into the catalogue, its notes
  // appended to notes.
  int ReadPart(CShapeCatalog& catalog, std::size_t p, std::vector<std::string>& notes, ShapeReading& reading) {
    std::shared_ptr<const ShapeFolderListing> listing;
    std::optional<std::vector<ShapeFileRead>> readBefore;
    {
      std::lock_guard<std::mutex> lock(mutex);
      listing = PartListing(p);
      readBefore.swap(parts[p].readToCount);
    }
    std::vector<ShapeFolderFile> taken;
    const int added = AddListedShapes(catalog, *listing, &notes, &taken, reading, readBefore ? &*readBefore : nullptr);
    std::lock_guard<std::mutex> lock(mutex);
    FolderPart& part = parts[p];
    for (const ShapeFolderFile& file : listing->files) listedByRead.insert(file.path);
    for (const ShapeFolderFile& file : taken) takenIn.insert(file.path);
    part.takenIn = std::move(taken);
    part.read = true;
    part.listing.reset();
    if (++partsRead == parts.size()) read = true;
    return added;
  }

  // The number of shapes each part not read gives: kept from an earlier
  // run when its files are as they were then, else read now (the files
  // kept for the part's reading) and kept for the next, when the key will
  // show every change of its files (see ShapePartKey) and every file that
  // gave no shape was read to its end.
  std::vector<std::size_t> CountParts(const std::vector<std::size_t>& which, ShapeReading& reading) {
    std::vector<std::size_t> counts;
    std::vector<ShapeCount> found;
    const auto keptFor = [](const std::optional<ShapePartKey>& key) -> std::optional<std::size_t> {
      return key && key->lasting ? g_ShapeCounts.Find(key->digest) : std::nullopt;
    };
    for (const std::size_t p : which) {
      std::shared_ptr<const ShapeFolderListing> listing;
      // The folder's top with this part alone, to walk without the lock.
      ShapeFolderTop alone;
      {
        std::lock_guard<std::mutex> lock(mutex);
        listing = parts[p].listing;
        if (listing == nullptr) alone = {top.root, top.openRoot, {top.parts[p]}};
      }
      // The part's files as the listing for its reading holds them, else
      // as the folder holds them now: the digest does not depend on order.
      if (listing == nullptr) {
        if (const std::optional<std::size_t> kept = keptFor(ShapePartDigest(PartPathsUnsorted(alone, alone.parts[0])))) {
          counts.push_back(*kept);
          continue;
        }
        std::lock_guard<std::mutex> lock(mutex);
        listing = PartListing(p);
      }
      std::vector<std::string> paths;
      paths.reserve(listing->files.size());
      for (const ShapeFolderFile& file : listing->files) paths.push_back(file.path);
      // Made from the files that are read, before they are: a file changed
      // while they are read has a digest no run will see again.
      const std::optional<ShapePartKey> key = ShapePartDigest(paths);
      if (const std::optional<std::size_t> kept = keptFor(key)) {
        counts.push_back(*kept);
        continue;
      }
      std::vector<ShapeFileRead> read;
      read.reserve(paths.size());
      std::size_t count = 0;
      bool keep = key && key->lasting;
      for (const std::string& path : paths) {
        read.push_back(ReadShapeFile(reading.reader, path));
        if (read.back().shape) {
          ++count;
        } else if (keep && UnreadForSystemReason(path)) {
          keep = false;
        }
      }
      {
        std::lock_guard<std::mutex> lock(mutex);
        parts[p].readToCount = std::move(read);
      }
      counts.push_back(count);
      if (keep) found.emplace_back(key->digest, count);
    }
    if (!found.empty()) g_ShapeCounts.Add(found, FilesRead());
    return counts;
  }

  // The files of the folder the catalogue read so far, as they were read.
  std::vector<CFileKey> FilesRead() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<CFileKey> files;
    for (const FolderPart& part : parts) {
      for (const ShapeFolderFile& file : part.takenIn) {
        if (file.identity.IsKnown()) files.push_back(file.identity);
      }
      if (part.readToCount) {
        for (const ShapeFileRead& file : *part.readToCount) {
          if (file.identity.IsKnown()) files.push_back(file.identity);
        }
      }
    }
    return files;
  }
};

// The folder the front end took, as g_ShapeCatalog reads it.
ShapesFolderState g_Folder;

// The folder read by a catalogue a category at a time.
class ShapesFolderSource : public CShapeSource {
 public:
  using Said = std::function<void(std::vector<std::string>)>;
  ShapesFolderSource(std::filesystem::path root, ShapesFolderState& state, Said said)
      : m_Root(std::move(root)), m_State(state), m_Said(std::move(said)) {}

  std::vector<std::string> Parts() override {
    std::lock_guard<std::mutex> lock(m_State.mutex);
    std::error_code ec;
    std::vector<std::string> categories;
    if (std::filesystem::is_directory(m_Root, ec)) {
      m_State.ListTopOf(m_Root);
      for (const TopPart& part : m_State.top.parts) categories.push_back(part.category);
    }
    // No part to read: the catalogue has read the folder.
    if (categories.empty()) m_State.read = true;
    return categories;
  }

  void ReadPart(CShapeCatalog& catalog, std::size_t part) override {
    std::vector<std::string> notes;
    m_State.ReadPart(catalog, part, notes, Reading());
    if (m_Said) m_Said(std::move(notes));
  }

  std::optional<std::vector<std::size_t>> CountParts(const std::vector<std::size_t>& parts) override {
    return m_State.CountParts(parts, Reading());
  }

 private:
  std::filesystem::path m_Root;
  ShapesFolderState& m_State;
  ShapeReading& Reading() {
    if (m_pReading == nullptr) m_pReading = std::make_unique<ShapeReading>();
    return *m_pReading;
  }

  Said m_Said;
  std::unique_ptr<ShapeReading> m_pReading;
};

// A source with a state of its own, which it keeps.
class OwnShapesFolderSource : public CShapeSource {
 public:
  OwnShapesFolderSource(const std::filesystem::path& root, ShapesFolderSource::Said said)
      : m_Source(root, m_State, std::move(said)) {}
  std::vector<std::string> Parts() override { return m_Source.Parts(); }
  void ReadPart(CShapeCatalog& catalog, std::size_t part) override { m_Source.ReadPart(catalog, part); }
  std::optional<std::vector<std::size_t>> CountParts(const std::vector<std::size_t>& parts) override {
    return m_Source.CountParts(parts);
  }

 private:
  ShapesFolderState m_State;
  ShapesFolderSource m_Source;
};

}  // namespace

std::unique_ptr<CShapeSource> ShapesFolderByCategory(const std::filesystem::path& root,
                                                     std::function<void(std::vector<std::string>)> said) {
  return std::make_unique<OwnShapesFolderSource>(root, std::move(said));
}

bool ShapeFileTakenIn(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(g_Folder.mutex);
    if (g_Folder.read || g_Folder.listedByRead.count(path) != 0) return g_Folder.takenIn.count(path) != 0;
  }
  return GO_ReadSingleShapeFile(path) != nullptr;
}

bool ShapeFolderRead() {
  std::lock_guard<std::mutex> lock(g_Folder.mutex);
  return g_Folder.read;
}

std::vector<ShapeFolderFile> ShapeFolderFiles() {
  std::lock_guard<std::mutex> lock(g_Folder.mutex);
  std::vector<ShapeFolderFile> files;
  if (!g_Folder.read && g_Folder.partsRead == 0) {
    const std::filesystem::path root = GetShapesDir();
    std::error_code ec;
    if (root.empty() || !std::filesystem::is_directory(root, ec)) return {};
    g_Folder.ListTopOf(root);
  }
  for (std::size_t p = 0; p < g_Folder.parts.size(); ++p) {
    const FolderPart& part = g_Folder.parts[p];
    const std::vector<ShapeFolderFile>& more = part.read ? part.takenIn : g_Folder.PartListing(p)->files;
    files.insert(files.end(), more.begin(), more.end());
  }
  return files;
}

namespace {

// Set by the first of the two front-end calls below: the Shapes folder is
// taken once per process.
bool g_FolderTaken = false;
// The notes of the parts the catalogue read (maybe on the drawing thread),
// until the front end takes them.
std::mutex g_DeferredNotesMutex;
std::vector<std::string> g_DeferredNotes;

// Reads the whole folder into the catalogue now.
int AddShapesFolder(CShapeCatalog& catalog, const std::filesystem::path& shapesDir, std::vector<std::string>& notes) {
  std::error_code ec;
  std::size_t parts = 0;
  {
    std::lock_guard<std::mutex> lock(g_Folder.mutex);
    if (std::filesystem::is_directory(shapesDir, ec)) {
      g_Folder.ListTopOf(shapesDir);
      parts = g_Folder.parts.size();
    }
    if (parts == 0) g_Folder.read = true;
  }
  int added = 0;
  ShapeReading reading;
  for (std::size_t p = 0; p < parts; ++p) added += g_Folder.ReadPart(catalog, p, notes, reading);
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

// The names a note sets off in quotes ("shape file '<path>' is ..."), each
// kept whole in the box: a line break in one is the name's, shown escaped.
// A name ends at the quote that ends the note or comes before a blank or
// a comma.
std::vector<std::string> NamesQuotedIn(const std::string& note) {
  std::vector<std::string> names;
  std::size_t open = note.find('\'');
  while (open != std::string::npos) {
    std::size_t close = open + 1;
    while ((close = note.find('\'', close)) != std::string::npos && close + 1 < note.size() &&
           note[close + 1] != ' ' && note[close + 1] != ',') {
      ++close;
    }
    if (close == std::string::npos) break;
    names.push_back(note.substr(open + 1, close - open - 1));
    open = note.find('\'', close + 1);
  }
  return names;
}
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
    std::vector<std::string> names;
    for (std::size_t i = 0; i < notes.size() && i < kShownNotes; ++i) {
      const std::vector<std::string> named = NamesQuotedIn(notes[i]);
      names.insert(names.end(), named.begin(), named.end());
    }
    NamingBox(MB_ICONEXCLAMATION, ShapeFolderNotesText(notes), names);
  }
  return added;
}

int DeferShapesFolderIntoCatalog(const std::filesystem::path& shapesDir) {
  if (g_FolderTaken) return 0;
  g_FolderTaken = true;
  SetShapesDir(shapesDir);
  g_ShapeCatalog.TakeShapesFrom(
      std::make_unique<ShapesFolderSource>(shapesDir, g_Folder, [](std::vector<std::string> notes) {
        std::lock_guard<std::mutex> lock(g_DeferredNotesMutex);
        g_DeferredNotes.insert(g_DeferredNotes.end(), notes.begin(), notes.end());
      }));
  return 0;
}
