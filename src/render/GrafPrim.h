// The drawing primitives of a form. A form is a list of primitives lying in
// layout space, the square from (-0.5, -0.5) to (0.5, 0.5); an interpretation
// draws each by its kind. CGrafPrim fixes what the form, the drawing code and
// the layouts do with any primitive without knowing its kind; CGPoint is the
// simplest member of the family.
//
// Only x and y take part in extents, sizes, transforms, distances and
// wobbling; z is carried along and is 0 in everything the family builds.
// Wobble amounts are percentages: p gives a range of +-p/200 for a size factor
// or a shift and +-p x pi/100 for a turn. Each class's Wobble makes a fixed
// number of draws in a fixed order, because pictures are replayed from the
// random stream.
#pragma once

#include <memory>

#include "foundation/Matrix.h"
#include "foundation/Vec.h"

class CAspect;

// Type codes, as GetType gives them.
constexpr int kGrafPoint = 0;
constexpr int kGrafLine = 1;
constexpr int kGrafEllipse = 2;
constexpr int kGrafPline = 3;
constexpr int kGrafShape = 4;
constexpr int kGrafArc = 5;

class CGrafPrim {
 public:
  virtual ~CGrafPrim() = default;

  virtual int GetType() const = 0;
  virtual const char* GetTypeName() const = 0;
  // A new primitive of the same kind mapped into tile (ix, iy) of an image of
  // this aspect: every point p becomes p x box + offset of the tile.
  virtual std::unique_ptr<CGrafPrim> CreateAspectScaledCopy(const CAspect& aspect, int ix, int iy) const = 0;
  virtual std::unique_ptr<CGrafPrim> Clone() const = 0;
  // The axis-aligned box in x and y.
  virtual void GetExtents(CVec& min, CVec& max) const = 0;
  // (width, height, 0).
  virtual CVec GetSize() const = 0;
  // The 2-D affine transform, in place; transformed points get z = 0.
  virtual void Transform(const CMatrix& m) = 0;
  // Random jitter in place; each amount a percentage.
  virtual void Wobble(unsigned sizePcent, unsigned anglePcent, unsigned posPcent) = 0;
  virtual double GetClosestDistTo(const CVec& p) const = 0;

 protected:
  CGrafPrim() = default;
  CGrafPrim(const CGrafPrim&) = default;
  CGrafPrim& operator=(const CGrafPrim&) = default;
};

// The mapping of one tile of an image: point' = point x box + tile offset, in
// x and y, z = 0. Lengths along x scale by box.x and along y by box.y.
class CAspectTileMap {
 public:
  CAspectTileMap(const CAspect& aspect, int ix, int iy);
  CVec Map(const CVec& p) const { return CVec(p.x * m_Box.x + m_Offset.x, p.y * m_Box.y + m_Offset.y, 0.0); }
  const CVec& GetBox() const { return m_Box; }

 private:
  CVec m_Box;
  CVec m_Offset;
};

class CGPoint : public CGrafPrim {
 public:
  CGPoint() = default;
  // The point at p, z kept.
  explicit CGPoint(const CVec& p) : m_Pos(p) {}
  // (x, y, 0).
  static CGPoint CGPointFromCoords(double x, double y) { return CGPoint(CVec(x, y, 0.0)); }

  const CVec& GetPos() const { return m_Pos; }
  void SetPos(const CVec& p) { m_Pos = p; }

  int GetType() const override { return kGrafPoint; }
  const char* GetTypeName() const override { return "Point"; }
  std::unique_ptr<CGrafPrim> CreateAspectScaledCopy(const CAspect& aspect, int ix, int iy) const override;
  std::unique_ptr<CGrafPrim> Clone() const override;
  // A degenerate box at the point.
  void GetExtents(CVec& min, CVec& max) const override;
  // Always the zero vector.
  CVec GetSize() const override;
  void Transform(const CMatrix& m) override;
  // Moves the position by posPcent (WobblePoint2DPcent); size and angle are
  // ignored. posPcent 0 draws nothing, otherwise two draws.
  void Wobble(unsigned sizePcent, unsigned anglePcent, unsigned posPcent) override;
  double GetClosestDistTo(const CVec& p) const override;

 private:
  CVec m_Pos;
};
