// DXF group reader: every input reads alike through the quick path and
// through the general path alone. Group by group: the same result, code,
// value kind, value (to the bit) and line number, the same reason of a
// failure and the same boxes; and a whole drawing read either way stores the
// same and says the same.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzChecks.h"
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

// Every group of the input, and what was said. With chosen codes, the input's
// own bytes choose before each read whether any group is read, a group 0 or
// a group 2 (so that a code asked for and not found fails, and comments
// before it are passed over), or a line as it stands.
std::string ReadGroups(const std::uint8_t* data, size_t size, bool generalOnly, bool chosenCodes) {
  RecordingSink sink;
  std::string out;
  {
    DxfMessageScope scope;
    DxfSource source(data, size);
    std::string error;
    const std::string name = "memory";
    DxfGroupReader reader(source, error, name);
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
      const int match = pick == 1 ? 0 : pick == 2 ? 2 : DxfGroupReader::kAnyCode;
      const bool read = match == DxfGroupReader::kAnyCode ? reader.ReadAny() : reader.Read(match);
      out += StrPrintf("%d %d %d %lld %d ", read ? 1 : 0, reader.Code(), static_cast<int>(reader.Kind()),
                       reader.LineNumber(), reader.ValueBad() ? 1 : 0);
      out += "<" + std::string(reader.Text()) + "> " + Bits(reader.Double()) + StrPrintf(" %d\n", reader.Int());
      if (!read) break;
    }
    out += "error <" + error + ">\n";
  }
  return out + sink.text;
}

// A whole drawing: whether it read, why not, what it stores and what it said.
std::string ReadDrawing(const std::uint8_t* data, size_t size, bool generalOnly) {
  RecordingSink sink;
  CDxfFile file;
  file.SetGeneralGroupReadingOnly(generalOnly);
  const bool read = file.ReadMemory(data, size, size % 3 == 0 ? "DIM" : nullptr, static_cast<int>(size % 2));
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
  for (const bool chosenCodes : {false, true})
    Check(ReadGroups(data, size, false, chosenCodes) == ReadGroups(data, size, true, chosenCodes));
  Check(ReadDrawing(data, size, false) == ReadDrawing(data, size, true));
  return 0;
}
