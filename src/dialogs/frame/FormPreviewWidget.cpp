/*
 * Paints the preview image of the current form and writes a notice over it when the form has no
 * primitives.
 */
#include "dialogs/frame/FormPreviewWidget.h"

#include <QPainter>

#include "dialogs/frame/SettingsDialog.h"
#include "model/TeskLay.h"

void FormPreviewWidget::SetForm(const CTeskLay* form) {
  // Only the pointer is kept, so the form must outlive its use here.
  m_Form = form;
  update();
}

void FormPreviewWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, SettingsDialog::RenderPreview(m_Form, width(), height()));
  if (IsEmptyForm()) {
    painter.setPen(Qt::darkGray);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Empty form:\nnothing to draw"));
  }
}

bool FormPreviewWidget::IsEmptyForm() const { return m_Form != nullptr && m_Form->GetNumPrims() == 0; }
