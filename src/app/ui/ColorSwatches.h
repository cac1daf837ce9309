// The colours of a colour scheme as a grid of swatches (the colour-scheme
// dialogs show it): k x k cells, k the smallest side of at least 2 whose square
// holds every colour, filled row by row from the top left; cells past the last
// colour stay black.
#pragma once

#include <vector>

#include "foundation/BasicTypes.h"
#include "render/Color.h"

class CTeskColScheme;
class QPainter;

// The grid side for n colours: max(2, ceil(sqrt(n))).
unsigned SwatchGridSide(unsigned colourCount);

// Paints the colours into the rectangle (device coordinates, right and bottom
// exclusive), black first.
void DrawColorSwatches(QPainter& painter, const RECT& rect, const std::vector<CColor>& colours);
// The same for a scheme; any null pointer: the level-0 message "Bad pointers
// in DrawColorScheme:" with the three pointers, nothing drawn.
void DrawColorScheme(QPainter* painter, const RECT* rect, const CTeskColScheme* scheme);
