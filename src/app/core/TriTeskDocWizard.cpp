// The wizard: a whole new picture of the types the sequence has used least
// (of fixed starter types during the first runs), and the builders that make
// a new picture part by part from the current one.
#include <array>
#include <memory>
#include <vector>

#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskDoc.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/AsGenerator.h"
#include "model/GenFactory.h"
#include "model/GenHelpers.h"
#include "model/GenUtils.h"
#include "model/TriTesk.h"

namespace {

// Selects the starter table, the number of type ids and the getter that LeastUsed works with, so
// one routine serves all three kinds of part.
enum Family { kScheme, kLayout, kInterp };

// The types of the first pictures of the first runs, by a random index 0..8.
constexpr std::array<int, 9> kStarterLayouts = {38, 42, 35, 37, 38, 35, 39, 33, 5};
// Repeated entries act as weights: scheme 3 fills six of the nine places and scheme 4 the other
// three, so 3 comes up twice as often.
constexpr std::array<int, 9> kStarterSchemes = {3, 4, 3, 3, 4, 3, 3, 4, 3};
constexpr std::array<int, 9> kStarterInterps = {34, 35, 37, 26, 24, 26, 32, 24, 25};

// A count that no sequence reaches: a type given it is never the least used.
constexpr unsigned kNeverChosen = 2 * CSequence::kMaxImages;

// Layouts and interpretations count as built when a maker is found for the id. Schemes have no
// such lookup here: each id from 1 up to kNumSchemeRows - 1 passes.
bool IsBuilt(int family, int id) {
  switch (family) {
    case kLayout:
      return FindLayoutMaker(id) != nullptr;
    case kInterp:
      return FindInterpMaker(id) != nullptr;
    default:
      return id >= 1 && id < static_cast<int>(kNumSchemeRows);
  }
}

}  // namespace

std::vector<unsigned> CTriTeskDoc::MakeZeroCounts(unsigned n) { return std::vector<unsigned>(n, 0u); }

// Picks at random among the ids 1 to n - 1 with the lowest count; slot 0 is not a type and is
// ignored. With counts {0, 3, 1, 1} and n = 4 the minimum is 1 and the answer is 2 or 3. Returns 0
// when there is no id to choose or the vector is too short.
int CTriTeskDoc::PickLeastUsed(const std::vector<unsigned>& counts, unsigned n) {
  if (n < 2 || counts.size() < n) return 0;
  unsigned minimum = 20000000u;
  for (unsigned id = 1; id < n; ++id) {
    if (counts[id] < minimum) minimum = counts[id];
  }
  const int last = static_cast<int>(n) - 1;
  if (minimum == 20000000u) return RandIntAlt(1, last);
  // Every least-used id has the same chance.
  for (;;) {
    // Draws again until a least-used id turns up, so the number of random values consumed varies.
    // Anything drawn later from the same stream depends on it.
    const int id = RandIntAlt(1, last);
    if (counts[static_cast<unsigned>(id)] == minimum) return id;
  }
}

