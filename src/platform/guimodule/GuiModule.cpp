// The part of the platform built on Qt's GUI library (see GuiModule.h): a
// library of its own, loaded on first use, or linked into a program.
#include "platform/GuiModule.h"

#include <algorithm>
#include <mutex>

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

namespace {

std::mutex g_GuiAppMutex;
// Lives until the process ends: tearing an application object down during
// static destruction is not safe, and the process exit reclaims it anyway.
QGuiApplication* g_OwnGuiApp = nullptr;

bool EnsureApplication() {
  std::lock_guard<std::mutex> lock(g_GuiAppMutex);
  if (QCoreApplication* app = QCoreApplication::instance()) {
    return qobject_cast<QGuiApplication*>(app) != nullptr;
  }
  // The platform argument overrides QT_QPA_PLATFORM, so a setting meant for a
  // desktop session cannot make a headless run fail.
  static int argc = 3;
  static char arg0[] = "zembrax";
  static char arg1[] = "-platform";
  static char arg2[] = "offscreen";
  static char* argv[] = {arg0, arg1, arg2, nullptr};
  g_OwnGuiApp = new QGuiApplication(argc, argv);
  return g_OwnGuiApp != nullptr;
}

bool IsValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    if (c < 0x80) {
      extra = 0;
    } else if ((c & 0xE0) == 0xC0 && c >= 0xC2) {
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
    } else if ((c & 0xF8) == 0xF0 && c <= 0xF4) {
      extra = 3;
    } else {
      return false;
    }
    if (i + extra >= s.size() && extra > 0) {
      return false;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        return false;
      }
    }
    i += extra + 1;
  }
  return true;
}

bool RenderText(const std::string& text, int x, int y, int width, int height, GuiTextCell& cell) {
  const QString str = IsValidUtf8(text) ? QString::fromUtf8(text.data(), qsizetype(text.size()))
                                        : QString::fromLatin1(text.data(), qsizetype(text.size()));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(13);
  font.setStyleStrategy(QFont::NoAntialias);
  const QFontMetrics metrics(font);
  // The text cell, cut to the surface: only that part is rendered.
  const long long cellW = metrics.horizontalAdvance(str) + 2;
  const long long cellH = metrics.height();
  const long long x0 = std::max<long long>(x, 0);
  const long long y0 = std::max<long long>(y, 0);
  const long long x1 = std::min<long long>(static_cast<long long>(x) + cellW, width);
  const long long y1 = std::min<long long>(static_cast<long long>(y) + cellH, height);
  if (x0 >= x1 || y0 >= y1) {
    return false;
  }
  QImage scratch(static_cast<int>(x1 - x0), static_cast<int>(y1 - y0), QImage::Format_RGB32);
  if (scratch.isNull()) {
    return false;
  }
  scratch.fill(0);
  {
    QPainter painter(&scratch);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(QPointF(static_cast<double>(x - x0), static_cast<double>(y - y0) + metrics.ascent()), str);
  }
  cell.left = static_cast<int>(x0);
  cell.top = static_cast<int>(y0);
  cell.right = static_cast<int>(x1);
  cell.bottom = static_cast<int>(y1);
  const int w = scratch.width();
  cell.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(scratch.height()));
  for (int row = 0; row < scratch.height(); ++row) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(scratch.constScanLine(row));
    std::copy(line, line + w, cell.pixels.begin() + static_cast<std::ptrdiff_t>(row) * w);
  }
  return true;
}

const GuiModuleFunctions kFunctions{&EnsureApplication, &RenderText};

}  // namespace

extern "C" const GuiModuleFunctions* ZxGuiModuleFunctions() { return &kFunctions; }
