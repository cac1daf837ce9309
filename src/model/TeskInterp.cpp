/*
 * Holds one interpretation of a form: a generator clone, its seed and the table of drawing
 * functions which that generator installs. A drawing request enters through one of the Call
 * methods, which looks up the slot for the primitive's kind and passes the generator along, so the
 * callback can read its parameters. Construction seeds the random stream before anything is
 * randomised, and that order makes a seed repeatable. A preset stores the name, the seed and the
 * generator's own keys; reading one back picks a generator by name, loads its keys and goes
 * through the same constructor.
 */
#include "model/TeskInterp.h"

#include "foundation/Logger.h"
#include "foundation/PresetLines.h"
#include "foundation/Random.h"
#include "model/GenFactory.h"
#include "model/GenHelpers.h"
#include "model/PresetFile.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"

CTeskInterp::CTeskInterp(const CAsIntGen* gen, int seed) : CTesk(seed) {
  // Returning here leaves m_pGen null and the slots empty, a state the other methods test for
  // before they use the generator.
  if (gen == nullptr) {
    g_Logger.Log(0, "CTeskInterp constructor,\nBad asexual pointer: %p", static_cast<const void*>(gen));
    return;
  }
  m_pGen = gen->Clone();
  // Must come before either Randomize below, since both draw from this stream. The cast wraps
  // negative seeds: -1 becomes 4294967295.
  SeedRandom(static_cast<std::uint32_t>(seed));
  // The generator calls back into the setters of this object, so the slots are filled from there.
  m_pGen->InstallCallbacks(this);
  if (m_pGen->m_bRandomizeOnBuild) {
    m_pGen->Randomize();
  } else {
    // This clone takes the random draws and is dropped, so m_pGen keeps the parameters it came
    // with. Loading a preset depends on that.
    std::unique_ptr<CAsIntGen> throwAway = m_pGen->Clone();
    throwAway->Randomize();
  }
}

CTeskInterp::CTeskInterp(const CTeskInterp& other) : CTesk(other) { CopyMembers(other); }

CTeskInterp& CTeskInterp::operator=(const CTeskInterp& other) {
  // If both were the same object, Clear would destroy the generator before it could be copied.
  if (this != &other) {
    Clear();
    CopyMembers(other);
  }
  return *this;
}

CTeskInterp::~CTeskInterp() = default;

void CTeskInterp::CopyMembers(const CTeskInterp& other) {
  if (!other.m_pGen) {
    g_Logger.Log(0, "CTeskInterp::CopyMembers\nAsexual generator is bad");
    // Without a generator the copy holds no callbacks either.
    m_Callbacks = DrawCallbacks{};
    m_pGen.reset();
  } else {
    // Copied first, so a slot that InstallCallbacks leaves alone keeps the source's callback.
    m_Callbacks = other.m_Callbacks;
    m_pGen = other.m_pGen->Clone();
    m_pGen->InstallCallbacks(this);
  }
  // Assignment does not go through the base class's operator=, so the seed has to be carried over
  // here, with or without a generator.
  m_RandSeed = other.m_RandSeed;
}

// Drops both together, so no callback is left behind without the generator it draws with. The seed
// stays.
void CTeskInterp::Clear() {
  m_Callbacks = DrawCallbacks{};
  m_pGen.reset();
}

void CTeskInterp::SetCallbacks(const DrawCallbacks& callbacks) { m_Callbacks = callbacks; }

void CTeskInterp::SetOutlinerAndFiller(DrawPrimFunc outliner, DrawPrimFunc filler) {
  m_Callbacks.outliner = outliner;
  m_Callbacks.filler = filler;
}
void CTeskInterp::SetLiner(DrawPrimFunc liner) { m_Callbacks.liner = liner; }
void CTeskInterp::SetPointer(DrawPrimFunc pointer) { m_Callbacks.pointer = pointer; }
void CTeskInterp::SetEllipser(DrawPrimFunc ellipser) { m_Callbacks.ellipser = ellipser; }
void CTeskInterp::SetOveraller(DrawFormFunc overaller) { m_Callbacks.overaller = overaller; }

