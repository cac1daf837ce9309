// The ordered list of pictures of one document window, and the breeding
// choice that says which parent gives each part of a bred picture. Every new,
// tickled, bred or loaded picture is appended and becomes the current one.
#pragma once

#include <memory>
#include <vector>

class CTriTesk;

// Which parent gives the form, the colour scheme, the interpretation and the
// aspect of a bred picture: 0 the first parent, any other value the second.
class CBreedSpec {
 public:
  // First, second, first, second.
  CBreedSpec() = default;

  int GetLayParent() const { return m_iLayParent; }
  int GetSchemeParent() const { return m_iSchemeParent; }
  int GetInterpParent() const { return m_iInterpParent; }
  int GetAspectParent() const { return m_iAspectParent; }
  // Four equal values would copy one parent: refused with a level-0 line.
  void SetParentage(int lay, int scheme, int interp, int aspect);

 private:
  int m_iLayParent = 0;
  int m_iSchemeParent = 1;
  int m_iInterpParent = 0;
  int m_iAspectParent = 1;
};

class CSequence {
 public:
  static constexpr unsigned kMaxImages = 30;

  CSequence() = default;
  CSequence(const CSequence&) = delete;
  CSequence& operator=(const CSequence&) = delete;
  ~CSequence();

  // Deletes every picture; the current index becomes 0.
  void Clear();
  // Takes the picture and makes it current. A null picture or a full
  // sequence is refused with a level-0 line, and the caller keeps its picture.
  bool Add(std::unique_ptr<CTriTesk>&& tesk);
  // Null (with a level-0 line) when the sequence is empty.
  CTriTesk* GetCurrentTesk() const;
  // Deletes the current picture; the next one, or else the new last one,
  // becomes current (-1 when none is left).
  void DeleteCurrentTesk();
  unsigned GetSize() const { return static_cast<unsigned>(m_Array.size()); }
  bool IsFull() const { return m_Array.size() >= kMaxImages; }
  bool IsEmpty() const { return m_Array.empty(); }
  // Picture i, or null with a level-0 line.
  CTriTesk* GetTeskAt(unsigned i) const;
  int GetCurrentIndex() const { return m_iCurrentIndex; }
  void SetCurrentIndex(unsigned i);

 private:
  int m_iCurrentIndex = 0;
  std::vector<std::unique_ptr<CTriTesk>> m_Array;
};
