// The shell's special folders on this system: the XDG folders of the user.
// The user's documents and pictures are the XDG documents and pictures
// folders; every application-data folder is the XDG data folder, below which
// the program keeps its own folder, and the cache is the XDG cache folder.
//
// Each folder is the bytes the environment gives (XDG_DATA_HOME,
// XDG_CONFIG_HOME, XDG_CACHE_HOME, HOME), whatever they are: a name in
// Latin-1 or any other byte that is no UTF-8 is used as given, never
// replaced by the text a conversion makes of it.
#pragma once

#include <string>

// Finds the folder for a CSIDL_ id of foundation/Files.h: false for an id
// without a counterpart here.
bool LookUpShellFolder(int csidl, std::string& path);
// Makes MyGetFolderPath and GetMyDocumentsFolder use LookUpShellFolder.
void InstallShellFolderLookup();
// The XDG configuration folder: XDG_CONFIG_HOME, else HOME's ".config".
std::string ConfigFolder();