void CTeskInterp::CallOutliner(CGrafDest* dest, CTolvanePalette* palette, const CGrafPrim* shape,
                               const CMatrix* matrix) const {
  // The callback takes the primitive before the palette, the reverse of this method's own order.
  // The generator is only lent for the call.
  if (m_Callbacks.outliner != nullptr && m_pGen) m_Callbacks.outliner(dest, shape, palette, matrix, m_pGen.get());
}

void CTeskInterp::CallFiller(CGrafDest* dest, CTolvanePalette* palette, const CGrafPrim* shape,
                             const CMatrix* matrix) const {
  if (m_Callbacks.filler != nullptr && m_pGen) m_Callbacks.filler(dest, shape, palette, matrix, m_pGen.get());
}

void CTeskInterp::CallLiner(CGrafDest* dest, CTolvanePalette* palette, const CGrafPrim* line,
                            const CMatrix* matrix) const {
  if (m_Callbacks.liner != nullptr && m_pGen) m_Callbacks.liner(dest, line, palette, matrix, m_pGen.get());
}

void CTeskInterp::CallEllipser(CGrafDest* dest, CTolvanePalette* palette, const CGrafPrim* ellipse,
                               const CMatrix* matrix) const {
  if (m_Callbacks.ellipser != nullptr && m_pGen) m_Callbacks.ellipser(dest, ellipse, palette, matrix, m_pGen.get());
}

void CTeskInterp::CallPointer(CGrafDest* dest, CTolvanePalette* palette, const CGrafPrim* point,
                              const CMatrix* matrix) const {
  if (m_Callbacks.pointer != nullptr && m_pGen) m_Callbacks.pointer(dest, point, palette, matrix, m_pGen.get());
}

void CTeskInterp::CallOveraller(CGrafDest* dest, CTolvanePalette* palette,
                                const std::vector<const CGrafPrim*>* prims, const CMatrix* matrix) const {
  // A whole-form callback can count on at least one list entry, but the entries themselves are not
  // tested for null.
  if (m_Callbacks.overaller != nullptr && m_pGen && prims != nullptr && !prims->empty()) {
    m_Callbacks.overaller(dest, prims, palette, matrix, m_pGen.get());
  }
}

void CTeskInterp::DrawBackground(CGrafDest* dest, const CTolvanePalette* palette, const CMatrix* matrix) const {
  // Colour 0 exists only in a palette with at least one colour, so the count is tested before the
  // fetch. No generator is needed here.
  if (dest == nullptr || palette == nullptr || matrix == nullptr || palette->GetNumColors() == 0) return;
  GO_FillBackground(dest, palette->GetIndexedColorNoVar(0), *matrix);
}

const char* CTeskInterp::GetName() const {
  if (!m_pGen) return nullptr;
  // The name is not stored but looked up from the id at each call. The callers below pass the
  // result through TextOrEmpty, because a null must not reach a std::string or a %s.
  return GetInterpNameString(m_pGen->GetIntId());
}

int CTeskInterp::GetIntId() const { return m_pGen ? m_pGen->GetIntId() : 0; }

void CTeskInterp::GetKeywords(std::string* buffer) const {
  if (m_pGen) m_pGen->GetKeywords(buffer);
}

void CTeskInterp::GetDescription(std::string* buffer) const {
  if (buffer == nullptr) return;
  if (m_pGen) {
    *buffer = TextOrEmpty(GetName());
  } else {
    *buffer = "Sexual Intepretation";
  }
}

bool CTeskInterp::GetFixedColor(CColor& out, unsigned i) const {
  // On this path out is left untouched, so the caller must look at the return value before using
  // the colour.
  if (!m_pGen) {
    g_Logger.Log(1, "GFC, but no asex object in interp");
    return false;
  }
  return m_pGen->GetFixedColor(out, i);
}

