// Fuzz targets run without a user: message boxes are counted and answered,
// never printed, and the logger writes no file.
#include "FuzzSupport.h"

#include <map>
#include <mutex>
#include <string>

#include "foundation/MessageBox.h"

namespace {

class SilentSink : public MessageSink {
 public:
  int Show(const MessageRequest& request) override {
    {
      std::lock_guard<std::mutex> lock(m_Mutex);
      ++m_Counts[request.caption];
    }
    return request.buttons == MsgButtons::Ok ? IDOK : IDYES;
  }
  std::size_t Count(const std::string& caption) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Counts.find(caption);
    return it == m_Counts.end() ? 0 : it->second;
  }

 private:
  std::mutex m_Mutex;
  std::map<std::string, std::size_t> m_Counts;
};

SilentSink g_Silent;

struct InstallSilentSink {
  InstallSilentSink() { SetMessageSink(&g_Silent); }
} g_Install;

}  // namespace

std::size_t FuzzMessageCount(const std::string& caption) { return g_Silent.Count(caption); }
