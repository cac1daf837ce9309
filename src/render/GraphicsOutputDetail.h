// Helpers shared by the graphics output layer and the gradient painters:
// targets of a destination, device coordinates, pen widths and the selection
// of pens and brushes that is undone when a call returns.
#pragma once

#include <cstddef>
#include <vector>

#include "foundation/BasicTypes.h"
#include "foundation/Matrix.h"
#include "platform/DeviceContext.h"
#include "render/Color.h"

class CGrafDest;
class CPsOp;
class CVertList;

namespace go_detail {

DeviceContext* DcOf(CGrafDest* dest);
CPsOp* PsOf(CGrafDest* dest);

// The point through m, truncated toward zero; false when it cannot be held as
// a device coordinate.
bool ToDevice(const CMatrix& m, const CVec& p, POINT& out);
bool ToDevice(const CMatrix& m, const CVec* points, size_t n, std::vector<POINT>& out);
// The same into n places from `out` on.
bool ToDevice(const CMatrix& m, const CVec* points, size_t n, POINT* out);

// Pen widths by rule A and rule B.
int TruncWidth(double w);
int PenWidthA(double width, const CMatrix& device);
int PenWidthB(double width, const CMatrix& device);
// The widths written to PostScript for the two rules.
double PsWidthA(double width);
double PsWidthB(double width, const CMatrix& device);

// Selects pens and brushes for one call and selects the previous ones back
// when it goes out of scope.
class DcSelection {
 public:
  explicit DcSelection(DeviceContext& dc) : m_DC(dc) {}
  ~DcSelection();
  DcSelection(const DcSelection&) = delete;
  DcSelection& operator=(const DcSelection&) = delete;
  void Pen(const DcPen& pen);
  void Brush(const DcBrush& brush);

 private:
  DeviceContext& m_DC;
  DcPen m_OldPen;
  DcBrush m_OldBrush;
  bool m_bPenSaved = false;
  bool m_bBrushSaved = false;
};

// A closed vertex list placed through device x local, for several calls on
// the same shape (a fill, a clip, an outline): its device points are worked
// out at the first call that reaches the device context and kept for the
// others. The list and the matrices must outlive it.
class PlacedList {
 public:
  PlacedList(const CVertList& list, const CMatrix& local, const CMatrix& device)
      : m_List(list), m_Local(local), m_Device(device) {}
  // Hands the memory of its device points on to the next list placed on
  // this thread.
  ~PlacedList();
  PlacedList(const PlacedList&) = delete;
  PlacedList& operator=(const PlacedList&) = delete;

  const CVertList& List() const { return m_List; }
  const CMatrix& Local() const { return m_Local; }
  const CMatrix& Device() const { return m_Device; }
  // The device points; null when one of them cannot be held as a device
  // coordinate.
  const std::vector<POINT>* DevicePoints();
  // Whether the call on the device points would leave the context's pixels
  // as they are, told from the list's extremes without placing the points.
  bool LeavesUntouched(const DeviceContext& dc, DeviceCall call,
                       const DcPen& pen = DcPen{PenStyle::Null, 0, 0});

 private:
  const CMatrix& Placing();

  const CVertList& m_List;
  const CMatrix& m_Local;
  const CMatrix& m_Device;
  CMatrix m_Placing;
  bool m_bPlacingMade = false;
  std::vector<POINT> m_Points;
  enum class State { NotYet, Placed, Failed } m_State = State::NotYet;
  DeviceBounds m_Bounds;
  enum class BoundsState { NotYet, Made, Failed } m_BoundsState = BoundsState::NotYet;
};

// The box that holds the device point (ToDevice through m) of every point in
// [x0, x1] x [y0, y1]: the images of the corners, widened for the rounding of
// the sums and for the truncation. False when it is not finite.
bool DeviceBoundsOf(const CMatrix& m, double x0, double y0, double x1, double y1, DeviceBounds& out);

// The calls of the graphics output layer on a placed list: the same as the
// calls on the list, its local and its device matrix.
void OutlinePlaced(CGrafDest* dest, PlacedList& placed, const CColor& outline, double width);
void FillPlaced(CGrafDest* dest, PlacedList& placed, const CColor& fill);
void ClipToPlaced(CGrafDest* dest, PlacedList& placed);

// The name of a vertex list that is a named shape, else the empty text.
const char* ShapeName(const CVertList& list);
// For a named shape: defines its procedure in the writer's file when needed
// and tells whether it can be called by name.
bool UseNamedPath(CPsOp& ps, const CVertList& list);

}  // namespace go_detail
