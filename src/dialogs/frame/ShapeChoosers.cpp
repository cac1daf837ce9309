/*
 * Lets the user pick shapes from g_ShapeCatalog in three modal dialogs and hands the result back
 * to the caller after OK. In each dialog DoModal runs InitDialog, which fills the lists with their
 * signals blocked and then sets the previews itself. From then on a selection signal copies the
 * picked text into a string member, and a Show method looks that text up and passes the shape
 * pointer to a ShapePreview. The string members, not the list rows, are what the lookups read, so
 * code that changes a list under a blocker has to update them by hand.
 */
#include "dialogs/frame/ShapeChoosers.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <set>

#include "dialogs/controls/DlgControls.h"
#include "dialogs/controls/SldrPair.h"
#include "dialogs/controls/SldrPairWidgets.h"
#include "dialogs/frame/DialogRunner.h"
#include "dialogs/frame/SettingsDialog.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"

namespace {

constexpr int kChooserPreviewSide = 140;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A list box that shows its entries sorted and reports selection changes.
QListWidget* MakeList(int id, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(IdName(id));
  list->setSortingEnabled(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setMinimumSize(150, 180);
  return list;
}

// Selects the entry whose text equals the text ignoring case; none: no
// entry is selected. Returns whether one was.
bool SelectText(QListWidget* list, const std::string& text) {
  const QString wanted = Q(text);
  for (int i = 0; i < list->count(); ++i) {
    // An empty text matches nothing and falls through to the clearing below. If two entries differ
    // just in case, the upper row wins.
    if (!text.empty() && list->item(i)->text().compare(wanted, Qt::CaseInsensitive) == 0) {
      list->setCurrentRow(i);
      return true;
    }
  }
  // Clears the current row and the highlight, because SelectedText reads the selection rather than
  // the current row.
  list->setCurrentRow(-1);
  list->clearSelection();
  return false;
}

// Selects the first entry in the list's order; false for an empty list.
bool SelectFirst(QListWidget* list) {
  if (list->count() == 0) return false;
  // In single selection mode making a row current also selects it, which lets callers read it back
  // with SelectedText straight away.
  list->setCurrentRow(0);
  return true;
}

// The selected entry's text; false when none is selected.
bool SelectedText(const QListWidget* list, std::string& out) {
  const QList<QListWidgetItem*> items = list->selectedItems();
  // Leaves out as it was, so a caller that passes a member keeps its previous text when nothing is
  // selected.
  if (items.isEmpty()) return false;
  out = items.front()->text().toStdString();
  return true;
}

// Every catalogue category that holds at least one shape.
void FillCategories(QListWidget* list) {
  // Holds back the list's own signals during the refill, so no selection handler runs on a
  // half-filled list. The entries still appear, since the model behind the list is not blocked.
  const QSignalBlocker block(list);
  list->clear();
  for (unsigned i = 0; i < g_ShapeCatalog.GetNumCategories(); ++i) {
    const char* name = g_ShapeCatalog.GetCategoryNameByIndex(i);
    // Leaving out empty categories means that a category picked in the list has a first shape to
    // select.
    if (name != nullptr && g_ShapeCatalog.GetNumShapesInCategory(name) > 0) list->addItem(QString::fromUtf8(name));
  }
}

// The short names of a category's shapes, in the catalogue's order.
std::vector<std::string> ShapesOfCategory(const std::string& category) {
  std::vector<std::string> names;
  const unsigned n = g_ShapeCatalog.GetNumShapesInCategory(category.c_str());
  for (unsigned i = 0; i < n; ++i) {
    // Declared inside the loop because the string is moved into the vector and must start empty
    // for the next shape.
    std::string name;
    g_ShapeCatalog.GetShapeNameInCategory(name, i, category.c_str());
    names.push_back(std::move(name));
  }
  return names;
}

// The catalogue shape of a category and short name; null (reported by the
// catalogue) when it has none, and null without a lookup when either is
// empty.
const CVertList* ShapeOf(const std::string& category, const std::string& name) {
  if (category.empty() || name.empty()) return nullptr;
  return g_ShapeCatalog.GetShapePtrFromCategoryAndName(category.c_str(), name.c_str());
}

QPushButton* MakeButton(const char* text, int id, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(IdName(id));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
  // one of these instead of the dialog's default button.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// ---------------------------------------------------------------------------

ShapePreview::ShapePreview(int id, int side, QWidget* parent) : QWidget(parent) {
  setObjectName(IdName(id));
  setFixedSize(side, side);
}

// Keeps the pointer without copying or owning the shape, so the shape must stay alive until
// another pointer replaces it. Null is allowed and means no shape. The repaint is scheduled, not
// done here.
void ShapePreview::SetShape(const CVertList* shape) {
  m_pShape = shape;
  update();
}

// Draws afresh on each call at the widget's current size, so the image fits the square exactly
// when painted at 0, 0.
QImage ShapePreview::Render() const { return SettingsDialog::RenderShape(m_pShape, width(), height()); }

void ShapePreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The image goes first because it covers the whole widget and would otherwise hide the frame.
  painter.drawImage(0, 0, Render());
  painter.setPen(palette().color(QPalette::Mid));
  // A one-pixel pen draws the right and bottom edges at x + width and y + height. With a side of
  // 140 the size 139 puts them on the last visible pixels, 139, where 140 would fall outside.
  painter.drawRect(0, 0, width() - 1, height() - 1);
}

// ---------------------------------------------------------------------------

CChooseShapeDlg::CChooseShapeDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CChooseShapeDlg"));
  setWindowTitle(QStringLiteral("Choose a shape"));
  m_Width = std::make_unique<CDblSldrPair>();
  m_Height = std::make_unique<CDblSldrPair>();
  m_LineWidth = std::make_unique<CDblSldrPair>();
  m_SizeVar = std::make_unique<CDblSldrPair>();
  m_Group = std::make_unique<CSldrPairGroup>(this);

  m_pCategories = MakeList(1419, this);
  m_pShapes = MakeList(1460, this);
  m_pPreview = new ShapePreview(1461, kChooserPreviewSide, this);
  auto* lists = new QHBoxLayout;
  lists->addWidget(m_pCategories);
  lists->addWidget(m_pShapes);
  lists->addWidget(m_pPreview, 0, Qt::AlignTop);

  auto* pairs = new QGridLayout;
  struct PairRow {
    const char* label;
    int slider;
    int edit;
    CDblSldrPair* pair;
  };
  // The row order fixes the index of each binding in m_Bindings: 0 width, 1 height, 2 outline
  // width, 3 size variation. InitDialog relies on these numbers, so a new or moved row must be
  // matched there.
  const PairRow rows[] = {{"Width", 1041, 1042, m_Width.get()},
                          {"Height", 1302, 1043, m_Height.get()},
                          {"Outline Width", 1243, 1244, m_LineWidth.get()},
                          {"Size Variation", 1295, 1294, m_SizeVar.get()}};
  int line = 0;
  for (const PairRow& r : rows) {
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(IdName(r.slider));
    slider->setMinimumWidth(200);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(IdName(r.edit));
    edit->setFixedWidth(90);
    auto* label = new QLabel(QString::fromUtf8(r.label), this);
    label->setBuddy(edit);
    pairs->addWidget(label, line, 0);
    pairs->addWidget(slider, line, 1);
    pairs->addWidget(edit, line, 2);
    // Stores the address of the binding that Bind returns by reference, so it may be used just as
    // long as the group keeps that binding in place.
    m_Bindings[static_cast<std::size_t>(line)] = &m_Group->Bind(*r.pair, slider, edit);
    ++line;
  }

  auto* top = new QVBoxLayout(this);
  top->addWidget(new QLabel(QStringLiteral("Choose a category and a shape"), this));
  top->addLayout(lists);
  top->addLayout(pairs);
  top->addLayout(OkCancelRow(this, "OK", "Cancel"));
  // Ties the dialog to the layout's size hint, so the user can't resize it.
  top->setSizeConstraint(QLayout::SetFixedSize);

  // A cleared selection is ignored and the last category stays. A new category passes no wanted
  // name, since the old shape's name belongs to the previous category.
  connect(m_pCategories, &QListWidget::itemSelectionChanged, this, [this] {
    if (SelectedText(m_pCategories, m_szCategory)) FillShapeList(nullptr);
  });
  connect(m_pShapes, &QListWidget::itemSelectionChanged, this, [this] {
    if (SelectedText(m_pShapes, m_szShapeName)) ShowChosenShape();
  });
}

// Releases the group while the pairs and the child widgets still exist. The pairs go after this
// body, and the sliders and edits later still, in the base class destructor.
CChooseShapeDlg::~CChooseShapeDlg() { m_Group.reset(); }

bool CChooseShapeDlg::InitDialog() {
  CShapeCatEntry::SplitFullShapeName(m_szCategory, m_szShapeName, m_ShapeData.m_szFullName.c_str());
  FillCategories(m_pCategories);
  {
    // FillCategories has already lifted its own block. Without this one the selection would run
    // the category handler, which replaces m_szShapeName with the category's first shape before
    // the record's name is copied below.
    const QSignalBlocker block(m_pCategories);
    SelectText(m_pCategories, m_szCategory);
  }
  // A copy, because FillShapeList writes m_szShapeName while it still reads the wanted name
  // through the pointer.
  const std::string wanted = m_szShapeName;
  FillShapeList(&wanted);

  // The pairs write through to the record; its own Min and Max are the ranges.
  CShapeData& d = m_ShapeData;
  struct Setup {
    CDblSldrPair* pair;
    double* value;
    double min;
    double max;
    const char* format;
    CSldrPairBinding* binding;
  };
  // The entries stand in a different order from the constructor's rows, so the binding index has
  // to be given explicitly: size variation comes second here but uses index 3. The outline width
  // has a finer format, showing 0.5 as 0.50000 where the others show 0.5000.
  const Setup setups[] = {
      {m_Width.get(), &d.m_Width, d.m_WidthMin, d.m_WidthMax, "%6.4f", m_Bindings[0]},
      {m_SizeVar.get(), &d.m_SizeVar, d.m_SizeVarMin, d.m_SizeVarMax, "%6.4f", m_Bindings[3]},
      {m_Height.get(), &d.m_Height, d.m_HeightMin, d.m_HeightMax, "%6.4f", m_Bindings[1]},
      {m_LineWidth.get(), &d.m_LineWidth, d.m_LineWidthMin, d.m_LineWidthMax, "%6.5f", m_Bindings[2]}};
  for (const Setup& s : setups) {
    s.pair->InitWithPointer(s.value, s.min, s.max, &s.binding->Buddy(), s.binding, m_Group.get(), 1, s.format);
  }
  return true;
}

// InitDialog runs on each call, so the controls start from whatever m_ShapeData holds at that
// moment.
int CChooseShapeDlg::DoModal() {
  if (!InitDialog()) return IDCANCEL;
  return RunDialog(*this);
}

void CChooseShapeDlg::FillShapeList(const std::string* wanted) {
  {
    // The block ends before ShowChosenShape, so one refill leads to one lookup and not to several
    // as rows come and go.
    const QSignalBlocker block(m_pShapes);
    m_pShapes->clear();
    const std::vector<std::string> names = ShapesOfCategory(m_szCategory);
    for (const std::string& name : names) m_pShapes->addItem(Q(name));
    if (wanted != nullptr) {
      SelectText(m_pShapes, *wanted);
      // Set even when no entry matched. The name then stays the chosen one with no row selected,
      // and accept() builds the record's name from it unless the user picks another.
      m_szShapeName = *wanted;
    } else if (!names.empty()) {
      // The category's first shape in the catalogue's order, wherever the
      // sorted list shows it.
      m_szShapeName = names.front();
      // If the catalogue gives Tulip before Aster, the list shows Aster in row 0, but Tulip in row
      // 1 is selected.
      SelectText(m_pShapes, m_szShapeName);
    }
  }
  ShowChosenShape();
}

// The lookup happens here, once per choice. Repaints reuse the pointer held by the preview.
void CChooseShapeDlg::ShowChosenShape() { m_pPreview->SetShape(ShapeOf(m_szCategory, m_szShapeName)); }

void CChooseShapeDlg::accept() {
  // Pressing Enter closes the dialog without moving the focus, so a value still being typed has to
  // be committed before the caller reads the record.
  m_Group->CommitFocusedEdit();
  // A record whose category or shape was never chosen (no catalogue shape
  // of its name) keeps its name rather than getting a half one.
  if (!m_szCategory.empty() && !m_szShapeName.empty()) {
    m_ShapeData.m_szFullName = MakeFullShapeName(m_szCategory.c_str(), m_szShapeName.c_str());
  }
  QDialog::accept();
}

// ---------------------------------------------------------------------------

CShapeListDlg::CShapeListDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CShapeListDlg"));
  setWindowTitle(QStringLiteral("Create a list of shapes"));
  m_pUserList = MakeList(1421, this);
  m_pCategories = MakeList(1419, this);
  m_pShapes = MakeList(1420, this);
  m_pShapePreview = new ShapePreview(1424, kChooserPreviewSide, this);
  m_pListPreview = new ShapePreview(1425, kChooserPreviewSide, this);
  m_pUserList->setMinimumWidth(220);

