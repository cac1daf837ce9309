// A bounded list of distinct texts: each text is kept once (compared ignoring
// ASCII case), in the order added, at most 2500 of them. Shape-name lists of
// the generators and the named procedures of the PostScript writer live here.
#pragma once

#include <string>
#include <vector>

class CSzArray {
 public:
  static constexpr int kMaxStrings = 2500;

  CSzArray() = default;
  CSzArray(const CSzArray& other);
  CSzArray& operator=(const CSzArray& other);
  CSzArray(CSzArray&&) noexcept = default;
  CSzArray& operator=(CSzArray&&) noexcept = default;
  ~CSzArray() = default;

  void RemoveAll();
  // Appends a copy; a text already present (ignoring case) or a full list is
  // refused with a level-0 message. A missing text is ignored.
  void AddString(const char* text);
  void AddString(const std::string& text) { AddString(text.c_str()); }
  // Removes the first entry equal to the text ignoring case; later entries move down.
  void RemoveString(const char* text);
  void RemoveString(const std::string& text) { RemoveString(text.c_str()); }
  bool IsPresent(const char* text) const;
  bool IsPresent(const std::string& text) const { return IsPresent(text.c_str()); }
  // The entry at the index; out of range logs a level-0 message and gives the
  // first entry, or nullptr when the list is empty. The pointer stays valid
  // until the list changes.
  const char* GetStringAt(unsigned index) const;
  int GetCount() const { return static_cast<int>(m_Strings.size()); }

 private:
  int Find(const char* text) const;

  std::vector<std::string> m_Strings;
};
