/*
 * Backs the shell with file lookups, preset saving, Save All reports, held-back message boxes, and
 * memory and tile-size arithmetic. Preset saving has two layers: the silent one does the writing
 * and hands back a reason and an outcome, which the other turns into a single box. The Save All
 * texts share one sentence builder, whose empty result tells its callers that nothing was written.
 * Box keeping puts one process-wide sink in front of the current one and restores that one when it
 * ends, so the object that started the keeping must also end it.
 */
#include "app/core/AppUtils.h"

#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/Random.h"
#include "model/PresetFile.h"
#include "model/TriTesk.h"
#include "render/Aspect.h"
#include "render/DADC.h"

namespace {

std::atomic<std::uint64_t> g_TestPhysicalMemory{0};

}  // namespace

bool HasImageExtension(const std::string& name) {
  for (const char* ext : {"BMP", "TGA", "JPG", "PCX", "PNG", "GIF"}) {
    if (HasExtension(name, ext)) return true;
  }
  return false;
}

bool IsPostScriptFileName(const std::string& name) { return HasExtension(name, "PS") || HasExtension(name, "EPS"); }

std::string FindUserFormPath(const std::string& name) {
  const std::string folder = GetUserFormsDir().string();
  for (const char* ext : {"DXF", "WMF"}) {
    const std::string path = StrPrintf("%s/%s.%s", folder.c_str(), name.c_str(), ext);
    if (FileExists(path)) return path;
  }
  return {};
}

// Pictures that differ only in extension share one preset: a.BMP and a.JPG both lead to a.TPR.
std::string PresetBesideImage(const std::string& imagePath) {
  std::string preset = imagePath;
  ReplaceExtension(preset, ".TPR");
  return preset;
}

bool WritePresetBesideImage(const CTriTesk& image, const std::string& imagePath, std::string& reason,
                            CWriteOutcome* outcome) {
  // Set before the first return, so that a refusal for missing parts does not leave the caller
  // with an earlier outcome. The writer's own outcome replaces it below.
  if (outcome != nullptr) *outcome = CWriteOutcome::Failed(EINVAL);
  if (image.GetTeskLay() == nullptr || image.GetTeskColScheme() == nullptr || image.GetTeskInterp() == nullptr) {
    reason = "the picture has no parts";
    return false;
  }
  const std::string preset = PresetBesideImage(imagePath);
  CPresetFileWriter writer;
  bool written = writer.Open(preset);
  if (written) {
    // Nothing is checked after the text is written; the result of Commit decides whether the
    // preset counts as written.
    image.WritePresetText(writer.File());
    written = writer.Commit();
  }
  if (outcome != nullptr) *outcome = writer.Outcome();
  if (written) return true;
  reason = writer.ErrorText();
  g_Logger.Log(2, "SavePresetBesideImage (%s) could not write the file: %s", preset.c_str(), reason.c_str());
  return false;
}

namespace {

// The text as a sentence that another may follow: with a full stop, unless
// it ends in one (a box said on one line runs its lines together).
std::string AsSentence(std::string text) {
  // An empty text stays empty rather than becoming a lone full stop.
  if (!text.empty() && text.back() != '.' && text.back() != '!' && text.back() != '?') text += '.';
  return text;
}

}  // namespace

bool SavePresetBesideImage(const CTriTesk& image, const std::string& imagePath) {
  const std::string preset = PresetBesideImage(imagePath);
  // A picture without its parts is refused with the preset's own words.
  if (image.GetTeskLay() == nullptr || image.GetTeskColScheme() == nullptr || image.GetTeskInterp() == nullptr) {
    image.SaveToPreset(preset);
    return false;
  }
  std::string reason;
  CWriteOutcome outcome;
  if (WritePresetBesideImage(image, imagePath, reason, &outcome)) return true;
  // A preset in place whose folder could not be synced is written, as its
  // picture is: its box says so.
  if (outcome.NotSynced()) {
    NamingBox(MB_ICONSTOP, WrittenNotSyncedText(preset, outcome.SyncError()), {preset});
    return false;
  }
  // One box, which says what the save did write: the picture.
  NamingBox(MB_ICONSTOP,
            "Cannot write " + preset + ":\n" + AsSentence(reason) + "\n\nThe picture " + imagePath +
                " was written; its preset was not.",
            {preset, imagePath});
  return false;
}

