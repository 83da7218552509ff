// The bases of Ferrana's modal dialogs.
#pragma once

#include <string>

#include "korvo/ui/dialog.h"

// A dialog with the plug-in's icon.
class FerranaDialog : public CKfUiDialog {
 public:
  FerranaDialog(int id, const std::string& caption);

 protected:
  // Shows what is wrong with the input and gives false, which keeps the dialog open: `return Refuse(...);`
  static bool Refuse(const std::string& message);
};

// Edits a record. The controls are bound to a draft, which replaces the record on a valid OK and not before.
template <class Record>
class RecordDialog : public FerranaDialog {
 protected:
  RecordDialog(int id, const std::string& caption, Record& record)
      : FerranaDialog(id, caption), record_(record), draft_(record) {}

  Record& draft() { return draft_; }
  const Record& original() const { return record_; }

  // Runs on OK, when the draft holds what the controls show. It may complete the draft, or refuse it.
  virtual bool OnBnClickedOk() { return true; }

 private:
  bool OnOK() final {
    if (!OnBnClickedOk()) return false;
    record_ = draft_;
    return true;
  }

  Record& record_;
  Record draft_;
};
