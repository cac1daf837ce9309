// Free functions shared by the layout and interpretation generators and by the
// drawing of an image: the random variation of values, angles and points and
// the chance tests (foundation/RandomVariation.h, included here for them),
// angles chosen by an orientation mode, jittered point grids, ellipse
// outline points, tile placement matrices, preset keys for lists and prefixed
// members, and the four-part progress text shown while an image is drawn.
//
// Every random draw comes from the calling thread's stream, and each function
// states its draws: pictures are rebuilt by replaying them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/Matrix.h"
#include "foundation/RandomVariation.h"
#include "foundation/Vec.h"
#include "model/Enums.h"

class CSzArray;

// Random: one draw in [-pi, pi]; Follows Form: form angle + fixed angle;
// Fixed: the fixed angle. Any other mode is logged and gives 0.
double GetAngle(AngOrient mode, double formAngle, double fixedAngle);

// Jittered grid over layout space. Type 1: the nx x ny cell centres; any other
// type: the 2 x nx x ny cells of a chequer of a 2nx x 2ny lattice. Each point
// is jittered by up to jitter cells, x drawn first. count receives the number
// of points, which is also the size of the result. A non-positive or
// unreasonably large grid is refused with a message and gives no points.
std::vector<CVec> MakeJitteredPointGrid(unsigned& count, unsigned gridType, int nx, int ny, double jitter);

// Fills count (x, y) pairs: point i at angle 2 pi i / count on the ellipse of
// radii rx, ry, turned by angle about the origin and moved to the centre.
// No draws. The array must hold count pairs.
void MakeEllipsePoints(double (*out)[2], unsigned count, const CVec& centre, double rx, double ry, double angle);

// out = base x T(ix x size.x + iy x shift.x, iy x size.y + ix x shift.y):
// rows of tiles move sideways by shift.x, columns up by shift.y.
void GetTotalTileXform(CMatrix& out, int xTile, int yTile, const CVec& shift, const CVec& tileSize,
                       const CMatrix& base);

// A list of texts in a preset: "<stem>_Count" then "<stem>_<i>_SzArray".
void SaveSzArrayToPreset(std::FILE* file, const char* stem, const CSzArray& list);
void LoadSzArrayFromPreset(std::FILE* file, const char* stem, CSzArray& list);
// "<prefix>__<key>" into out; a missing key or prefix is logged and leaves
// out unchanged. Returns out.
std::string& GetFullPresetName(std::string& out, const char* key, const char* prefix);

// The four-part progress text: layout, kind of primitive, colour scheme and
// interpretation. Each setter keeps its text (at most 255 characters) and
// shows "<1>...<2>...<3>...<4>.." as the status text. A null text is empty.
void SetProgressLayoutText(const char* text);
void SetProgressPrimitiveText(const char* text);
void SetProgressSchemeText(const char* text);
void SetProgressInterpText(const char* text);
// The whole text as last shown.
std::string GetProgressText();
