// The tops of every interpretation's preset guards, read from the guards
// themselves through each class's member list, so that a guard widened or
// added later is swept at its new top without a table to keep.
#include "InterpGuardTops.h"

#include <charconv>
#include <map>

#include "model/GenUtils.h"
#include "generators/interps/AbstractFloralInt.h"
#include "generators/interps/AmebaInt.h"
#include "generators/interps/ArabesqueInt.h"
#include "generators/interps/ArcFlowersInt.h"
#include "generators/interps/BreakupInt.h"
#include "generators/interps/CircInt.h"
#include "generators/interps/CloudsInt.h"
#include "generators/interps/ClumpsInt.h"
#include "generators/interps/ConstellationInt.h"
#include "generators/interps/CrescentsAndDisksInt.h"
#include "generators/interps/DiamondInt.h"
#include "generators/interps/EssDiskInt.h"
#include "generators/interps/FlamesInt.h"
#include "generators/interps/FlyInt.h"
#include "generators/interps/FolenAInt.h"
#include "generators/interps/GradedGrainsInt.h"
#include "generators/interps/GradiTrigInt.h"
#include "generators/interps/GradientShapesInt.h"
#include "generators/interps/InLinesOutLinesInt.h"
#include "generators/interps/IvyInt.h"
#include "generators/interps/KlayBlotchInt.h"
#include "generators/interps/MagnetismInt.h"
#include "generators/interps/MirroredZeeInt.h"
#include "generators/interps/MultiArcsInt.h"
#include "generators/interps/OpticalArtInt.h"
#include "generators/interps/OstrevantInt.h"
#include "generators/interps/PaisleyInt.h"
#include "generators/interps/PersianDecorInt.h"
#include "generators/interps/ProcreateInt.h"
#include "generators/interps/PsychedelicInt.h"
#include "generators/interps/RadialDotsDashesInt.h"
#include "generators/interps/RadianceInt.h"
#include "generators/interps/RibbonInt.h"
#include "generators/interps/RoughArtInt.h"
#include "generators/interps/RoughSketchInt.h"
#include "generators/interps/SparkzInt.h"
#include "generators/interps/StdInt.h"
#include "generators/interps/StringArtInt.h"
#include "generators/interps/VelmoraInt.h"
#include "generators/interps/WarpPrintInt.h"
#include "generators/interps/WavinessInt.h"
#include "generators/interps/WriggliesInt.h"
#include "generators/interps/ZigZagInt.h"

namespace guard_tops {
namespace {

// The value as a preset line holds it, in every locale: a decimal point,
// the shortest digits that read back exactly.
template <class T>
std::string ValueText(T v) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

// A preset visitor that keeps the top of every guard it is shown.
struct TopCollector {
  std::vector<std::string>* lines;
  template <class T, class... Other>
  void operator()(const char*, const T&, const Other&...) const {}
  template <class T>
  void operator()(const char* key, const T&, const PresetGuard<T>& guard) const {
    lines->push_back(std::string(key) + "=" + ValueText(guard.max));
  }
};

// The tops of the guards of the class's member list.
template <class Gen>
std::vector<std::string> ListTops() {
  std::vector<std::string> lines;
  const Gen gen;
  Gen::VisitPresetMembers(gen, TopCollector{&lines});
  return lines;
}

template <class Gen>
std::vector<std::string> TopsOf() {
  return ListTops<Gen>();
}

// The guards a class applies beside its member list.
template <>
std::vector<std::string> TopsOf<CRoughArtInt>() {
  std::vector<std::string> lines = ListTops<CRoughArtInt>();
  lines.push_back("m_DotSize=" + ValueText(CRoughArtInt::kSizeGuard.max));
  return lines;
}

template <>
std::vector<std::string> TopsOf<CPaisleyInt>() {
  std::vector<std::string> lines = ListTops<CPaisleyInt>();
  std::string key;
  for (const char* record : {"m_InShpData", "m_OutShpData", "m_FillShpData", "m_LineShpData"}) {
    lines.push_back(GetFullPresetName(key, "m_Width", record) + "=" + ValueText(CPaisleyInt::kMaxPresetShapeSize));
    lines.push_back(GetFullPresetName(key, "m_Height", record) + "=" + ValueText(CPaisleyInt::kMaxPresetShapeSize));
    lines.push_back(GetFullPresetName(key, "m_LineWidth", record) + "=" + ValueText(CPaisleyInt::kMaxPresetLineWidth));
    lines.push_back(GetFullPresetName(key, "m_SizeVar", record) + "=1");
  }
  return lines;
}

using TopsMaker = std::vector<std::string> (*)();

#define ZX_INTERP(id, cls) {id, &TopsOf<cls>},
const std::map<int, TopsMaker> kTopsMakers = {
#include "generators/interps/InterpClasses.inc"
};
#undef ZX_INTERP

}  // namespace

std::vector<std::string> InterpGuardTopLines(int id) {
  const auto found = kTopsMakers.find(id);
  return found == kTopsMakers.end() ? std::vector<std::string>() : found->second();
}

}  // namespace guard_tops
