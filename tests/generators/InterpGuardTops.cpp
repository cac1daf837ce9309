// The tops of every interpretation's preset guards, and the bounds of every
// generator's guards, read from the guards themselves through each class's
// member list, so that a guard widened or added later is swept at its new
// bounds without a table to keep.
#include "InterpGuardTops.h"

#include <charconv>
#include <map>
#include <type_traits>

#include "model/ColSchemeGens.h"
#include "model/GenUtils.h"
#include "generators/layouts/ABCheckLay.h"
#include "generators/layouts/BioGrowthLay.h"
#include "generators/layouts/BrickWallLay.h"
#include "generators/layouts/BubbleStreamLay.h"
#include "generators/layouts/CelticCirclesLay.h"
#include "generators/layouts/ChequerLay.h"
#include "generators/layouts/ChevronsLay.h"
#include "generators/layouts/ClockLay.h"
#include "generators/layouts/ComplexPaiselyLay.h"
#include "generators/layouts/DisksOfDotsLay.h"
#include "generators/layouts/DumbBellsLay.h"
#include "generators/layouts/FlyLeapGen.h"
#include "generators/layouts/GridOfEllipsesLay.h"
#include "generators/layouts/GridOfPolygonsLay.h"
#include "generators/layouts/GridOfShapesLay.h"
#include "generators/layouts/GriddedShapesLay.h"
#include "generators/layouts/GrowthLine.h"
#include "generators/layouts/HarmonicSquaresLay.h"
#include "generators/layouts/Kite.h"
#include "generators/layouts/KitesLay.h"
#include "generators/layouts/KompositionLay.h"
#include "generators/layouts/LayoutLattice.h"
#include "generators/layouts/MandLay.h"
#include "generators/layouts/OrderChaosLay.h"
#include "generators/layouts/PackedTrianglesLay.h"
#include "generators/layouts/PaisleyLay.h"
#include "generators/layouts/ParallelLinesLay.h"
#include "generators/layouts/RandDotsGen.h"
#include "generators/layouts/RandomCirclesLay.h"
#include "generators/layouts/RandomEllipsesLay.h"
#include "generators/layouts/RandomPosition.h"
#include "generators/layouts/RecRecLay.h"
#include "generators/layouts/RegPolyGen.h"
#include "generators/layouts/RegTrigsLay.h"
#include "generators/layouts/RegularDotsLay.h"
#include "generators/layouts/RndShpLayGen.h"
#include "generators/layouts/RndStxLayGen.h"
#include "generators/layouts/RoseWindowLay.h"
#include "generators/layouts/SerpentineLay.h"
#include "generators/layouts/SingleLineLay.h"
#include "generators/layouts/SpiralsLay.h"
#include "generators/layouts/StarsLay.h"
#include "generators/layouts/StickFlowersLay.h"
#include "generators/layouts/StickPeopleLay.h"
#include "generators/layouts/SticksAndWavesLay.h"
#include "generators/layouts/StringArtLay.h"
#include "generators/layouts/StripesLay.h"
#include "generators/layouts/TavoStarsLay.h"
#include "generators/layouts/TearDropData.h"
#include "generators/layouts/TextualLay.h"
#include "generators/layouts/TrellisLay.h"
#include "generators/layouts/UsrFormLay.h"
#include "generators/layouts/WallpaperLay.h"
#include "generators/layouts/WheelLay.h"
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
  // The shortest form of a double takes at most 24 characters, so 64 leaves ample room. No
  // terminating zero is written, so the string is cut at the returned end: 0.5 gives "0.5" and 5.0
  // gives "5".
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

// A preset visitor that keeps the top of every guard it is shown.
struct TopCollector {
  // Points to the caller's list, so the call operators can be const and a copy of the visitor
  // still fills the same list.
  std::vector<std::string>* lines;
  template <class T, class... Other>
  void operator()(const char*, const T&, const Other&...) const {}
  // Chosen over the overload above when exactly one argument follows the value and it is a guard
  // of the member's own type. Other members, and a guard followed by further arguments, fall to
  // the empty overload and leave no line.
  template <class T>
  void operator()(const char* key, const T&, const PresetGuard<T>& guard) const {
    lines->push_back(std::string(key) + "=" + ValueText(guard.Top()));
  }
};

// The tops of the guards of the class's member list, records included.
template <class Gen>
std::vector<std::string> TopsOf() {
  std::vector<std::string> lines;
  // A default generator is enough: its values are passed to the visitor but not used, as the tops
  // come from the guards.
  const Gen gen;
  Gen::VisitPresetMembers(gen, TopCollector{&lines});
  return lines;
}

// A preset visitor that keeps the bounds of every guard it is shown.
struct BoundsCollector {
  std::vector<GuardBounds>* bounds;
  template <class T, class... Other>
  void operator()(const char*, const T&, const Other&...) const {}
  template <class T>
  void operator()(const char* key, const T&, const PresetGuard<T>& guard) const {
    // The largest value kept goes into max and the guard's own bound into maxBound, and the two
    // may differ. The bounds become doubles whatever the member's type, so the whole flag is what
    // still tells an integer member from a floating one.
    bounds->push_back({key, static_cast<double>(guard.min), static_cast<double>(guard.Top()),
                       !std::is_floating_point_v<T>, false, static_cast<double>(guard.max)});
  }
  // A text, which may look like a number: no guard, and marked as a text.
  template <class... Other>
  void operator()(const char* key, const std::string&, const Other&...) const {
    // Without this overload a text would match the general one and vanish from the list. Its
    // bounds are all zero and mean nothing, so test the text flag before using them.
    bounds->push_back({key, 0, 0, false, true});
  }
};

