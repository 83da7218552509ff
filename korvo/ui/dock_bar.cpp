#include "korvo/ui/dock_bar.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QScrollArea>
#include <QSettings>
#include <QStyle>
#include <QToolButton>

#include "korvo/desktop/files.h"
#include "korvo/ui/dialog.h"
#include "korvo/ui/main_window.h"

namespace {

constexpr int kNarrowestBar = 16, kTitleIndent = 6, kTitleIconSize = 12;

// Unlike the toolkit's own title bar, it lets the bar shrink to a strip.
class TitleBar final : public QWidget {
 public:
  explicit TitleBar(QDockWidget& dock) {
    auto* title = new QLabel(dock.windowTitle());
    title->setIndent(kTitleIndent);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* close = new QToolButton;
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setIconSize({kTitleIconSize, kTitleIconSize});
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    close->setToolTip("关闭");
    connect(close, &QToolButton::clicked, &dock, &QWidget::close);

    auto* line = new QHBoxLayout(this);
    line->setContentsMargins({});
    line->setSpacing(0);
    line->setSizeConstraint(QLayout::SetNoConstraint);
    line->addWidget(title, 1);
    line->addWidget(close);
  }

  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }
};

class Places final : public QSettings {
 public:
  explicit Places(const QString& bar)
      : QSettings(QString::fromStdString(kdutSpecialFolder(KdFolder::UserAppData) / "Korvo" / "bars.ini"), IniFormat) {
    beginGroup(bar);
  }
};

Qt::DockWidgetArea areaOf(bool left) { return left ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea; }

}  // namespace

class CKdUiDockControlBar::Dock final : public QDockWidget {
 public:
  Dock(CKdUiDockControlBar& owner, const QString& title, const QString& toolId)
      : QDockWidget(title, kduiMainWindow()), owner_(owner), window_(*kduiMainWindow()) {
    setObjectName(toolId + title);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setTitleBarWidget(new TitleBar(*this));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    scroller_->setMinimumWidth(kNarrowestBar);
    setWidget(scroller_);
    hide();
    restorePlace();
  }

  ~Dock() override {
    savePlace();
    hide();
    scroller_->takeWidget();
  }

  void setPanel(QWidget* panel) {
    scroller_->takeWidget();
    scroller_->setWidget(panel);
  }

  void dockAt(Qt::DockWidgetArea area, int width) {
    if (width > 0) width_ = width;
    const bool moves = isFloating() || window_.dockWidgetArea(this) != area;
    if (moves) {
      setFloating(false);
      window_.addDockWidget(area, this);
    }
    if (moves || width > 0) applyWidth();
  }

  void display(bool visible) {
    if (visible == !isHidden()) return;
    setVisible(visible);
    if (visible && width_ < leastUsefulWidth()) width_ = 0;  // it may have come from a bar with a narrower panel
    applyWidth();
  }

 private:
  void restorePlace() {
    const Places place(objectName());
    window_.addDockWidget(areaOf(place.value("left").toBool()), this);
    width_ = place.value("width").toInt();
    if (!place.value("floating").toBool()) return;
    setFloating(true);
    restoreGeometry(place.value("geometry").toByteArray());
  }

  void savePlace() {
    Places place(objectName());
    place.setValue("left", window_.dockWidgetArea(this) == Qt::LeftDockWidgetArea);
    place.setValue("width", width_);
    place.setValue("floating", isFloating());
    place.setValue("geometry", saveGeometry());
  }

  int leastUsefulWidth() const { return scroller_->widget() ? scroller_->widget()->minimumSizeHint().width() : 0; }

  // The window sizes only the bars that it shows.
  void applyWidth() {
    if (isHidden() || isFloating()) return;
    if (width_ <= 0 && scroller_->widget())
      width_ = scroller_->widget()->sizeHint().width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    window_.layout()->activate();
    window_.resizeDocks({this}, {std::max(width_, kNarrowestBar)}, Qt::Horizontal);
    window_.layout()->activate();
  }

  void resizeEvent(QResizeEvent*) override {
    if (!std::exchange(resized_, true))
      QMetaObject::invokeMethod(
          this, [this] { sizeSettled(); }, Qt::QueuedConnection);
  }

  void sizeSettled() {
    resized_ = false;
    if (isHidden()) return;
    if (!isFloating()) width_ = width();
    owner_.SizeChanged(width(), height(), isFloating());
  }

  void closeEvent(QCloseEvent* event) override { event->setAccepted(owner_.OnClosing()); }

  CKdUiDockControlBar& owner_;
  QMainWindow& window_;
  QScrollArea* const scroller_ = new QScrollArea;
  int width_ = 0;  // when docked
  bool resized_ = false;
};

CKdUiDockControlBar::CKdUiDockControlBar(const std::string& title, const std::string& toolId)
    : dock_(std::make_unique<Dock>(*this, QString::fromStdString(title), QString::fromStdString(toolId))) {}

CKdUiDockControlBar::~CKdUiDockControlBar() = default;

void CKdUiDockControlBar::setPanel(CKfUiBaseDialog& panel) { dock_->setPanel(panel.widget()); }

void CKdUiDockControlBar::dock(KdUiDockSide side, int width) {
  dock_->dockAt(areaOf(side == KdUiDockSide::Left), width);
}

void CKdUiDockControlBar::setVisible(bool visible) { dock_->display(visible); }

bool CKdUiDockControlBar::isVisible() const { return !dock_->isHidden(); }

QWidget* CKdUiDockControlBar::widget() const { return dock_.get(); }