  auto* add = MakeButton("Add Shape --->", 1422, this);
  auto* addAll = MakeButton("Add All Shapes --->", 1426, this);
  auto* remove = MakeButton("Remove Shape", 1423, this);
  auto* removeAll = MakeButton("Remove All Shapes", 1427, this);
  connect(add, &QPushButton::clicked, this, &CShapeListDlg::OnAddShape);
  connect(addAll, &QPushButton::clicked, this, &CShapeListDlg::OnAddAllShapes);
  connect(remove, &QPushButton::clicked, this, &CShapeListDlg::OnRemoveShape);
  connect(removeAll, &QPushButton::clicked, this, &CShapeListDlg::OnRemoveAllShapes);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Choose shapes for your list here"), this), 0, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Shapes already in your list"), this), 0, 3);
  grid->addWidget(m_pCategories, 1, 0);
  grid->addWidget(m_pShapes, 1, 1);
  auto* addButtons = new QVBoxLayout;
  addButtons->addStretch();
  addButtons->addWidget(add);
  addButtons->addWidget(addAll);
  addButtons->addStretch();
  grid->addLayout(addButtons, 1, 2);
  grid->addWidget(m_pUserList, 1, 3);
  grid->addWidget(m_pShapePreview, 2, 0, 1, 2, Qt::AlignHCenter);
  auto* listSide = new QVBoxLayout;
  listSide->addWidget(m_pListPreview, 0, Qt::AlignHCenter);
  auto* removeButtons = new QHBoxLayout;
  removeButtons->addWidget(remove);
  removeButtons->addWidget(removeAll);
  listSide->addLayout(removeButtons);
  grid->addLayout(listSide, 2, 3);

  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  // Gives no text for a Cancel button. The add and remove buttons change m_ShapeList at once, and
  // leaving without OK makes RunOnCopy drop that changed copy.
  top->addLayout(OkCancelRow(this, "FINISHED", nullptr));
  top->setSizeConstraint(QLayout::SetFixedSize);

  // The three handlers follow one pattern: copy the selected text to its member, then refresh what
  // depends on it. An empty selection changes nothing.
  connect(m_pCategories, &QListWidget::itemSelectionChanged, this, [this] {
    if (SelectedText(m_pCategories, m_szCategory)) FillShapeList();
  });
  connect(m_pShapes, &QListWidget::itemSelectionChanged, this, [this] {
    if (SelectedText(m_pShapes, m_szShapeName)) ShowCategoryShape();
  });
  connect(m_pUserList, &QListWidget::itemSelectionChanged, this, [this] {
    if (SelectedText(m_pUserList, m_szListEntry)) ShowListShape();
  });
}

