/*
 * Keeps a colour-scheme generator, its seed and the colours made from them together, and moves
 * them to and from preset files. The constructor is where colours are made: it seeds the shared
 * random stream, randomises, then lets the generator draw, and that order fixes the result. Copies
 * take over the finished colours without drawing. A preset holds the generator's name, seed and
 * parameters but not the colours, so reading one rebuilds the generator and passes it through the
 * same constructor with m_bRandomizeOnBuild cleared.
 */
#include "model/TeskColScheme.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "foundation/AppServices.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/PresetLines.h"
#include "foundation/Random.h"
#include "model/AsSchBmp.h"
#include "model/GenFactory.h"
#include "model/GenHelpers.h"
#include "model/PresetFile.h"

namespace {

// A scheme's picture that cannot be read, named as what it is with the
// reason: the reader of the preset says the preset after it.
std::string SchemePictureProblem(const std::string& picture, const std::string& reason) {
  return "cannot read the scheme picture '" + picture + "': " + reason;
}

// Lives as long as the program, so GetColorAt can return a reference to it.
const CColor kOutOfRangeColor = g_ColorBlack;

}  // namespace

CTeskColScheme::CTeskColScheme(const CAsSchGen* gen, int seed) : CTesk(seed) {
  if (gen == nullptr) {
    g_Logger.Log(0, "CTeskColScheme constructor, bad generator pointer");
    return;
  }
  m_pGen = gen->Clone();
  // This restarts the stream for everyone who draws from it, so building a scheme also affects
  // draws made afterwards elsewhere.
  SeedRandom(static_cast<std::uint32_t>(seed));
  if (m_pGen->m_bRandomizeOnBuild) {
    m_pGen->Randomize();
  } else {
    // Randomising a discarded clone uses up the draws while m_pGen keeps its parameters, so
    // MakeColors starts from the position in the stream it would have after a real randomisation.
    std::unique_ptr<CAsSchGen> throwAway = m_pGen->Clone();
    throwAway->Randomize();
  }
  m_pGen->MakeColors(m_Colors);
}

CTeskColScheme::CTeskColScheme(const CTeskColScheme& other) : CTesk(other) { CopyMembers(other); }

CTeskColScheme& CTeskColScheme::operator=(const CTeskColScheme& other) {
  // Without this test a self-assignment would clear the generator and colours before they could be
  // copied.
  if (this != &other) {
    Clear();
    CopyMembers(other);
  }
  return *this;
}

CTeskColScheme::~CTeskColScheme() = default;

// The generator is cloned so that each scheme owns its own, and the colours are copied as they
// stand, which keeps a shuffled order and leaves the random stream alone.
void CTeskColScheme::CopyMembers(const CTeskColScheme& other) {
  if (other.m_pGen) {
    m_pGen = other.m_pGen->Clone();
  } else {
    g_Logger.Log(0, "Scheme copy members with NULL generator\n");
    m_pGen.reset();
  }
  m_Colors = other.m_Colors;
  // Needed for assignment, which does not call the base class operator; the copy constructor has
  // already set it through CTesk.
  m_RandSeed = other.m_RandSeed;
}

// The seed is left as it was.
void CTeskColScheme::Clear() {
  m_pGen.reset();
  m_Colors.clear();
}

// The reference for a valid index points into m_Colors and ends when that list is cleared or
// replaced.
const CColor& CTeskColScheme::GetColorAt(unsigned i) const {
  if (i < m_Colors.size()) return m_Colors[i];
  g_Logger.Log(1, "GetColorAt:Color sequence index out of range: %d", static_cast<int>(i));
  return kOutOfRangeColor;
}

double CTeskColScheme::GetColorVar() const {
  if (!m_pGen) {
    g_Logger.Log(1, "CTeskColScheme::GetColorVar, but no generator\n");
    return 0.0;
  }
  return m_pGen->GetColorVar();
}

int CTeskColScheme::GetSchId() const { return m_pGen ? m_pGen->GetSchId() : 0; }

void CTeskColScheme::GetDescription(std::string* buffer) const {
  if (buffer == nullptr) return;
  *buffer = m_pGen ? TextOrEmpty(GetSchemeNameString(m_pGen->GetSchId())) : "Non Asexual Colors";
}

void CTeskColScheme::ShuffleColors() {
  const size_t n = m_Colors.size();
  // With two colours or fewer nothing could change place, so no draw is made.
  if (n <= 2) return;
  for (size_t i = 1; i < n; ++i) {
    size_t j = static_cast<size_t>(RandInt(1, static_cast<int>(n - 1)));
    // A draw that picks the colour's own place still counts, which keeps the number of draws at n
    // - 1.
    if (j != i) std::swap(m_Colors[i], m_Colors[j]);
  }
}

std::unique_ptr<CTeskColScheme> CTeskColScheme::CloneAndTickle(int newSeed) const {
  // Can come before the null check because GetSchId gives 0 without a generator.
  if (GetSchId() == 1) return std::make_unique<CTeskColScheme>(*this);
  if (!m_pGen) {
    g_Logger.Log(0, "Pointer problem in CloneAndTickle color scheme");
    return nullptr;
  }
  std::unique_ptr<CAsSchGen> c = m_pGen->Clone();
  // Makes the constructor keep the cloned parameters, so that only the colour draws follow the new
  // seed.
  c->m_bRandomizeOnBuild = false;
  return std::make_unique<CTeskColScheme>(c.get(), newSeed);
}

