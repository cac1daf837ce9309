// The box the placing layouts (packed triangles, random sticks) put around
// each piece, so that most pairs are found apart without the exact test.
#pragma once

// A piece's extent in x and y.
struct PlacementBox {
  double minX, minY, maxX, maxY;
};

// Pieces whose boxes lie further apart than this (beyond any gap the layout
// asks for) neither overlap nor come closer than that gap, and the exact
// test, whose rounding errors are far smaller, never says otherwise: such
// pairs are skipped without changing which pieces are kept.
inline constexpr double g_PlacementBoxMargin = 1e-6;