CShapeListDlg::~CShapeListDlg() = default;

bool CShapeListDlg::InitDialog() {
  FillCategories(m_pCategories);
  {
    const QSignalBlocker block(m_pCategories);
    // With signals blocked the handler doesn't copy the category, so it is read here.
    // FillShapeList below needs it.
    if (SelectFirst(m_pCategories)) SelectedText(m_pCategories, m_szCategory);
  }
  FillShapeList();
  FillUserList(nullptr);
  return true;
}

int CShapeListDlg::DoModal() {
  if (!InitDialog()) return IDCANCEL;
  return RunDialog(*this);
}

void CShapeListDlg::FillShapeList() {
  {
    const QSignalBlocker block(m_pShapes);
    m_pShapes->clear();
    for (const std::string& name : ShapesOfCategory(m_szCategory)) m_pShapes->addItem(Q(name));
    // Cleared first because SelectedText leaves its target alone when nothing is selected.
    // Otherwise an empty category would keep the previous category's shape name.
    m_szShapeName.clear();
    // Takes the top entry of the sorted list, unlike CChooseShapeDlg, which starts from the
    // catalogue's first shape.
    if (SelectFirst(m_pShapes)) SelectedText(m_pShapes, m_szShapeName);
  }
  ShowCategoryShape();
}