void CTeskInterp::SetNamedCols(const CNamedCols& cols) {
  if (m_pGen) m_pGen->SetNamedCols(cols);
}

const char* CTeskInterp::GetNamedColorPointer(const char* name) const {
  // The null test has to come first, as name[0] reads through the pointer.
  if (name == nullptr || name[0] == '\0' || !m_pGen) return nullptr;
  return m_pGen->GetNamedColorPointer(name);
}

void CTeskInterp::WritePresetSection(std::FILE* file) const {
  if (!m_pGen) {
    g_Logger.Log(0, "CTeskInterp::SaveToPreset NULL pointer");
    return;
  }
  // The name is what ReadTeskInterpPresetSection needs to choose a generator, before that
  // generator can load the keys written after it.
  SavePreset(file, "InterpName", TextOrEmpty(GetName()));
  SavePreset(file, "InterpSeed", m_RandSeed);
  m_pGen->SaveToPreset(file);
}

// SaveToPreset does not call this; a caller that wants the named colours in its file calls it as
// well as WritePresetSection.
void CTeskInterp::WriteNamedColors(std::FILE* file) const {
  if (!m_pGen || file == nullptr) return;
  CNamedCols cols;
  m_pGen->GetNamedCols(cols);
  cols.SaveToPreset(file);
}

void CTeskInterp::SaveToPreset(const std::filesystem::path& path) const {
  // Without a generator no file is made at all.
  if (!m_pGen) {
    g_Logger.Log(0, "CTeskInterp::SaveToPreset (%s), but null pointer", path.c_str());
    return;
  }
  CPresetFileWriter writer;
  if (!writer.Open(path)) {
    writer.ReportFailure(path, StrPrintf("CTeskInterp::SaveToPreset (%s) could not open file", path.c_str()));
    return;
  }
  WritePresetSection(writer.File());
  // WritePresetSection returns nothing, so a failed write can be noticed only here.
  if (!writer.Commit()) {
    writer.ReportFailure(path, StrPrintf("CTeskInterp::SaveToPreset (%s) could not write the file: %s", path.c_str(),
                                         writer.ErrorText().c_str()));
  }
}

std::unique_ptr<CTeskInterp> ReadTeskInterpPresetSection(std::FILE* file, std::string* problem) {
  std::string name;
  unsigned seed = 0;
  LoadPreset(file, "InterpName", &name);
  LoadPreset(file, "InterpSeed", &seed);
  std::unique_ptr<CAsIntGen> gen;
  {
    // The braces limit the hold to the choice of the generator; it has ended by the time the
    // parameters are loaded.
    const CLogBoxHold hold(problem != nullptr);
    gen = CAsIntGen::MakeDefaultInterpGen(GetInterpNumFromString(name.c_str()));
    if (!gen) g_Logger.Log(0, "CreateTeskInterpFromPreset error creating default");
  }
  if (!gen) {
    if (problem != nullptr) *problem = PresetNameProblem("interpretation", "InterpName", name);
    return nullptr;
  }
  gen->LoadFromPreset(file);
  // Cleared after loading, whatever the flag was by then; otherwise the constructor would
  // randomise over the parameters just read.
  gen->m_bRandomizeOnBuild = false;
  auto interp = std::make_unique<CTeskInterp>(gen.get(), static_cast<int>(seed));
  g_Logger.Log(2, "Load interp %s seed=%d\n", TextOrEmpty(interp->GetName()), interp->GetRandSeed());
  return interp;
}

std::unique_ptr<CTeskInterp> CreateTeskInterpFromPreset(const std::filesystem::path& path, std::string* problem) {
  UniqueFile file = OpenCheckedPreset(path, "InterpName", "CreateTeskInterpFromPreset", problem);
  if (!file) return nullptr;
  // The handle is only borrowed; file still owns it when the section has been read.
  return ReadTeskInterpPresetSection(file.get(), problem);
}

std::unique_ptr<CTeskInterp> CreateTeskInterpFromPreset(const std::filesystem::path& path) { return CreateTeskInterpFromPreset(path, nullptr); }
