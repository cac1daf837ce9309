/*
 * Makes, copies, checks, describes and stores a picture record of three separately owned parts and
 * an aspect. Records are filled from copies of parts, from generators with seeds, from two parents
 * or from a preset file. The first two ways refuse a null input before any part is made, so a
 * record may be empty, and the methods here test for a missing part before they use it. Saving
 * writes the sections in an order that loading relies on: SectionFirst cuts the text at the
 * section lines, so that each part is read from its own lines first.
 */
#include "model/TriTesk.h"

#include "foundation/Logger.h"
#include "foundation/PresetLines.h"
#include "model/GenFactory.h"
#include "model/GenHelpers.h"
#include "model/PresetFile.h"
#include "model/Sequence.h"

namespace {

// The lines that open a part's section of a whole-image preset, and the
// aspect line that closes the last one.
constexpr const char* kSectionKeys[] = {"SchemeName", "InterpName", "LayoutName", "Aspect"};

// Uses the same match as the search for a section's opening line, so a line that opens one section
// also closes the one before it. A second line with the section's own key closes it too.
bool IsSectionLine(std::string_view line) {
  for (const char* key : kSectionKeys) {
    if (IsPresetLineForKey(std::string_view(key), line)) return true;
  }
  return false;
}

// The lines of the section that opens with `key`, followed by the whole
// text: a reader finds the section's own line for a key first, and any other
// line of the file only when the section has none.
std::string SectionFirst(const std::string& text, const char* key) {
  // Skips to the first line for `key`, gathers lines from there and stops at the next section
  // line. With the lines SchemeName, a, InterpName, b, Aspect and the key InterpName, the section
  // is InterpName and b, and all five lines follow it. Without a line for `key` the section stays
  // empty and the text comes back as it was.
  std::string section;
  bool inside = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a newline runs to the end of the text; `start` then lands one past the
    // size and the loop ends.
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    // The opening line is itself a section line, so it must not be tested for closing as well: the
    // section would end before it held anything.
    if (!inside) {
      if (IsPresetLineForKey(std::string_view(key), line)) inside = true;
    } else if (IsSectionLine(line)) {
      break;
    }
    if (inside) {
      section.append(line);
      // The newline is added even after a last line that had none; otherwise the first line of the
      // whole text would be joined to it.
      section.push_back('\n');
    }
    start = end + 1;
  }
  return section + text;
}

}  // namespace

CTriTesk::CTriTesk(const CTeskLay* lay, const CTeskColScheme* scheme, const CTeskInterp* interp,
                   const CAspect& aspect) {
  // All three pointers are tested before the first copy, so even when only the last one is null no
  // part is left behind and the aspect keeps its default.
  if (lay == nullptr) {
    g_Logger.Log(0, "CTriTesk constructor: Bad layout pointer");
    return;
  }
  if (scheme == nullptr) {
    g_Logger.Log(0, "CTriTesk constructor: Bad color scheme pointer");
    return;
  }
  if (interp == nullptr) {
    g_Logger.Log(0, "CTriTesk constructor: Bad interpretation pointer");
    return;
  }
  m_pTeskLay = std::make_unique<CTeskLay>(*lay);
  m_pTeskColScheme = std::make_unique<CTeskColScheme>(*scheme);
  m_pTeskInterp = std::make_unique<CTeskInterp>(*interp);
  m_Aspect = aspect;
}

CTriTesk CTriTesk::CTriTeskFromGenerators(const CAsLayGen* layGen, int laySeed, const CAsSchGen* schGen,
                                          int schSeed, const CAsIntGen* intGen, int intSeed, const CAspect& aspect) {
  // Each path returns this one record, which holds no part until every generator has passed its
  // test.
  CTriTesk tesk;
  if (layGen == nullptr) {
    g_Logger.Log(0, "CTriTesk AS constructor: Bad layout pointer");
    return tesk;
  }
  if (schGen == nullptr) {
    g_Logger.Log(0, "CTriTesk AS constructor: Bad color scheme pointer");
    return tesk;
  }
  if (intGen == nullptr) {
    g_Logger.Log(0, "CTriTesk AS constructor: Bad interpretation pointer");
    return tesk;
  }
  tesk.m_pTeskLay = std::make_unique<CTeskLay>(layGen, laySeed);
  tesk.m_pTeskColScheme = std::make_unique<CTeskColScheme>(schGen, schSeed);
  tesk.m_pTeskInterp = std::make_unique<CTeskInterp>(intGen, intSeed);
  tesk.m_Aspect = aspect;
  return tesk;
}