void CShapeListDlg::FillUserList(const std::string* wanted) {
  {
    const QSignalBlocker block(m_pUserList);
    m_pUserList->clear();
    for (int i = 0; i < m_ShapeList.GetCount(); ++i) {
      m_pUserList->addItem(QString::fromUtf8(m_ShapeList.GetStringAt(static_cast<unsigned>(i))));
    }
    // Falls back to the first entry both when no name is wanted and when the wanted one is not
    // found. For an empty list SelectFirst does nothing.
    if (wanted == nullptr || !SelectText(m_pUserList, *wanted)) SelectFirst(m_pUserList);
    // An empty list keeps the last entry's text.
    SelectedText(m_pUserList, m_szListEntry);
  }
  ShowListShape();
}

void CShapeListDlg::ShowCategoryShape() { m_pShapePreview->SetShape(ShapeOf(m_szCategory, m_szShapeName)); }

void CShapeListDlg::ShowListShape() {
  const CVertList* shape = nullptr;
  // The count is tested as well as the text, because m_szListEntry can outlive its entry: after
  // Remove All it still holds the last name, and the preview would go on showing that shape.
  if (m_ShapeList.GetCount() > 0 && !m_szListEntry.empty()) {
    shape = g_ShapeCatalog.GetShapePtrFromName(m_szListEntry.c_str());
  }
  m_pListPreview->SetShape(shape);
}

