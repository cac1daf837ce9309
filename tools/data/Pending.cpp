/*
 * Supplies empty lists for user forms, letters and scheme pictures.
 */
#include "ShippedData.h"

namespace shipped {
std::vector<File> UserFormFiles() { return {}; }
std::vector<File> LetterFiles() { return {}; }
std::vector<File> SchemePictureFiles() { return {}; }
}  // namespace shipped
