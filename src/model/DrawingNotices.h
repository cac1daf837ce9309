// Messages about a drawing as a whole. A cause that many primitives meet (a
// shape the catalogue lacks, say) is told once per drawing, not once for
// every primitive or every tile; the next drawing tells it again.
#pragma once

#include <string>

class CShape;

// Starts a new drawing on the calling thread: every message may be given
// again. The drawing of a form calls it before its first primitive.
void BeginDrawingNotices();

// Logs the text at this level unless the calling thread has logged the same
// text since its drawing began. Returns whether it was logged now.
bool LogOncePerDrawing(int level, const std::string& text);

// The catalogue shape of category\shortName (case ignored), or null. Unlike
// the catalogue's own lookup it shows nothing: the caller tells a missing
// name once per drawing.
const CShape* FindCatalogShape(const char* category, const char* shortName);
const CShape* FindCatalogShape(const char* fullName);
