/*
 * Keeps the list's texts distinct by sending additions, copies included, through one linear,
 * case-blind search that removal and presence tests share. Refusals are logged and leave the list
 * unchanged.
 */
#include "foundation/SzArray.h"

#include "foundation/Format.h"
#include "foundation/Logger.h"

CSzArray::CSzArray(const CSzArray& other) {
  for (const auto& s : other.m_Strings) AddString(s);
}

CSzArray& CSzArray::operator=(const CSzArray& other) {
  // Without this test, assigning a list to itself would clear the source before it is copied.
  if (this == &other) return *this;
  RemoveAll();
  for (const auto& s : other.m_Strings) AddString(s);
  return *this;
}

void CSzArray::RemoveAll() { m_Strings.clear(); }

int CSzArray::Find(const char* text) const {
  if (text == nullptr) return -1;
  const std::string wanted(text);
  for (size_t i = 0; i < m_Strings.size(); ++i)
    if (EqualsNoCase(m_Strings[i], wanted)) return static_cast<int>(i);
  return -1;
}

bool CSzArray::IsPresent(const char* text) const { return Find(text) >= 0; }

void CSzArray::AddString(const char* text) {
  if (text == nullptr) return;
  // Tested before the limit, so a duplicate offered to a full list is reported as a duplicate.
  if (IsPresent(text)) {
    g_Logger.Log(0, "CSzArray::AddString(%s), string already present", text);
    return;
  }
  if (GetCount() >= kMaxStrings) {
    g_Logger.Log(0, "CSzArray::AddString, too many strings:%d", kMaxStrings);
    return;
  }
  m_Strings.emplace_back(text);
}

void CSzArray::RemoveString(const char* text) {
  if (text == nullptr) {
    g_Logger.Log(0, "ERROR:CSzArray::RemoveString(NULL)");
    return;
  }
  int at = Find(text);
  if (at < 0) {
    g_Logger.Log(0, "ERROR:CSzArray::RemoveString(%s), could not find it", text);
    return;
  }
  m_Strings.erase(m_Strings.begin() + at);
}

const char* CSzArray::GetStringAt(unsigned index) const {
  // A caller's -1 arrives as 4294967295, fails this test and is logged as -1 through the cast.
  if (index < m_Strings.size()) return m_Strings[index].c_str();
  g_Logger.Log(0, "CSzArray::GetStringAt(%d) out of range", static_cast<int>(index));
  return m_Strings.empty() ? nullptr : m_Strings[0].c_str();
}