std::string SaveAllWrittenText(const SaveAllWritten& written) {
  if (written.whole == 0 && !written.lastWithoutPreset) return std::string();
  std::string pictures;
  if (written.whole == 1) {
    pictures = written.withPresets ? "picture 1 and its preset" : "picture 1";
  } else if (written.whole > 1) {
    // Two pictures read "pictures 1 and 2", three read "pictures 1 to 3". The comma after "preset"
    // closes the inserted phrase before " and picture 4" or " into" follows.
    pictures = StrPrintf(written.whole == 2 ? "pictures 1 and %u" : "pictures 1 to %u", written.whole) +
               (written.withPresets ? ", each with its preset," : "");
  }
  if (written.lastWithoutPreset) {
    // The picture that lost its preset is not counted in whole, hence the + 1: with whole = 3 it
    // is picture 4, and with whole = 0 the text starts at "picture 1 without its preset".
    pictures += StrPrintf("%spicture %u without its preset", written.whole > 0 ? " and " : "", written.whole + 1);
  }
  return "Save All wrote " + pictures + " into " + written.folder + " before it stopped.";
}

std::string SaveAllStoppedText(const SaveAllWritten& written) {
  const std::string wrote = SaveAllWrittenText(written);
  return wrote.empty() ? "Save All wrote nothing into " + written.folder + " before it stopped." : wrote;
}

std::string WithWhatSaveAllWrote(const std::string& failure, const SaveAllWritten& written) {
  const std::string wrote = SaveAllWrittenText(written);
  return wrote.empty() ? failure : AsSentence(failure) + "\n\n" + wrote;
}

namespace {

// The sink a CKeptBoxes puts in place: it keeps the plain boxes of the
// thread that keeps them and passes every other box on. It is never
// destroyed, so that a box another thread raises as the keeping ends still
// reaches a sink.
class KeepingSink : public MessageSink {
 public:
  int Show(const MessageRequest& request) override {
    MessageSink* next = nullptr;
    {
      // The lock covers only the decision and the copy of m_Next. The box is passed on after it is
      // released, because a shown box can stay open for long and another one raised meanwhile
      // would need the same mutex.
      std::lock_guard<std::mutex> lock(m_Mutex);
      if (m_Keeping && request.buttons == MsgButtons::Ok && std::this_thread::get_id() == m_Thread) {
        m_Kept.push_back(request);
        return IDOK;
      }
      next = m_Next;
    }
    return next != nullptr ? next->Show(request) : m_Stderr.Show(request);
  }
  // False when boxes are kept already.
  bool Start() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Keeping) return false;
    m_Keeping = true;
    m_Thread = std::this_thread::get_id();
    // Done under the lock: a box from another thread that reaches this sink at once waits in Show
    // until m_Next holds the earlier sink.
    m_Next = SetMessageSink(this);
    return true;
  }
  std::vector<MessageRequest> Stop() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Keeping = false;
    // m_Next keeps its value, so a Show call that is already on its way here still finds the
    // earlier sink.
    SetMessageSink(m_Next);
    // The move happens before the lock is released and leaves m_Kept empty for the next keeping.
    return std::move(m_Kept);
  }

 private:
  std::mutex m_Mutex;
  bool m_Keeping = false;
  std::thread::id m_Thread;
  MessageSink* m_Next = nullptr;
  std::vector<MessageRequest> m_Kept;
  StderrMessageSink m_Stderr;
};

KeepingSink& TheKeepingSink() {
  static KeepingSink* sink = new KeepingSink();
  return *sink;
}

}  // namespace

// False for a second object made while another is keeping, so its destructor does not end the
// first one's keeping.
CKeptBoxes::CKeptBoxes() : m_Keeping(TheKeepingSink().Start()) {}

CKeptBoxes::~CKeptBoxes() {
  // Release has restored the earlier sink before the loop starts; otherwise these boxes would be
  // kept again instead of shown.
  for (const MessageRequest& box : Release()) ShowMessage(box);
}

std::vector<MessageRequest> CKeptBoxes::Release() {
  if (!m_Keeping) return {};
  // Cleared so that a later Release, such as the destructor's, returns nothing and cannot stop a
  // keeping that another object has begun since.
  m_Keeping = false;
  return TheKeepingSink().Stop();
}

