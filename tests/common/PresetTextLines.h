// The lines of a preset's text, as the tests walk them: each split at its
// first '=' into the key and the value.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct PresetTextLine {
  std::string line;   // the line without its '\n'
  bool keyed = false;  // whether it holds an '=' (a member's line)
  std::string key;    // before the first '=' (empty when not keyed)
  std::string value;  // after it (empty when not keyed)
};

// Every line of the text in order; a last line without '\n' counts, an
// empty text has none.
inline std::vector<PresetTextLine> PresetTextLines(const std::string& text) {
  std::vector<PresetTextLine> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    PresetTextLine l;
    l.line = text.substr(start, end - start);
    const std::size_t eq = l.line.find('=');
    if (eq != std::string::npos) {
      l.keyed = true;
      l.key = l.line.substr(0, eq);
      l.value = l.line.substr(eq + 1);
    }
    lines.push_back(std::move(l));
    start = end + 1;
  }
  return lines;
}
