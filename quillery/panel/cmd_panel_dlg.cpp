#include "quillery/panel/cmd_panel_dlg.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "korvo/editor/documents.h"
#include "korvo/ui/control_ids.h"
#include "korvo/ui/main_window.h"
#include "quillery/panel/build_settings.h"
#include "quillery/panel/title_box.h"

namespace {

constexpr int kPanelDialog = 104;
enum ControlId { kMarker = 100, kUprightTitle = 113, kTitle = 114, kFirstHeader = 10000, kFirstButton = 11000 };

constexpr int kBorder = 1, kRowHeight = 26;  // pixels
constexpr int kMarginPercent = 4;

// Another panel's field is left first, so that what was typed there counts for the command. Escape ends whatever
// command is running, and the blank enters the new one.
void SendCommandToHost(const std::string& command) {
  kduiMainWindow()->commandField().setFocus();
  if (kdDocManagerPtr()->currentDocument()) kdDocManagerPtr()->sendStringToExecute('\x1b' + command + ' ');
}

// A lone "&" would be taken for the mark of a shortcut.
QString Caption(const std::string& text) { return QString::fromStdString(text).replace("&", "&&"); }

// A click leaves the keyboard at the command line, where the command's questions are answered.
void Connect(QAbstractButton& button, int id, std::function<void()> clicked) {
  kduiSetControlId(button, id);
  button.setFocusPolicy(Qt::TabFocus);
  QObject::connect(&button, &QAbstractButton::clicked, &button, std::move(clicked));
}

QLabel* NewTitle(const QString& text, int id, Qt::Alignment alignment, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment);
  kduiSetControlId(*label, id);
  return label;
}

QWidget* NewStrip(std::function<void()> expand, QWidget* parent) {
  auto* strip = new QWidget(parent);
  auto* marker = new CTitleBox({}, {}, strip);
  marker->setFixedHeight(kRowHeight);
  Connect(*marker, kMarker, std::move(expand));
  const auto upright = QString(kPanelTitle).split(QString(), Qt::SkipEmptyParts).join('\n');

  auto* column = new QVBoxLayout(strip);
  column->setContentsMargins({});
  column->addWidget(marker);
  column->addWidget(NewTitle(upright, kUprightTitle, Qt::AlignHCenter | Qt::AlignTop, strip), 1);
  return strip;
}

}  // namespace

// It fills the bar however narrow that is, so that the bar scrolls only up and down.
class CCmdPanelDlg::Surface final : public QWidget {
 public:
  Surface(std::function<void()> resized, std::function<void()> pressed)
      : resized_(std::move(resized)), pressed_(std::move(pressed)) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
  }

 private:
  void resizeEvent(QResizeEvent*) override { resized_(); }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) pressed_();
  }

  std::function<void()> resized_, pressed_;
};

CCmdPanelDlg::CCmdPanelDlg(std::vector<CCmdPanelData> groups, std::function<void()> expand)
    : CKfUiPanel(kPanelDialog),
      groups_(std::move(groups)),
      surface_(new Surface([this] { LayoutGroups(); },
                           [this, expand] {
                             if (collapsed_) expand();
                           })),
      strip_(NewStrip(expand, surface_)),
      accordion_(new QWidget(surface_)),
      title_(NewTitle(kPanelTitle, kTitle, Qt::AlignCenter, accordion_)) {
  widget()->layout()->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
  widget()->layout()->addWidget(surface_);
  CreateGroupHeaders();
  if (!groups_.empty()) OnGroupHeader(0);
  UpdateTitleMode();
}

void CCmdPanelDlg::SetCollapsed(bool collapsed) {
  collapsed_ = collapsed;
  UpdateTitleMode();
}

void CCmdPanelDlg::CreateGroupHeaders() {
  const QImage icon(QString::fromStdString(GetModuleFolder() / "group.png"));
  for (std::size_t group = 0; group < groups_.size(); ++group) {
    headers_.push_back(new CTitleBox(Caption(groups_[group].caption), icon, accordion_));
    Connect(*headers_.back(), kFirstHeader + static_cast<int>(group), [this, group] { OnGroupHeader(group); });
  }
}

void CCmdPanelDlg::CreateButtons() {
  qDeleteAll(std::exchange(buttons_, {}));
  if (!openGroup_) return;
  QWidget* previous = headers_[*openGroup_];
  for (const auto& entry : groups_[*openGroup_].buttons) {
    auto* button = new QPushButton(Caption(entry.caption), accordion_);
    button->setFont(PanelFont(QFont::Normal));
    const std::size_t index = buttons_.size();
    Connect(*button, kFirstButton + static_cast<int>(index), [this, index] { OnCommandButton(index); });
    QWidget::setTabOrder(std::exchange(previous, button), button);
    button->show();
    buttons_.push_back(button);
  }
}

void CCmdPanelDlg::UpdateTitleMode() {
  strip_->setVisible(collapsed_);
  accordion_->setVisible(!collapsed_);
  LayoutGroups();
}

void CCmdPanelDlg::LayoutGroups() {
  const int margin = surface_->width() * kMarginPercent / 100;
  int top = kRowHeight / 3;
  const auto addRow = [&](QWidget* row) {
    row->setGeometry(margin, top, surface_->width() - 2 * margin, kRowHeight);
    top += kRowHeight;
  };
  addRow(title_);
  for (std::size_t group = 0; group < headers_.size(); ++group) {
    addRow(headers_[group]);
    if (group == openGroup_) std::ranges::for_each(buttons_, addRow);
  }
  surface_->setMinimumHeight(collapsed_ ? 0 : top);
  for (auto* face : {strip_, accordion_}) face->setGeometry(surface_->rect());
}

void CCmdPanelDlg::OnGroupHeader(std::size_t group) {
  openGroup_ = group == openGroup_ ? std::nullopt : std::optional(group);
  for (std::size_t other = 0; other < headers_.size(); ++other) headers_[other]->SetExpanded(other == openGroup_);
  CreateButtons();
  LayoutGroups();
}

void CCmdPanelDlg::OnCommandButton(std::size_t button) {
  if (!openGroup_) return;
  const auto& buttons = groups_[*openGroup_].buttons;
  if (button < buttons.size()) SendCommandToHost(buttons[button].command);
}
