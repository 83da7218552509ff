#include "korvo/ui/dialog.h"

#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <ranges>

#include "korvo/ui/control_ids.h"
#include "korvo/ui/forms/form_node.h"
#include "korvo/ui/main_window.h"

namespace {

constexpr int kNarrowestDialog = 300, kFooterGap = 6, kPanelMargin = 4;
constexpr int kScreenMargin = 16, kTitleHeight = 32;  // room for the window's frame

class PanelWidget final : public QWidget {
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    event->setAccepted(enter || event->key() == Qt::Key_Escape);
    if (enter) focusNextChild();
  }
};

}  // namespace

class CKfUiBaseDialog::Contents {
 public:
  explicit Contents(QWidget* widget) : widget(widget), form(new QVBoxLayout(widget)) {}
  ~Contents() {
    const KdUiFilling filling;
    delete widget;
  }

  QPointer<QWidget> widget;  // a panel's goes with the main window when that ends first
  KdUiFormNode form;
};

CKfUiBaseDialog::CKfUiBaseDialog(int id, QWidget* widget) : contents_(std::make_unique<Contents>(widget)) {
  kduiSetDialogId(*widget, id);
}

CKfUiBaseDialog::~CKfUiBaseDialog() = default;

KdUiForm CKfUiBaseDialog::form() const { return KdUiForm(&contents_->form); }

QWidget* CKfUiBaseDialog::widget() const { return contents_->widget; }

KdUiForm CKfUiBaseDialog::formAround(QBoxLayout* row) const {
  return KdUiForm(&contents_->form.adoptForm(KdUiFormNode::Kind::ButtonRow, row));
}

void CKfUiBaseDialog::showValues() {
  const KdUiFilling filling;
  for (const auto& control : contents_->form.controls()) {
    control->showValue();
    control->edited = false;
  }
}

bool CKfUiBaseDialog::readValues() {
  const auto& controls = contents_->form.controls();
  for (const auto& control : controls) {
    const auto complaint = control->takesInput() ? control->complaint() : std::nullopt;
    if (!complaint) continue;
    KdUiControl(control.get()).setFocus();
    kduiMessageBox(control->label ? control->label->text().toStdString() + ' ' + *complaint : *complaint);
    return false;
  }
  for (const auto& control : controls) control->storeValue();
  return true;
}

CKfUiPanel::CKfUiPanel(int id) : CKfUiBaseDialog(id, new PanelWidget) {
  widget()->layout()->setContentsMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin);
}

// The window of a modal dialog. It runs a loop of its own, which unlike exec() goes on while the window is hidden.
class CKfUiDialog::Frame final : public QDialog {
 public:
  Frame() {
    setModal(true);
    auto* line = new QHBoxLayout(footer_);
    line->setContentsMargins(0, kFooterGap, 0, 0);
    line->addLayout(furtherButtons);
    line->addStretch();
    line->addLayout(closingButtons);
    footer_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  }

  bool run() {
    result_.reset();
    opening();
    if (result_) return *result_;  // it was ended before it was shown

    const QPointer<QWidget> owner = kduiFrontWindow();
    setParent(owner, Qt::Dialog);
    placeFooter();
    fitScreen(owner ? owner->screen() : screen());
    show();
    keepOnScreen();
    selectFirstField();
    loop_.exec(QEventLoop::DialogExec);

    const KdUiFilling filling;
    hide();
    setParent(nullptr, Qt::Dialog);
    if (owner) owner->activateWindow();
    return result_.value_or(false);
  }

  void end(bool ok) {
    result_ = ok;
    hide();
    loop_.exit();
  }

  // Esc and the close box come here.
  void reject() override { cancelled(); }

  QBoxLayout* const furtherButtons = new QHBoxLayout;
  QBoxLayout* const closingButtons = new QHBoxLayout;
  KdUiHandler opening, cancelled;

 private:
  // Joining the window last puts its buttons last in the tab order too.
  void placeFooter() {
    footer_->setParent(nullptr);
    layout()->addWidget(footer_);
    static_cast<QPushButton*>(closingButtons->itemAt(0)->widget())->setDefault(true);
  }