template <class Gen>
std::vector<GuardBounds> BoundsOf() {
  std::vector<GuardBounds> bounds;
  // Built afresh at each call, so the bounds are those of the default state and not of a generator
  // under test.
  const Gen gen;
  Gen::VisitPresetMembers(gen, BoundsCollector{&bounds});
  return bounds;
}

// A preset visitor that keeps the key of every member it is shown.
struct KeyCollector {
  std::vector<std::string>* keys;
  // A single overload takes all members, guarded or not and texts too, so this list can be longer
  // than the one BoundsCollector makes for the same class.
  template <class T, class... Other>
  void operator()(const char* key, const T&, const Other&...) const {
    keys->push_back(key);
  }
};

template <class Gen>
std::vector<std::string> KeysOf() {
  std::vector<std::string> keys;
  const Gen gen;
  Gen::VisitPresetMembers(gen, KeyCollector{&keys});
  return keys;
}

using KeysMaker = std::vector<std::string> (*)();

// The class list is included once for each table, with the macro turning a row into an entry: an
// id and the address of the function made for that class. The macro is undefined after the table
// so that the next one can give it another meaning. A class in the list needs its header included
// above.
#define ZX_INTERP(id, cls) {id, &KeysOf<cls>},
const std::map<int, KeysMaker> kInterpKeys = {
#include "generators/interps/InterpClasses.inc"
};
#undef ZX_INTERP

// Layouts have a map of their own, so a layout and an interpretation may share an id. Within one
// map an id must occur once, since std::map keeps the first entry and drops a later one silently.
#define ZX_LAYOUT(id, cls) {id, &KeysOf<cls>},
const std::map<int, KeysMaker> kLayoutKeys = {
#include "generators/layouts/LayoutClasses.inc"
};
#undef ZX_LAYOUT

std::vector<std::string> FindKeys(const std::map<int, KeysMaker>& makers, int id) {
  // The table holds functions, so a generator is built only when its id is asked for. An unknown
  // id gives an empty list, which looks the same as a type without members.
  const auto found = makers.find(id);
  return found == makers.end() ? std::vector<std::string>() : found->second();
}

using BoundsMaker = std::vector<GuardBounds> (*)();

#define ZX_INTERP(id, cls) {id, &BoundsOf<cls>},
// Filled during static initialisation, like the other maps here. A lookup made while another
// source file sets up its own globals could come before that.
const std::map<int, BoundsMaker> kInterpBounds = {
#include "generators/interps/InterpClasses.inc"
};
#undef ZX_INTERP

#define ZX_LAYOUT(id, cls) {id, &BoundsOf<cls>},
const std::map<int, BoundsMaker> kLayoutBounds = {
#include "generators/layouts/LayoutClasses.inc"
};
#undef ZX_LAYOUT

// Written by hand, unlike the tables made from the class lists: a colour scheme that gains guards
// needs a row here, or its id keeps giving an empty list.
const std::map<int, BoundsMaker> kSchemeBounds = {{2, &BoundsOf<CAsHsvSch>}, {4, &BoundsOf<CComplSch>}};

std::vector<GuardBounds> Find(const std::map<int, BoundsMaker>& makers, int id) {
  // Works as FindKeys does, so an empty result means either an unknown id or a type with neither
  // guards nor texts. A sweep that must cover a type should check that the list isn't empty.
  const auto found = makers.find(id);
  return found == makers.end() ? std::vector<GuardBounds>() : found->second();
}

using TopsMaker = std::vector<std::string> (*)();

// Tops are made for interpretations alone; layouts and schemes offer their bounds, whose max field
// holds the same top as a number.
#define ZX_INTERP(id, cls) {id, &TopsOf<cls>},
const std::map<int, TopsMaker> kTopsMakers = {
#include "generators/interps/InterpClasses.inc"
};
#undef ZX_INTERP

}  // namespace

std::vector<std::string> InterpGuardTopLines(int id) {
  // Looks up its table directly, as the shared helpers take maps of other function types. The
  // lines come without line ends, so a caller that wants one preset text has to join them.
  const auto found = kTopsMakers.find(id);
  return found == kTopsMakers.end() ? std::vector<std::string>() : found->second();
}

// These five differ only in the table they search. The id must be of the matching kind, because a
// layout's id passed to an interpretation lookup may find an unrelated class instead of nothing.
std::vector<GuardBounds> LayoutGuardBounds(int id) { return Find(kLayoutBounds, id); }
std::vector<GuardBounds> InterpGuardBounds(int id) { return Find(kInterpBounds, id); }
std::vector<GuardBounds> SchemeGuardBounds(int id) { return Find(kSchemeBounds, id); }
std::vector<std::string> LayoutListKeys(int id) { return FindKeys(kLayoutKeys, id); }
std::vector<std::string> InterpListKeys(int id) { return FindKeys(kInterpKeys, id); }

}  // namespace guard_tops
