// The contents of the yard-link bar. The panel never changes the drawing: at every edit it sends RefreshYardLink,
// which reads its fields.
#pragma once

#include <string>

#include "korvo/database/object_id.h"
#include "korvo/ui/dialog.h"

struct CYardLink;

// The parameters of a link, as they are typed.
struct YardLinkFields {
  static YardLinkFields Of(const CYardLink& link);
  // The radii lose their fractions.
  CYardLink AppliedTo(CYardLink link) const;

  bool operator==(const YardLinkFields&) const = default;

  std::string turnoutNumber1 = "7";
  double legLength1 = 20, radius1 = 150, straight = 20, radius2 = 150, legLength2 = 20;
  std::string turnoutNumber2 = "7";
};

class CYardLinkDlg final : public CKfUiPanel {
 public:
  CYardLinkDlg();

  // Enables the inputs that the link's kind uses. Without such a link all are disabled, and keep their values.
  void LoadLink(KdDbObjectId entity);
  void UpdateStraightLength(KdDbObjectId entity);

  // The entity by which the link was picked.
  KdDbObjectId LinkId() const { return linkId_; }
  const YardLinkFields& Fields() const { return fields_; }

 private:
  void AddTurnoutChoice(const KdUiForm& form, int id, const std::string& label, std::string& number);
  void AddNumber(const KdUiForm& form, int id, const std::string& label, double& value);
  void OnValueChanged();

  KdDbObjectId linkId_;
  YardLinkFields fields_;
};