void CShapeListDlg::OnAddShape() {
  // Nothing is chosen only when the catalogue has no shapes at all.
  if (m_szCategory.empty() || m_szShapeName.empty()) return;
  const std::string full = MakeFullShapeName(m_szCategory.c_str(), m_szShapeName.c_str());
  if (m_ShapeList.IsPresent(full)) {
    NamingBox(MB_ICONEXCLAMATION, StrPrintf("Shape %s is already in your list", full.c_str()), {full});
    return;
  }
  m_ShapeList.AddString(full);
  // Passes the new name so that the added shape is selected and shown, wherever sorting places it.
  FillUserList(&full);
}

// Skips names already in the list without a message, unlike OnAddShape. For a category of five
// shapes with two already listed, three are added.
void CShapeListDlg::OnAddAllShapes() {
  for (const std::string& name : ShapesOfCategory(m_szCategory)) {
    const std::string full = MakeFullShapeName(m_szCategory.c_str(), name.c_str());
    if (!m_ShapeList.IsPresent(full)) m_ShapeList.AddString(full);
  }
  FillUserList(nullptr);
}

void CShapeListDlg::OnRemoveShape() {
  // Tested before the name, since an emptied list may leave an old text in m_szListEntry and the
  // user should get the message about the empty list.
  if (m_ShapeList.GetCount() == 0) {
    WalertBox(MB_ICONEXCLAMATION, "You don't have any shapes in your list to remove");
    return;
  }
  if (!m_ShapeList.IsPresent(m_szListEntry)) {
    NamingBox(MB_ICONEXCLAMATION, StrPrintf("Shape %s is not in the list", m_szListEntry.c_str()), {m_szListEntry});
    return;
  }
  m_ShapeList.RemoveString(m_szListEntry);
  // FillUserList can't replace the text once the list is empty, so the removed name is cleared
  // here. With entries left, the refill selects the first one and takes its text.
  if (m_ShapeList.GetCount() == 0) m_szListEntry.clear();
  FillUserList(nullptr);
}