void FindUserFormFile(std::string& out, const std::string& name) {
  out = FindUserFormPath(name);
  if (out.empty()) g_Logger.LogText(0, StrPrintf("Cannot find the file for user form:\n%s", name.c_str()), {name});
}

std::uint64_t GetPhysicalMemory() {
  const std::uint64_t forced = g_TestPhysicalMemory.load();
  if (forced != 0) return forced;
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 when it cannot tell, which the casts would turn into a huge number. The 0
  // returned instead makes a larger picture count as needing much memory.
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

bool MuchMemoryRequired(unsigned width, unsigned height, unsigned aaLevel) {
  // Widening the width first keeps the whole product in 64 bits. 2000 x 1000 at level 2 gives 2000
  // * 1000 * 3 * 4 = 24,000,000 bytes.
  const std::uint64_t need = std::uint64_t{width} * height * 3u * aaLevel * aaLevel;
  const std::uint64_t have = GetPhysicalMemory();
  g_Logger.Log(2, "MuchMemoryRequired says we need = %6.3f MBytes for the image, we have: %6.3f MBytes\n",
               static_cast<double>(need) / 1048576.0, static_cast<double>(have) / 1048576.0);
  // The order matters: a picture of at most 800 on both sides passes whatever the memory, and one
  // above 1500 on both sides with anti-aliasing is reported whatever the memory. Only the rest,
  // such as 1600 x 1200 at level 2, is compared with it.
  if (width <= 800 && height <= 800) return false;
  if (width > 1500 && height > 1500 && aaLevel > 1) return true;
  return have < need;
}

void FitImageSizeToLimits(unsigned& size, const CAspect& aspect, unsigned minSide, unsigned maxSide) {
  unsigned w = 0;
  unsigned h = 0;
  aspect.GetSizeForLargestSide(w, h, size, 1, 1);
  if (w < minSide) {
    w = minSide;
    h = aspect.GetHeightForWidth(w);
  } else if (w > maxSide) {
    w = maxSide;
    h = aspect.GetHeightForWidth(w);
  }
  // Works on the height the width step may have changed, and the width is not checked again. For
  // an aspect four times as wide as high, size 40 gives 40 x 10; the height rises to 28, the width
  // to 112, and size becomes 112.
  if (h < minSide) {
    h = minSide;
    w = aspect.GetWidthForHeight(h);
  } else if (h > maxSide) {
    h = maxSide;
    w = aspect.GetWidthForHeight(h);
  }
  size = w >= h ? w : h;
}

std::unique_ptr<CDADC> CreateSingleTileDADC(const CDADC& bitmap, int xRepeats, int yRepeats) {
  // Counts below 1 become 1, which also keeps the divisions below from dividing by zero.
  const unsigned xr = xRepeats < 1 ? 1u : static_cast<unsigned>(xRepeats);
  const unsigned yr = yRepeats < 1 ? 1u : static_cast<unsigned>(yRepeats);
  if (xr == 1 && yr == 1) return CDADC::CDADCCopy(bitmap);
  // The division drops the remainder: a width of 500 with 3 repeats gives a tile 166 wide.
  const unsigned tw = static_cast<unsigned>(bitmap.GetWidth()) / xr;
  const unsigned th = static_cast<unsigned>(bitmap.GetHeight()) / yr;
  if (tw > 15 && th > 15) {
    auto tile = std::make_unique<CDADC>(static_cast<int>(tw), static_cast<int>(th), RGB(0, 0, 0));
    if (tile->GetDC() != nullptr && bitmap.GetDC() != nullptr) {
      tile->GetDC()->BitBlt(0, 0, static_cast<int>(tw), static_cast<int>(th), *bitmap.GetDC(), 0, 0);
    }
    return tile;
  }
  g_Logger.Log(0, "CreateSingleTileDADC tile would be too small");
  return CDADC::CDADCCopy(bitmap);
}

namespace AppUtilsTestHooks {
// Takes effect at the next query, since the value is loaded on each call.
void SetPhysicalMemory(std::uint64_t bytes) { g_TestPhysicalMemory.store(bytes); }
}  // namespace AppUtilsTestHooks
