// The random choice of a user form: a DXF or WMF drawing of the user-forms
// folder (GetUserFormsDir) that the vector readers can use as a form.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The usability test of the random choice. Null (the default) is the vector
// readers' own test, GO_IsCompatibleVectorFile; tests put their own in place.
using VectorFileChecker = bool (*)(const std::string& path);
// Installs the test and returns the one it replaces.
VectorFileChecker SetVectorFileChecker(VectorFileChecker checker);
// The test installed now (null for the readers' own).
VectorFileChecker GetVectorFileChecker();

// Whether the file can be used as a form: a DXF or WMF file (other
// extensions are refused quietly) that passes the installed test.
bool IsUsableUserFormFile(const std::string& path);

// A random usable form file into out (emptied first): one coin flip chooses
// DXF or WMF files; when the folder has none of that kind the other kind is
// taken, without a draw. Then one draw of an index for each file tried (at
// most 2000 listed, sorted by name) until one passes the usability test.
// Empty when none does, and after a message when the folder holds neither
// kind.
void PickRandomUserFormFile(std::string& out);

// The names (with extension) of the files of the folder that may be user
// forms: every "*.DXF" file, then every "*.WMF" file (any case), each kind
// sorted ignoring case; folders are left out.
std::vector<std::string> ListUserFormFiles(const std::filesystem::path& folder);
