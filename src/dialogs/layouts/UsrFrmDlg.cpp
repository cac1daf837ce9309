// "User Form Settings": the form is a DXF or WMF drawing chosen from the
// user-forms folder, scaled and jittered by four percentages. Transfers at
// once (each handler writes the controls and the chosen file, and rebuilds
// the preview) and once more at OK, where a file the readers cannot use is
// refused. The preview (1299) stays white while the file is unusable. No
// help of its own.
#include <QListWidget>
#include <filesystem>
#include <optional>

#include "dialogs/controls/Combos.h"
#include "dialogs/frame/DialogSpec.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/MessageBox.h"
#include "foundation/VectorFolders.h"
#include "generators/layouts/UsrFormLay.h"
#include "vector/UserFormFiles.h"
#include "vector/VectorImport.h"

namespace {

using L = CAsUsrFormLay;

// Fills the list with the folder's form files and selects the first entry
// that begins with the generator's file name (without folder and extension).
// The generator keeps its own path until the user picks an entry.
bool FillFormList(QListWidget &list, const L &lay) {
  list.clear();
  const std::vector<std::string> names = ListUserFormFiles(GetUserFormsDir());
  if (names.empty()) {
    WalertBox(MB_ICONEXCLAMATION, "No dxf or wmf images in user forms directory");
    return false;
  }
  for (const std::string &name : names)
    ListAddString(&list, name);
  const std::string path = lay.GetUserFormFileName();
  std::string stem;
  if (!path.empty())
    MySplitPath(nullptr, nullptr, &stem, nullptr, path.c_str());
  // An empty name would select the first entry, which the path does not name.
  if (!stem.empty())
    ListSelectString(&list, stem);
  return true;
}

// Whether the form file can be used (IsUsableUserFormFile). Every change
// rebuilds the preview, so the verdict is kept while the path, its file and
// the installed test stay the same: a broken file reports itself once, not at
// every keystroke.
bool CanReadForm(const std::string &path) {
  struct Verdict {
    std::string path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    VectorFileChecker checker = nullptr;
    bool usable = false;
  };
  static std::optional<Verdict> last;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  const std::filesystem::file_time_type time =
      std::filesystem::last_write_time(path, error);
  const VectorFileChecker checker = GetVectorFileChecker();
  if (last && last->path == path && last->size == size && last->time == time &&
      last->checker == checker)
    return last->usable;
  const bool usable = IsUsableUserFormFile(path);
  last = Verdict{path, size, time, checker, usable};
  return usable;
}

} // namespace

const DialogSpec &UsrFrmDlg() {
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CUsrFrmDlg", "User Form Settings");
    d.nullMessage = "NULL pointer in User Form dialog";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.maxChars = 10;
    d.previewId = 1299;
    d.controls = {
        T::IntPair(1297, 1298, "Overall Size", &L::GetGlobSize, &L::SetGlobSize,
                   L::kGlobSizeRange),
        T::IntPair(1295, 1294, "Individual Size Variation", &L::GetPrimSizeVar,
                   &L::SetPrimSizeVar, L::kVarRange),
        T::IntPair(1402, 1411, "Individual Angle Variation", &L::GetAngleVar,
                   &L::SetAngleVar, L::kVarRange),
        T::IntPair(1401, 1403, "Individual Position Variation", &L::GetPosVar,
                   &L::SetPosVar, L::kVarRange),
        T::List(1296, "", FillFormList,
                [](L &lay, const std::string &entry) {
                  lay.SetUserFormFileName((GetUserFormsDir() / entry).string());
                }),
    };
    d.initCheck = [](const CAsGenerator &) {
      return ListUserFormFiles(GetUserFormsDir()).empty()
                 ? std::string(
                       "No user forms defined in the\nuser layout directory")
                 : std::string();
    };
    d.canPreview = [](const CAsGenerator &g) {
      return CanReadForm(static_cast<const L &>(g).GetUserFormFileName());
    };
    d.okCheck = T::OkCheck([](const L &lay) {
      const std::string path = lay.GetUserFormFileName();
      if (GO_IsCompatibleVectorFile(path))
        return std::string();
      return StrPrintf(
          "This vector file:\n%s\ncannot be used by Zembrax as a form. It is "
          "either\ntoo complex or does not contain "
          "any Zembrax form\nprimitives. See help file for more details",
          path.c_str());
    });
    d.checkNames = [](const CAsGenerator &g) {
      return std::vector<std::string>{static_cast<const L &>(g).GetUserFormFileName()};
    };
    return d;
  }();
  return spec;
}
