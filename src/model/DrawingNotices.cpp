/*
 * Looks a shape up in g_ShapeCatalog by full name; the two-part form joins its parts first, and a
 * null part gives null without a search.
 */
#include "model/DrawingNotices.h"

#include "model/ShapeCatalog.h"

const CShape* FindCatalogShape(const char* fullName) {
  if (fullName == nullptr || fullName[0] == '\0') return nullptr;
  return g_ShapeCatalog.FindShapeByName(fullName);
}

const CShape* FindCatalogShape(const char* category, const char* shortName) {
  if (category == nullptr || shortName == nullptr) return nullptr;
  const std::string name = MakeFullShapeName(category, shortName);
  return FindCatalogShape(name.c_str());
}
