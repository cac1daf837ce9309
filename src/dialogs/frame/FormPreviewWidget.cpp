#include "dialogs/frame/FormPreviewWidget.h"

#include <QPainter>

#include "dialogs/frame/SettingsDialog.h"

void FormPreviewWidget::SetForm(const CTeskLay* form) {
  m_Form = form;
  update();
}

void FormPreviewWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, SettingsDialog::RenderPreview(m_Form, width(), height()));
}