// Chooses a type id for one family: from the starter table while the application asks for it at
// this sequence size, otherwise from how often each type occurs in the sequence.
int CTriTeskDoc::LeastUsed(int family) const {
  const std::array<int, 9>& starter =
      family == kScheme ? kStarterSchemes : family == kLayout ? kStarterLayouts : kStarterInterps;
  const unsigned n = family == kScheme ? kNumSchemeRows : family == kLayout ? kNumLayoutRows : kNumInterpRows;
  if (m_rApp.UseStarterTables(m_Seq.GetSize())) {
    const int index = GenRandInt(0, 8);
    const int id = starter[static_cast<unsigned>(index)];
    if (IsBuilt(family, id)) return id;
    // A starter type this build lacks: the counts choose among the built ones.
    g_Logger.Log(2, "    starter type %d is not built, choosing by counts\n", id);
  }
  std::vector<unsigned> counts = MakeZeroCounts(n);
  // Keeps layout 15 out of the choice by counts; the starter table does not contain it either.
  if (family == kLayout) counts[15] = kNeverChosen;
  if (family == kInterp) g_Logger.Log(2, "GetLeastUsedInterpretation, %d types\n", static_cast<int>(n));
  // Types without a maker start at the high count, and the tally below can only raise it, so they
  // lose to a built type that is in ordinary use or unused.
  for (unsigned id = 1; id < n; ++id) {
    if (!IsBuilt(family, static_cast<int>(id))) counts[id] = kNeverChosen;
  }
  // The weights shift the balance between schemes: two pictures with scheme 3 count 2 and one
  // picture with scheme 4 counts 3, so of these two, 3 is the less used.
  for (unsigned i = 0; i < m_Seq.GetSize(); ++i) {
    const CTriTesk* image = m_Seq.GetTeskAt(i);
    if (image == nullptr) continue;
    const int id = family == kScheme ? image->GetColSchemeName()
                   : family == kLayout ? image->GetLayoutName()
                                       : image->GetInterpName();
    // An id outside 1 to n - 1 has no slot in counts; adding to it would write outside the vector
    // or into the unused slot 0.
    if (id < 1 || id >= static_cast<int>(n)) continue;
    // Colours from an image count once, the other schemes three times.
    counts[static_cast<unsigned>(id)] += family == kScheme && id != 3 ? 3u : 1u;
  }
  return PickLeastUsed(counts, n);
}

int CTriTeskDoc::GetLeastUsedColScheme() const { return LeastUsed(kScheme); }

int CTriTeskDoc::GetLeastUsedLayout() const {
  const int id = LeastUsed(kLayout);
  g_Logger.Log(2, "    layout %d, %s chosen\n", id, TextOrEmpty(GetLayoutNameString(id)));
  return id;
}

int CTriTeskDoc::GetLeastUsedInterpretation() const {
  const int id = LeastUsed(kInterp);
  g_Logger.Log(2, "    interp %d,%s chosen\n", id, TextOrEmpty(GetInterpNameString(id)));
  return id;
}

int CTriTeskDoc::TakeWizardSeed() {
  // The first value is not used.
  int seed = GetNewRandomSeed();
  seed = GetNewRandomSeed();
  return seed;
}

// Besides a free thread and room in the sequence, no batch may have pictures left to make.
bool CTriTeskDoc::CanF7() const { return CanGenerate() && m_Batcher.GetImagesToDo() == 0; }

bool CTriTeskDoc::OnF7() { return OnRandall(); }

bool CTriTeskDoc::OnRandall() { return RandallWithSeed(TakeWizardSeed()); }

// Builds a picture with all three parts new. The result depends on the sequence as well as the
// seed, because the type choices use its counts; the same seed can give other types once pictures
// have been added.
bool CTriTeskDoc::RandallWithSeed(int seed) {
  // The type choices draw from this thread's stream; every part then seeds
  // the stream with the one seed of the picture.
  SeedRandom(static_cast<std::uint32_t>(seed));
  g_Logger.Log(2, "OnRandall...\n");
  // The three choices draw from the one stream just seeded, so their order matters: swapping them
  // would give different types for the same seed.
  const int schType = GetLeastUsedColScheme();
  const int layType = GetLeastUsedLayout();
  const int intType = GetLeastUsedInterpretation();

  const std::unique_ptr<CAsSchGen> schGen = CAsSchGen::MakeDefaultColGen(schType);
  std::unique_ptr<CTeskColScheme> scheme;
  // A type without a default generator leaves its part null, here and for the two parts below;
  // GenerateNew receives the null and its answer is returned.
  if (schGen != nullptr) scheme = std::make_unique<CTeskColScheme>(schGen.get(), seed);
  const std::unique_ptr<CAsIntGen> intGen = CAsIntGen::MakeDefaultInterpGen(intType);
  std::unique_ptr<CTeskInterp> interp;
  if (intGen != nullptr) {
    interp = std::make_unique<CTeskInterp>(intGen.get(), seed);
    g_Logger.Log(2, "pInterp=%p %s...\n", static_cast<const void*>(interp.get()), TextOrEmpty(interp->GetName()));
  }
  const std::unique_ptr<CAsLayGen> layGen = CAsLayGen::MakeDefaultLayGen(layType);
  std::unique_ptr<CTeskLay> form;
  if (layGen != nullptr) {
    g_Logger.Log(2, "pLayGen=%s...\n", TextOrEmpty(layGen->GetLayoutName()));
    form = std::make_unique<CTeskLay>(layGen.get(), seed);
    g_Logger.Log(2, "pLayout=%p...\n", static_cast<const void*>(form.get()));
  }
  g_Logger.Log(2, "GenerateNew about to start...\n");
  // The aspect comes from the document, not from a current picture, so this path does not need
  // one.
  const bool started = GenerateNew(form.get(), scheme.get(), interp.get(), GetCurrentAspect());
  g_Logger.Log(2, "GenerateNew called\n");
  return started;
}

