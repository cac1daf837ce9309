// Fixture of check-file-local-names-test.py: a file that compiles another in
// its place (as the fuzz replay wrappers do) and a name of its own.
#include "third.cpp"
