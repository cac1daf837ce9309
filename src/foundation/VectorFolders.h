// The folders the vector readers work in: the catalogue's shape files
// ("Shapes" of the data folder), the text layout's letter files
// ("DxfLetters") and the user form layout's drawings ("UserForms"). Empty
// until a front end sets them. Safe from any thread.
#pragma once

#include <filesystem>

std::filesystem::path GetShapesDir();
std::filesystem::path GetDxfLettersDir();
void SetShapesDir(const std::filesystem::path& dir);
void SetDxfLettersDir(const std::filesystem::path& dir);
std::filesystem::path GetUserFormsDir();
void SetUserFormsDir(const std::filesystem::path& dir);
