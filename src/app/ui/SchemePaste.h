// A pasted picture as a colour-scheme picture: the user names it, it is kept
// as a small PNG in the Schemes folder, and the active sequence gets a new
// picture whose colours come from it.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "app/core/SchemePictures.h"

class CDADC;
class CTolvaneApp;
class QLineEdit;
class QImage;

// "Image Name": asks for the scheme picture's name (edit "1228", at most 45
// characters). OK refuses an empty name and one that cannot name a file of
// the folder, and asks before overwriting a picture of that name in
// `schemesDir`.
class CImgName : public QDialog {
  Q_OBJECT
 public:
  explicit CImgName(std::string schemesDir, QWidget* parent = nullptr);
  std::string GetName() const;
  void SetName(const std::string& name);
  void accept() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::string m_SchemesDir;
  QLineEdit* m_pName = nullptr;
};

// Paste as colour scheme: runs the name dialog through `run`; on OK the
// scheme-picture dialog stores the picture under that name and offers it
// chosen; after its OK a new picture of the active sequence takes its colours
// from the chosen picture (when the sequence can take one). True when the
// picture was stored.
bool PastePictureAsColorScheme(CTolvaneApp& app, const QImage& picture, const std::function<int(QDialog&)>& run,
                               QWidget* parent = nullptr);
