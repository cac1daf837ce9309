// Choosing an existing folder with the platform's folder dialog. The dialog
// opens on the initial folder when one is given, and accepts only a real,
// existing folder: never a symbolic link, never a path that does not exist.
#pragma once

#include <string>

class QWidget;

class CBrowseFolder {
 public:
  // Without an owner the application's active window owns the dialog.
  CBrowseFolder(const std::string& title, const std::string& initialFolder, QWidget* owner = nullptr);

  // Kept only when the text names an existing folder that is not a symbolic
  // link; otherwise the initial folder stays as it was.
  void SetInitialFolder(const std::string& folder);
  const std::string& GetInitialFolder() const { return m_csInitialFolder; }

  // Runs the dialog: IDOK (1) with the chosen folder kept, IDCANCEL (2) when
  // the user cancelled.
  int DoModal();
  std::string GetFolderPath() const { return m_csFolder; }

  // What the dialog accepts as a choice.
  static bool IsRealFolder(const std::string& path);

 private:
  QWidget* m_pOwner;
  std::string m_csTitle;
  std::string m_csInitialFolder;
  std::string m_csFolder;
};