// Makes the layout for one wizard setting, or returns null after a bad setting or a missing
// original. Full auto is handled first and needs no original, unlike in the two builders below,
// which refuse a null original for each setting.
std::unique_ptr<CTeskLay> CTriTeskDoc::CreateLayoutWizzy(const CTeskLay* org, int setting) const {
  const int seed = static_cast<int>(m_Seq.GetSize());
  if (setting == WIZ_FULL_AUTO) {
    const std::unique_ptr<CAsLayGen> gen = CAsLayGen::MakeDefaultLayGen(GetLeastUsedLayout());
    return gen != nullptr ? std::make_unique<CTeskLay>(gen.get(), seed) : nullptr;
  }
  // This range test relies on WIZ_FULL_AUTO being the lowest setting and WIZ_MANUAL the highest; a
  // new setting must lie between them and be handled below.
  if (setting < WIZ_FULL_AUTO || setting > WIZ_MANUAL) {
    g_Logger.Log(0, "Bad layout wizard setting in GFDBD:%d\n", setting);
    return nullptr;
  }
  if (org == nullptr || org->GetAsLayGen() == nullptr) {
    g_Logger.Log(0, "CreateLayoutWizzy bad pointer:%d", setting);
    return nullptr;
  }
  if (setting == WIZ_FIXED) return std::make_unique<CTeskLay>(*org);
  const std::unique_ptr<CAsLayGen> clone = org->GetAsLayGen()->Clone();
  clone->m_bRandomizeOnBuild = setting == WIZ_AUTO_SETTINGS;
  // Manual keeps the seed of the original, while the other two settings that get here use the
  // sequence size. Only WIZ_AUTO_SETTINGS asks for randomized settings.
  return std::make_unique<CTeskLay>(clone.get(), setting == WIZ_MANUAL ? org->GetRandSeed() : seed);
}

std::unique_ptr<CTeskColScheme> CTriTeskDoc::CreateColSchemeWizzy(const CTeskColScheme* org, int setting) const {
  const int seed = static_cast<int>(m_Seq.GetSize());
  if (org == nullptr) {
    g_Logger.Log(0, "IsBadReadPtr (pOrg,sizeof(CTeskColScheme)");
    return nullptr;
  }
  switch (setting) {
    case WIZ_FULL_AUTO: {
      const std::unique_ptr<CAsSchGen> gen = CAsSchGen::MakeDefaultColGen(GetLeastUsedColScheme());
      return gen != nullptr ? std::make_unique<CTeskColScheme>(gen.get(), seed) : nullptr;
    }
    case WIZ_AUTO_SETTINGS:
    case WIZ_TICKLE_AND_SET: {
      if (org->GetAsSchGen() == nullptr) return nullptr;
      const std::unique_ptr<CAsSchGen> clone = org->GetAsSchGen()->Clone();
      // Assigned in both cases, because the copy may bring a true flag with it and
      // WIZ_TICKLE_AND_SET must not randomize the settings.
      clone->m_bRandomizeOnBuild = setting == WIZ_AUTO_SETTINGS;
      return std::make_unique<CTeskColScheme>(clone.get(), seed);
    }
    case WIZ_FIXED:
      return std::make_unique<CTeskColScheme>(*org);
    // WIZ_MANUAL lands here too: it is a layout setting only, and for a scheme it is logged and
    // gives null.
    default:
      g_Logger.Log(0, "Bad color scheme wizard setting in GFDBD:%d\n", setting);
      return nullptr;
  }
}

