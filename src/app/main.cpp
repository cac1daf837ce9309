// The desktop program: start-up only; the windows live in the zx_ui library.
#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return 0;
}
