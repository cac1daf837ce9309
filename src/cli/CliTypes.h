// The three kinds of generator type as the command line names them: by id or
// by display name, ignoring case, and whether this build can make them.
#pragma once

#include <string>

enum class GenKind { Layout, Interp, Scheme };

// The display name of the kind for messages: "layout", "interpretation", "colour scheme".
const char* GenKindText(GenKind kind);

// The number of table rows of the kind (row 0 excluded) and the id and name of row i (1-based).
unsigned GenKindRowCount(GenKind kind);
int GenKindRowId(GenKind kind, unsigned row);
const char* GenKindRowName(GenKind kind, unsigned row);

// The type id that the text names: a table id as a number, or a display name
// compared ignoring case and surrounding blanks. 0 when it names none.
int FindGenType(GenKind kind, const std::string& text);

// True when this build has the generator class of the id.
bool IsGenTypeBuilt(GenKind kind, int id);
