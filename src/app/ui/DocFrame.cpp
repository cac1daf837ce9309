#include "app/ui/DocFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMdiArea>
#include <QScrollBar>

#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskDoc.h"
#include "app/ui/AppIcon.h"
#include "app/ui/ImageView.h"

CDocFrame::CDocFrame(CTolvaneApp& app, QWidget* parent) : QMdiSubWindow(parent) {
  setObjectName("TriTeskFrm");
  setAttribute(Qt::WA_DeleteOnClose);
  m_pView = new CImageView(this);
  setWidget(m_pView);
  m_pDoc = std::make_unique<CTriTeskDoc>(app, m_pView);
  m_pView->SetDocument(m_pDoc.get());
  setWindowIcon(ZembraxAppIcon());
  // The window menu of a document window takes no keys: Ctrl+W is Zoom
  // Normal, and closing a document goes through its close box.
  if (QMenu* menu = systemMenu()) {
    for (QAction* action : menu->actions()) action->setShortcuts({});
  }
  connect(m_pView, &CImageView::TitleChanged, this, &QWidget::setWindowTitle);
  connect(m_pView, &CImageView::CloseRequested, this, &CDocFrame::ForceClose);
  connect(m_pView, &CImageView::FrameSizeWanted, this, &CDocFrame::SetClientSize);
}

CDocFrame::~CDocFrame() {
  // The document goes first: it stops its drawing while its view still exists.
  m_pView->SetDocument(nullptr);
  m_pDoc.reset();
}

void CDocFrame::ForceClose() {
  m_bForceClose = true;
  close();
}

void CDocFrame::SetClientSize(int width, int height) {
  if (isMinimized() || isHidden()) return;
  if (isMaximized()) showNormal();
  // The frame around the picture area: the window's border and title, and
  // the scroll bars when the picture will need them.
  const QSize border = size() - m_pView->viewport()->size();
  QSize wanted(width + border.width(), height + border.height());
  // A small picture (or a low zoom) still leaves the title bar room for its
  // buttons and the start of the title, "Image 1/1".
  wanted = wanted.expandedTo(
      QSize(minimumSizeHint().width() + fontMetrics().horizontalAdvance(QStringLiteral(" Image 1/1 ")), 0));
  if (QMdiArea* area = mdiArea()) {
    const QSize room = area->viewport()->size();
    const QPoint at = pos();
    wanted = wanted.boundedTo(QSize(qMax(160, room.width() - qMax(0, at.x())), qMax(120, room.height() - qMax(0, at.y()))));
  }
  resize(wanted);
}

void CDocFrame::closeEvent(QCloseEvent* event) {
  if (!m_bForceClose && m_pDoc != nullptr && !m_pDoc->CanCloseFrame()) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
}
