// The shape choosers: small modal dialogs that a settings dialog opens to
// pick shapes of the shape catalogue.
//
//   CChooseShapeDlg "Choose a shape": one shape by category and short name,
//     and the four sizes it is drawn with (a CShapeData record).
//   CShapeListDlg "Create a list of shapes": a list of full shape names.
//   CShapeSelDlg "Select shapes (<category>)": one shape of a category, or
//     mixed shapes (any shape of it, an empty name).
//
// None holds a generator. The opener fills the public member, runs the
// dialog (DoModal) and copies the member back only when it gives IDOK, so
// Cancel, Escape and the close box leave the opener's data as it was.
//
// Every list shows its entries sorted, whatever order they are added in; the
// dialogs select entries by their text, never by position. A catalogue
// shape that is not there leaves its preview white and is reported once per
// choice, never from a repaint.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "foundation/SzArray.h"
#include "model/ShapeCatalog.h"

class CDblSldrPair;
class CSldrPairBinding;
class CSldrPairGroup;
class CVertList;
class QButtonGroup;
class QListWidget;

// A white square showing one shape's outline (nothing for none), inside a
// thin frame. Its objectName is its control id.
class ShapePreview : public QWidget {
  Q_OBJECT
 public:
  ShapePreview(int id, int side, QWidget* parent);
  void SetShape(const CVertList* shape);
  const CVertList* Shape() const { return m_pShape; }
  // The picture as painted.
  QImage Render() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const CVertList* m_pShape = nullptr;
};

class CChooseShapeDlg : public QDialog {
  Q_OBJECT
 public:
  // Controls: category list 1419, shape list 1460, preview 1461; the pairs
  // "Width" 1041/1042, "Height" 1302/1043, "Outline Width" 1243/1244, "Size
  // Variation" 1295/1294 (slider/edit); OK 1, Cancel 2.
  explicit CChooseShapeDlg(QWidget* parent = nullptr);
  ~CChooseShapeDlg() override;

  // The record edited: its name and values, with the ranges the pairs offer
  // (each value's Min and Max members). Set it before DoModal.
  CShapeData m_ShapeData;

  // Sets the controls up from m_ShapeData; a value outside its record range
  // is clamped at once.
  bool InitDialog();
  // InitDialog, then the dialog runner: IDOK or IDCANCEL.
  int DoModal();

  const std::string& GetCategory() const { return m_szCategory; }
  const std::string& GetShapeName() const { return m_szShapeName; }

 public slots:
  // The chosen category and shape become the record's name; a choice
  // without a category or a shape keeps the record's name.
  void accept() override;

 private:
  // Empties and refills the shape list for m_szCategory; with a wanted name
  // that name is the chosen shape, without one the category's first shape in
  // the catalogue's order.
  void FillShapeList(const std::string* wanted);
  void ShowChosenShape();

  std::string m_szCategory;
  std::string m_szShapeName;
  QListWidget* m_pCategories = nullptr;
  QListWidget* m_pShapes = nullptr;
  ShapePreview* m_pPreview = nullptr;
  // The pairs outlive the group that binds them.
  std::unique_ptr<CDblSldrPair> m_Width;
  std::unique_ptr<CDblSldrPair> m_Height;
  std::unique_ptr<CDblSldrPair> m_LineWidth;
  std::unique_ptr<CDblSldrPair> m_SizeVar;
  std::unique_ptr<CSldrPairGroup> m_Group;
  // Width, height, outline width, size variation.
  std::array<CSldrPairBinding*, 4> m_Bindings{};
};

class CShapeListDlg : public QDialog {
  Q_OBJECT
 public:
  // Controls: category list 1419, shape list 1420 and its preview 1424; the
  // user's list 1421 and its preview 1425; "Add Shape --->" 1422, "Add All
  // Shapes --->" 1426, "Remove Shape" 1423, "Remove All Shapes" 1427,
  // "FINISHED" 1 (OK).
  explicit CShapeListDlg(QWidget* parent = nullptr);
  ~CShapeListDlg() override;

  // The list edited: full shape names. Set it before DoModal.
  CSzArray m_ShapeList;

  bool InitDialog();
  int DoModal();

  const std::string& GetCategory() const { return m_szCategory; }
  const std::string& GetShapeName() const { return m_szShapeName; }
  const std::string& GetListEntry() const { return m_szListEntry; }

  void OnAddShape();
  void OnAddAllShapes();
  void OnRemoveShape();
  void OnRemoveAllShapes();

 private:
  void FillShapeList();
  // Refills the user's list and selects the wanted name (or the first entry).
  void FillUserList(const std::string* wanted);
  void ShowCategoryShape();
  void ShowListShape();

  std::string m_szListEntry;
  std::string m_szCategory;
  std::string m_szShapeName;
  QListWidget* m_pUserList = nullptr;
  QListWidget* m_pCategories = nullptr;
  QListWidget* m_pShapes = nullptr;
  ShapePreview* m_pShapePreview = nullptr;
  ShapePreview* m_pListPreview = nullptr;
};

class CShapeSelDlg : public QDialog {
  Q_OBJECT
 public:
  // Controls: "Single Shape" 1302, "Mixed Shapes" 1301, the shape list
  // 1296, the preview 1299, OK 1, Cancel 2.
  explicit CShapeSelDlg(QWidget* parent = nullptr);
  ~CShapeSelDlg() override;

  // In: the category to choose from (empty: every shape of the catalogue, by
  // full name) and the current choice (empty for mixed shapes). Out after
  // OK: the chosen short name, or empty for mixed shapes.
  std::string m_csCategory;
  std::string m_csShapeName;

  // Fills the list; a category without shapes shows "No shapes for <%s>
  // found" and gives false.
  bool InitDialog();
  int DoModal();

  // 0 single shape, 1 mixed shapes.
  int GetShapeMode() const { return m_iShapeMode; }

 public slots:
  void accept() override;

 private:
  void TakeSelection();
  void SetMode(int mode);
  void ShowChosenShape();

  QListWidget* m_pList = nullptr;
  QButtonGroup* m_pMode = nullptr;
  ShapePreview* m_pPreview = nullptr;
  int m_iShapeMode = -1;
  // The name the preview was last looked up for, so a missing shape is
  // reported once per choice.
  std::string m_ShownName;
  bool m_bShownOnce = false;
};

// The choosers as a settings dialog's buttons run them: on a copy, true and
// the copy changed after OK.
bool RunShapeRecordChooser(QWidget* parent, CShapeData& record);
bool RunShapeListChooser(QWidget* parent, CSzArray& list);
bool RunShapeSelector(QWidget* parent, const char* category, std::string& shortName);