CTriTesk CTriTesk::CTriTeskFromParents(const CTriTesk& first, const CTriTesk& second, const CBreedSpec& spec) {
  CTriTesk tesk;
  // Any nonzero number picks the second parent, and the four picks are independent: 0, 1, 0, 1 for
  // form, scheme, interpretation and aspect takes the form and the interpretation from the first
  // parent, the scheme and the aspect from the second. A new part is made from the generator and
  // seed alone, not copied from the parent's part.
  const CTriTesk& layParent = spec.GetLayParent() != 0 ? second : first;
  tesk.m_pTeskLay = std::make_unique<CTeskLay>(layParent.GetAsLayGen(), layParent.GetLayRandSeed());
  const CTriTesk& schParent = spec.GetSchemeParent() != 0 ? second : first;
  tesk.m_pTeskColScheme = std::make_unique<CTeskColScheme>(schParent.GetAsSchGen(), schParent.GetSchRandSeed());
  const CTriTesk& intParent = spec.GetInterpParent() != 0 ? second : first;
  tesk.m_pTeskInterp = std::make_unique<CTeskInterp>(intParent.GetAsIntGen(), intParent.GetIntRandSeed());
  tesk.m_Aspect = spec.GetAspectParent() != 0 ? second.m_Aspect : first.m_Aspect;
  return tesk;
}

CTriTesk::CTriTesk(const CTriTesk& other) { CopyParts(other, "CTriTesk copy constructor"); }

CTriTesk& CTriTesk::operator=(const CTriTesk& other) {
  // Assigning a record to itself must change nothing: the resets below would destroy the very
  // parts to be copied.
  if (this != &other) {
    // CopyParts leaves a member as it is when the other record lacks that part; without these
    // resets an old part would remain beside the new ones.
    m_pTeskLay.reset();
    m_pTeskColScheme.reset();
    m_pTeskInterp.reset();
    CopyParts(other, "CTriTesk =operator");
  }
  return *this;
}

CTriTesk::~CTriTesk() = default;

// Each part is copied or reported by itself: a missing one costs a log line, opened by `prefix` to
// tell construction from assignment, and the others are still copied. Copying an empty record thus
// logs three lines and takes over the aspect alone. The members must be null on entry.
void CTriTesk::CopyParts(const CTriTesk& other, const char* prefix) {
  if (other.m_pTeskLay) {
    m_pTeskLay = std::make_unique<CTeskLay>(*other.m_pTeskLay);
  } else {
    g_Logger.Log(0, "%s\nError in original layout pointer", prefix);
  }
  if (other.m_pTeskColScheme) {
    m_pTeskColScheme = std::make_unique<CTeskColScheme>(*other.m_pTeskColScheme);
  } else {
    g_Logger.Log(0, "%s\nError in original scheme pointer", prefix);
  }
  if (other.m_pTeskInterp) {
    m_pTeskInterp = std::make_unique<CTeskInterp>(*other.m_pTeskInterp);
  } else {
    g_Logger.Log(0, "%s\nError in original interp pointer", prefix);
  }
  m_Aspect = other.m_Aspect;
}

int CTriTesk::GetLayoutName() const {
  if (!m_pTeskLay) {
    g_Logger.Log(0, "NULL pointer in CTriTesk::GetLayoutName");
    return 0;
  }
  return m_pTeskLay->GetLayId();
}

int CTriTesk::GetColSchemeName() const {
  if (!m_pTeskColScheme) {
    g_Logger.Log(0, "NULL pointer in CTriTesk::GetColSchemeName");
    return 0;
  }
  return m_pTeskColScheme->GetSchId();
}

int CTriTesk::GetInterpName() const {
  if (!m_pTeskInterp) {
    g_Logger.Log(0, "NULL pointer in CTriTesk::GetInterpName");
    return 0;
  }
  return m_pTeskInterp->GetIntId();
}

// Assigning to the record destroys the part that owns the generator, so the pointer must not be
// kept across an assignment.
const CAsLayGen* CTriTesk::GetAsLayGen() const {
  if (!m_pTeskLay) {
    g_Logger.Log(0, "CTriTesk::GetAsLayGen, NULL layout\n");
    return nullptr;
  }
  return m_pTeskLay->GetAsLayGen();
}