  // A dialog larger than the screen is shown at the screen's size: a list in it scrolls, and a form that cannot
  // shrink scrolls as a whole above its buttons, which stay in view.
  void fitScreen(const QScreen* screen) {
    const QSize room = screen->availableGeometry().size() - QSize(kScreenMargin, kScreenMargin + kTitleHeight);
    if (!scroller_ && (minimumSizeHint().width() > room.width() || minimumSizeHint().height() > room.height()))
      scrollContents();
    QSize wanted = sizeHint();
    if (scroller_) {
      const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
      wanted = scroller_->widget()->sizeHint() + QSize(bar, bar + footer_->sizeHint().height() + layout()->spacing() +
                                                                layout()->contentsMargins().bottom());
    }
    const int width = std::min(std::max(wanted.width(), kNarrowestDialog), room.width());
    resize(width, std::min(std::max(wanted.height(), heightForWidth(width)), room.height()));
  }

  // Moves the window, not wider or taller than the screen, the least that shows all of it.
  void keepOnScreen() {
    const QRect room = screen()->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveRight(std::min(frame.right(), room.right()));
    frame.moveBottom(std::min(frame.bottom(), room.bottom()));
    frame.moveLeft(std::max(frame.left(), room.left()));
    frame.moveTop(std::max(frame.top(), room.top()));
    if (frame.topLeft() != frameGeometry().topLeft()) move(frame.topLeft());
  }

  // Moves the form, with its fields and their order, onto a sheet that scrolls.
  void scrollContents() {
    QLayout* contents = layout();
    contents->removeWidget(footer_);
    const QMargins margins = contents->contentsMargins();
    auto* sheet = new QWidget;
    sheet->setLayout(contents);
    contents->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
    scroller_ = new QScrollArea;
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    scroller_->setWidget(sheet);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, margins.bottom());
    frame->addWidget(scroller_);
    footer_->setContentsMargins(margins.left(), 0, margins.right(), 0);
    footer_->setParent(nullptr);  // to stay last in the tab order
    frame->addWidget(footer_);
  }

  // The first that Tab reaches, passing over the tabs of pages.
  void focusFirstField() {
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
      const bool tabs = qobject_cast<QTabBar*>(widget) || qobject_cast<QTabWidget*>(widget);
      if (!tabs && widget->isVisibleTo(this) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
        widget->setFocus(Qt::TabFocusReason);
        return;
      }
    }
  }

  void selectFirstField() {
    if (!focusWidget()) focusFirstField();
    if (auto* field = qobject_cast<QLineEdit*>(focusWidget())) field->selectAll();
  }

  QWidget* const footer_ = new QWidget(this);
  QScrollArea* scroller_ = nullptr;
  QEventLoop loop_;
  std::optional<bool> result_;
};

CKfUiDialog::CKfUiDialog(int id, const std::string& caption)
    : CKfUiBaseDialog(id, new Frame), footer_(formAround(frame().furtherButtons)) {
  setCaption(caption);
  frame().opening = [this] {
    OnInitDialog();
    showValues();
  };
  frame().cancelled = [this] {
    OnCancel();
    endDialog(false);
  };
  const KdUiForm buttons = formAround(frame().closingButtons);
  buttons.button(kOkButton, "确定", [this] {
    if (readValues() && OnOK()) endDialog(true);
  });
  buttons.button(kCancelButton, "取消", frame().cancelled);
}

CKfUiDialog::Frame& CKfUiDialog::frame() const { return *static_cast<Frame*>(widget()); }

bool CKfUiDialog::doModal() { return frame().run(); }

void CKfUiDialog::endDialog(bool ok) { frame().end(ok); }

void CKfUiDialog::setCaption(const std::string& caption) { frame().setWindowTitle(QString::fromStdString(caption)); }

void CKfUiDialog::setIcon(const std::filesystem::path& image) {
  frame().setWindowIcon(QIcon(QString::fromStdString(image)));
}

CKfUiDialog::EditorInput::EditorInput(CKfUiDialog& dialog) {
  for (QWidget* window = dialog.widget(); qobject_cast<QDialog*>(window); window = window->parentWidget())
    if (window->isVisible()) hidden_.push_back(window);
  for (QWidget* window : hidden_) {
    window->move(window->pos());  // so that it comes back where it was
    window->hide();
  }
  if (KdUiMainWindow* main = kduiMainWindow()) {
    main->activateWindow();
    main->commandField().setFocus();
  }
}

CKfUiDialog::EditorInput::~EditorInput() {
  for (QWidget* window : hidden_ | std::views::reverse) window->show();
}
