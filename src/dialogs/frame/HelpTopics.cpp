/*
 * Turns a help topic name into the HTML page that shows it. A lookup tries the fixed window table
 * first, then walks the dialog specs and compares each one's topic, so a dialog's page name is
 * computed from its generator's display name and needs no table entry.
 */
#include "dialogs/frame/HelpTopics.h"

#include <cctype>
#include <cstring>

#include "dialogs/frame/DialogRegistry.h"
#include "dialogs/frame/DialogSpec.h"
#include "model/GenFactory.h"

namespace {

// The generator's display name as a file name: lower case, every run of
// other characters one '-'.
std::string Slug(const char* name) {
  std::string slug;
  bool gap = false;
  // A null name gives an empty slug. "Foo (Bar) 2" gives "foo-bar-2".
  for (const char* p = name; p != nullptr && *p != '\0'; ++p) {
    // The C character functions need an unsigned char value; a plain char may be negative.
    const unsigned char c = static_cast<unsigned char>(*p);
    if (std::isalnum(c) != 0) {
      // The dash waits for the next letter or digit, so separators at either end leave none.
      if (gap && !slug.empty()) slug += '-';
      slug += static_cast<char>(std::tolower(c));
      gap = false;
    } else {
      gap = true;
    }
  }
  return slug;
}

}  // namespace

const std::vector<HelpTopicPage>& WindowHelpTopics() {
  static const std::vector<HelpTopicPage> topics = {
      {"HID_TUTORIALS", "guide.html"},
      {"HID_TECHSUPP", "support.html"},
      {"HID_DIRECTORIES", "advanced-settings.html"},
      {"HIDD_MULTIGEN_DLG", "multiple-images.html"},
      {"HIDD_SEQ_OV", "thumbnails.html"},
      {"HIDD_NAMDCOLS_DLG", "fix-and-vary-colors.html"},
      {"HIDD_BMPSCH_DLG", "image-schemes.html"},
      {"Complementary-Colors", "color-schemes.html"},
      {"HIDD_VIEWPROPS_DLG", "tiling.html"},
      {"IDD_ADVVIEWPROPS_DLG", "size-quality-tiling.html"},
      {"HID_DPI", "dpi.html"},
      {"IDD_SAVEALL_DLG", "save-all.html"},
      {"IDD_PASTE_DLG", "paste.html"},
      {"IDD_DMAP_DLG", "draw-me.html"},
  };
  return topics;
}

std::string DialogHelpTopic(const DialogSpec& spec) {
  return spec.help == HelpKind::Topic ? spec.helpTopic : spec.dialogClass;
}

std::string DialogHelpPage(const DialogSpec& spec) {
  const char* name = spec.isLayout ? GetLayoutNameString(spec.typeId) : GetInterpNameString(spec.typeId);
  return std::string(spec.isLayout ? "form-" : "interp-") + Slug(name) + ".html";
}

std::string HelpPageOfTopic(const char* topic) {
  if (topic == nullptr) return kHelpContentsPage;
  // The window table is searched first, so its entry wins over a dialog with the same topic.
  for (const HelpTopicPage& t : WindowHelpTopics())
    if (std::strcmp(t.topic, topic) == 0) return t.page;
  for (const DialogSpec* spec : AllDialogSpecs())
    if (DialogHelpTopic(*spec) == topic) return DialogHelpPage(*spec);
  return {};
}
