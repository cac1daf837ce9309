// Catalogue shapes for drawing code that tells a missing one once per
// drawing itself; the messages once per drawing are in render/PerDrawing.h.
#pragma once

#include <string>

#include "render/PerDrawing.h"

class CShape;

// The catalogue shape of category\shortName (case ignored), or null. Unlike
// the catalogue's own lookup it shows nothing: the caller tells a missing
// name once per drawing.
const CShape* FindCatalogShape(const char* category, const char* shortName);
const CShape* FindCatalogShape(const char* fullName);
