// Asks for the radius or speed that is to be added to the radius-speed table, or deleted from it.
#pragma once

#include <optional>
#include <string>

#include "ferrana/ui/dialog.h"

enum class RVToolMode { AddRow = 0, DeleteRow = 1, AddColumn = 2, DeleteColumn = 3 };

// Radii and speeds are texts, which are compared by the whole number that they start with.
std::optional<int> FindByNumber(const KdUiTexts& values, const std::string& wanted);

class CRVToolDlg final : public FerranaDialog {
 public:
  // With the table's radii or its speeds, as the mode demands.
  CRVToolDlg(RVToolMode mode, KdUiTexts values);

  // After OK: a value that the table lacks when adding, and one that it has when deleting.
  const std::string& Chosen() const { return chosen_; }

 private:
  std::string Objection() const;
  bool OnOK() override;

  RVToolMode mode_;
  KdUiTexts values_;
  std::string chosen_;
};
