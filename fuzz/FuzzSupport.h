// What the fuzz targets' silent message sink has seen.
#pragma once

#include <cstddef>
#include <string>

// The number of message boxes with this caption raised since the start of the run.
std::size_t FuzzMessageCount(const std::string& caption);
