/*
 * Holds a list of named colours that can be reached in two ways. Access by index checks the range
 * and logs a bad index, while access by name goes through FindPart and reports a miss only through
 * its result. The constructor makes the first entry and AddPartNames appends the rest, so names
 * must be registered before they can be found. SaveToPreset writes the list under numbered keys,
 * and LoadFromPreset rebuilds it from them with the help of an interpretation that supplies the
 * name pointers.
 */
#include "model/NamedCols.h"

#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/PresetLines.h"
#include "model/GenHelpers.h"
#include "model/TeskInterp.h"

namespace {

// "Background" and the 15 names of one registration: no interpretation has
// more entries, so a count above this in a preset can only be damage.
constexpr unsigned kMaxNamedColsInPreset = 1 + CNamedCols::kMaxPartNames;

}  // namespace

CNamedCols::CNamedCols() { m_Parts.push_back(NamedColPart{g_ColorBlack, "Background", false}); }

void CNamedCols::AddPartNames(std::initializer_list<const char*> names) {
  unsigned added = 0;
  for (const char* name : names) {
    // The limit counts the names of this call, not the size of the list. One full call on a new
    // object gives 1 + 15 = 16 entries, the upper bound LoadFromPreset hands to its guard. A null
    // ends the list even if names follow it: {"A", nullptr, "B"} adds only "A".
    if (name == nullptr || added >= kMaxPartNames) break;
    m_Parts.push_back(NamedColPart{g_ColorBlack, name, false});
    ++added;
  }
}

const char* CNamedCols::GetPartName(unsigned i) const {
  if (i >= m_Parts.size()) {
    // The index is unsigned, so a caller's -1 arrives as 4294967295 and fails the same test; the
    // cast lets the log show it as -1.
    g_Logger.Log(0, "CNamedCols::GetPartName(%d) out of range", static_cast<int>(i));
    return "ERROR";
  }
  return m_Parts[i].m_pPartName;
}

CColor CNamedCols::GetColByIndex(unsigned i) const {
  if (i >= m_Parts.size()) {
    g_Logger.Log(0, "CNamedCols::GetColByIndex(%d) out of range", static_cast<int>(i));
    return g_ColorBlack;
  }
  return m_Parts[i].m_Color;
}

bool CNamedCols::IsFixed(unsigned i) const {
  if (i >= m_Parts.size()) {
    g_Logger.Log(0, "CNamedCols::IsFixed(%d) out of range", static_cast<int>(i));
    return false;
  }
  return m_Parts[i].m_bFixed;
}

void CNamedCols::SetFixedVal(bool value, unsigned i) {
  if (i >= m_Parts.size()) {
    g_Logger.Log(0, "CNamedCols::SetFixedVal(%d) out of range", static_cast<int>(i));
    return;
  }
  m_Parts[i].m_bFixed = value;
}

void CNamedCols::SetColByIndex(unsigned i, const CColor& color) {
  if (i >= m_Parts.size()) {
    g_Logger.Log(0, "CNamedCols::SetColByIndex(%d) out of range", static_cast<int>(i));
    return;
  }
  m_Parts[i].m_Color = color;
}

bool CNamedCols::FindPart(unsigned& index, const char* name) const {
  if (name == nullptr) return false;
  for (size_t i = 0; i < m_Parts.size(); ++i) {
    if (m_Parts[i].m_pPartName != nullptr && EqualsNoCase(m_Parts[i].m_pPartName, name)) {
      // Written only on a match, so callers set their index beforehand.
      index = static_cast<unsigned>(i);
      return true;
    }
  }
  return false;
}

CColor CNamedCols::GetColByName(const char* name) const {
  unsigned i = 0;
  // A miss gives black without a log line, the same result as a part that is black; FindPart tells
  // the two apart.
  return FindPart(i, name) ? m_Parts[i].m_Color : g_ColorBlack;
}

bool CNamedCols::SetColByName(const char* name, const CColor& color) {
  unsigned i = 0;
  if (!FindPart(i, name)) return false;
  m_Parts[i].m_Color = color;
  return true;
}

void CNamedCols::SaveToPreset(std::FILE* file) const {
  SavePreset(file, "iNumNamedCols", GetCount());
  for (size_t i = 0; i < m_Parts.size(); ++i) {
    const NamedColPart& part = m_Parts[i];
    int n = static_cast<int>(i);
    SavePreset(file, StrPrintf("ColPart_%d_Name", n).c_str(), TextOrEmpty(part.m_pPartName));
    SavePreset(file, StrPrintf("ColPart_%d_Fixed", n).c_str(), part.m_bFixed);
    SavePreset(file, StrPrintf("ColPart_%d_Red", n).c_str(), part.m_Color.GetRed());
    SavePreset(file, StrPrintf("ColPart_%d_Green", n).c_str(), part.m_Color.GetGreen());
    SavePreset(file, StrPrintf("ColPart_%d_Blue", n).c_str(), part.m_Color.GetBlue());
  }
}

void CNamedCols::LoadFromPreset(std::FILE* file, const CTeskInterp* interp) {
  // Even the "Background" entry goes, so a count of 0 leaves an empty list in which index 0 is out
  // of range.
  m_Parts.clear();
  unsigned count = 0;
  {
    // One note, quoting the preset's text (-1 is no count of 4294967295).
    const PresetValueNoteHold oneNote;
    std::string countText;
    FindPresetValueText(file, "iNumNamedCols", countText);
    LoadPreset(file, "iNumNamedCols", &count);
    count = GuardPresetValue("iNumNamedCols", count, PresetGuard<unsigned>{0u, kMaxNamedColsInPreset},
                             TrimmedNumberText(countText));
  }
  for (unsigned i = 0; i < count; ++i) {
    int n = static_cast<int>(i);
    std::string name;
    bool fixed = false;
    int red = 0;
    int green = 0;
    int blue = 0;
    LoadPreset(file, StrPrintf("ColPart_%d_Name", n).c_str(), &name);
    LoadPreset(file, StrPrintf("ColPart_%d_Fixed", n).c_str(), &fixed);
    LoadPreset(file, StrPrintf("ColPart_%d_Red", n).c_str(), &red);
    LoadPreset(file, StrPrintf("ColPart_%d_Green", n).c_str(), &green);
    LoadPreset(file, StrPrintf("ColPart_%d_Blue", n).c_str(), &blue);
    // The name read is a local string that dies with this pass of the loop, so its own pointer
    // must not be stored. Without an interpretation the first lookup already fails.
    const char* own = interp != nullptr ? interp->GetNamedColorPointer(name.c_str()) : nullptr;
    if (own == nullptr) {
      g_Logger.Log(0, "Could not find named color %s\nin the interpretation %s", name.c_str(),
                   interp != nullptr ? TextOrEmpty(interp->GetName()) : "");
      // Entries already loaded stay: with a count of 3 and an unknown second name, only entry 0
      // remains. Stopping instead of skipping keeps each entry's index equal to its number in the
      // file.
      return;
    }
    m_Parts.push_back(NamedColPart{CColor::CColorRGB(red, green, blue), own, fixed});
  }
}
