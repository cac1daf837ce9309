// The base of the three kinds of instance (form, interpretation, colour
// scheme): an instance pairs a clone of a generator with a random seed and
// holds what the generator made from them.
#pragma once

#include <filesystem>
#include <string>

class CTesk {
 public:
  virtual ~CTesk() = default;

  int GetRandSeed() const { return m_RandSeed; }

  // A short description (the generator's display name) into the buffer.
  virtual void GetDescription(std::string* buffer) const = 0;
  // Writes the instance as a preset file of its own kind.
  virtual void SaveToPreset(const std::filesystem::path& path) const = 0;

 protected:
  explicit CTesk(int seed) : m_RandSeed(seed) {}
  CTesk(const CTesk&) = default;
  CTesk& operator=(const CTesk&) = default;

  int m_RandSeed = 1;
};
