/*
 * Looks up generator types for the command line in three id tables, one per kind. Rows picks the
 * table, and the row queries and FindGenType read through it; row 0 is left out of the count and
 * the searches. IsGenTypeBuilt does not consult the tables but asks the factories whether they can
 * make the id.
 */
#include "cli/CliTypes.h"

#include "foundation/Format.h"
#include "foundation/MessageBox.h"
#include "model/AsGenerator.h"
#include "model/GenFactory.h"
#include "model/GenHelpers.h"

namespace {

const GenIdRow* Rows(GenKind kind, unsigned& count) {
  switch (kind) {
    case GenKind::Layout:
      count = kNumLayoutRows;
      return g_LayoutIdTable.data();
    case GenKind::Interp:
      count = kNumInterpRows;
      return g_InterpIdTable.data();
    case GenKind::Scheme:
      break;
  }
  count = kNumSchemeRows;
  return g_SchemeIdTable.data();
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Swallows the factory's message for a class that is not built.
class SilentSink : public MessageSink {
 public:
  int Show(const MessageRequest& request) override {
    return request.buttons == MsgButtons::Ok ? IDOK : IDYES;
  }
};

}  // namespace

const char* GenKindText(GenKind kind) {
  switch (kind) {
    case GenKind::Layout:
      return "layout";
    case GenKind::Interp:
      return "interpretation";
    case GenKind::Scheme:
      break;
  }
  return "colour scheme";
}

unsigned GenKindRowCount(GenKind kind) {
  unsigned count = 0;
  Rows(kind, count);
  return count - 1;
}

int GenKindRowId(GenKind kind, unsigned row) {
  unsigned count = 0;
  const GenIdRow* rows = Rows(kind, count);
  return row < count ? rows[row].id : 0;
}

const char* GenKindRowName(GenKind kind, unsigned row) {
  unsigned count = 0;
  const GenIdRow* rows = Rows(kind, count);
  return row < count ? rows[row].name : "";
}

int FindGenType(GenKind kind, const std::string& text) {
  unsigned count = 0;
  const GenIdRow* rows = Rows(kind, count);
  const std::string wanted = Trimmed(text);
  if (wanted.empty()) return 0;
  int id = 0;
  // A number is matched against ids only: once ParseInt accepts the text, an id missing from the
  // table gives 0 and the names are not tried. A name that starts with a digit is still found if
  // ParseInt refuses it.
  if (wanted.front() >= '0' && wanted.front() <= '9' && ParseInt(wanted, id)) {
    for (unsigned i = 1; i < count; ++i) {
      if (rows[i].id == id) return id;
    }
    return 0;
  }
  for (unsigned i = 1; i < count; ++i) {
    if (EqualsNoCase(Trimmed(rows[i].name), wanted)) return rows[i].id;
  }
  return 0;
}

bool IsGenTypeBuilt(GenKind kind, int id) {
  switch (kind) {
    case GenKind::Layout:
      return FindLayoutMaker(id) != nullptr;
    case GenKind::Interp:
      return FindInterpMaker(id) != nullptr;
    case GenKind::Scheme:
      break;
  }
  // A scheme is tested by really making one, with the silent sink installed for that call. The
  // previous sink has to be back before this local goes out of scope, or the installed pointer
  // would dangle.
  SilentSink silent;
  MessageSink* previous = SetMessageSink(&silent);
  const bool built = CAsSchGen::MakeDefaultColGen(id) != nullptr;
  SetMessageSink(previous);
  return built;
}
