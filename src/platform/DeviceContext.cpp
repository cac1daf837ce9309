/*
 * Swaps the selected pen, brush or text colour and hands back the old one for restoring; the
 * default LeavesUntouched answers false, so no drawing is skipped.
 */
#include "platform/DeviceContext.h"

DcPen DeviceContext::SelectPen(const DcPen& pen) {
  DcPen previous = m_Pen;
  m_Pen = pen;
  return previous;
}

DcBrush DeviceContext::SelectBrush(const DcBrush& brush) {
  DcBrush previous = m_Brush;
  m_Brush = brush;
  return previous;
}

COLORREF DeviceContext::SetTextColor(COLORREF colour) {
  COLORREF previous = m_TextColour;
  m_TextColour = colour;
  return previous;
}

bool DeviceContext::LeavesUntouched(DeviceCall, const DeviceBounds&, const DcPen&) const { return false; }
