// A user who does anything at all: what is asked, what is nearly right and what is absurd.
#pragma once

#include <deque>
#include <random>

#include "tests/ferrana/system/user.h"

class RandomUser {
 public:
  explicit RandomUser(unsigned seed) : random_(seed) {}

  // One action at a time: a command with its answers, a double click, an undo or an edit in a panel. None ends it.
  std::optional<std::string> NextLine(const Question& question);

 private:
  std::string StartAction(const Question& question);
  std::string StartCommand();
  std::string AnswerPrompt(KdEdPrompt::Kind kind);
  std::string AnswerDialog(const std::vector<ControlInSight>& controls);
  std::string Operate(const ControlInSight& control);

  std::string Point();
  KdGePoint3d PointOfDrawing();
  std::string Number();
  std::string Text();
  std::string File();

  // The standard distributions differ between libraries.
  std::size_t Below(std::size_t count) { return random_() % count; }
  bool Chance(std::size_t percent) { return Below(100) < percent; }
  double Between(double low, double high) { return low + (high - low) * random_() / random_.max(); }
  template <class T>
  T OneOf(const std::vector<T>& values) {
    return values[Below(values.size())];
  }

  std::mt19937 random_;
  std::deque<std::string> goodAnswers_;
  int linesOfAction_ = 0;
};
