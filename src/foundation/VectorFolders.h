// The folders the vector readers work in: the catalogue's shape files
// ("Shapes" of the data folder) and the text layout's letter files
// ("DxfLetters"). Empty until a front end sets them. Safe from any thread.
#pragma once

#include <filesystem>

std::filesystem::path GetShapesDir();
std::filesystem::path GetDxfLettersDir();
void SetShapesDir(const std::filesystem::path& dir);
void SetDxfLettersDir(const std::filesystem::path& dir);