void CShapeListDlg::OnRemoveAllShapes() {
  m_ShapeList.RemoveAll();
  FillUserList(nullptr);
}

// ---------------------------------------------------------------------------

CShapeSelDlg::CShapeSelDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CShapeSelDlg"));
  setWindowTitle(QStringLiteral("Shape Selecter"));
  auto* single = new QRadioButton(QStringLiteral("Single Shape"), this);
  single->setObjectName(IdName(1302));
  auto* mixed = new QRadioButton(QStringLiteral("Mixed Shapes"), this);
  mixed->setObjectName(IdName(1301));
  m_pMode = new QButtonGroup(this);
  // The button ids 0 and 1 are the values of m_iShapeMode and are unrelated to the control ids in
  // the object names.
  m_pMode->addButton(single, 0);
  m_pMode->addButton(mixed, 1);
  m_pList = MakeList(1296, this);
  m_pPreview = new ShapePreview(1299, kChooserPreviewSide, this);

  auto* radios = new QVBoxLayout;
  radios->addWidget(single);
  radios->addWidget(mixed);
  radios->addStretch();
  auto* body = new QHBoxLayout;
  body->addLayout(radios);
  body->addWidget(m_pList);
  body->addWidget(m_pPreview, 0, Qt::AlignTop);
  auto* top = new QVBoxLayout(this);
  top->addLayout(body);
  top->addLayout(OkCancelRow(this, "OK", "Cancel"));
  top->setSizeConstraint(QLayout::SetFixedSize);

  // Fires on a user's click but not on setChecked, so InitDialog can check a button without
  // running SetMode.
  connect(m_pMode, &QButtonGroup::idClicked, this, [this](int mode) { SetMode(mode); });
  connect(m_pList, &QListWidget::itemSelectionChanged, this, [this] {
    TakeSelection();
    ShowChosenShape();
  });
}

CShapeSelDlg::~CShapeSelDlg() = default;

bool CShapeSelDlg::InitDialog() {
  // An empty name stands for mixed shapes, both coming in and going out.
  m_iShapeMode = m_csShapeName.empty() ? 1 : 0;
  setWindowTitle(QString::fromStdString(StrPrintf("Select shapes (%s)", m_csCategory.c_str())));
  {
    const QSignalBlocker block(m_pList);
    m_pList->clear();
    // A catalogue may hold a short name twice (two files of one name); the
    // list offers it once.
    std::set<QString> added;
    for (unsigned i = 0; i < g_ShapeCatalog.GetNumShapes(); ++i) {
      QString name;
      if (m_csCategory.empty()) {
        name = QString::fromUtf8(g_ShapeCatalog.GetShapeNameFromIndex(i));
      } else {
        // With a category given, the list holds short names. Without one it holds full names, and
        // ShowChosenShape has to pick its lookup to match.
        const char* shortName = g_ShapeCatalog.GetShortShapeNameFromIndex(i);
        if (!g_ShapeCatalog.IsShapeInCategory(shortName, m_csCategory.c_str())) continue;
        name = QString::fromUtf8(shortName);
      }
      // The upper-case key makes Rose and ROSE one entry, shown in the spelling found first. This
      // fits SelectText, which also ignores case.
      if (added.insert(name.toUpper()).second) m_pList->addItem(name);
    }
    if (m_pList->count() == 0) {
      NamingBox(MB_ICONEXCLAMATION, StrPrintf("No shapes for <%s> found", m_csCategory.c_str()), {m_csCategory});
      // Makes DoModal return IDCANCEL without opening the dialog, so RunShapeSelector leaves the
      // caller's name unchanged.
      return false;
    }
    if (m_csShapeName.empty()) {
      // Mixed mode also selects a row, though the list is disabled, so that a switch to single
      // shape has something to take. The name stays empty until then because signals are blocked.
      SelectFirst(m_pList);
    } else {
      SelectText(m_pList, m_csShapeName);
    }
  }
  if (QAbstractButton* button = m_pMode->button(m_iShapeMode)) button->setChecked(true);
  // Done here along with the preview, since checking the button above doesn't call SetMode.
  m_pList->setEnabled(m_iShapeMode == 0);
  ShowChosenShape();
  return true;
}