const CAsSchGen* CTriTesk::GetAsSchGen() const {
  if (!m_pTeskColScheme) {
    g_Logger.Log(0, "CTriTesk::GetAsSchGen, NULL color scheme\n");
    return nullptr;
  }
  return m_pTeskColScheme->GetAsSchGen();
}

const CAsIntGen* CTriTesk::GetAsIntGen() const {
  if (!m_pTeskInterp) {
    g_Logger.Log(0, "CTriTesk::GetAsIntGen, NULL interpretation\n");
    return nullptr;
  }
  return m_pTeskInterp->GetAsIntGen();
}

void CTriTesk::AddFilesRead(std::vector<std::string>& files) const {
  // The members are tested directly because GetAsLayGen and its counterparts log a missing part;
  // here an incomplete record is no error and the part is passed over silently.
  if (m_pTeskLay && m_pTeskLay->GetAsLayGen() != nullptr) m_pTeskLay->GetAsLayGen()->AddFilesRead(files);
  if (m_pTeskColScheme && m_pTeskColScheme->GetAsSchGen() != nullptr) {
    m_pTeskColScheme->GetAsSchGen()->AddFilesRead(files);
  }
  if (m_pTeskInterp && m_pTeskInterp->GetAsIntGen() != nullptr) m_pTeskInterp->GetAsIntGen()->AddFilesRead(files);
}

// A returned 0 does not by itself prove that the part is missing, since a part can be made with
// the seed 0; GetTeskLay tells the two apart.
int CTriTesk::GetLayRandSeed() const {
  if (!m_pTeskLay) {
    g_Logger.Log(0, "CTriTesk::GetLayRandSeed, NULL layout\n");
    return 0;
  }
  return m_pTeskLay->GetRandSeed();
}

int CTriTesk::GetSchRandSeed() const {
  if (!m_pTeskColScheme) {
    g_Logger.Log(0, "CTriTesk::GetSchRandSeed, NULL color scheme\n");
    return 0;
  }
  return m_pTeskColScheme->GetRandSeed();
}

int CTriTesk::GetIntRandSeed() const {
  if (!m_pTeskInterp) {
    g_Logger.Log(0, "CTriTesk::GetIntRandSeed, NULL interpretation\n");
    return 0;
  }
  return m_pTeskInterp->GetRandSeed();
}

void CTriTesk::GetDescription(std::string* buffer) const {
  if (!m_pTeskLay || !m_pTeskColScheme || !m_pTeskInterp || buffer == nullptr) {
    g_Logger.Log(0, "Bad pointers to CTriTesk::GetDescription\n%p %p %p %p", static_cast<const void*>(m_pTeskLay.get()),
                 static_cast<const void*>(m_pTeskColScheme.get()), static_cast<const void*>(m_pTeskInterp.get()),
                 static_cast<const void*>(buffer));
    return;
  }
  // Each part writes into an empty string of its own, and the caller's buffer is set once, at the
  // end. Parts described as a, b and c give a-b-c.
  std::string lay;
  std::string sch;
  std::string interp;
  m_pTeskLay->GetDescription(&lay);
  m_pTeskColScheme->GetDescription(&sch);
  m_pTeskInterp->GetDescription(&interp);
  *buffer = lay + "-" + sch + "-" + interp;
}

void CTriTesk::GetDescriptions(std::string* layBuffer, std::string* schBuffer, std::string* intBuffer) const {
  if (layBuffer == nullptr && schBuffer == nullptr && intBuffer == nullptr) {
    g_Logger.Log(0, "CTriTesk::GetDescriptions All three pointers NULL,\nAt least 1 should be non NULL");
    return;
  }
  // All three parts must be present even when only one description is asked for; otherwise no
  // buffer is touched.
  if (!m_pTeskLay || !m_pTeskColScheme || !m_pTeskInterp) {
    g_Logger.Log(0, "Bad member pointers to CTriTesk::GetDescriptions\n%p %p %p",
                 static_cast<const void*>(m_pTeskLay.get()), static_cast<const void*>(m_pTeskColScheme.get()),
                 static_cast<const void*>(m_pTeskInterp.get()));
    return;
  }
  if (layBuffer != nullptr) m_pTeskLay->GetDescription(layBuffer);
  if (schBuffer != nullptr) m_pTeskColScheme->GetDescription(schBuffer);
  if (intBuffer != nullptr) m_pTeskInterp->GetDescription(intBuffer);
}

