#pragma once

// No number of an entity is larger, in memory or in a file. Products of a few such numbers still fit a double.
inline constexpr double kLargestReal = 1e99;
