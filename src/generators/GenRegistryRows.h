// The rows of a registry of generator classes (type id and maker, from the
// classes list of a folder) and the two questions the factories ask of them.
#pragma once

#include <cstddef>
#include <vector>

template <class Maker>
struct GenRegistryRow {
  int id;
  Maker maker;
};

// The maker of a type id, or null when no row with a maker has that id.
template <class Maker, std::size_t N>
Maker FindRegistryMaker(const GenRegistryRow<Maker> (&rows)[N], int id) {
  if (id <= 0) return nullptr;
  for (const GenRegistryRow<Maker>& row : rows) {
    if (row.id == id) return row.maker;
  }
  return nullptr;
}

// The type ids of the rows with a maker, in row order.
template <class Maker, std::size_t N>
std::vector<int> BuiltRegistryIds(const GenRegistryRow<Maker> (&rows)[N]) {
  std::vector<int> ids;
  for (const GenRegistryRow<Maker>& row : rows) {
    if (row.id > 0 && row.maker != nullptr) ids.push_back(row.id);
  }
  return ids;
}