void CTriTesk::GetKeywords(std::string* layBuffer, std::string* intBuffer) const {
  if (layBuffer == nullptr && intBuffer == nullptr) {
    g_Logger.Log(0, "CTriTesk::GetKeywords, BOTH pointers NULL,\nAt least 1 should be non NULL");
    return;
  }
  // The colour scheme gives no keywords, so its absence does not stop the call; its pointer is
  // only logged along with the others.
  if (!m_pTeskLay || !m_pTeskInterp) {
    g_Logger.Log(0, "Bad member pointers to CTriTesk::GetKeywords\n%p %p %p",
                 static_cast<const void*>(m_pTeskLay.get()), static_cast<const void*>(m_pTeskColScheme.get()),
                 static_cast<const void*>(m_pTeskInterp.get()));
    return;
  }
  if (layBuffer != nullptr) {
    std::string words;
    m_pTeskLay->GetKeywords(&words);
    // Exactly 255 characters still pass and 256 are refused. The words are gathered in a local
    // string so that a refusal leaves the caller's buffer alone, and the interpretation is still
    // asked after the form was refused.
    if (words.size() > kMaxKeywords) {
      g_Logger.Log(0, "Keywords suspiciouly long in %s layout", TextOrEmpty(m_pTeskLay->GetLayoutName()));
    } else {
      *layBuffer = words;
    }
  }
  if (intBuffer != nullptr) {
    std::string words;
    m_pTeskInterp->GetKeywords(&words);
    if (words.size() > kMaxKeywords) {
      g_Logger.Log(0, "Keywords suspiciouly long in %s interp", TextOrEmpty(m_pTeskInterp->GetName()));
    } else {
      *intBuffer = words;
    }
  }
}

bool CTriTesk::CheckComponents(std::string* problem) const {
  // Only the log level depends on `problem`; the tests and the answer are the same either way.
  const int level = problem != nullptr ? 2 : 0;
  if (!m_pTeskLay) {
    g_Logger.Log(level, "CTriTesk: Bad layout pointer: %p", static_cast<const void*>(m_pTeskLay.get()));
    if (problem != nullptr) *problem = "it holds no form";
    return false;
  }
  if (!m_pTeskColScheme) {
    g_Logger.Log(level, "CTriTesk: Bad scheme pointer in Generate: %p",
                 static_cast<const void*>(m_pTeskColScheme.get()));
    if (problem != nullptr) *problem = "it holds no color scheme";
    return false;
  }
  if (!m_pTeskInterp) {
    g_Logger.Log(level, "CTriTesk: Bad interp pointer in Generate: %p", static_cast<const void*>(m_pTeskInterp.get()));
    if (problem != nullptr) *problem = "it holds no interpretation";
    return false;
  }
  // The count is asked of the form, so this test has to follow the null tests. Only the first
  // failure found is told, and on success `problem` keeps what it held.
  if (m_pTeskLay->GetNumPrims() == 0) {
    g_Logger.Log(level, "Error, this %s layout has 0 primitives", TextOrEmpty(m_pTeskLay->GetLayoutName()));
    if (problem != nullptr)
      *problem = StrPrintf("its form (%s) lays out no shapes", TextOrEmpty(m_pTeskLay->GetLayoutName()));
    return false;
  }
  return true;
}

void CTriTesk::SaveToPreset(const std::filesystem::path& path) const {
  if (path.empty()) {
    g_Logger.Log(0, "Save to TriTesk preset with null name");
    return;
  }
  // The parts are checked before any file is made.
  if (!m_pTeskLay || !m_pTeskColScheme || !m_pTeskInterp) {
    g_Logger.Log(0, "CTriTesk::SaveToPreset (%s), NULL pointers", path.c_str());
    return;
  }
  CPresetFileWriter writer;
  if (!writer.Open(path)) {
    writer.ReportFailure(path, StrPrintf("CTriTesk::SaveToPreset (%s) could not open file for write", path.c_str()));
    return;
  }
  // WritePresetText returns nothing, so the answer of Commit is the only one tested for the whole
  // write.
  WritePresetText(writer.File());
  if (!writer.Commit()) {
    writer.ReportFailure(path, StrPrintf("CTriTesk::SaveToPreset (%s) could not write the file: %s", path.c_str(),
                                         writer.ErrorText().c_str()));
  }
}

