// DXF group reader: every input reads alike through the quick path and
// through the general path alone. Group by group: the same result, code,
// value kind, value (to the bit) and line number, the same reason of a
// failure and the same boxes; and a whole drawing read either way stores the
// same and says the same. The input is read from memory and as a file,
// through a buffer whose end falls among its lines, and reads alike both
// ways. Groups passed over read with the same codes, lines and failures as
// groups read.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzChecks.h"
#include "FuzzFiles.h"
#include "foundation/Format.h"
#include "foundation/MessageBox.h"
#include "vector/DxfFile.h"
#include "vector/DxfGroupReader.h"
#include "vector/DxfLib.h"

namespace {

// The boxes raised while it is installed, in order.
class RecordingSink : public MessageSink {
 public:
  RecordingSink() : m_pPrevious(SetMessageSink(this)) {}
  ~RecordingSink() override { SetMessageSink(m_pPrevious); }
  RecordingSink(const RecordingSink&) = delete;
  RecordingSink& operator=(const RecordingSink&) = delete;
  int Show(const MessageRequest& request) override {
    text += request.caption + ": " + request.text + "\n";
    return request.buttons == MsgButtons::Ok ? IDOK : IDYES;
  }
  std::string text;

 private:
  MessageSink* m_pPrevious;
};

std::string Bits(double d) {
  std::uint64_t u = 0;
  std::memcpy(&u, &d, sizeof u);
  return StrPrintf("%016llx", static_cast<unsigned long long>(u));
}

// Where a read takes the input from: memory, or the input's file read
// through a buffer of bufferSize bytes.
struct Origin {
  const std::filesystem::path* file;
  size_t bufferSize;
};

// Every group of the input, and what was said. With chosen codes, the input's
// own bytes choose before each read whether any group is read, a group 0 or
// a group 2 (so that a code asked for and not found fails, and comments
// before it are passed over), a group passed over, or a line as it stands.
std::string ReadGroups(const std::uint8_t* data, size_t size, bool generalOnly, bool chosenCodes, Origin origin) {
  RecordingSink sink;
  std::string out;
  {
    DxfMessageScope scope;
    std::FILE* file = origin.file != nullptr ? std::fopen(origin.file->c_str(), "rb") : nullptr;
    if (origin.file != nullptr) Check(file != nullptr);
    auto source = file != nullptr ? std::make_unique<DxfSource>(file, size, origin.bufferSize)
                                  : std::make_unique<DxfSource>(data, size);
    std::string error;
    const std::string name = "input";
    DxfGroupReader reader(*source, error, name);
    reader.SetGeneralOnly(generalOnly);
    for (size_t i = 0;; ++i) {
      const unsigned pick = chosenCodes && size > 0 ? data[i % size] % 16u : 15u;
      if (pick == 0) {
        std::string_view line;
        const bool read = reader.ReadLine(line);
        out += StrPrintf("line %d %lld <", read ? 1 : 0, reader.LineNumber()) + std::string(line) + ">\n";
        if (!read) break;
        continue;
      }
      bool read = false;
      if (pick == 3)
        read = reader.PassGroup();
      else if (pick == 1 || pick == 2)
        read = reader.Read(pick == 1 ? 0 : 2);
      else
        read = reader.ReadAny();
      out += StrPrintf("%d %d %d %lld %d ", read ? 1 : 0, reader.Code(), static_cast<int>(reader.Kind()),
                       reader.LineNumber(), reader.ValueBad() ? 1 : 0);
      out += '<' + std::string(reader.Text()) + "> " + Bits(reader.Double()) + StrPrintf(" %d\n", reader.Int());
      if (!read) break;
    }
    out += "error <" + error + ">\n";
    if (file != nullptr) std::fclose(file);
  }
  return out + sink.text;
}

// The codes and lines of every group, read or passed over, and what was said.
std::string GroupCodes(const std::uint8_t* data, size_t size, bool pass) {
  RecordingSink sink;
  std::string out;
  {
    DxfMessageScope scope;
    DxfSource source(data, size);
    std::string error;
    const std::string name = "input";
    DxfGroupReader reader(source, error, name);
    for (;;) {
      const bool read = pass ? reader.PassGroup() : reader.ReadAny();
      out += StrPrintf("%d %d %lld\n", read ? 1 : 0, reader.Code(), reader.LineNumber());
      if (!read) break;
    }
    out += "error <" + error + ">\n";
  }
  return out + sink.text;
}

// A whole drawing: whether it read, why not, what it stores and what it said.
std::string ReadDrawing(const std::uint8_t* data, size_t size, bool generalOnly, Origin origin,
                        const std::string& name) {
  RecordingSink sink;
  CDxfFile file;
  file.SetGeneralGroupReadingOnly(generalOnly);
  file.SetFileBufferSize(origin.bufferSize);
  const char* const skipPrefix = size % 3 == 0 ? "DIM" : nullptr;
  const int spacesFlag = static_cast<int>(size % 2);
  const bool read = origin.file != nullptr ? file.ReadFile(origin.file->string(), skipPrefix, spacesFlag)
                                           : file.ReadMemory(data, size, skipPrefix, spacesFlag, name);
  std::string out = StrPrintf("%d <", read ? 1 : 0) + file.GetReadError() + ">\n";
  out += StrPrintf("%u entities, %u layers, %u blocks, rotation ", file.GetEntityCount(), file.Layers().GetCount(),
                   file.Blocks().GetCount()) +
         Bits(file.GetRotation()) + "\n";
  for (unsigned i = 0; i < file.Layers().GetCount(); ++i) {
    const CDxfLayer* layer = file.Layers().GetLayer(i);
    out += StrPrintf("layer <%s> %d %d\n", layer->GetName(), layer->GetColour(), layer->IsOn() ? 1 : 0);
  }
  out += file.WriteToString();
  return out + sink.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  // The file is read through a buffer of a little over the bytes the line
  // ends are told from, its size changing with the input's.
  const std::filesystem::path path = WriteFuzzInput("input.dxf", data, size);
  const Origin memory{nullptr, DxfSource::kBufferSize};
  const Origin file{&path, DxfSource::kHeadSize + size % 61};
  for (const bool chosenCodes : {false, true}) {
    const std::string fromMemory = ReadGroups(data, size, false, chosenCodes, memory);
    Check(fromMemory == ReadGroups(data, size, true, chosenCodes, memory));
    Check(fromMemory == ReadGroups(data, size, false, chosenCodes, file));
    Check(fromMemory == ReadGroups(data, size, true, chosenCodes, file));
  }
  Check(GroupCodes(data, size, true) == GroupCodes(data, size, false));
  const std::string drawing = ReadDrawing(data, size, false, memory, path.string());
  Check(drawing == ReadDrawing(data, size, true, memory, path.string()));
  Check(drawing == ReadDrawing(data, size, false, file, path.string()));
  Check(drawing == ReadDrawing(data, size, true, file, path.string()));
  return 0;
}
