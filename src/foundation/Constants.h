// Constants shared by the whole program: the corners of layout space, unit
// vectors, identity matrices, multiples of pi and the bounds of a few
// generator parameters. All are fixed at compile time and read-only; the
// multiples of pi are exact multiples of the program's pi (g_Pi).
#pragma once

#include "foundation/Matrix.h"
#include "foundation/Random.h"
#include "foundation/Vec.h"

// Layout space: the unit square centred on the origin, y up.
inline constexpr CVec g_LayoutMin(-0.5, -0.5, 0.0);
inline constexpr CVec g_LayoutMax(0.5, 0.5, 0.0);
inline constexpr CVec g_LayoutSize = g_LayoutMax - g_LayoutMin;  // (1, 1, 0, 0)

inline constexpr CVec g_ZeroVec(0.0, 0.0, 0.0);
inline constexpr CVec g_UnitXYVec(1.0, 1.0, 0.0);
inline constexpr CVec g_YAxisVec(0.0, 1.0, 0.0);
inline constexpr CVec g_ZAxisVec(0.0, 0.0, 1.0);

inline constexpr CMatrix g_IdentityMatrix;
inline constexpr CMatrix g_UnitMatrix(1, 0, 0, 0,  //
                                      0, 1, 0, 0,  //
                                      0, 0, 1, 0,  //
                                      0, 0, 0, 1);

// g_Pi and g_TwoPi live with the random stream (foundation/Random.h).
inline constexpr double g_HalfPi = g_Pi / 2;     // 1.570796326795
inline constexpr double g_QuarterPi = g_Pi / 4;  // 0.7853981633975
// Degrees to radians and back as one factor each (angles read from and written
// to DXF files); GeomDegToRad divides after multiplying, which may round apart.
inline constexpr double g_RadPerDeg = g_Pi / 180.0;
inline constexpr double g_DegPerRad = 180.0 / g_Pi;

// Angle bounds of generator parameters, in radians (as DegToRad computes them).
inline constexpr double g_BioGrowthMinAngle = 10 * g_Pi / 180.0;
inline constexpr double g_BioGrowthMaxAngle = 90 * g_Pi / 180.0;
inline constexpr double g_ChevronsMinAngle = 5 * g_Pi / 180.0;
inline constexpr double g_ChevronsMaxAngle = 175 * g_Pi / 180.0;
// Upper bound of the growing-line curve's turn step.
inline constexpr double g_GrowLineMaxDeltaIncMult = g_Pi;
// Upper bound of the Connected Squares layout's angle.
inline constexpr double g_ConnectedSquaresMaxAngle = g_TwoPi;
inline constexpr double g_SingleLineMinAngle = -g_Pi;
inline constexpr double g_SingleLineMaxAngle = g_Pi;
inline constexpr double g_GriddedShapesMinAngle = -g_Pi;
inline constexpr double g_GriddedShapesMaxAngle = g_Pi;
inline constexpr double g_StarsHalfPi = g_Pi / 2;

// Parameter bounds of the Kites layout, shared with the default kite.
inline constexpr int g_KitesMinTailSegs = 1;
inline constexpr int g_KitesMaxTailSegs = 20;
inline constexpr double g_KitesMinHeadWidth = 0.025;
inline constexpr double g_KitesMaxHeadWidth = 0.2;
inline constexpr double g_KitesMinHeadLength = 0.025;
inline constexpr double g_KitesMaxHeadLength = 0.2;
inline constexpr double g_KitesMinTailLength = 0.025;
inline constexpr double g_KitesMaxTailLength = 0.75;
