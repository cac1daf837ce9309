// Fixture of check-file-local-names-test.py: the names this file defines
// for itself, beside second.cpp's.
#include <string>

namespace {

// Clashes with second.cpp: a type, a constant, a function, an enumerator.
struct Box {
  double minX, maxX;
};
constexpr double kMargin = 1e-6;
int Helper(int v) { return v + 1; }
enum Mode { kFirstMode, kSharedMode };

// Names in nested scopes never count.
struct Holder {
  int Nested;
  void Member() {}
};
int Outer() {
  struct Local {
    int x;
  };
  int kLocal = 3;
  return kLocal;
}
const auto kLambda = [](int a) {
  struct InLambda {
    int y;
  };
  return a;
};
const int kTable[] = {1, 2, 3};
const char* const kText = "namespace { struct Hidden {}; }";  // a string, not code

// Allowed twice: the same alias.
using Text = std::string;

}  // namespace

// External functions are the linker's business; operators are overloaded by type.
int Shared(int v) { return v; }
bool operator==(const Holder& a, const Holder& b);

namespace first_only {
namespace {
int Helper = 7;  // another scope than the unnamed namespace at file scope
}
}  // namespace first_only

static int Counter = 0;  // clashes with second.cpp's Counter()

/* a comment with a brace { and struct Commented {}; */
