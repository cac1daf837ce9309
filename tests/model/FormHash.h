// A text of every primitive of a form (kind and exact coordinates), and its
// hash, for tests that pin the primitives made from a generator and a seed.
#pragma once

#include <string>

#include "common/TestSupport.h"
#include "foundation/Format.h"
#include "model/TeskLay.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Shape.h"

// A preset written with twelve decimals, as older ones are, brings a form back
// to about that precision: the rounded text compares such forms.
inline std::string FormText(const CTeskLay& form, const char* numberFormat = "%.17g") {
  std::string text;
  const std::string pair = std::string(" ") + numberFormat + " " + numberFormat;
  auto v = [&text, &pair](const CVec& p) { text += StrPrintf(pair.c_str(), p.x, p.y); };
  for (unsigned i = 0; i < form.GetNumPrims(); ++i) {
    const CGrafPrim* prim = form.GetShape(i);
    text += StrPrintf("%d", prim->GetType());
    switch (prim->GetType()) {
      case kGrafPoint:
        v(static_cast<const CGPoint*>(prim)->GetPos());
        break;
      case kGrafLine:
        v(static_cast<const CGLine*>(prim)->GetStart());
        v(static_cast<const CGLine*>(prim)->GetEnd());
        break;
      case kGrafEllipse: {
        const auto* e = static_cast<const CGEllipse*>(prim);
        v(e->GetCentre());
        text += StrPrintf(pair.c_str(), e->GetXRadius(), e->GetYRadius());
        break;
      }
      case kGrafShape:
        for (const CVec& p : static_cast<const CShape*>(prim)->GetPoints()) v(p);
        break;
      default:
        break;
    }
    text += "\n";
  }
  return text;
}

inline std::string FormTextRounded(const CTeskLay& form) { return FormText(form, "%.9f"); }

inline std::uint64_t FormHash(const CTeskLay& form) { return Fnv1a64(FormText(form)); }
