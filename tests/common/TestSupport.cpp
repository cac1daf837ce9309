#include "common/TestSupport.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

int RecordingMessageSink::Show(const MessageRequest& request) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Requests.push_back(request);
  if (!m_Answers.empty()) {
    int a = m_Answers.front();
    m_Answers.pop_front();
    return a;
  }
  return request.buttons == MsgButtons::Ok ? IDOK : IDYES;
}

std::vector<MessageRequest> RecordingMessageSink::Requests() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Requests;
}

std::vector<std::string> RecordingMessageSink::Texts() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  std::vector<std::string> out;
  for (const auto& r : m_Requests) out.push_back(r.text);
  return out;
}

void RecordingMessageSink::Clear() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Requests.clear();
  m_Answers.clear();
}

void RecordingMessageSink::ScriptAnswers(const std::vector<int>& answers) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Answers.assign(answers.begin(), answers.end());
}

bool RecordingMessageSink::Contains(const std::string& fragment) const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  for (const auto& r : m_Requests)
    if (r.text.find(fragment) != std::string::npos) return true;
  return false;
}

RecordingMessageSink& Messages() {
  static RecordingMessageSink sink;
  return sink;
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  m_Path = std::filesystem::temp_directory_path() /
           ("zx-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(m_Path);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(m_Path, ec);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::uint64_t Fnv1a64(const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}
