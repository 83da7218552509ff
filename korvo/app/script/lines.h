// The lines of the script language.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

// Why a line cannot be played.
class KdScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Gives the lines that it prints, or throws a KdScriptError.
std::vector<std::string> kdPlayScriptLine(std::string_view line);

// A message box's text, or another dialog's title.
std::string kdDescribeDialog(const QWidget& dialog);
