// The help pages: one page per settings dialog, made from the dialog's own
// table (the rows' labels, kinds, ranges and lists) and a short description
// of what its generator draws; the lists of forms and interpretations; and
// the written pages about the windows, the commands and a quick start guide.
// Every page shares one stylesheet and a bar of links to the main pages.
#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "ShippedData.h"
#include "dialogs/frame/DialogRegistry.h"
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/frame/HelpTopics.h"
#include "model/GenFactory.h"

namespace shipped {

namespace {

#include "HelpDescriptions.inc"
#include "HelpWritten.inc"

// Goes through the text once and appends to a new string, so the ampersand of an entity it has
// just written is not escaped a second time: "a<b & c" gives "a&lt;b &amp; c". Bytes of UTF-8
// characters pass through unchanged, which suits the charset the pages declare. Call it exactly
// once per text; the results of Joined and ControlRow are already HTML.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A number as a person writes it: no trailing zeros, no exponent, a point
// whatever the locale.
std::string Number(double value) {
  char text[64];
  // Four decimals means there is always a point, so cutting zeros from the end stops there and
  // never eats into the whole part: 10 becomes "10.0000", then "10.", then "10", while 0.25 ends
  // as "0.25".
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4).ptr;
  std::string s(text, end);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative value rounds to "-0.0000" and is cut down to "-0"; the sign is dropped here.
  if (s == "-0") s = "0";
  return s;
}

// The title is plain text and is escaped here for both places it appears, so callers pass it raw.
// The body goes in as it stands and must already be HTML. The links are relative, so each page has
// to lie in the same folder as the stylesheet and the pages of the bar.
std::string Page(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + Escape(title) +
         " - Zembrax help</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n"
         "<div class=\"nav\"><a href=\"index.html\">Contents</a> | <a href=\"guide.html\">Quick start</a> | "
         "<a href=\"main-window.html\">Main window</a> | <a href=\"forms.html\">Forms</a> | "
         "<a href=\"interpretations.html\">Interpretations</a> | <a href=\"color-schemes.html\">Color schemes</a></div>\n"
         "<div class=\"page\">\n<h1>" +
         Escape(title) + "</h1>\n" + body + "</div>\n</body>\n</html>\n";
}

// The same typeId can mean a form or an interpretation; isLayout decides which name table is
// asked. A missing name gives an empty string, and trailing spaces are cut so that titles and the
// sorted list show the bare name.
std::string GeneratorName(const DialogSpec& spec) {
  const char* name = spec.isLayout ? GetLayoutNameString(spec.typeId) : GetInterpNameString(spec.typeId);
  std::string s = name != nullptr ? name : "";
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Looks the text up by the name as the factory gives it, not by the trimmed one from
// GeneratorName, so a key in the description tables must match it to the last space. A generator
// without an entry gives an empty text, and its page is still made.
std::string Description(const DialogSpec& spec) {
  const char* name = spec.isLayout ? GetLayoutNameString(spec.typeId) : GetInterpNameString(spec.typeId);
  const auto& table = spec.isLayout ? FormDescriptions() : InterpDescriptions();
  const auto found = table.find(name != nullptr ? name : "");
  return found != table.end() ? found->second : std::string();
}

// Escapes each item and sets it in curly quotes written as entities, so the result is HTML and
// goes into the row without another Escape. An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i == 0 ? "" : ", ") + ("&ldquo;" + Escape(items[i]) + "&rdquo;");
  return out;
}

// One row of the settings table: what the control is and what it takes.
std::string ControlRow(const ControlSpec& c, const std::string& label) {
  std::string kind;
  std::string takes;
  // Both texts chosen here reach the row unescaped, so whatever comes from the spec has to be
  // escaped inside its case, as Joined and the category do. There is no default: a new ControlKind
  // leaves both cells blank until it gets a case.
  switch (c.kind) {
    case ControlKind::IntPair:
      kind = "slider and number box";
      takes = "a whole number from " + Number(c.min) + " to " + Number(c.max);
      break;
    case ControlKind::DblPair:
      kind = "slider and number box";
      takes = "from " + Number(c.min) + " to " + Number(c.max) + (c.degrees ? " degrees" : "");
      break;
    case ControlKind::Combo:
      kind = "drop-down list";
      takes = "one of " + Joined(c.items);
      break;
    case ControlKind::Check:
      kind = "check box";
      takes = "on or off";
      break;
    case ControlKind::Radio:
      kind = "buttons";
      takes = "one of " + Joined(c.items);
      break;
    case ControlKind::Text:
      kind = "text";
      takes = "up to " + std::to_string(c.maxChars) + " characters";
      break;
    case ControlKind::Button:
      kind = "button";
      takes = "opens a dialog of its own";
      break;
    case ControlKind::List:
      kind = "list";
      takes = "pick one of the names listed";
      break;
    case ControlKind::ShapeList:
      kind = "button";
      takes = "opens the list of catalogue shapes to draw with";
      break;
    case ControlKind::ShapeCombo:
      kind = "drop-down list with a picture";
      takes = "a shape of the catalogue's " + Escape(c.category) + " shapes";
      break;
  }
  return "<tr><td>" + Escape(label) + "</td><td>" + kind + "</td><td>" + takes + "</td></tr>\n";
}

std::string DialogPage(const DialogSpec& spec) {
  const std::string name = GeneratorName(spec);
  std::string body = "<p class=\"lead\">" + Escape(Description(spec)) + "</p>\n";
  if (spec.isLayout) {
    body += "<p>This dialog, &ldquo;" + Escape(spec.caption) +
            "&rdquo;, sets the form " + Escape(name) +
            ". Open it with the <b>Set...</b> button of the Form panel in the main bar, or with "
            "<b>Change Form Settings...</b> on a picture's menu. The preview shows the form as the picture will "
            "use it, in plain lines";
    // The sentence about Sample appears only when the dialog has the button and a handler for it;
    // the full stop that ends the paragraph's sentence is added afterwards in either case.
    if (spec.hasSample && spec.sampleHandler)
      body += spec.seed == SeedKind::Ring
                  ? "; <b>Sample</b> steps through other random versions of it and comes back to the picture's own"
                  : "; <b>Sample</b> shows another random version of it";
    body += ". OK keeps the settings and draws the picture again.</p>\n";
  } else {
    body += "<p>This dialog, &ldquo;" + Escape(spec.caption) + "&rdquo;, sets the interpretation " + Escape(name) +
            ": how the form is painted. Open it with the <b>Set...</b> button of the Interpretation panel in the "
            "main bar, or with <b>Change Interpretation Settings...</b> on a picture's menu. The settings reach the "
            "picture when you press OK.</p>\n";
  }
  body += "<h2>Settings</h2>\n";
  // The rows are collected before any table markup is written, so a dialog whose controls are all
  // hidden gets a sentence in place of an empty table.
  std::string rows;
  std::string group;
  bool afterPair = false;
  for (const ControlSpec& c : spec.controls) {
    // A hidden control leaves group and afterPair as they were, so it can stand between the two
    // pairs of a group without breaking the link between them.
    if (c.hidden) continue;
    // A pair without a label is the second of its group; other rows without
    // one have no title in the dialog either.
    const bool pair = c.kind == ControlKind::IntPair || c.kind == ControlKind::DblPair;
    std::string label = c.label;
    // A pair labelled "Size" followed by a pair without a label gives "Size" and "Size (second
    // value)". If an unlabelled check box stands between them, it and the second pair both become
    // "(untitled)", as afterPair is then false.
    if (label.empty()) label = pair && afterPair && !group.empty() ? group + " (second value)" : "(untitled)";
    // Tests the control's own label, not the local one, so a made-up text such as "(untitled)"
    // never becomes the name of a group.
    if (!c.label.empty()) group = c.label;
    afterPair = pair;
    rows += ControlRow(c, label);
  }
  if (rows.empty()) {
    body += "<p>The dialog has no settings of its own.</p>\n";
  } else {
    body += "<table>\n<tr><th>Setting</th><th>Control</th><th>Takes</th></tr>\n" + rows + "</table>\n";
  }
  // The literal chosen in the middle closes the href and begins the link's text, so its quote and
  // bracket belong to the markup around it.
  body += std::string("<p>See also: <a href=\"") + (spec.isLayout ? "forms.html\">all forms" : "interpretations.html\">all interpretations") +
          "</a>, <a href=\"guide.html\">quick start</a>.</p>\n";
  return Page(name + (spec.isLayout ? " form" : " interpretation"), body);
}

std::string ListPage(bool layouts) {
  std::string body = layouts ? kFormsIntro : kInterpsIntro;
  body += "<dl>\n";
  // The map sorts the entries by name, byte by byte, and holds one spec for each name: if two
  // share one, the later in the registry's order is listed.
  std::map<std::string, const DialogSpec*> byName;
  for (const DialogSpec* spec : AllDialogSpecs())
    if (spec->isLayout == layouts) byName[GeneratorName(*spec)] = spec;
  for (const auto& [name, spec] : byName)
    body += "<dt><a href=\"" + DialogHelpPage(*spec) + "\">" + Escape(name) + "</a></dt><dd>" +
            Escape(Description(*spec)) + "</dd>\n";
  body += "</dl>\n";
  return Page(layouts ? "Forms" : "Interpretations", body);
}

}  // namespace

std::vector<File> HelpFiles() {
  std::vector<File> files;
  files.push_back({"Help/style.css", kStyleSheet});
  for (const WrittenPage& p : WrittenPages()) files.push_back({std::string("Help/") + p.file, Page(p.title, p.body)});
  files.push_back({"Help/forms.html", ListPage(true)});
  files.push_back({"Help/interpretations.html", ListPage(false)});
  // The file name comes from the same DialogHelpPage call that ListPage uses for its links, so the
  // two stay in step.
  for (const DialogSpec* spec : AllDialogSpecs()) files.push_back({"Help/" + DialogHelpPage(*spec), DialogPage(*spec)});
  return files;
}

}  // namespace shipped
