// The bases every layout and interpretation class derives from, and the one
// checked entry of a drawing callback. A generator header declares only its
// parameters, their accessors and its algorithms; the rest comes from here.
//
// A layout:
//   class CAsStarsLay : public LayGenBase<CAsStarsLay, 12> {   // type id 12
//    public:
//     static constexpr const char* kKeywords = "star , stars ";
//     void Randomize() override;
//     bool LayOut(CTeskLay* form) override;
//     // The parameters in preset order, one line each (see ZX_PARAMS in
//     // GenHelpers.h): member, setter, getter, kNumStarsRange, first value,
//     // preset line and guard.
//     ZX_PARAMS((NumStars, m_iNumStars, Clamped(1, 9).GuardOrDefault(1, 100)))
//   };
// Clone, SaveToPreset, LoadFromPreset (both through VisitPresetMembers; a
// null file is left alone), GetLayId and GetKeywords come from the base. A
// class whose keywords depend on its parameters overrides GetKeywords.
//
// An interpretation derives from IntGenBase<Class, id> alike, and lists its
// callbacks once, in its source file:
//   const DrawCallbacks CAsStarsInt::kCallbacks{.outliner = StarsOutliner, .liner = StarsLiner};
// (unnamed slots stay empty). Each callback is written with the checked
// entry, which gives the body its arguments as a DrawArgs `a` (a.dest,
// a.prim of the named kind, a.palette, a.matrix, a.gen of the class):
//   ZX_DRAW_CALLBACK(StarsLiner, CAsStarsInt, CGLine, "Bad pointer in StarsLiner()") {
//     GO_Line(a.dest, a.prim.GetStart(), a.prim.GetEnd(), colour, a.gen.GetWidth(), a.matrix);
//   }
// A missing or foreign generator, a missing primitive, palette or matrix, or
// a primitive of another kind makes the callback log its message once (a
// null message logs nothing) and draw nothing, with no random draw.
//
// Both kinds of class end their source file with their maker,
// ZX_DEFINE_LAYOUT_MAKER(Class) or ZX_DEFINE_INTERP_MAKER(Class), and are
// registered by their row in LayoutClasses.inc or InterpClasses.inc. Their
// settings dialog binds the accessors and kNameRange constants of the list
// in its table, and tests/generators/<Name>Test.cpp tests them on the layout
// or interpretation test kit. docs/adding-a-generator.md walks through the
// whole road, from the registry row to the dialog table and the tests.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Logger.h"
#include "model/AsGenerator.h"
#include "model/GenHelpers.h"
#include "model/TeskInterp.h"

class CGrafDest;
class CGrafPrim;
class CMatrix;
class CTolvanePalette;

namespace gen_base_detail {

// The keyword text of a class that declares kKeywords, else the empty text.
template <class Gen>
void CopyClassKeywords(std::string* buffer) {
  if constexpr (requires { Gen::kKeywords; }) {
    CopyKeywords(buffer, Gen::kKeywords);
  } else {
    CopyKeywords(buffer, "");
  }
}

}  // namespace gen_base_detail

// What a layout and an interpretation class share; Family is CAsLayGen or
// CAsIntGen.
template <class Gen, class Family>
class GenBase : public Family {
 public:
  std::unique_ptr<Family> Clone() const override { return std::make_unique<Gen>(Self()); }
  void SaveToPreset(std::FILE* file) const override {
    if (file != nullptr) SavePresetMembers(Self(), file);
  }
  void LoadFromPreset(std::FILE* file) override {
    if (file != nullptr) LoadPresetMembers(static_cast<Gen&>(*this), file);
  }
  void GetKeywords(std::string* buffer) const override { gen_base_detail::CopyClassKeywords<Gen>(buffer); }

 protected:
  GenBase() = default;
  GenBase(const GenBase&) = default;
  GenBase& operator=(const GenBase&) = default;

 private:
  const Gen& Self() const { return static_cast<const Gen&>(*this); }
};

template <class Gen, int kTypeId>
class LayGenBase : public GenBase<Gen, CAsLayGen> {
 public:
  static constexpr int kLayId = kTypeId;
  int GetLayId() const override { return kTypeId; }
};

