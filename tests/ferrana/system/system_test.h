// The fixture of the tests that try every command: the rich design as a saved plan and profile, and good answers for
// it.
#pragma once

#include <string>
#include <vector>

#include "tests/ferrana/support/ferrana_test.h"

enum class Stage { Empty, Plan, Profile };
void PrintTo(Stage stage, std::ostream* out);

class SystemTest : public FerranaTest {
 protected:
  // Leaves that drawing as the only one open, with nothing to undo. Unless it is the empty one, the working folder then
  // holds plan.dxf, which also has a small yard and a survey, and the right line's profile.
  void Enter(Stage stage);
};

// In the order of the command table.
std::vector<std::string> FerranaCommands();

// Answers that lead a command to its last prompt. None where any point on the line and any small number will do.
std::vector<std::string> GoodAnswers(const std::string& command, Stage stage);