void CTriTesk::WritePresetText(std::FILE* file) const {
  // Stays silent on a missing part; SaveToPreset has logged that before it gets here.
  if (file == nullptr || !m_pTeskLay || !m_pTeskColScheme || !m_pTeskInterp) return;
  m_pTeskColScheme->WritePresetSection(file);
  m_pTeskInterp->WritePresetSection(file);
  // The named colours must come before the form's section opens: loading looks for them in the
  // interpretation's section first.
  m_pTeskInterp->WriteNamedColors(file);
  m_pTeskLay->WritePresetSection(file);
  // The aspect goes last because its line closes the form's section for SectionFirst.
  m_Aspect.SaveToPreset(file);
}

namespace {

constexpr std::initializer_list<const char*> kImagePresetKeys = {"SchemeName", "LayoutName", "InterpName"};

}  // namespace

std::unique_ptr<CTriTesk> CreateTriTeskFromPreset(const std::filesystem::path& path) {
  // Without a `problem` to fill, failures are logged at level 0 instead of 2.
  return CreateTriTeskFromPreset(path, nullptr);
}

std::unique_ptr<CTriTesk> CreateTriTeskFromPreset(const std::filesystem::path& path, std::string* problem) {
  std::string text;
  if (!ReadCheckedPresetText(path, kImagePresetKeys, "CreateTriTeskFromPreset", problem, text)) return nullptr;
  CMemoryPresetFile schemeFile(SectionFirst(text, "SchemeName"));
  CMemoryPresetFile layFile(SectionFirst(text, "LayoutName"));
  CMemoryPresetFile interpFile(SectionFirst(text, "InterpName"));
  // The aspect line closes a section and belongs to none, so the aspect is read from the plain
  // text.
  CMemoryPresetFile wholeFile(text);
  // Given `problem`, what could not be read is said there, once, and the
  // readers' own messages go to the log.
  const int level = problem != nullptr ? 2 : 0;
  if (!schemeFile.File() || !layFile.File() || !interpFile.File() || !wholeFile.File()) {
    g_Logger.Log(level, "CreateTriTeskFromPreset (%s) could not open file for read", path.c_str());
    if (problem != nullptr) *problem = "it cannot be read";
    return nullptr;
  }
  std::unique_ptr<CTeskColScheme> scheme = ReadTeskSchemePresetSection(schemeFile.File(), problem);
  // A scheme that fails ends the load at once, so `problem` is handed to its reader directly and
  // needs no joining with the others.
  if (!scheme) return nullptr;
  // The interpretation is read even after a form that could not be, and a
  // problem of each is said.
  std::string layProblem;
  // Each reader has its own string, so that the second cannot overwrite what the first said.
  std::string interpProblem;
  std::unique_ptr<CTeskLay> lay = ReadTeskLayPresetSection(layFile.File(), problem != nullptr ? &layProblem : nullptr);
  std::unique_ptr<CTeskInterp> interp =
      ReadTeskInterpPresetSection(interpFile.File(), problem != nullptr ? &interpProblem : nullptr);
  if (!lay || !interp) {
    g_Logger.Log(level, "CreateTriTeskFromPreset (%s) NULL pointers during creation", path.c_str());
    // A line break is put in only when both have something to say: "a" and "" give "a", while "a"
    // and "b" give two lines.
    if (problem != nullptr) *problem = layProblem.empty() || interpProblem.empty() ? layProblem + interpProblem
                                                                                   : layProblem + "\n" + interpProblem;
    return nullptr;
  }
  CNamedCols cols;
  // Needs the finished interpretation as well as its section, so it runs after the null test
  // above.
  cols.LoadFromPreset(interpFile.File(), interp.get());
  interp->SetNamedCols(cols);
  CAspect aspect;
  aspect.LoadFromPreset(wholeFile.File());

  // The record is made only once every part is there, so a non-null result is complete. The parts
  // are moved into the private members, which friendship allows, instead of being copied by the
  // public constructor.
  auto tesk = std::make_unique<CTriTesk>();
  tesk->m_pTeskLay = std::move(lay);
  tesk->m_pTeskColScheme = std::move(scheme);
  tesk->m_pTeskInterp = std::move(interp);
  tesk->m_Aspect = aspect;
  return tesk;
}
