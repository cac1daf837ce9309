// A pasted picture as a colour-scheme picture: the user names it, it is kept
// as a small PNG in the Schemes folder, and the active sequence gets a new
// picture whose colours come from it.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class CDADC;
class CTolvaneApp;
class QLineEdit;
class QImage;

// "Image Name": asks for the scheme picture's name (edit "1228", at most 45
// characters). OK refuses an empty name and asks before overwriting a
// picture of that name in `schemesDir`.
class CImgName : public QDialog {
  Q_OBJECT
 public:
  explicit CImgName(std::string schemesDir, QWidget* parent = nullptr);
  std::string GetName() const;
  void SetName(const std::string& name);
  void accept() override;

 private:
  std::string m_SchemesDir;
  QLineEdit* m_pName = nullptr;
};

// Writes the picture, reduced to at most 200 pixels on its larger side, as
// "<schemes folder>/<name>.PNG" (an existing file is overwritten). Returns the
// path, empty after the message "Could not write scheme image:\n<path>".
std::string WriteSchemeThumbnail(const CDADC& picture, const std::string& schemesDir, const std::string& name);

// Paste as colour scheme: runs the name dialog through `run`; on OK stores the
// picture and draws a new picture in the active sequence with the colours
// taken from it (when the sequence can take one). True when the picture was
// stored.
bool PastePictureAsColorScheme(CTolvaneApp& app, const QImage& picture, const std::function<int(QDialog&)>& run,
                               QWidget* parent = nullptr);