// Follows the same rules as CreateColSchemeWizzy, including the refusal of WIZ_MANUAL.
std::unique_ptr<CTeskInterp> CTriTeskDoc::CreateInterpWizzy(const CTeskInterp* org, int setting) const {
  const int seed = static_cast<int>(m_Seq.GetSize());
  if (org == nullptr) {
    g_Logger.Log(0, "CreateInterpWizzy bad pointer:%d", setting);
    return nullptr;
  }
  switch (setting) {
    case WIZ_FULL_AUTO: {
      const std::unique_ptr<CAsIntGen> gen = CAsIntGen::MakeDefaultInterpGen(GetLeastUsedInterpretation());
      return gen != nullptr ? std::make_unique<CTeskInterp>(gen.get(), seed) : nullptr;
    }
    case WIZ_AUTO_SETTINGS:
    case WIZ_TICKLE_AND_SET: {
      if (org->GetAsIntGen() == nullptr) return nullptr;
      const std::unique_ptr<CAsIntGen> clone = org->GetAsIntGen()->Clone();
      clone->m_bRandomizeOnBuild = setting == WIZ_AUTO_SETTINGS;
      return std::make_unique<CTeskInterp>(clone.get(), seed);
    }
    case WIZ_FIXED:
      return std::make_unique<CTeskInterp>(*org);
    default:
      g_Logger.Log(0, "Bad interp wizard setting in GFDBD:%d\n", setting);
      return nullptr;
  }
}

// Runs each part of the image through its builder and starts a picture with the image's aspect. A
// null image is refused here, which is how the five commands below fail when the sequence has no
// current picture.
bool CTriTeskDoc::GenerateFromDialogBarData(const CTriTesk* image, int laySetting, int schSetting, int intSetting) {
  if (image == nullptr) {
    g_Logger.Log(0, "Bad tritesk pointer in GFDBD: %p", static_cast<const void*>(image));
    return false;
  }
  const std::unique_ptr<CTeskLay> form = CreateLayoutWizzy(image->GetTeskLay(), laySetting);
  const std::unique_ptr<CTeskColScheme> scheme = CreateColSchemeWizzy(image->GetTeskColScheme(), schSetting);
  const std::unique_ptr<CTeskInterp> interp = CreateInterpWizzy(image->GetTeskInterp(), intSetting);
  return GenerateNew(form.get(), scheme.get(), interp.get(), image->GetAspect());
}

// Full auto picks a least-used layout, and the two fixed settings copy the other parts. Unlike
// RandallWithSeed, nothing on this path seeds the random stream before the type is chosen.
bool CTriTeskDoc::WizardNewForm() {
  return GenerateFromDialogBarData(GetCurrentTesk(), WIZ_FULL_AUTO, WIZ_FIXED, WIZ_FIXED);
}
bool CTriTeskDoc::WizardNewScheme() {
  return GenerateFromDialogBarData(GetCurrentTesk(), WIZ_FIXED, WIZ_FULL_AUTO, WIZ_FIXED);
}
bool CTriTeskDoc::WizardNewInterp() {
  return GenerateFromDialogBarData(GetCurrentTesk(), WIZ_FIXED, WIZ_FIXED, WIZ_FULL_AUTO);
}
// Keeps the scheme's type and settings and changes just its seed to the sequence size.
bool CTriTeskDoc::WizardReseedScheme() {
  return GenerateFromDialogBarData(GetCurrentTesk(), WIZ_FIXED, WIZ_TICKLE_AND_SET, WIZ_FIXED);
}
// Keeps the interpretation's type but has its settings randomized, where WizardNewInterp would
// choose a type afresh.
bool CTriTeskDoc::WizardResetInterp() {
  return GenerateFromDialogBarData(GetCurrentTesk(), WIZ_FIXED, WIZ_FIXED, WIZ_AUTO_SETTINGS);
}
