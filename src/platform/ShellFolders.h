// The shell's special folders on this system: the XDG folders of the user.
// The user's documents and pictures are the XDG documents and pictures
// folders; every application-data folder is the XDG data folder, below which
// the program keeps its own folder, and the cache is the XDG cache folder.
#pragma once

#include <string>

// Finds the folder for a CSIDL_ id of foundation/Files.h: false for an id
// without a counterpart here.
bool LookUpShellFolder(int csidl, std::string& path);
// Makes MyGetFolderPath and GetMyDocumentsFolder use LookUpShellFolder.
void InstallShellFolderLookup();
