/*
 * Holds a panel in a scroll area inside a QDockWidget at the left or right edge of the main
 * window. Side, widths and floating geometry are read from an ini file on construction and written
 * back on destruction. The state that ties the methods together is a pair of widths, one for each
 * edge: docking and showing discard one too narrow for the panel, applyWidth() asks the window for
 * it, and settled resizes record what the window gave. The main window must exist before a bar is
 * made and outlast it.
 */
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
    // Ignored keeps the text's width out of the layout, so a long title is cut off instead of
    // holding the bar wide.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* close = new QToolButton;
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setIconSize({kTitleIconSize, kTitleIconSize});
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    close->setToolTip("关闭");
    // Goes through closeEvent(), so OnClosing() can refuse.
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
    // Also names the group in the ini file, so two bars with the same tool id and title would
    // share one place.
    setObjectName(toolId + title);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setTitleBarWidget(new TitleBar(*this));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    scroller_->setMinimumWidth(kNarrowestBar);
    setWidget(scroller_);
    // Hidden explicitly before it joins the window, or it would appear along with it.
    hide();
    restorePlace();
  }

  ~Dock() override {
    savePlace();
    hide();
    // A scroll area deletes the widget it holds; taking the panel out leaves it to its owner.
    // setPanel() does the same for the panel it replaces.
    scroller_->takeWidget();
  }

  void setPanel(QWidget* panel) {
    scroller_->takeWidget();
    scroller_->setWidget(panel);
  }

  // With a width of 0 and a move, the width last used at the new edge counts, or else that of the
  // old edge. Say left is 240 and right 0: docking at the right tries 240, but a panel that needs
  // 280 resets it to 0, and applyWidth() then takes the panel's preferred width.
  void dockAt(Qt::DockWidgetArea area, int width) {
    const bool moves = isFloating() || window_.dockWidgetArea(this) != area;
    if (width > 0) {
      widthAt(area) = width;
    } else if (moves) {
      // At an edge where it has not been yet, it keeps the width it has.
      if (widthAt(area) <= 0) widthAt(area) = widthAt(window_.dockWidgetArea(this));
      keepUseful(area);
    }
    if (moves) {
      setFloating(false);
      window_.addDockWidget(area, this);
    }
    if (moves || width > 0) applyWidth();
  }

  void display(bool visible) {
    // isHidden() is the bar's own flag, so this also holds while the main window is not shown yet.
    if (visible == !isHidden()) return;
    setVisible(visible);
    if (visible) keepUseful(window_.dockWidgetArea(this));
    applyWidth();
  }

 private:
  // On the first run the values read as false and 0: the bar goes to the right edge, and its width
  // is chosen when it is first shown.
  void restorePlace() {
    const Places place(objectName());
    const bool left = place.value("left").toBool();
    window_.addDockWidget(areaOf(left), this);
    widths_ = {place.value("leftWidth").toInt(), place.value("rightWidth").toInt()};
    widthAt(areaOf(left)) = place.value("width").toInt();
    if (!place.value("floating").toBool()) return;
    // Floats first, since the saved geometry is that of a separate window.
    setFloating(true);
    restoreGeometry(place.value("geometry").toByteArray());
  }

  void savePlace() {
    Places place(objectName());
    place.setValue("left", window_.dockWidgetArea(this) == Qt::LeftDockWidgetArea);
    place.setValue("width", widthAt(window_.dockWidgetArea(this)));
    place.setValue("leftWidth", widths_[0]);
    place.setValue("rightWidth", widths_[1]);
    place.setValue("floating", isFloating());
    place.setValue("geometry", saveGeometry());
  }

  int leastUsefulWidth() const { return scroller_->widget() ? scroller_->widget()->minimumSizeHint().width() : 0; }

  // The width that the bar was last given at that edge: in the other, it may have shared its room with other bars.
  int& widthAt(Qt::DockWidgetArea area) { return widths_[area == Qt::LeftDockWidgetArea ? 0 : 1]; }

  // A width that came from a bar with a narrower panel, or from sharing an edge, would cut the panel's fields off.
  void keepUseful(Qt::DockWidgetArea area) {
    // 0 stands for no width yet. With a least width of 280, a stored 200 becomes 0 and 300 stays.
    if (widthAt(area) < leastUsefulWidth()) widthAt(area) = 0;
  }

  // The window sizes only the bars that it shows.
  void applyWidth() {
    if (isHidden() || isFloating()) return;
    // A reference, so a width worked out here is also kept for this edge. A panel that prefers 260
    // beside a scroll bar of 16 gives 276; without a panel, the bar gets kNarrowestBar.
    int& width = widthAt(window_.dockWidgetArea(this));
    if (width <= 0 && scroller_->widget())
      width = scroller_->widget()->sizeHint().width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Pending layout work is finished first so that resizeDocks() starts from current sizes, and
    // the second call applies the result at once.
    window_.layout()->activate();
    window_.resizeDocks({this}, {std::max(width, kNarrowestBar)}, Qt::Horizontal);
    window_.layout()->activate();
  }

  void resizeEvent(QResizeEvent*) override {
    // Gathers a burst of resize events into one queued call, which runs after the window has
    // finished its layout. Qt drops the call if the bar is destroyed before then.
    if (!std::exchange(resized_, true))
      QMetaObject::invokeMethod(
          this, [this] { sizeSettled(); }, Qt::QueuedConnection);
  }

  void sizeSettled() {
    // Cleared before SizeChanged(), so that a resize made there is reported in its turn.
    resized_ = false;
    if (isHidden()) return;
    // The width of a floating bar says nothing about either edge and is not recorded.
    if (!isFloating()) widthAt(window_.dockWidgetArea(this)) = width();
    owner_.SizeChanged(width(), height(), isFloating());
  }

  void closeEvent(QCloseEvent* event) override { event->setAccepted(owner_.OnClosing()); }

  CKdUiDockControlBar& owner_;
  QMainWindow& window_;
  QScrollArea* const scroller_ = new QScrollArea;
  std::array<int, 2> widths_{};  // when docked at the left edge and at the right
  bool resized_ = false;
};

// The Dock only stores the reference to its owner here; the owner's virtual methods are called
// later, from events.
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
