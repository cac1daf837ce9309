// The program's help is a folder of HTML pages shipped with the data
// ("Help" beside "Shapes" and "Schemes"). Every place that offers help names
// a topic; this table says which page of the folder shows it. The pages
// themselves are made by zx-make-data, from the same table.
#pragma once

#include <string>
#include <vector>

struct DialogSpec;

struct HelpTopicPage {
  const char* topic;  // the name the window passes
  const char* page;   // the file in the help folder
};

// The contents: what Help Topics, the main window's F1 and a topic the help
// does not know open.
constexpr const char* kHelpContentsPage = "index.html";

// The topics the main window's menus and the program's own dialogs name.
const std::vector<HelpTopicPage>& WindowHelpTopics();

// The topic F1 names in a settings dialog: the dialog's declared topic, and
// for a dialog without one its class name, so that every settings dialog
// opens a page of its own.
std::string DialogHelpTopic(const DialogSpec& spec);
// The page of a settings dialog: "form-<name>.html" for a form,
// "interp-<name>.html" for an interpretation, after the generator's name.
std::string DialogHelpPage(const DialogSpec& spec);

// The page of a topic; the contents for none, empty for a topic without a
// page.
std::string HelpPageOfTopic(const char* topic);
