// Fixture of check-file-local-names-test.py: read through wrapper.cpp.
namespace {
using Text = int;  // another alias than first.cpp's and second.cpp's
}  // namespace
