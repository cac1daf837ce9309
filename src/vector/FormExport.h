// Forms written out alone: as a DXF drawing (points, lines, circles,
// ellipses and closed polylines on layer "0") or as a PostScript page of
// stroked outlines, once or as a seamless tile; and the tiled bitmap of a
// tile used by the tiling views.
#pragma once

#include <memory>
#include <string>

class CTeskLay;
class CGLine;
class CDADC;

// Writes the form as a DXF file (".DXF" is appended to a path that does not
// end in it). True when the file was written; an unwritable file shows its
// own message and gives false.
bool WriteDXFLayout(const CTeskLay& form, const std::string& path);

// The PostScript text of the form page: the unit square scaled by 500 and
// moved by half a unit; tiled adds the clip square and the eight neighbours.
// Lines end in CR LF. `eps` makes it an encapsulated page with its bounding box.
std::string FormPostScriptText(const CTeskLay& form, bool tiled, bool eps = false);
// Writes that text to the path (through a temporary file). False, with a
// message, when the file cannot be written.
bool WritePSForm(const CTeskLay& form, bool tiled, const std::string& path, bool eps = false);
// Appends one copy of the form, scaled by s and moved by (tx, ty).
bool WritePSLayout(const CTeskLay& form, std::string& out, double s, double tx, double ty);
// Appends the stroke of a line; a line with a coordinate that is not finite
// is logged and left out.
void WritePSLine(std::string& out, const CGLine& line);

// A bitmap `width` wide of nx x ny copies of the tile, scaled so that nx
// copies fill the width; null (with a message) for a missing or empty tile
// or counts outside 1..7.
std::unique_ptr<CDADC> MakeTiledVersion(const CDADC* tile, int nx, int ny, int width);

// The PostScript test page "TEST.PS" in the folder: two lines and a filled
// ellipse on a unit page. False when it could not be written (the error has
// been shown).
bool WritePsTestFile(const std::string& folder);