void CTeskColScheme::WritePresetSection(std::FILE* file) const {
  if (!m_pGen) return;
  // The reader finds the kind of generator through this name, so the text must lead back to the
  // same id in GetSchemeNumFromString.
  SavePreset(file, "SchemeName", TextOrEmpty(GetSchemeNameString(m_pGen->GetSchId())));
  SavePreset(file, "SchemeSeed", m_RandSeed);
  SavePreset(file, "m_ColorVar", m_pGen->GetColorVar());
  m_pGen->SaveToPreset(file);
}

void CTeskColScheme::SaveToPreset(const std::filesystem::path& path) const {
  // Without a generator no file is made at all.
  if (!m_pGen) {
    g_Logger.Log(0, "CTeskColScheme::SaveToPreset (%s), but null collgen pointer", path.c_str());
    return;
  }
  CPresetFileWriter writer;
  if (!writer.Open(path)) {
    writer.ReportFailure(path, StrPrintf("CTeskColScheme::SaveToPreset (%s) could not open file", path.c_str()));
    return;
  }
  WritePresetSection(writer.File());
  // WritePresetSection returns nothing, so this is the one place where a failed write is noticed.
  if (!writer.Commit()) {
    writer.ReportFailure(path, StrPrintf("CTeskColScheme::SaveToPreset (%s) could not write the file: %s",
                                         path.c_str(), writer.ErrorText().c_str()));
  }
}

std::unique_ptr<CTeskColScheme> ReadTeskSchemePresetSection(std::FILE* file, std::string* problem) {
  std::string name;
  unsigned seed = 0;
  LoadPreset(file, "SchemeName", &name);
  LoadPreset(file, "SchemeSeed", &seed);
  int id = 0;
  std::unique_ptr<CAsSchGen> gen;
  {
    // The hold covers only the making of the generator and ends with this block.
    const CLogBoxHold hold(problem != nullptr);
    id = GetSchemeNumFromString(name.c_str());
    gen = CAsSchGen::MakeDefaultColGen(id);
    if (!gen) g_Logger.Log(0, "CreateTeskSchemeFromPreset error creating default scheme");
  }
  if (!gen) {
    if (problem != nullptr) *problem = PresetNameProblem("color scheme", "SchemeName", name);
    return nullptr;
  }
  // Has to precede the picture check, which works on the image name loaded here.
  gen->LoadFromPreset(file);
  if (id == 3) {
    // No picture named: the scheme was made, and draws again, from random
    // colours (a Schemes folder without pictures gives that).
    // A picture named where another user's (or an earlier) data folder kept
    // it is taken from this program's Schemes folder when it is there.
    auto& bmp = static_cast<CAsSchBmp&>(*gen);
    // The static_cast above relies on id 3 being the picture scheme; the name is changed only if
    // the lookup gives a different path.
    const std::string image = FindMovedDataFile(bmp.GetImageName(), GetSchemesDir());
    if (image != bmp.GetImageName()) bmp.SetImageName(image);
    struct stat st {};
    if (!image.empty() && ::stat(image.c_str(), &st) != 0) {
      // Only a name that leads nowhere is a picture that does not exist; a
      // name the system cannot look up is said with its reason.
      const int error = errno;
      // errno is saved first because the logging and text calls below may overwrite it.
      if (error == ENOENT) {
        g_Logger.Log(problem != nullptr ? 2 : 0, "The image for this color scheme does not exist:\n%s", image.c_str());
        if (problem != nullptr) *problem = SchemePictureProblem(image, "there is no such file");
      } else {
        const std::string reason = error == EACCES ? "permission denied" : SystemReasonFor(image, error);
        g_Logger.Log(problem != nullptr ? 2 : 0, "The image for this color scheme cannot be reached:\n%s\n(%s)",
                     image.c_str(), reason.c_str());
        if (problem != nullptr) *problem = SchemePictureProblem(image, reason);
      }
      return nullptr;
    }
    // A picture that is there but cannot be read (not a regular file, or
    // not this user's to read) is said before drawing, as the file at fault.
    if (!image.empty() && problem != nullptr) {
      // Tried only for a caller that takes the problem text; otherwise an unreadable picture goes
      // on to the constructor.
      if (const std::string reason = ReadFailureReason(image); !reason.empty()) {
        g_Logger.Log(2, "The image for this color scheme cannot be read:\n%s\n(%s)", image.c_str(), reason.c_str());
        *problem = SchemePictureProblem(image, reason);
        return nullptr;
      }
    }
  }
  // The parameters came from the preset, and the constructor would replace them by random ones if
  // this stayed set.
  gen->m_bRandomizeOnBuild = false;
  double colorVar = 0.0;
  LoadPreset(file, "m_ColorVar", &colorVar);
  gen->SetColorVar(colorVar);
  // The constructor clones gen, so the local one can go at return. The seed survives both casts
  // bit for bit: 4294967295 becomes -1 here and 4294967295 again in SeedRandom.
  return std::make_unique<CTeskColScheme>(gen.get(), static_cast<int>(seed));
}

std::unique_ptr<CTeskColScheme> CreateTeskSchemeFromPreset(const std::filesystem::path& path, std::string* problem) {
  UniqueFile file = OpenCheckedPreset(path, "SchemeName", "CreateTeskSchemeFromPreset", problem);
  if (!file) return nullptr;
  // The file is only lent to the reader; UniqueFile closes it on return, whether or not a scheme
  // was made.
  return ReadTeskSchemePresetSection(file.get(), problem);
}

std::unique_ptr<CTeskColScheme> CreateTeskSchemeFromPreset(const std::filesystem::path& path) { return CreateTeskSchemeFromPreset(path, nullptr); }
