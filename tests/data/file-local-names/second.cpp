// Fixture of check-file-local-names-test.py: second.cpp's own names.
#include <string>

namespace {

struct Box {
  int left, right;
};
static double kMargin = 2e-6;
double Helper(double v, int = {}) { return v * 2; }
enum class Scoped { kFirstMode };  // a scoped enumerator stays inside its type
enum { kSharedMode = 4 };

using Text = std::string;

class Widget {
 public:
  int Helper() const { return 1; }
  struct Holder {};
};

}  // namespace

int Shared(double v) { return static_cast<int>(v); }

namespace second_only {
namespace {
int Helper = 8;
}
}  // namespace second_only

static int Counter() { return 1; }

const std::string kRaw = R"(
namespace { struct RawHidden {}; }
)";
