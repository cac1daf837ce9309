// Fuzz targets run without a user: message boxes are counted and answered,
// never printed, and the logger writes no file.
#include "foundation/MessageBox.h"

namespace {

class SilentSink : public MessageSink {
 public:
  int Show(const MessageRequest& request) override { return request.buttons == MsgButtons::Ok ? IDOK : IDYES; }
};

SilentSink g_Silent;

struct InstallSilentSink {
  InstallSilentSink() { SetMessageSink(&g_Silent); }
} g_Install;

}  // namespace
