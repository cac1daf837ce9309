/*
 * Creates layout, interpretation and colour scheme generators by id or at random, and holds the
 * behaviour their base classes share. The random makers draw from the random stream, settle on an
 * id and hand it to the matching default maker, which returns null after a log line when it cannot
 * build one. The caller owns the result.
 */
#include "model/AsGenerator.h"

#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/AsSchBmp.h"
#include "model/ColSchemeGens.h"
#include "model/GenFactory.h"
#include "model/GenHelpers.h"

const char* CAsLayGen::GetLayoutName() const { return GetLayoutNameString(GetLayId()); }

std::unique_ptr<CAsLayGen> CAsLayGen::MakeDefaultLayGen(int id) {
  // The range is checked before the lookup, and a null maker stands for both a bad id and a class
  // without a maker.
  LayGenMaker maker = id >= 1 && id <= 50 ? FindLayoutMaker(id) : nullptr;
  if (maker == nullptr) {
    g_Logger.Log(0, "CAsLayGen::MakeDefaultLayGen(%d)", id);
    return nullptr;
  }
  return maker();
}

std::unique_ptr<CAsLayGen> CAsLayGen::MakeRandomLayGen() {
  NextRandom();
  int row = RandInt(1, 50);
  // The drawn number is a table row, not a layout id, so it is translated first.
  return MakeDefaultLayGen(GetLayoutNumByIndex(static_cast<unsigned>(row)));
}

const char* CAsIntGen::GetInterpName() const { return GetInterpNameString(GetIntId()); }

void CAsIntGen::GetNamedCols(CNamedCols& out) const { out = m_NamedCols; }

void CAsIntGen::SetNamedCols(const CNamedCols& in) {
  if (in.GetCount() != m_NamedCols.GetCount()) {
    g_Logger.Log(0, "SetNamedCols error, different number\nof colors new=%d, old=%d", static_cast<int>(in.GetCount()),
                 static_cast<int>(m_NamedCols.GetCount()));
    return;
  }
  m_NamedCols = in;
}

bool CAsIntGen::GetFixedColor(CColor& out, unsigned i) const {
  // The bounds test must come before IsFixed. On false the caller's colour is left untouched.
  if (i >= m_NamedCols.GetCount() || !m_NamedCols.IsFixed(i)) return false;
  out = m_NamedCols.GetColByIndex(i);
  return true;
}

const char* CAsIntGen::GetNamedColorPointer(const char* name) const {
  unsigned i = 0;
  if (m_NamedCols.FindPart(i, name)) return m_NamedCols.GetPartName(i);
  g_Logger.Log(0, "GetNamedColorPointer %s failed", TextOrEmpty(name));
  return m_NamedCols.GetPartName(0);
}

std::unique_ptr<CAsIntGen> CAsIntGen::MakeDefaultInterpGen(int id) {
  IntGenMaker maker = id >= 1 && id <= 43 ? FindInterpMaker(id) : nullptr;
  if (maker == nullptr) {
    g_Logger.Log(0, "Problem with :\nCAsIntGen::MakeDefaultInterpGen(%d)", id);
    return nullptr;
  }
  return maker();
}

std::unique_ptr<CAsIntGen> CAsIntGen::MakeRandomInterpGen() {
  NextRandom();
  int row = RandInt(1, 43);
  // Rows used here run from 1 to 43; row 0 is not picked.
  return MakeDefaultInterpGen(g_InterpIdTable[static_cast<size_t>(row)].id);
}

void CAsSchGen::Randomize() {
  int r = RandInt(1, 4);
  double v = 0.0;
  // When r is 1 the variation stays 0, so about one scheme in four gets none.
  if (r != 1) v = GenRandDouble(0.15, 0.25);
  // The draws above are made even when the variation is switched off, so the flag does not shift
  // later random numbers.
  if (m_bColorVarOn) m_ColorVar = v;
}

const char* CAsSchGen::GetColSchemeName() const { return GetSchemeNameString(GetSchId()); }

void CAsSchGen::SetColorVar(double v) { m_ColorVar = KeepWithinRange(v, 0.0, 1.0); }

std::unique_ptr<CAsSchGen> CAsSchGen::MakeDefaultColGen(int id) {
  switch (id) {
    case 1:
      return std::make_unique<CRandColsGen>();
    case 2:
      return std::make_unique<CAsHsvSch>();
    case 3:
      return std::make_unique<CAsSchBmp>();
    case 4:
      return std::make_unique<CComplSch>();
    default:
      g_Logger.Log(0, "MDCG: Bad ColGenName(%d)", id);
      return nullptr;
  }
}

std::unique_ptr<CAsSchGen> CAsSchGen::MakeRandomColGen() {
  NextRandom();
  int r = RandInt(1, 100);
  // Four bands of 25 give the ids equal chances: 1 up to 25, 2 up to 50, 4 up to 75 and 3 above
  // that. A draw of 60 gives id 4.
  int id = 3;
  if (r <= 25) {
    id = 1;
  } else if (r <= 50) {
    id = 2;
  } else if (r <= 75) {
    id = 4;
  }
  return MakeDefaultColGen(id);
}
