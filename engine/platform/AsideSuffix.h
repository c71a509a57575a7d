#pragma once

#include <string>

namespace engine {

/// The suffix given to a damaged file moved aside: the UTC time as "YYYYMMDD-HHMMSS", so a person
/// looking at the data folder can tell when each damaged copy was found.
std::string AsideSuffix();

}  // namespace engine