int CShapeSelDlg::DoModal() {
  if (!InitDialog()) return IDCANCEL;
  return RunDialog(*this);
}

void CShapeSelDlg::TakeSelection() {
  std::string text;
  if (SelectedText(m_pList, text)) {
    m_csShapeName = text;
  } else {
    m_csShapeName.clear();
  }
}

void CShapeSelDlg::SetMode(int mode) {
  m_iShapeMode = mode;
  // A mixed choice keeps the last single one, so switching back shows it.
  if (mode == 0) TakeSelection();
  m_pList->setEnabled(mode == 0);
  ShowChosenShape();
}

void CShapeSelDlg::ShowChosenShape() {
  const CVertList* shape = nullptr;
  // Mixed mode skips the lookup and leaves the pointer null, which blanks the preview even if a
  // single name is still remembered.
  if (m_iShapeMode == 0 && !m_csShapeName.empty()) {
    shape = m_csCategory.empty() ? g_ShapeCatalog.GetShapePtrFromName(m_csShapeName.c_str())
                                 : g_ShapeCatalog.GetShapePtrFromCategoryAndName(m_csCategory.c_str(),
                                                                                 m_csShapeName.c_str());
    if (shape == nullptr) {
      g_Logger.LogText(0, "Could not find shape " + m_csShapeName + " in category " + m_csCategory,
                       {m_csShapeName, m_csCategory});
    }
  }
  m_pPreview->SetShape(shape);
}

void CShapeSelDlg::accept() {
  if (m_iShapeMode == 1) {
    // The name is emptied only now, not when the mode changes, so that the user can switch back
    // and forth before OK.
    m_csShapeName.clear();
  } else {
    TakeSelection();
  }
  QDialog::accept();
}

// ---------------------------------------------------------------------------

namespace {

// Runs the dialog on a copy of the value in its member; the value takes the
// copy back only after OK.
template <class Dlg, class T>
bool RunOnCopy(QWidget* parent, T Dlg::*member, T& value) {
  Dlg dialog(parent);
  // Must come before DoModal, which fills the controls from this member.
  dialog.*member = value;
  if (dialog.DoModal() != IDOK) return false;
  value = dialog.*member;
  return true;
}

}  // namespace

bool RunShapeRecordChooser(QWidget* parent, CShapeData& record) {
  // The member pointer tells the template both the dialog class and the type of the value it
  // copies.
  return RunOnCopy(parent, &CChooseShapeDlg::m_ShapeData, record);
}

bool RunShapeListChooser(QWidget* parent, CSzArray& list) {
  return RunOnCopy(parent, &CShapeListDlg::m_ShapeList, list);
}

bool RunShapeSelector(QWidget* parent, const char* category, std::string& shortName) {
  // Written out rather than sent through RunOnCopy because two members go in and one comes back.
  CShapeSelDlg dialog(parent);
  // A null category counts as empty, which offers the whole catalogue by full name. The string
  // handed back after OK is then a full name too.
  dialog.m_csCategory = category != nullptr ? category : "";
  dialog.m_csShapeName = shortName;
  if (dialog.DoModal() != IDOK) return false;
  shortName = dialog.m_csShapeName;
  return true;
}
