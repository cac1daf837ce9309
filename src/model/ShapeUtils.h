// Outlines derived from vertex lists and lines, shared by the layouts and the
// interpretations: piece counts along an outline or a line, a rippled arch,
// smoothed and roughened copies of a closed outline, a band of a given width
// around a polyline, and the rectangle of a thick line.
//
// Only AddWavyArchToVertList and RoughenShape draw from the random stream;
// their draws are stated below and made in that order.
#pragma once

#include <memory>

#include "foundation/Vec.h"
#include "render/GLine.h"
#include "render/Shape.h"
#include "render/VertList.h"

// The length over the piece length, truncated, taken as unsigned and kept
// within 2..200 (so a quotient of -1 or less, from a negative piece length,
// gives 200). A quotient that is not a number (a piece of 0 on a list of
// length 0) gives 2; a piece of 0 on a list with length gives 200.
unsigned GetNumSegmentsAlongVertList(const CVertList& list, double pieceLength);
unsigned GetNumSegmentsAlongLine(const CGLine& line, double pieceLength);

// Appends n points of a half-sine arch from x = -0.5 to 0.5 rising to height
// in the middle, rippled by four random waves that vanish at both ends. Eight
// draws are always made first, whatever the ripple: per wave its frequency,
// then its amplitude. Fewer than two points append nothing; points beyond
// what the list holds are refused once and the arch stops there.
void AddWavyArchToVertList(CVertList& list, unsigned n, double height, double ripple);

// A copy of the closed outline whose distances from the centre of its extents
// are averaged along the outline over a window of smoothing x the number of
// samples (100 per unit of length, at most 6000; a window wider than the
// outline is taken as the whole outline). A window below 2 samples, a list of
// fewer than three points or a length that is not a number gives an exact
// copy. No draws.
std::unique_ptr<CShape> CreateSmoothedShape(const CVertList& list, double smoothing);
// Replaces the list by its smoothed copy. A null list is reported (level 1).
void ReplaceWithSmoothedShape(std::unique_ptr<CVertList>& list, double smoothing);
void ReplaceWithSmoothedShape(std::unique_ptr<CShape>& list, double smoothing);

// Replaces the closed outline by a rough copy: 50 samples per unit of length
// (6 when fewer than 5, at most 500), each moved away from or towards the
// centre of gravity by up to half the larger side x roughness / 5, one draw
// per sample in order. A list of fewer than three points or without length
// keeps its points, but the draws are made all the same. A null list is
// reported (level 1) and draws nothing.
void RoughenShape(std::unique_ptr<CVertList>& list, double roughness);
void RoughenShape(std::unique_ptr<CShape>& list, double roughness);

// The closed band of this width around an open polyline: a round cap of 8
// points at the start, the right side, a cap at the end, the left side back.
// Up to three points give a 10-point circle of radius width about the first
// point. No points, a width not above 0 or no length is reported (level 1)
// and gives null, as does a band too long for a shape. No draws.
std::unique_ptr<CShape> MakeShapeAlongPolyline(const CVertList& polyline, double width);

// The rectangle of this width centred on the line a-b: a and b moved to the
// left of the direction a->b by width / 2, then b and a moved to the right.
std::unique_ptr<CShape> CreateThickLineShape(const CVec& a, const CVec& b, double width);