template <class Gen, int kTypeId>
class IntGenBase : public GenBase<Gen, CAsIntGen> {
 public:
  static constexpr int kIntId = kTypeId;
  int GetIntId() const override { return kTypeId; }
  // Installs the class's list Gen::kCallbacks.
  void InstallCallbacks(CTeskInterp* interp) const override {
    if (interp != nullptr) interp->SetCallbacks(Gen::kCallbacks);
  }
};

// The arguments of a drawing callback once checked: the primitive is of the
// kind the callback draws and the generator of its class. The destination
// may be null; the drawing layer draws nothing on it.
template <class Gen, class Prim>
struct DrawArgs {
  CGrafDest* dest;
  const Prim& prim;
  CTolvanePalette& palette;
  const CMatrix& matrix;
  const Gen& gen;

  // The same arguments with another primitive, for a callback that hands a
  // shape it built to another one.
  template <class Other>
  DrawArgs<Gen, Other> With(const Other& other) const {
    return DrawArgs<Gen, Other>{dest, other, palette, matrix, gen};
  }
};

// The checked entry: the arguments as Gen and Prim, or nothing, with the
// message logged (unless it is null), when one is missing or foreign.
template <class Gen, class Prim>
std::optional<DrawArgs<Gen, Prim>> CheckDrawArgs(const char* message, CGrafDest* dest, const CGrafPrim* prim,
                                                 CTolvanePalette* palette, const CMatrix* matrix,
                                                 const CAsIntGen* gen) {
  const auto* typedGen = dynamic_cast<const Gen*>(gen);
  const auto* typedPrim = dynamic_cast<const Prim*>(prim);
  if (typedGen == nullptr || typedPrim == nullptr || palette == nullptr || matrix == nullptr) {
    if (message != nullptr) g_Logger.Log(1, "%s", message);
    return std::nullopt;
  }
  return DrawArgs<Gen, Prim>{dest, *typedPrim, *palette, *matrix, *typedGen};
}

// The arguments of a callback that draws the whole form at once (an
// Overaller) once checked: every primitive of the form, in form order (nine
// shifted copies of each in a tiled picture).
template <class Gen>
struct DrawFormArgs {
  CGrafDest* dest;
  const std::vector<const CGrafPrim*>& prims;
  CTolvanePalette& palette;
  const CMatrix& matrix;
  const Gen& gen;
};

template <class Gen>
std::optional<DrawFormArgs<Gen>> CheckDrawFormArgs(const char* message, CGrafDest* dest,
                                                   const std::vector<const CGrafPrim*>* prims,
                                                   CTolvanePalette* palette, const CMatrix* matrix,
                                                   const CAsIntGen* gen) {
  const auto* typedGen = dynamic_cast<const Gen*>(gen);
  if (typedGen == nullptr || prims == nullptr || palette == nullptr || matrix == nullptr) {
    if (message != nullptr) g_Logger.Log(1, "%s", message);
    return std::nullopt;
  }
  return DrawFormArgs<Gen>{dest, *prims, *palette, *matrix, *typedGen};
}

// Defines the drawing callback `name` (the signature of DrawPrimFunc) whose
// body, which follows the macro, receives its checked arguments as `a`.
#define ZX_DRAW_CALLBACK(name, Gen, Prim, message)                                                              \
  static void name##Checked(const DrawArgs<Gen, Prim>& a);                                                        \
  void name(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,             \
            const CAsIntGen* gen) {                                                                              \
    if (const auto args = CheckDrawArgs<Gen, Prim>(message, dest, prim, palette, matrix, gen)) name##Checked(*args); \
  }                                                                                                              \
  static void name##Checked(const DrawArgs<Gen, Prim>& a)

// Defines the whole-form callback `name` (the signature of DrawFormFunc) whose
// body receives its checked arguments as `a` (a.prims, the form's primitives).
#define ZX_DRAW_FORM_CALLBACK(name, Gen, message)                                                             \
  static void name##Checked(const DrawFormArgs<Gen>& a);                                                        \
  void name(CGrafDest* dest, const std::vector<const CGrafPrim*>* prims, CTolvanePalette* palette,              \
            const CMatrix* matrix, const CAsIntGen* gen) {                                                     \
    if (const auto args = CheckDrawFormArgs<Gen>(message, dest, prims, palette, matrix, gen)) name##Checked(*args); \
  }                                                                                                            \
  static void name##Checked(const DrawFormArgs<Gen>& a)
